// Translation between the PC's code page (Windows-1252) and the register's own character set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavolex {

// PC character 183 in front of a character prints it double width; the register stores it as 255.
inline constexpr std::uint8_t DoubleWidthMarker = 183;

struct SubstitutionTables {
    std::array<std::uint8_t, 256> SubstToEcr{};    // PC code -> register byte
    std::array<std::uint8_t, 256> SubstFromEcr{};  // register byte -> PC code
};

// The process-wide tables; filled already before init_substitution_tables runs.
const SubstitutionTables& substitution_tables();

// (Re)builds both tables.
void init_substitution_tables();

// PC text (Windows-1252 bytes) to register bytes. The UTF-8 pairs 195 + 182/150/133/164/132
// (o-umlaut, O-umlaut, A-ring, a-umlaut, A-umlaut read as two PC characters) fold into one
// register byte each, the same as the single PC character.
std::string sostituzione_to_ecr(std::string_view text);

// Register bytes to PC text, one character per byte.
std::string sostituzione_from_ecr(std::string_view text);

}  // namespace tavolex
