// Receipt text boxes: the double-width marker typed in front of a character, and the backspace
// that removes a double-width character together with its marker.
#pragma once

#include "platform/forms/controls.h"

#include <string>
#include <string_view>

namespace tavolex {

// What a receipt text box holds after one typed key.
struct ReceiptEdit {
    std::string text;
    int caret = 0;  // characters in front of the caret
    friend bool operator==(const ReceiptEdit&, const ReceiptEdit&) = default;
};

// One key typed into a box of `limit` characters whose caret is at `caret` with `sel_length`
// characters selected after it:
// - backspace right after a marked character removes the character and its marker, the selection
//   staying; any other backspace removes the selection or the character before the caret;
// - with `double_width` set, a key that inserts a character (32 and above, not 127) goes in after
//   a new marker at the caret, the selection staying, and only when two places are free: else the
//   key is dropped and nothing changes;
// - any other key inserts over the selection when the box has room; control keys insert nothing.
ReceiptEdit receipt_key(std::string_view text, int caret, int sel_length, int key, bool double_width, int limit);

// KeyPress of a receipt box: applies receipt_key to the box and cancels the key. An error is
// logged as handler_name, a blank and its text, and the key goes on as it was.
void receipt_key_press(forms::TextBox& box, int& key, bool double_width, const std::string& handler_name);

// Focus of a receipt box: trailing blanks off and the caret at the end on entry; padded with 24
// blanks (cut by the box's limit) on exit.
void receipt_got_focus(forms::TextBox& box);
void receipt_lost_focus(forms::TextBox& box);

}  // namespace tavolex
