/*
 * Converts between Windows-1252 bytes and UTF-8. Decoding maps each byte to one code point,
 * through the 32-entry table for 0x80..0x9F or unchanged for every other byte, and then encodes
 * that code point as UTF-8. Encoding walks the UTF-8 text one sequence at a time and looks each
 * code point up the other way. It writes the replacement byte for anything that has no byte or
 * does not decode.
 */
#include "platform/os/codepage.h"

#include <array>
#include <cstdint>

namespace tavolex::os {

namespace {

// Code points of the bytes 0x80..0x9F; every other byte is its own code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t code_point_of(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b; }

// This reverses code_point_of. ASCII and 0xA0..0xFF are their own byte, and everything else is
// searched for in the 32 table entries. Any code point not found gives -1, which the caller turns
// into the replacement.
int byte_of(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// At most three bytes are written because every code point passed in comes from code_point_of and
// so is below 0x10000. For example, U+00E9 takes the two-byte form: 0xC0|0x03 = 0xC3 and 0x80|0x29
// = 0xA9.
void put_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at i; returns false (and moves past one byte) when it is invalid.
bool next_code_point(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The lead byte's free bits seed cp. min is the smallest value that needs this length, so
        // an overlong form such as C0 80 for U+0000 fails the final test.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return false;
    }
    // After a truncated sequence or a bad continuation byte, only the lead byte is skipped, so the
    // following bytes are retried as starts of their own.
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    // By this point i has already moved past the whole sequence, so an out-of-range value or a
    // surrogate costs len bytes and produces only one replacement.
    return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

}  // namespace

std::string cp1252_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) put_utf8(out, code_point_of(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8_to_cp1252(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        // An invalid sequence and a code point without a byte both give -1, and so both become one
        // replacement byte.
        const int b = next_code_point(utf8, i, cp) ? byte_of(cp) : -1;
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

}  // namespace tavolex::os
