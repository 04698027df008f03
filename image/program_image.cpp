/*
 * Holds the single run-wide ProgramImage and puts it back to all zeros.
 */
#include "image/program_image.h"

namespace tavolex {

ProgramImage& program_image() {
    static ProgramImage image;
    return image;
}

void reset_program_image() { program_image() = ProgramImage{}; }

}  // namespace tavolex
