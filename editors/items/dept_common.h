// Small pieces the item editors share: reading a record number or a byte from a control's text
// the strict way, option items, record grids, and the focus steps of plain number boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tavolex::forms {
class Grid;
class TextBox;
}

namespace tavolex {

// The whole text as a record number from 1 to count. Throws "Type mismatch" for a text that is
// not a whole number and "Subscript out of range" for a number outside 1..count.
int record_number(std::string_view text, int count);

// The whole text as a byte. Throws "Type mismatch" for a text that is not a whole number and
// "Overflow" for a number above 255.
std::uint8_t text_to_byte(std::string_view text);

// A decimal text (point or the locale's separator) times 10^dp, rounded, as decimal text for
// number_to_bcds. Throws "Type mismatch" for a text that is not a number.
std::string minor_units(std::string_view text, int dp);

// An option item: "n. " and the language text of key, else "n. " and its built-in English text.
std::string numbered_item(int value, std::string_view key);

// A grid column: its header's language key (the built-in English text is the default) and width.
struct ColumnSpec {
    std::string_view key;
    int width_twips = 0;
};
// Carica_Griglia with headers taken from the language texts or their built-in English texts.
void fill_record_grid(forms::Grid& grid, std::span<const ColumnSpec> columns, int records,
                      const std::function<std::string(int record, int column)>& cell);

// The focus steps of a number box without a display format, after campo_numerico: got focus
// empties a text of value 0, lost focus puts "0" into an empty box; any other text (pasted, say)
// stays as it is, so that a save can leave its field alone.
void plain_number_focus(forms::TextBox& box);

}  // namespace tavolex
