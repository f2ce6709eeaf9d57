/*
 * Starts the application; a non-zero exit code ends the process inside run_app.
 */
#include "app/run_app.hpp"

int main(int argc, char** argv) {
    kestrova::app::run_app(argc, argv);
    return 0;
}
