/*
 * Digit-only password handling: zero_padded builds the display text, password_box wires a box to
 * show it through campo_numerico, and password_value reads a box's text back as a number within a
 * limit.
 */
#include "editors/clerks_keys/password_box.h"

#include <stdexcept>

namespace tavolex {

// Strips leading zeros and then pads, so "0007" with 3 gives "007". An all-zero text such as "000"
// becomes empty and is padded back to "000".
std::string zero_padded(std::string_view value, int digits) {
    std::string v(value);
    const auto first = v.find_first_not_of('0');
    v = first == std::string::npos ? std::string() : v.substr(first);
    if (static_cast<int>(v.size()) < digits) v.insert(0, static_cast<std::size_t>(digits) - v.size(), '0');
    return v;
}

void password_box(forms::TextBox& box, long long limit, int digits) {
    campo_numerico(box, NumericBox(limit, [digits](const std::string& d) { return zero_padded(d, digits); }));
}

// The limit is checked after each digit, so with limit 9999 the text "12345" throws "Overflow" at
// its fifth digit before the value can grow further.
std::int64_t password_value(std::string_view text, long long limit) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) throw std::invalid_argument("Type mismatch");
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw std::invalid_argument("Type mismatch");
        v = v * 10 + (c - '0');
        if (v > limit) throw std::overflow_error("Overflow");
    }
    return v;
}

}  // namespace tavolex
