/*
 * Shared helpers for the item editors: parse box text into whole numbers, record numbers in range,
 * bytes and minor-unit digit strings, throwing standard exceptions with the texts "Type mismatch",
 * "Overflow" or "Subscript out of range". It also builds numbered list items, fills a record grid
 * with English column headers, and hooks a box so that a zero clears on focus and an empty box
 * turns back into "0".
 */
#include "editors/items/dept_common.h"

#include "image/messages.h"
#include "platform/os/locale.h"
#include "platform/os/services.h"
#include "shell/editor_window.h"
#include "shell/lang_text.h"

#include <stdexcept>
#include <vector>

namespace tavolex {

namespace {

// Digits only, at most 18 of them (leading zeros aside), else "Type mismatch" / "Overflow".
long long whole_number(std::string_view text) {
    const std::string_view s = without_blanks_around(text);
    if (s.empty()) throw std::invalid_argument("Type mismatch");
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') throw std::invalid_argument("Type mismatch");
        // Checked before the multiply: at most 17 nines times 10 plus 9 still fits in a long long,
        // and leading zeros keep v at 0.
        if (v > 99999999999999999LL) throw std::overflow_error("Overflow");
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

int record_number(std::string_view text, int count) {
    const long long n = whole_number(text);
    // Valid numbers run from 1 to count; with count 0 every text throws.
    if (n < 1 || n > count) throw std::out_of_range("Subscript out of range");
    return static_cast<int>(n);
}

std::uint8_t text_to_byte(std::string_view text) {
    const long long v = whole_number(text);
    // "256" throws, while "255" gives 255.
    if (v > 255) throw std::overflow_error("Overflow");
    return static_cast<std::uint8_t>(v);
}

std::string minor_units(std::string_view text, int dp) {
    const std::string_view s = without_blanks_around(text);
    const char sep = os::decimal_separator();
    std::string whole, fraction;
    bool point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            (point ? fraction : whole) += c;
        } else if (!point && (c == '.' || c == sep)) {
            point = true;
        } else {
            throw std::invalid_argument("Type mismatch");
        }
    }
    // A lone separator has no digits and throws.
    if (whole.empty() && fraction.empty()) throw std::invalid_argument("Type mismatch");
    if (dp < 0) dp = 0;
    // Move the point dp places to the right; what is left after it only rounds.
    const std::size_t shift = static_cast<std::size_t>(dp);
    // "12.5" with dp 2: whole "12", fraction "5", moved "125", then padded to "1250".
    std::string moved = whole + fraction.substr(0, std::min(shift, fraction.size()));
    if (fraction.size() < shift) moved.append(shift - fraction.size(), '0');
    if (moved.empty()) moved = "0";
    // "1.234" with dp 2 gives "123.4"; ".5" with dp 0 gives "0.5".
    if (fraction.size() > shift) moved += "." + fraction.substr(shift);
    return moved;
}

std::string numbered_item(int value, std::string_view key) {
    // The English fallback reads "value. text", for example "1. " followed by the English text of
    // key.
    return ShellWindow::voce_lingua(value, key, std::to_string(value) + ". " + english_text(key));
}

void fill_record_grid(forms::Grid& grid, std::span<const ColumnSpec> columns, int records,
                      const std::function<std::string(int record, int column)>& cell) {
    std::vector<std::string> english;
    english.reserve(columns.size());
    // English headers are looked up first and passed to Carica_Griglia beside each key and width.
    for (const ColumnSpec& c : columns) english.push_back(english_text(c.key));
    std::vector<GridColumn> cols;
    for (std::size_t i = 0; i < columns.size(); ++i) cols.push_back({columns[i].key, english[i], columns[i].width_twips});
    Carica_Griglia(grid, cols, records, cell);
}

void plain_number_focus(forms::TextBox& box) {
    // The handlers hold this pointer, so the box must outlive them.
    forms::TextBox* b = &box;
    box.on_got_focus = [b] {
        skip_on_error([b] {
            // On focus a text whose leading number is 0, such as "0", is cleared for typing.
            if (!b->text().empty() && leading_number(b->text()) == 0) b->set_text("");
        });
    };
    box.on_lost_focus = [b] {
        skip_on_error([b] {
            // Leaving the box empty puts "0" back.
            if (b->text().empty()) b->set_text("0");
        });
    };
}

}  // namespace tavolex
