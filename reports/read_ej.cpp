/*
 * Reads a journal file into the single EjJournal that ej_journal returns. The first 26 bytes
 * become the header, and each 26-byte line after it becomes a 16-bit value and 24 text bytes.
 * Read_EJ repeats read_attempt through with_three_attempts. Each successful attempt replaces
 * EjLines whole. EjHeader is written before the length check, so a file too short for a header
 * still overwrites it.
 */
#include "reports/read_ej.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "platform/os/files.h"
#include "reports/attempts.h"

namespace tavolex {

namespace {

constexpr std::int64_t kHeaderSize = 26;
constexpr std::int64_t kLineSize = 26;

// The journal sits behind a unique_ptr so that reset_ej_journal can put a fresh one in its place;
// a reference from ej_journal does not outlive such a reset.
std::unique_ptr<EjJournal>& journal_slot() {
    static std::unique_ptr<EjJournal> slot = std::make_unique<EjJournal>();
    return slot;
}

// (length - 26) / 26 to the nearest whole number, a half going to the even neighbour.
std::int64_t line_count(std::int64_t length) {
    const std::int64_t x = length - kHeaderSize;
    std::int64_t q = x / kLineSize;
    std::int64_t r = x % kLineSize;
    // Division truncates toward zero, so a file shorter than 26 bytes gives a negative remainder;
    // moving it into 0..25 makes q the floor. Length 10 gives x -16, then r 10, q -1.
    if (r < 0) {
        r += kLineSize;
        --q;
    }
    // Length 65 gives x 39, q 1, r 13; 2*r equals 26 and q is odd, so q becomes 2. Length 39 gives
    // q 0, r 13; q is even, so it stays 0.
    if (2 * r > kLineSize || (2 * r == kLineSize && q % 2 != 0)) ++q;
    return q;
}

// Copies the bytes of data from offset into out; the part beyond data reads as zeros.
void copy_zero_padded(const std::string& data, std::size_t offset, std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    if (offset >= data.size()) return;
    const std::size_t n = std::min(out.size(), data.size() - offset);
    std::memcpy(out.data(), data.data() + offset, n);
}

bool read_attempt(const std::string& path) {
    std::string data;
    if (!os::file_exists(path) || !os::read_whole_file(path, data)) return false;
    EjJournal& j = ej_journal();
    copy_zero_padded(data, 0, j.EjHeader);
    const std::int64_t n = line_count(static_cast<std::int64_t>(data.size()));
    if (n < 0) return false;  // too short to hold even a header
    std::vector<EjLineRecord> lines(static_cast<std::size_t>(n) + 1);
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        std::array<std::uint8_t, kLineSize> raw{};
        copy_zero_padded(data, static_cast<std::size_t>(kHeaderSize) + k * kLineSize, raw);
        // The value is little-endian: bytes 0x34 then 0x12 give 0x1234.
        lines[k].value = static_cast<std::int16_t>(raw[0] | raw[1] << 8);
        std::copy(raw.begin() + 2, raw.end(), lines[k].text.begin());
    }
    j.EjLines = std::move(lines);
    return true;
}

}  // namespace

EjJournal& ej_journal() { return *journal_slot(); }

void reset_ej_journal() { journal_slot() = std::make_unique<EjJournal>(); }

void Read_EJ(const std::string& path) {
    reports::with_three_attempts([&] { return read_attempt(path); }, "Superati 3 tentativi di lettura Read_EJ");
}

}  // namespace tavolex
