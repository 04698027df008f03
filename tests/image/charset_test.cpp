/*
 * Checks the two 256-entry substitution tables between the PC's character codes and the
 * register's, and the text conversions built on them. Each table is pinned in full: a listed code
 * takes its override, any other code below 127 maps to itself, and every remaining code falls to
 * 127 toward the register or 215 back from it.
 */
#include "image/charset.h"

#include <gtest/gtest.h>

#include <map>

namespace tavolex {
namespace {

// Each int becomes one byte through the char cast, so codes 128 to 255 can be written as plain
// numbers.
std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

// The overrides written out again, apart from the code: PC -> register, then register -> PC.
const std::map<int, int> kExpectedToEcr = {
    {128, 248}, {140, 234}, {156, 234}, {167, 163}, {168, 243}, {173, 45},  {180, 39},  {183, 255},
    {191, 244}, {192, 214}, {193, 138}, {194, 215}, {196, 216}, {197, 213}, {198, 233}, {199, 217},
    {200, 219}, {201, 218}, {202, 220}, {203, 221}, {205, 140}, {206, 224}, {207, 225}, {208, 152},
    {209, 226}, {211, 209}, {212, 227}, {214, 228}, {216, 190}, {217, 230}, {218, 146}, {219, 231},
    {220, 232}, {221, 151}, {223, 235}, {224, 236}, {225, 139}, {226, 237}, {228, 238}, {230, 233},
    {231, 217}, {232, 239}, {233, 240}, {234, 241}, {235, 242}, {236, 185}, {237, 141}, {238, 224},
    {239, 225}, {241, 136}, {242, 168}, {243, 143}, {244, 169}, {246, 154}, {248, 190}, {249, 165},
    {250, 147}, {251, 164}, {252, 148}};
const std::map<int, int> kExpectedFromEcr = {
    {136, 241}, {138, 193}, {139, 225}, {140, 205}, {141, 237}, {143, 243}, {146, 218}, {147, 250},
    {148, 252}, {151, 221}, {152, 208}, {154, 246}, {163, 167}, {164, 251}, {165, 249}, {168, 242},
    {169, 244}, {185, 236}, {190, 216}, {209, 211}, {213, 197}, {214, 192}, {215, 194}, {216, 196},
    {217, 199}, {218, 201}, {219, 200}, {220, 202}, {221, 203}, {224, 206}, {225, 207}, {226, 209},
    {227, 212}, {228, 214}, {230, 217}, {231, 219}, {232, 220}, {233, 198}, {234, 140}, {235, 223},
    {236, 224}, {237, 226}, {238, 228}, {239, 232}, {240, 233}, {241, 234}, {242, 235}, {243, 168},
    {244, 191}, {248, 128}, {255, 183}};

TEST(Charset, BothTablesInFull) {
    init_substitution_tables();
    const auto& t = substitution_tables();
    // A repeated key in a map's initializer is silently dropped, so the counts catch a lost or
    // doubled entry before the loop.
    ASSERT_EQ(kExpectedToEcr.size(), 59u);
    ASSERT_EQ(kExpectedFromEcr.size(), 51u);
    for (int c = 0; c < 256; ++c) {
        const int to = kExpectedToEcr.count(c) ? kExpectedToEcr.at(c) : (c < 127 ? c : 127);
        const int from = kExpectedFromEcr.count(c) ? kExpectedFromEcr.at(c) : (c < 127 ? c : 215);
        EXPECT_EQ(t.SubstToEcr[c], to) << "PC " << c;
        EXPECT_EQ(t.SubstFromEcr[c], from) << "register " << c;
    }
}

TEST(Charset, ExactlyEightStoredCharactersReadBackAsOthers) {
    const auto& t = substitution_tables();
    std::map<int, int> changed;  // PC code -> what it reads back as
    for (int c = 0; c < 256; ++c) {
        const int stored = t.SubstToEcr[c];
        // Example: 156 is stored as 234, which reads back as 140, so 156 is recorded as 140. 173
        // is stored as 45, which reads back as 45 because 45 is below 127.
        if (stored == 127 && c >= 127) continue;  // the register lacks it altogether
        const int back = t.SubstFromEcr[stored];
        if (back != c) changed[c] = back;
    }
    const std::map<int, int> expected = {{156, 140}, {230, 198}, {231, 199}, {238, 206},
                                         {239, 207}, {248, 216}, {173, 45},  {180, 39}};
    EXPECT_EQ(changed, expected);
}

TEST(Charset, TextsBothWays) {
    struct Case {
        std::string pc, ecr;
    };
    const std::vector<Case> to_ecr = {
        {bytes({183, 65}), bytes({255, 65})},                 // double-width marker
        {bytes({195, 182}), bytes({154})},                    // UTF-8 o-umlaut folds like 246
        {bytes({195, 150, 195, 133, 195, 164, 195, 132}), bytes({228, 213, 238, 216})},
        {bytes({246}), bytes({154})},
        {bytes({195, 65}), bytes({127, 65})},                 // any other 195 is a PC letter the register lacks
        {bytes({66, 195}), bytes({66, 127})},
        {bytes({215}), bytes({127})},
        {bytes({248}), bytes({190})},
        {" Az09~", " Az09~"},
        {"", ""},
    };
    for (const auto& c : to_ecr) EXPECT_EQ(sostituzione_to_ecr(c.pc), c.ecr);

    EXPECT_EQ(sostituzione_from_ecr(bytes({255, 65})), bytes({183, 65}));
    // 200 has no override, so it reads as 215, as 127 does; codes 0 to 126 pass unchanged.
    EXPECT_EQ(sostituzione_from_ecr(bytes({200})), bytes({215}));
    EXPECT_EQ(sostituzione_from_ecr(bytes({190})), bytes({216}));
    EXPECT_EQ(sostituzione_from_ecr(bytes({0, 32, 126, 127})), bytes({0, 32, 126, 215}));
}

}  // namespace
}  // namespace tavolex
