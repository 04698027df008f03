#include "editors/texts_print/receipt_text.h"

#include <gtest/gtest.h>

namespace tavolex {
namespace {

// "*" stands for the double-width marker in the table.
std::string m(std::string s) {
    for (char& c : s)
        if (c == '*') c = static_cast<char>(183);
    return s;
}

TEST(ReceiptKeyTest, MarkerAndBackspaceRules) {
    struct Case {
        const char* text;
        int caret, selection, key;
        bool flag;
        int limit;
        const char* result;
        int result_caret;
    };
    const Case cases[] = {
        // A double-width key: marker then character, caret after both.
        {"", 0, 0, 'A', true, 24, "*A", 2},
        {"AB", 1, 0, 'X', true, 24, "A*XB", 3},
        // A selection is not replaced: the pair goes in at its start.
        {"ABCD", 1, 2, 'X', true, 24, "A*XBCD", 3},
        // Without the flag the key replaces the selection as usual.
        {"ABCD", 1, 2, 'X', false, 24, "AXD", 2},
        // The pair needs two free places: one free place drops the key, nothing is pushed out.
        {"12345678901234567890123", 23, 0, 'A', true, 24, "12345678901234567890123", 23},
        {"1234567890123456789012", 22, 0, 'A', true, 24, "1234567890123456789012*A", 24},
        {"123456789", 3, 0, 'A', true, 10, "123456789", 3},
        {"12345678", 8, 0, 'A', true, 10, "12345678*A", 10},
        // A full box refuses a plain key; a selection makes room for it.
        {"1234567890", 4, 0, 'A', false, 10, "1234567890", 4},
        {"1234567890", 4, 1, 'A', false, 10, "1234A67890", 5},
        // No marker for keys that insert nothing: Enter, Escape, Ctrl+V, 127.
        {"AB", 1, 0, 13, true, 24, "AB", 1},
        {"AB", 1, 0, 27, true, 24, "AB", 1},
        {"AB", 1, 0, 22, true, 24, "AB", 1},
        {"AB", 1, 0, 127, true, 24, "AB", 1},
        // Backspace after a marked character removes the pair, with or without the flag.
        {"*A", 2, 0, 8, true, 24, "", 0},
        {"*AB", 2, 0, 8, false, 24, "B", 0},
        {"X*AB", 3, 0, 8, false, 24, "XB", 1},
        // ... and leaves a selection after the caret alone.
        {"*ABC", 2, 1, 8, false, 24, "BC", 0},
        // Otherwise one character, or the selection.
        {"*A", 1, 0, 8, false, 24, "A", 0},
        {"ABC", 2, 0, 8, true, 24, "AC", 1},
        {"ABC", 1, 2, 8, false, 24, "A", 1},
        {"ABC", 0, 0, 8, true, 24, "ABC", 0},
        // A typed marker character acts like an inserted one.
        {"", 0, 0, 183, false, 24, "*", 1},
        {"*", 1, 0, 'A', false, 24, "*A", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key));
        const ReceiptEdit r = receipt_key(m(c.text), c.caret, c.selection, c.key, c.flag, c.limit);
        EXPECT_EQ(r.text, m(c.result));
        EXPECT_EQ(r.caret, c.result_caret);
    }
}

}  // namespace
}  // namespace tavolex
