// The register caption files of the setup folder ("English.txt" ... "Norwegian.txt"): the first
// byte chooses the language, the rest is its file. Line n (ended by CR LF, CR or LF) becomes
// caption text n through the register's character set, left-justified and cut to its field; texts
// after the file's last line, and lines after the 148th, leave the caption block as it was.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editors/settings/register_captions.h"
#include "image/charset.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < file.size()) {
        std::size_t end = file.find_first_of("\r\n", from);
        if (end == std::string::npos) end = file.size();
        lines.push_back(file.substr(from, end - from));
        from = end + (file.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string field_text(std::span<const char> field) { return {field.begin(), field.end()}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::ProgramFolder::get().reset_settings();
    reset_program_image();
    PrgModeRecord& image = program_image().PrgModeImage;
    // Texts the file must not reach keep this.
    for (int n = 1; n <= static_cast<int>(kCaptionTextCount); ++n)
        for (char& c : caption_text(image, n)) c = '#';
    const auto language = static_cast<std::uint8_t>(data[0] % kRegisterLanguages);
    const std::string file(fuzz::as_text(data + 1, size - 1));
    fuzz::write_file(settings().PathSetup + std::string(register_caption_file(language)), file);

    LoadRegisterLanguageCaptions(language);

    const std::vector<std::string> lines = lines_of(file);
    for (std::size_t n = 1; n <= kCaptionTextCount; ++n) {
        const std::span<const char> field = caption_text(image, static_cast<int>(n));
        std::string expected(field.size(), '#');
        if (n <= lines.size()) {
            expected = sostituzione_to_ecr(lines[n - 1]);
            expected.resize(field.size(), ' ');
        }
        FUZZ_CHECK(field_text(field) == expected);
    }
    return 0;
}
