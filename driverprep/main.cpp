/*
 * Runs Vanokit on the joined arguments; its messages go to standard error.
 */
#include <iostream>

#include "driverprep/vanokit.h"

int main(int argc, char** argv) {
    return tavolex::driverprep::run_vanokit(tavolex::driverprep::command_line_tail(argc, argv), std::cerr);
}
