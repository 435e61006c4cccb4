# Cross-compiling for 64-bit Windows on Debian with its MinGW-w64 compilers,
# in the posix thread model (g++-mingw-w64-x86-64-posix), which std::thread
# and std::jthread need.
#
# QUIRAVO_WINDOWS_PREFIX names the folder tools/windows/toolchain.sh built Qt,
# libjpeg, pcaudiolib and espeak-ng into (given with -D or in the
# environment); packages are looked for there and in MinGW-w64's own root.
# Qt's tools (moc, rcc, uic) are the host's own Qt of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUIRAVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIRAVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIRAVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIRAVO_MINGW_TRIPLE}-windres)

if(NOT QUIRAVO_WINDOWS_PREFIX AND DEFINED ENV{QUIRAVO_WINDOWS_PREFIX})
  set(QUIRAVO_WINDOWS_PREFIX "$ENV{QUIRAVO_WINDOWS_PREFIX}")
endif()
# try_compile projects read this file again: hand them the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUIRAVO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${QUIRAVO_MINGW_TRIPLE})
if(QUIRAVO_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${QUIRAVO_WINDOWS_PREFIX}")
endif()
# Programs are the host's; libraries, headers and packages the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's Qt, whose tools a cross-built Qt runs.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr)
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
