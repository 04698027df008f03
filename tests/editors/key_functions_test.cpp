// The key-function names, the key list, the two keyboards' key maps and the key label captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "editors/keyboard/key_functions.h"

namespace tavolex {
namespace {

// The list holds only codes with a name, ordered by code, as the neighbours of "39. PO" show: 133
// items running from 20 to 255.
TEST(KeyFunctionsTest, KeyListHoldsEveryNamedCodeInOrderAndNoOther) {
    const auto items = key_list_items();
    ASSERT_EQ(items.size(), 133u);
    EXPECT_EQ(items.front(), "20. DEPT SHIFT, CODE");
    EXPECT_EQ(items.back(), "255. NO OPERATION");
    const auto po = std::find(items.begin(), items.end(), "39. PO");
    ASSERT_NE(po, items.end());
    EXPECT_EQ(*(po - 1), "38. RA");
    EXPECT_EQ(*(po + 1), "40. EC");
    // A sample of codes with an empty name; none of them may appear in the list.
    for (int code : {0, 1, 9, 10, 19, 152, 200, 254})
        EXPECT_EQ(key_function_name(static_cast<std::uint8_t>(code)), "") << code;
    // The ranges: DEPT 1 to DEPT 20 take codes 82 to 101, and PLU 1 to PLU 50 take codes 102 to
    // 151.
    const std::pair<int, const char*> named[] = {{27, "CREDIT1"},        {32, "CREDIT6"},   {49, "PAYMENT TRANSFER"},
                                                 {52, "CHAIN FUNC 1"},   {61, "POP LIST 5"}, {62, "TABLE#NEW BAL"},
                                                 {76, "PLU PAGE 3"},     {81, "PLU LIST 5"}, {82, "DEPT 1"},
                                                 {101, "DEPT 20"},       {102, "PLU 1"},    {151, "PLU 50"}};
    for (const auto& [code, name] : named) EXPECT_EQ(key_function_name(static_cast<std::uint8_t>(code)), name);
}

TEST(KeyFunctionsTest, EachKeyOfAModelLiesAtOnePositionAndTheDigitKeysAtTheirs) {
    for (int model : {0, 1}) {
        const keyboard::KeyMap& map = key_map_of_model(model);
        const int keys = keyboard::kShapes[model].keys;
        // Counts every map entry, so each key number from 1 to the model's key count must appear
        // exactly once. All other entries must be 0, the empty position.
        std::multiset<int> seen(map.begin(), map.end());
        for (int n = 1; n <= keys; ++n) EXPECT_EQ(seen.count(n), 1u) << "model " << model << " key " << n;
        EXPECT_EQ(seen.size() - seen.count(0), static_cast<std::size_t>(keys));
        // The 3 by 3 digit block is empty. On model 0 it starts at position 12 with a row step of
        // 11 (12 to 14, 23 to 25, 34 to 36). On model 1 it starts at 39 with a step of 15 (39 to
        // 41, 54 to 56, 69 to 71).
        const int first_digit_row = model == 1 ? 39 : 12, step = model == 1 ? 15 : 11;
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(map[static_cast<std::size_t>(first_digit_row + row * step + k)], 0);
    }
    const keyboard::KeyMap& kv40 = key_map_of_model(0);
    for (std::size_t p = 53; p < 89; ++p) EXPECT_EQ(kv40[p], 0) << p;
    // The address comparison proves that the same map object is returned, not an equal copy.
    EXPECT_EQ(&key_map_of_model(7), &kv40);  // any other model value takes the KV40
}

TEST(KeyFunctionsTest, KeyPositionLookUpAnswersNotFoundApartFromPositionZero) {
    const keyboard::KeyMap& kv40 = key_map_of_model(0);
    const keyboard::KeyMap& kv60 = key_map_of_model(1);
    // Key 1 lies at position 10 on KV40 and 14 on KV60. Key 34 on KV40 and key 70 on KV60 are not
    // found.
    EXPECT_EQ(n_tasto_to_key_position(kv40, 1), 10);
    EXPECT_EQ(n_tasto_to_key_position(kv60, 1), 14);
    EXPECT_EQ(n_tasto_to_key_position(kv40, 33), 42);
    EXPECT_EQ(n_tasto_to_key_position(kv60, 69), 73);
    EXPECT_EQ(n_tasto_to_key_position(kv40, 7), 1);  // row 0, column 2
    EXPECT_EQ(n_tasto_to_key_position(kv40, 34), std::nullopt);
    EXPECT_EQ(n_tasto_to_key_position(kv60, 70), std::nullopt);
    // Key 0 must not match the many empty positions that hold 0.
    EXPECT_EQ(n_tasto_to_key_position(kv40, 0), std::nullopt);  // position 0 holds no key
}

TEST(KeyFunctionsTest, LongNamesBreakAtABlankIntoTwoLinesThatFitAKeyCap) {
    EXPECT_EQ(key_label_caption("PAYMENT TRANSFER"), "PAYMENT\nTRANSFER");
    EXPECT_EQ(key_label_caption("VOID"), "VOID");
    // "PLU PAGE" is 8 characters, short enough to stay on one line, whereas "PAYMENT TRANSFER"
    // breaks.
    EXPECT_EQ(key_label_caption("PLU PAGE"), "PLU PAGE");
    EXPECT_EQ(key_label_caption(""), "");
    // For every code, the caption has at most one break, with each line at most 11 characters.
    // Putting a blank back at the break gives the name again, so a break only ever replaces a
    // blank.
    for (int code = 0; code < 256; ++code) {
        const std::string& name = key_function_name(static_cast<std::uint8_t>(code));
        std::string caption = key_label_caption(name);
        const std::size_t brk = caption.find('\n');
        EXPECT_LE(std::count(caption.begin(), caption.end(), '\n'), 1) << name;
        if (brk != std::string::npos) {
            EXPECT_LE(std::max(brk, caption.size() - brk - 1), 11u) << name;
            caption[brk] = ' ';
        }
        EXPECT_EQ(caption, name);
    }
}

TEST(KeyFunctionsTest, PopUpFunctionsFollowTheirBitsAndTheBuiltInChoicePerModel) {
    const auto functions = popup_functions();
    ASSERT_EQ(functions.size(), 44u);
    for (const PopUpFunction& f : functions) {
        // Bits 0 to 28 map to codes 23 to 51, and bits 32 to 46 map to codes 62 to 76. Bits 29 to
        // 31 belong to no function.
        EXPECT_EQ(f.code, f.bit <= 28 ? 23 + f.bit : 30 + f.bit) << f.control;
        EXPECT_TRUE(f.bit <= 28 || (f.bit >= 32 && f.bit <= 46)) << f.control;
    }
    // The arguments are model, page index and code.
    EXPECT_TRUE(popup_default_ticked(1, 1, 43));   // REFUND on page 2 of the KV60 only
    EXPECT_FALSE(popup_default_ticked(0, 1, 43));
    EXPECT_TRUE(popup_default_ticked(0, 4, 50));   // TAKE OUT and FC on page 5 of the KV40 only
    EXPECT_TRUE(popup_default_ticked(0, 4, 33));
    EXPECT_FALSE(popup_default_ticked(1, 4, 50));
    EXPECT_TRUE(popup_default_ticked(5, 4, 33));   // any model value but 1 is the KV40
    // Bits no function owns and bytes 6 and 7 stay as given.
    const auto r = popup_default_record(0, 0, {0, 0, 0, 0xE0, 0, 0x80, 0x12, 0x34});
    EXPECT_EQ(r, (std::array<std::uint8_t, 8>{0xFF, 0x87, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34}));
}

}  // namespace
}  // namespace tavolex
