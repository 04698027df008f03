// Password boxes of the clerk and mode password windows: digits only, a limit, and the value shown
// with a fixed number of digits (leading zeros) when the box loses the focus.
#pragma once

#include "shell/editor_window.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavolex {

// The value with at least `digits` digits ("7", 3 gives "007"; "1234", 3 stays "1234").
std::string zero_padded(std::string_view value, int digits);

// Wires a numeric box: limit test with MsgValueTooHigh, a value of 0 empties the box at got focus,
// digits and Backspace only, and at lost focus the value with `digits` digits (empty: zeros).
void password_box(forms::TextBox& box, long long limit, int digits);

// The box's whole text as a number from 0 to limit. Throws "Type mismatch" for a text that is not
// a whole number (blanks around it aside) and "Overflow" for a value above the limit.
std::int64_t password_value(std::string_view text, long long limit);

}  // namespace tavolex
