// The register data held for the whole run: the programming image, the PLU table with its lists,
// and the default key buffer. Every window reads and changes them in place.
#pragma once

#include "image/plu.h"
#include "image/prg_mode.h"

#include <array>
#include <cstdint>

namespace tavolex {

struct ProgramImage {
    PrgModeRecord PrgModeImage{};
    std::array<PluRecord, kPluTableSize> PluTable{};  // PLU n at index n - 1
    std::uint16_t PluCount = 0;
    std::array<PopUpPluList, kPluListCount> PluLists{};
    Bytes<kKeyPositions> KeyDefault{};  // the default key record as last read or written
    // Writes of PRG_MODE.BIN or PRG_PLU.BIN that failed since start-up, so that a window can tell
    // whether its save reached the disk, whichever of the two saves it called.
    unsigned WriteFailures = 0;
};

// The one instance for the whole run.
ProgramImage& program_image();
// All zeros again; for tests.
void reset_program_image();

}  // namespace tavolex
