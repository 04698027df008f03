#include "platform/os/codepage.h"

#include <gtest/gtest.h>

namespace tavolex::os {
namespace {

TEST(Codepage, KnownCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Az 09~", "Az 09~"},
        {"\x80", "\xE2\x82\xAC"},   // euro sign
        {"\x9F", "\xC5\xB8"},       // Y with diaeresis
        {"\xE9", "\xC3\xA9"},       // e acute
        {"\xD7", "\xC3\x97"},       // multiplication sign
        {"\xB7", "\xC2\xB7"},       // middle dot
        {"\x81", "\xC2\x81"},       // undefined in the code page: kept as its C1 control
        {std::string("\0", 1), std::string("\0", 1)},
    };
    for (const auto& [cp, utf8] : cases) {
        EXPECT_EQ(cp1252_to_utf8(cp), utf8);
        EXPECT_EQ(utf8_to_cp1252(utf8), cp);
    }
}

TEST(Codepage, EveryByteRoundTrips) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
}

TEST(Codepage, UnmappableAndInvalidInputBecomesReplacement) {
    EXPECT_EQ(utf8_to_cp1252("a\xE6\x97\xA5z"), "a?z");      // CJK character
    EXPECT_EQ(utf8_to_cp1252("\xF0\x9F\x98\x80"), "?");      // emoji
    EXPECT_EQ(utf8_to_cp1252("a\xFFz", '#'), "a#z");         // not UTF-8 at all
    EXPECT_EQ(utf8_to_cp1252("\xC3"), "?");                  // cut short
    EXPECT_EQ(utf8_to_cp1252("\xC0\xAFx"), "?x");           // overlong form
    EXPECT_EQ(utf8_to_cp1252("\xED\xA0\x80x"), "?x");       // surrogate
}

}  // namespace
}  // namespace tavolex::os
