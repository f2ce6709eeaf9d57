#pragma once
// The program's one start function.
namespace kestrova::app {

// Builds the application (plugins, command dispatcher, context) and runs the window's event loop.
void run_app(int argc, char** argv);

}  // namespace kestrova::app
