/*
 * Turns one typed key into the new text and caret of a receipt box, and wires that into the box's
 * key and focus events. receipt_key is a pure function that works on a copy of the text.
 * receipt_key_press feeds it the box's text, selection and limit, then writes the result back. The
 * focus handlers trim trailing blanks on entry and pad them back on exit, so the user edits the
 * text without its padding.
 */
#include "editors/texts_print/receipt_text.h"

#include "image/charset.h"
#include "image/log.h"
#include "shell/editor_window.h"

#include <algorithm>

namespace tavolex {

namespace {

constexpr char kMarker = static_cast<char>(DoubleWidthMarker);

// Printable codes only: 32 to 255 except 127, so for example Enter (13) or Tab (9) inserts
// nothing.
bool inserts_character(int key) { return key >= 32 && key <= 255 && key != 127; }

}  // namespace

ReceiptEdit receipt_key(std::string_view text, int caret, int sel_length, int key, bool double_width, int limit) {
    std::string t(text);
    const int size = static_cast<int>(t.size());
    // The clamps keep the erase and replace calls below in range. For example, with caret 9 in a
    // 5-character text, caret becomes 5 and sel_length becomes 0.
    caret = std::clamp(caret, 0, size);
    sel_length = std::clamp(sel_length, 0, size - caret);
    if (key == forms::keys::backspace) {
        // A marker two places back means the caret sits right after a marked character. Both bytes
        // go, and this takes precedence over any selection.
        if (caret >= 2 && t[static_cast<std::size_t>(caret - 2)] == kMarker) {
            t.erase(static_cast<std::size_t>(caret - 2), 2);
            return {t, caret - 2};
        }
        if (sel_length > 0) {
            t.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(sel_length));
            return {t, caret};
        }
        if (caret > 0) {
            t.erase(static_cast<std::size_t>(caret - 1), 1);
            return {t, caret - 1};
        }
        return {t, caret};
    }
    if (!inserts_character(key)) return {t, caret};
    if (double_width) {
        // The marker and its character go in together or not at all, and the selection stays.
        if (limit > 0 && size + 2 > limit) return {t, caret};
        t.insert(static_cast<std::size_t>(caret), {kMarker, static_cast<char>(key)});
        return {t, caret + 2};
    }
    // The selected characters are freed before the check. With limit 10 and a full 10-character
    // text, a key is dropped when nothing is selected (11 > 10) but replaces a 1-character
    // selection (10).
    if (limit > 0 && size - sel_length + 1 > limit) return {t, caret};
    t.replace(static_cast<std::size_t>(caret), static_cast<std::size_t>(sel_length), 1, static_cast<char>(key));
    return {t, caret + 1};
}

void receipt_key_press(forms::TextBox& box, int& key, bool double_width, const std::string& handler_name) {
    if (box.locked()) return;  // the box takes no key at all
    try {
        const ReceiptEdit edit =
            receipt_key(box.text(), box.sel_start(), box.sel_length(), key, double_width, box.max_length());
        // The key is cancelled only after receipt_key returns, so the box does not insert it a
        // second time on its own.
        key = 0;
        box.set_text(edit.text);
        box.set_sel_start(edit.caret);
    } catch (const std::exception& e) {
        memo_log(handler_name + " " + e.what());
    }
}

void receipt_got_focus(forms::TextBox& box) {
    skip_on_error([&] {
        std::string t = box.text();
        // On an all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // text is erased.
        t.erase(t.find_last_not_of(' ') + 1);
        box.set_text(t);
        box.set_sel_start(static_cast<int>(t.size()));
    });
}

void receipt_lost_focus(forms::TextBox& box) {
    skip_on_error([&] {
        std::string t = box.text() + std::string(24, ' ');
        if (box.max_length() > 0 && static_cast<int>(t.size()) > box.max_length())
            t.resize(static_cast<std::size_t>(box.max_length()));
        box.set_text(t);
    });
}

}  // namespace tavolex
