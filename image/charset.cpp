/*
 * Converts text between the PC's single-byte codes and the register's bytes, using two 256-entry
 * tables. Both tables map codes below 127 to themselves and every other code to an "unknown"
 * value, before the pair lists override particular entries. The tables are built lazily in a
 * function-local static and can be rebuilt with init_substitution_tables. On the way to the
 * register, a few two-byte UTF-8 letters that start with 195 are folded into one register byte
 * before the table lookup.
 */
#include "image/charset.h"

#include <utility>

namespace tavolex {

namespace {

// PC characters the register has (or folds into a near letter), PC code -> register byte.
constexpr std::pair<int, int> kToEcr[] = {
    {128, 248}, {140, 234}, {156, 234}, {167, 163}, {168, 243}, {173, 45},  {180, 39},  {183, 255},
    {191, 244}, {192, 214}, {193, 138}, {194, 215}, {196, 216}, {197, 213}, {198, 233}, {199, 217},
    {200, 219}, {201, 218}, {202, 220}, {203, 221}, {205, 140}, {206, 224}, {207, 225}, {208, 152},
    {209, 226}, {211, 209}, {212, 227}, {214, 228}, {216, 190}, {217, 230}, {218, 146}, {219, 231},
    {220, 232}, {221, 151}, {223, 235}, {224, 236}, {225, 139}, {226, 237}, {228, 238}, {230, 233},
    {231, 217}, {232, 239}, {233, 240}, {234, 241}, {235, 242}, {236, 185}, {237, 141}, {238, 224},
    {239, 225}, {241, 136}, {242, 168}, {243, 143}, {244, 169}, {246, 154}, {248, 190}, {249, 165},
    {250, 147}, {251, 164}, {252, 148},
};

// Register bytes that have a PC character, register byte -> PC code.
constexpr std::pair<int, int> kFromEcr[] = {
    {136, 241}, {138, 193}, {139, 225}, {140, 205}, {141, 237}, {143, 243}, {146, 218}, {147, 250},
    {148, 252}, {151, 221}, {152, 208}, {154, 246}, {163, 167}, {164, 251}, {165, 249}, {168, 242},
    {169, 244}, {185, 236}, {190, 216}, {209, 211}, {213, 197}, {214, 192}, {215, 194}, {216, 196},
    {217, 199}, {218, 201}, {219, 200}, {220, 202}, {221, 203}, {224, 206}, {225, 207}, {226, 209},
    {227, 212}, {228, 214}, {230, 217}, {231, 219}, {232, 220}, {233, 198}, {234, 140}, {235, 223},
    {236, 224}, {237, 226}, {238, 228}, {239, 232}, {240, 233}, {241, 234}, {242, 235}, {243, 168},
    {244, 191}, {248, 128}, {255, 183},
};

// What the register lacks: stored as 127, shown as 215.
constexpr std::uint8_t kUnknownOnEcr = 127;
constexpr std::uint8_t kUnknownOnPc = 215;

// Several PC codes map to the same register byte: 140 and 156 both go to 234, and 198 and 230 both
// go to 233. The reverse table picks one of each pair, so 156 comes back from the register as 140.
// A code in neither list, such as 130, goes to 127 and comes back as 215.
SubstitutionTables build() {
    SubstitutionTables t;
    for (int c = 0; c < 256; ++c) {
        t.SubstToEcr[c] = c < 127 ? static_cast<std::uint8_t>(c) : kUnknownOnEcr;
        t.SubstFromEcr[c] = c < 127 ? static_cast<std::uint8_t>(c) : kUnknownOnPc;
    }
    for (auto [pc, ecr] : kToEcr) t.SubstToEcr[pc] = static_cast<std::uint8_t>(ecr);
    for (auto [ecr, pc] : kFromEcr) t.SubstFromEcr[ecr] = static_cast<std::uint8_t>(pc);
    return t;
}

SubstitutionTables& tables() {
    // Built on the first call from any of the functions below. init_substitution_tables overwrites
    // this same object.
    static SubstitutionTables t = build();
    return t;
}

// Second byte of a UTF-8 letter (after 195) -> register byte.
std::uint8_t folded_utf8(std::uint8_t second) {
    // Zero means "no fold here", and no listed letter maps to zero, so the caller can test the
    // result directly.
    switch (second) {
        case 182: return 154;  // o-umlaut
        case 150: return 228;  // O-umlaut
        case 133: return 213;  // A-ring
        case 164: return 238;  // a-umlaut
        case 132: return 216;  // A-umlaut
        default: return 0;
    }
}

}  // namespace

const SubstitutionTables& substitution_tables() { return tables(); }

void init_substitution_tables() { tables() = build(); }

std::string sostituzione_to_ecr(std::string_view text) {
    const auto& to = tables().SubstToEcr;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == 195 && i + 1 < text.size()) {
            // For example, the UTF-8 bytes 195 182 become the single byte 154 and both are
            // consumed. A 195 that is last in the text, or followed by an unlisted byte, goes
            // through the table alone, and the next byte is then looked up on its own.
            if (const std::uint8_t folded = folded_utf8(static_cast<std::uint8_t>(text[i + 1]))) {
                out += static_cast<char>(folded);
                ++i;
                continue;
            }
        }
        // Any other 195 is the PC letter A-tilde, which the register lacks.
        out += static_cast<char>(to[c]);
    }
    return out;
}

std::string sostituzione_from_ecr(std::string_view text) {
    const auto& from = tables().SubstFromEcr;
    std::string out;
    out.reserve(text.size());
    // Each byte is looked up on its own, so nothing is produced in UTF-8. Register byte 154 comes
    // back as the single PC code 246.
    for (char ch : text) out += static_cast<char>(from[static_cast<std::uint8_t>(ch)]);
    return out;
}

}  // namespace tavolex
