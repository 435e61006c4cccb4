# QUIRAVO_DEBIAN_FLAGS: compile and link with the flags Debian builds its
# packages with, as dpkg-buildflags gives them with every hardening feature
# (fortified functions, stack protector, format checks, read-only relocations
# bound at start-up). The package is made from such a build.
option(QUIRAVO_DEBIAN_FLAGS "Build with Debian's package build flags (dpkg-buildflags, hardening=+all)" OFF)
if(QUIRAVO_DEBIAN_FLAGS)
  if(QUIRAVO_SANITIZE OR QUIRAVO_TSAN)
    # Fortified functions hide calls from the sanitizers, and the Debug build
    # they use leaves _FORTIFY_SOURCE without the optimisation it needs.
    message(FATAL_ERROR "QUIRAVO_DEBIAN_FLAGS cannot be ON with a sanitizer: configure a separate build folder for each")
  endif()
  find_program(QUIRAVO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT QUIRAVO_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "QUIRAVO_DEBIAN_FLAGS needs dpkg-buildflags (Debian package dpkg-dev)")
  endif()
  # CMake reads no CPPFLAGS, so the preprocessor's flags go with the compiler's.
  set(flags "")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${QUIRAVO_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(value UNIX_COMMAND "${value}")
    set(${kind} ${value})
  endforeach()
  add_compile_options(${CPPFLAGS} ${CXXFLAGS})
  add_link_options(${LDFLAGS})
  list(JOIN CPPFLAGS " " shown)
  message(STATUS "Debian build flags: ${shown}")
  list(JOIN CXXFLAGS " " shown)
  message(STATUS "  ${shown}")
  list(JOIN LDFLAGS " " shown)
  message(STATUS "  ${shown}")
endif()
