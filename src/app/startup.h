#pragma once

#include "base/filepath.h"

namespace Startup {

// The program folder the window is handed: the executable's, where the
// game's files are shipped beside it.
FilePath programFolder();

// Starts the game: the application, its main window shown maximised, and the
// event loop until the window closes.
int run(int argc, char **argv);

} // namespace Startup
