// A register caption file's readable source (UTF-8, one text a line) and the installed file it
// becomes: the same 148 lines as Windows-1252 single bytes, each ended by CR LF, no byte-order
// mark. Used by the build step that installs the files and by the tests that check them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavolex::captions {

inline constexpr std::size_t kCaptionLines = 148;

// The installed bytes of a source; false with the line and what is wrong in error. A source must
// hold exactly 148 lines (LF or CR LF), each of printable characters that Windows-1252 holds.
inline bool caption_file_from_source(std::string_view utf8, std::string& out, std::string& error) {
    out.clear();
    std::size_t line = 1, lines = 0;
    bool open = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        if (b == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        if (utf8[i] == '\n') {
            out += "\r\n";
            ++i, ++line, ++lines;
            open = false;
            continue;
        }
        std::uint32_t cp = b;
        std::size_t n = 1;
        if (b >= 0xC0 && b < 0xE0 && i + 1 < utf8.size()) cp = ((b & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu), n = 2;
        else if (b >= 0xE0 && b < 0xF0 && i + 2 < utf8.size())
            cp = ((b & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu), n = 3;
        else if (b >= 0x80) {
            error = "line " + std::to_string(line) + ": not UTF-8";
            return false;
        }
        char c = 0;
        if (cp >= 0x20 && cp < 0x7F) c = static_cast<char>(cp);
        else if (cp >= 0xA0 && cp <= 0xFF) c = static_cast<char>(cp);
        else if (cp == 0x20AC) c = '\x80';  // euro sign
        else {
            error = "line " + std::to_string(line) + ": character U+" + std::to_string(cp) + " has no Windows-1252 byte";
            return false;
        }
        out += c;
        i += n;
        open = true;
    }
    if (open) out += "\r\n", ++lines;
    if (lines != kCaptionLines) {
        error = std::to_string(lines) + " lines, not " + std::to_string(kCaptionLines);
        return false;
    }
    return true;
}

}  // namespace tavolex::captions
