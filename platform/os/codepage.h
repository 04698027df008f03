// Windows-1252 bytes (how every text is held) to and from UTF-8 (what the toolkit shows).
#pragma once

#include <string>
#include <string_view>

namespace tavolex::os {

// Every byte maps to one code point; the five bytes 1252 leaves undefined map to U+0081,
// U+008D, U+008F, U+0090, U+009D, so the round trip is lossless.
std::string cp1252_to_utf8(std::string_view bytes);

// Characters without a Windows-1252 byte (and invalid UTF-8 sequences) become replacement.
std::string utf8_to_cp1252(std::string_view utf8, char replacement = '?');

}  // namespace tavolex::os
