// The default key file "KEY_DEFAULTKV40.BIN" / "KEY_DEFAULTKV60.BIN": a file holding a whole key
// record gives it as the default layout and, written back, comes back byte for byte (a longer file
// keeps its tail); a shorter file leaves the current layout as the default.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "image/default_files.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProgramFolder::get().reset_settings();
    reset_program_image();
    settings().ModelIndex = static_cast<int>(size % 2);
    ProgramImage& img = program_image();
    // A current layout the file's cannot be mistaken for: 0xA5 on every key.
    img.PrgModeImage.KeyboardLayout.fill(0xA5);
    const std::string path = key_default_path();
    const std::string input(fuzz::as_text(data, size));
    fuzz::write_file(path, input);

    Read_Key_Default();
    if (input.size() >= kKeyPositions) {
        FUZZ_CHECK(std::memcmp(img.KeyDefault.data(), input.data(), kKeyPositions) == 0);
    } else {
        FUZZ_CHECK(img.KeyDefault == img.PrgModeImage.KeyboardLayout);
    }

    img.PrgModeImage.KeyboardLayout = img.KeyDefault;
    Write_Key_Default();
    std::string expected(reinterpret_cast<const char*>(img.KeyDefault.data()), kKeyPositions);
    if (input.size() > kKeyPositions) expected += input.substr(kKeyPositions);
    FUZZ_CHECK(fuzz::read_file(path) == expected);
    return 0;
}
