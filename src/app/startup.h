#pragma once

namespace Startup {

// Starts the game: the application, its main window shown maximised, and the
// event loop until the window closes.
int run(int argc, char **argv);

} // namespace Startup
