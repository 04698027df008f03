// The programming file "PRG_MODE.BIN": loaded and saved again, a file of full size comes back byte for
// byte (a longer one keeps its tail); a short one comes back with zeros in place of its missing bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProgramFolder::get().reset_settings();
    reset_program_image();
    // Both models, so that either digit-key check meets the input.
    settings().ModelIndex = static_cast<int>(size % 2);
    const std::string path = settings().PathDati + "PRG_MODE.BIN";
    const std::string input(fuzz::as_text(data, size));
    fuzz::write_file(path, input);

    Load_PrgMode();
    FUZZ_CHECK(Save_PrgMode());

    std::string expected = input;
    if (expected.size() < kPrgModeSize) expected.resize(kPrgModeSize, '\0');
    FUZZ_CHECK(fuzz::read_file(path) == expected);
    return 0;
}
