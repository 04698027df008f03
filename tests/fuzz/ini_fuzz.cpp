// The ini files, the first byte choosing which (the rest is the file): "Language.ini",
// "ExportOption.ini" and "port.ini". Each is read (port.ini only by its write, which keeps the
// file's further bytes) and written back: a file that holds all its values comes back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/settings.h"
#include "link/release_check.h"
#include "reports/export_options.h"
#include "shell/frm_language.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

void language_ini(const std::string& input) {
    const std::string path = settings().PathSetup + "Language.ini";
    fuzz::write_file(path, input);
    Read_Language_ini();
    // An empty file holds no index: English.
    FUZZ_CHECK(settings().LinguaIndex == (input.empty() ? 0 : static_cast<std::uint8_t>(input[0])));
    Write_Language_ini();
    FUZZ_CHECK(fuzz::read_file(path) == (input.empty() ? std::string(1, '\0') : input));
}

void export_option_ini(const std::string& input) {
    constexpr std::size_t kFlags = 24;
    const std::string path = settings().PathSetup + "ExportOption.ini";
    fuzz::write_file(path, input);
    reset_export_options();
    Read_ExportOption();
    const auto& flags = export_options().ExportFlags;
    for (std::size_t k = 0; k < kFlags; ++k)
        FUZZ_CHECK(flags[k] == (k < input.size() ? static_cast<std::uint8_t>(input[k]) : 0));
    for (int kind = 0; kind <= static_cast<int>(kFlags); ++kind) {
        const int box = export_box_value(kind);
        FUZZ_CHECK(box >= 0 && box <= 2);
    }
    Write_ExportOption();
    std::string expected = input;
    if (expected.size() < kFlags) expected.resize(kFlags, '\0');
    FUZZ_CHECK(fuzz::read_file(path) == expected);
}

void port_ini(const std::string& input) {
    const std::string path = settings().PathRoot + "port.ini";
    fuzz::write_file(path, input);
    const auto port = static_cast<std::uint8_t>(input.size() * 7 + 1);
    Write_rs232_fw(port);
    std::string expected = input.empty() ? std::string(1, '\0') : input;
    expected[0] = static_cast<char>(port);
    FUZZ_CHECK(fuzz::read_file(path) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::ProgramFolder::get().reset_settings();
    const std::string input(fuzz::as_text(data + 1, size - 1));
    switch (data[0] % 3) {
        case 0: language_ini(input); break;
        case 1: export_option_ini(input); break;
        default: port_ini(input); break;
    }
    return 0;
}
