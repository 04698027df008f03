// Option lists of the settings windows that each show one bit of an option byte: item 1 when the
// bit is set, item 0 when it is clear; the save sets the bit when the shown item's value is above
// 0 and leaves the byte's other bits as they are.
#pragma once

#include "image/prg_mode.h"
#include "shell/editor_window.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavolex {

struct BitOption {
    forms::ComboBox* list;
    std::uint8_t OptionFlagsRecord::*byte;
    int bit;
    std::string item0, item1;  // set by the window's language loader
};

// The option byte of PrgModeImage.
std::uint8_t& option_byte(std::uint8_t OptionFlagsRecord::*byte);

// Each list in order: its two items, then the item its bit selects.
void carica_bits(std::span<BitOption> options);
// Each bit in order from its list.
void salva_bits(std::span<const BitOption> options);

// Item n of a list: "n. " and the language text of key, else the English item.
inline std::string item_text(int n, std::string_view key, std::string_view english_item) {
    return ShellWindow::voce_lingua(n, key, english_item);
}

}  // namespace tavolex
