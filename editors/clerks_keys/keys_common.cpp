/*
 * Helpers shared by the key windows: setting captions from English or language texts, the HDLO
 * items, lists whose item text is the plain number of their index, and conversion of a stored name
 * to box text. plain_number_or and show_plain_number rely on fill_plain_numbers making item v read
 * as v.
 */
#include "editors/clerks_keys/keys_common.h"

#include "platform/forms/forms.h"
#include "shell/editor_window.h"
#include "shell/lang_text.h"

#include <stdexcept>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(keys_common, {
    {"FRM_ALL_NO_LIMIT", "NO LIMIT"},
    {"FRM_ALL_1DIGITS", "(0 - 0.99)"},
    {"FRM_ALL_2DIGITS", "(0 - 9.99)"},
    {"FRM_ALL_3DIGITS", "(0 - 99.99)"},
    {"FRM_ALL_4DIGITS", "(0 - 999.99)"},
    {"FRM_ALL_DISCOUNT", "DISCOUNT"},
    {"FRM_ALL_ADDON", "ADD ON"},
    {"FRM_ALL_PRINT", "PRINT"},
    {"FRM_ALL_NOTPRINT", "NOT PRINT"},
    {"FRM_ALL_OPEN", "OPEN"},
    {"FRM_ALL_CLOSED", "CLOSED"},
    {"FRM_ALL_INPUT", "INPUT"},
    {"FRM_ALL_NOINPUT", "NOT INPUT"},
});

void english_captions(std::span<const LangCaption> captions) {
    for (const LangCaption& c : captions) c.control.set_caption(english_text(c.key));
}

void lang_captions(std::span<const LangCaption> captions) {
    for (const LangCaption& c : captions) caption_from_lang(c.control, c.key);
}

// Each entry falls back to the English text given as its third argument.
std::array<std::string, 5> hdlo_items() {
    return {ShellWindow::voce_lingua(0, "FRM_ALL_NO_LIMIT", "0. NO LIMIT"),
            ShellWindow::voce_lingua(1, "FRM_ALL_1DIGITS", "1. (0 - 0.99)"),
            ShellWindow::voce_lingua(2, "FRM_ALL_2DIGITS", "2. (0 - 9.99)"),
            ShellWindow::voce_lingua(3, "FRM_ALL_3DIGITS", "3. (0 - 99.99)"),
            ShellWindow::voce_lingua(4, "FRM_ALL_4DIGITS", "4. (0 - 999.99)")};
}

// The list is cleared first, so a reload does not duplicate items. For example, last = 3 gives the
// four items "0" to "3".
void fill_plain_numbers(forms::ComboBox& list, int last) {
    list.clear();
    for (int v = 0; v <= last; ++v) list.add_item(std::to_string(v));
}

// The value is used directly as an index, which works because item v reads as v. A value of 5 in a
// list of four items shows none (-1).
void show_plain_number(forms::ComboBox& list, std::uint8_t value) {
    list.set_list_index(value < list.list_count() ? value : -1);
}

// Accepts one to three digits and then checks the range, so "255" gives 255 while "256" throws
// "Overflow".
std::uint8_t plain_number_or(const forms::ComboBox& list, std::uint8_t stored) {
    if (list.list_index() < 0) return stored;
    const std::string& t = list.text();
    if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("Type mismatch");
    const int v = std::stoi(t);
    if (v > 255) throw std::overflow_error("Overflow");
    return static_cast<std::uint8_t>(v);
}

std::string name_for_box(std::string_view stored) {
    std::string s = sostituzione_from_ecr(stored);
    // When the name is all blanks, find_last_not_of returns npos, npos + 1 wraps to 0, and the
    // whole string is erased, leaving an empty box.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace tavolex
