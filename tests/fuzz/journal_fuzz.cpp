// The electronic-journal reader: a file of 26 header bytes and lines of 26 (a 16-bit value and 24
// characters) fills the header and (length - 26) / 26 lines, rounded half to even, each from its
// bytes with zeros beyond the end, and one empty entry more; a file too short for that reads nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/settings.h"
#include "reports/read_ej.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

constexpr std::size_t kSize = 26;

std::uint8_t byte_at(const std::string& s, std::size_t i) {
    return i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProgramFolder::get().reset_settings();
    const std::string path = settings().PathDati + "EJ.BIN";
    const std::string input(fuzz::as_text(data, size));
    fuzz::write_file(path, input);
    reset_ej_journal();
    Read_EJ(path);
    const EjJournal& j = ej_journal();

    // (length - 26) / 26 to the nearest whole number, a half to the even neighbour.
    const long long x = static_cast<long long>(size) - static_cast<long long>(kSize);
    const long long line = static_cast<long long>(kSize);
    long long n = x >= 0 ? x / line : -((-x + line - 1) / line);
    const long long rest = x - n * line;
    if (2 * rest > line || (2 * rest == line && n % 2 != 0)) ++n;
    if (n < 0) {
        FUZZ_CHECK(j.EjLines.empty());
        return 0;
    }
    FUZZ_CHECK(j.EjLines.size() == static_cast<std::size_t>(n) + 1);
    for (std::size_t i = 0; i < kSize; ++i) FUZZ_CHECK(j.EjHeader[i] == byte_at(input, i));
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        const std::size_t at = kSize + k * kSize;
        const EjLineRecord& line = j.EjLines[k];
        FUZZ_CHECK(static_cast<std::uint16_t>(line.value) == (byte_at(input, at) | byte_at(input, at + 1) << 8));
        for (std::size_t c = 0; c < line.text.size(); ++c) FUZZ_CHECK(line.text[c] == byte_at(input, at + 2 + c));
    }
    FUZZ_CHECK(j.EjLines.back() == EjLineRecord{});
    return 0;
}
