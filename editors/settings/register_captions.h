// The register caption files: for each register language a file in the setup folder with the 148
// texts of the caption block, one a line in the block's order, and their loader.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavolex {

inline constexpr int kRegisterLanguages = 8;

// The caption file of register language 0 to 7 ("English.txt" ... "Norwegian.txt"); empty for any
// other number.
std::string_view register_caption_file(int language);

// Replaces the caption block of PrgModeImage with the texts of the language's caption file: line n
// fills text n, converted to the register's characters and left-justified into its field; lines
// after the 148th are ignored, texts without a line keep what they held. The file is read whole
// before the block changes, so a read error (one log line "Setta ligua: " and the error) leaves
// the block as it was. A missing file shows MSG_FILE_LANG_NOT_PRESET_STR and logs one line.
void LoadRegisterLanguageCaptions(std::uint8_t language);

}  // namespace tavolex
