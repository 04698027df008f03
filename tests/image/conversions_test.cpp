/*
 * Tests the conversions between the register's packed decimal fields and program text. A field is
 * stored least significant byte first, two digits per byte with the high nibble first, and a
 * signed field marks a negative with a leading 1 digit. Each test gets a fresh log folder and a
 * '.' separator. Most cases also check whether the call wrote exactly one log line, because most
 * bad inputs give a neutral result plus a log line; only ConversionError and NumberDoesNotFit are
 * thrown.
 */
#include "image/conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "image/settings.h"
#include "platform/os/locale.h"
#include "tests/support/test_support.h"

namespace tavolex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Points the log at a fresh folder and counts the lines written there.
class ConversionsTest : public ::testing::Test {
protected:
    // Forcing '.' keeps the expected texts independent of the machine's locale; TearDown clears it
    // again.
    void SetUp() override {
        reset_settings();
        settings().PathLog = dir_.root();
        os::set_decimal_separator_override('.');
    }
    void TearDown() override {
        os::clear_decimal_separator_override();
        reset_settings();
    }
    std::vector<std::string> log_lines() const { return testing::log_lines(dir_.root()); }
    // One new line starting with prefix since `before` lines when logged, else none.
    void expect_logged(std::size_t before, bool logged, const std::string& prefix) const {
        // Counting from `before` matters because the log folder keeps its lines across the cases
        // of one test. A failed ASSERT here ends only this helper.
        const auto lines = log_lines();
        ASSERT_EQ(lines.size() - before, logged ? 1u : 0u);
        if (logged) {
            EXPECT_EQ(lines.back().rfind(prefix, 0), 0u) << lines.back();
        }
    }
    testing::TempFolder dir_{"tavolex-conv"};
};

struct ReadCase {
    Bytes bytes;
    int n;
    std::string expected;
    bool logs;
};

TEST_F(ConversionsTest, BcdsToNumberIsExactAndRejectsBadFields) {
    // 34 12 reads as 1234, and an all-zero field reads as a bare 0. A nibble above 9, or an n of
    // zero or past the span, gives 0 and one log line.
    const std::vector<ReadCase> cases = {
        {{0x34, 0x12}, 2, "1234", false},
        {{0x00, 0x00}, 2, "0", false},
        {{0x34, 0x12, 0x99}, 2, "1234", false},  // only the first n bytes
        {{0x01, 0, 0, 0, 0, 0, 0, 0x10}, 8, "1000000000000001", false},
        {Bytes(8, 0x99), 8, "9999999999999999", false},
        {{0x1A}, 1, "0", true},
        {{0x34, 0xA2}, 2, "0", true},  // the part already summed is dropped
        {{0x34, 0x12}, 3, "0", true},
        {{0x34}, 0, "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected + " n=" + std::to_string(c.n));
        const auto before = log_lines().size();
        EXPECT_EQ(bcds_to_number(c.bytes, c.n), c.expected);
        expect_logged(before, c.logs, "bcds_to_number ");
    }
}

TEST_F(ConversionsTest, LenientReadingCountsLeadingDecimalDigitsOfEachByte) {
    // Each byte gives its digits up to its first non-decimal nibble: 0x3A gives 3, while 0xA1 and
    // 0x0A give 0.
    const std::vector<std::pair<std::uint8_t, int>> bytes = {
        {0x25, 25}, {0x07, 7}, {0x99, 99}, {0x3A, 3}, {0xA1, 0}, {0x0A, 0}, {0xFF, 0}, {0x00, 0}};
    for (auto [b, v] : bytes) {
        EXPECT_EQ(bcd_to_number(b), v) << int(b);
        EXPECT_EQ(bcds_to_number_str(Bytes{b}, 1), std::to_string(v)) << int(b);
    }
    // Each byte still fills two places, so 0x12 then 0x3A (read as 3) makes 12 then 03, i.e. 1203.
    EXPECT_EQ(bcds_to_number_str(Bytes{0x3A, 0x12}, 2), "1203");
    EXPECT_EQ(bcds_to_number_str(Bytes(8, 0x99), 8), "9999999999999999");
    EXPECT_TRUE(log_lines().empty());

    // Bytes missing beyond the span are skipped; one line at the end.
    EXPECT_EQ(bcds_to_number_str(Bytes{0x34, 0x12}, 4), "1234");
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines()[0].rfind("bcds_to_number_str : ", 0), 0u);
}

TEST_F(ConversionsTest, NumberToBcdKeepsFirstTwoDigits) {
    const std::vector<std::pair<int, std::uint8_t>> cases = {
        {0, 0x00}, {7, 0x07}, {42, 0x42}, {99, 0x99}, {123, 0x12}, {255, 0x25}};
    for (auto [v, expected] : cases) {
        std::uint8_t b = 0xEE;
        number_to_bcd(b, v);
        EXPECT_EQ(b, expected) << v;
    }
    std::uint8_t b = 0x33;
    number_to_bcd(b, -1);
    EXPECT_EQ(b, 0x33);
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines()[0].rfind("number_to_bcd : ", 0), 0u);
}

struct WriteCase {
    std::string value;
    int n;
    Bytes expected;  // the n bytes, then the untouched sentinel
    bool logs;
};

TEST_F(ConversionsTest, NumberToBcdsFillsFromTheRight) {
    // Digits fill from the least significant byte, and unused bytes become zero: 1234567 in 4
    // bytes is 67 45 23 01. Each expectation ends with the 0xEE sentinel to show that nothing past
    // byte n is touched. Fractions round half away from zero, so 12.5 stores 13. Empty,
    // non-numeric or negative text stores zeros and logs.
    const std::vector<WriteCase> cases = {
        {"1234567", 4, {0x67, 0x45, 0x23, 0x01, 0xEE}, false},
        {"123456", 2, {0x56, 0x34, 0xEE}, true},  // kept modulo 10^4
        {"0", 2, {0x00, 0x00, 0xEE}, false},
        {"7", 1, {0x07, 0xEE}, false},
        {"1234567890123456", 8, {0x56, 0x34, 0x12, 0x90, 0x78, 0x56, 0x34, 0x12, 0xEE}, false},
        {"12.5", 2, {0x13, 0x00, 0xEE}, false},  // halves away from zero
        {"12.49", 2, {0x12, 0x00, 0xEE}, false},
        {"", 2, {0x00, 0x00, 0xEE}, true},
        {"abc", 2, {0x00, 0x00, 0xEE}, true},
        {"-5", 2, {0x00, 0x00, 0xEE}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.value + "'");
        Bytes bytes(c.expected.size(), 0xEE);
        const auto before = log_lines().size();
        number_to_bcds(bytes, c.n, c.value);
        EXPECT_EQ(bytes, c.expected);
        expect_logged(before, c.logs, "number_to_bcds : ");
    }
    Bytes bytes(3, 0xEE);
    number_to_bcds(bytes, 2, std::int64_t{4321});
    EXPECT_EQ(bytes, (Bytes{0x21, 0x43, 0xEE}));
    number_to_bcds(bytes, 4, std::int64_t{1});  // wider than the field given: nothing written
    EXPECT_EQ(bytes, (Bytes{0x21, 0x43, 0xEE}));
}

// During a save a value is never cut to its field: after the log line the write stops.
TEST_F(ConversionsTest, NumberToBcdsRefusesToCutWhileAFitOrRefuseLives) {
    // Inside the scope, a value that fits is written as usual. One that does not fit is logged,
    // throws NumberDoesNotFit and leaves the field unchanged.
    Bytes bytes(3, 0xEE);
    {
        const FitOrRefuse scope;
        number_to_bcds(bytes, 2, std::int64_t{9999});
        EXPECT_EQ(bytes, (Bytes{0x99, 0x99, 0xEE}));
        const auto before = log_lines().size();
        EXPECT_THROW(number_to_bcds(bytes, 2, std::string_view("123456")), NumberDoesNotFit);
        expect_logged(before, true, "number_to_bcds : value 123456 does not fit in 2 bytes");
        EXPECT_EQ(bytes, (Bytes{0x99, 0x99, 0xEE}));  // nothing written
        EXPECT_THROW(signed_text_to_bcds("-1", bytes, 1), NumberDoesNotFit);  // the sign digit too
    }
    number_to_bcds(bytes, 2, std::int64_t{123456});  // outside a save, as before
    EXPECT_EQ(bytes, (Bytes{0x56, 0x34, 0xEE}));
}

TEST_F(ConversionsTest, OttieniNumeroReadsTheNumberBeforeTheSeparator) {
    struct Case {
        std::string item, sep;
        int expected;
        bool logs;
    };
    // The number before the first separator is read after leading spaces, and the separator is
    // matched without regard to case. No separator or no digits gives 0 silently; a value below 0
    // or above 255 gives 0 and a log line.
    const std::vector<Case> cases = {
        {"3. EFT", ".", 3, false},         {"2. STAY DOWN", ".", 2, false},
        {"255. MAX", ".", 255, false},     {" 12. PAD", ".", 12, false},
        {"NO SEPARATOR", ".", 0, false},   {"", ".", 0, false},
        {"X. LABEL", ".", 0, false},       {"7x ITEM", "X", 7, false},
        {"300. TOO BIG", ".", 0, true},    {"-1. NEGATIVE", ".", 0, true},
        {"99999999999999999999. HUGE", ".", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto before = log_lines().size();
        EXPECT_EQ(ottieni_numero(c.item, c.sep), c.expected);
        expect_logged(before, c.logs, "ottieni_numero : ");
    }
}

TEST_F(ConversionsTest, BitsChangeAndTest) {
    struct Case {
        std::uint8_t byte;
        int bit;
        bool set;
        std::uint8_t expected;
        bool logs;
    };
    // For bit 8, setting logs and leaves the byte, while clearing leaves it with no log line.
    // byte_bit_tst on bit 8 answers false and logs.
    const std::vector<Case> cases = {
        {0x00, 7, true, 0x80, false}, {0xFF, 0, false, 0xFE, false}, {0x10, 4, true, 0x10, false},
        {0x5A, 3, false, 0x52, false}, {0x5A, 8, true, 0x5A, true},  {0x5A, 8, false, 0x5A, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.byte) + " bit " + std::to_string(c.bit));
        std::uint8_t b = c.byte;
        const auto before = log_lines().size();
        byte_bit_change(b, c.bit, c.set);
        EXPECT_EQ(b, c.expected);
        EXPECT_EQ(log_lines().size() - before, c.logs ? 1u : 0u);
    }
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(byte_bit_tst(0xA5, bit), ((0xA5 >> bit) & 1) == 1) << bit;
    }
    EXPECT_FALSE(byte_bit_tst(0xFF, 8));
    ASSERT_FALSE(log_lines().empty());
    EXPECT_EQ(log_lines().back().rfind("byte_bit_tst : ", 0), 0u);
}

TEST_F(ConversionsTest, SmallTextHelpers) {
    EXPECT_EQ(text_after_space("2. ROUND UP"), "ROUND UP");
    EXPECT_EQ(text_after_space("NOBLANK"), "NOBLANK");
    EXPECT_EQ(text_after_space(""), "");
    EXPECT_EQ(text_after_space("END "), "");

    // Digit keys 48 to 57 and 8 pass; any other key is zeroed both as the result and through the
    // reference.
    for (int key : {48, 53, 57, 8}) {
        int k = key;
        EXPECT_EQ(solo_numeri(k), key);
        EXPECT_EQ(k, key);
    }
    for (int key : {65, 13, 46, 47, 58, 0x2D}) {
        int k = key;
        EXPECT_EQ(solo_numeri(k), 0) << key;
        EXPECT_EQ(k, 0);
    }

    // Matching ignores case, also for the high-byte pairs 0x9F/0xFF and 0xE9/0xC9, while 0xF7 and
    // 0xD7 are left alone. A match is overwritten in place only by as many replacement characters
    // as the match holds, so XY over b leaves X and Z over ab leaves Zb.
    EXPECT_EQ(replace_all("JOURNAL\xFF\xFF", "\xFF", " "), "JOURNAL  ");
    EXPECT_EQ(replace_all("aXbxc", "x", "-"), "a-b-c");        // letters without regard to case
    EXPECT_EQ(replace_all("\x9F\xFF\xE9\xC9\xF7\xD7", "\xFF", "."), "..\xE9\xC9\xF7\xD7");  // Western letters too
    EXPECT_EQ(replace_all("\xE9t\xC9T\x9A", "\xC9t", "--"), "----\x9A");
    EXPECT_EQ(replace_all("abc", "b", "XY"), "aXc");            // the text keeps its length
    EXPECT_EQ(replace_all("abab", "ab", "Z"), "ZbZb");
    EXPECT_EQ(replace_all("abc", "", "Z"), "abc");
}

// A 6-byte field holding the given 12 digits (most significant first).
Bytes field6(const std::string& digits12) {
    Bytes b(6);
    number_to_bcds(b, 6, digits12);
    return b;
}

TEST_F(ConversionsTest, SignedTextOfQuantities) {
    // Six-byte quantities hold ten-thousandths, and a value above 10^11 is negative once 10^11 is
    // taken off. Example: 100000125000 less 10^11 is 125000, i.e. -12.5. Trailing fraction zeros
    // and a bare point are dropped, so 50000 reads as 5.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"100000125000", "-12.5"},
        {"100000000000", "10000000"},  // exactly 10^11 counts as positive
        {"000000125000", "12.5"},
        {"000000050000", "5"},
        {"000000012345", "1.2345"},
        {"000000000005", "0.0005"},
        {"000000000000", "0"},
        {"199999999999", "-9999999.9999"},
    };
    for (const auto& [digits, text] : cases) EXPECT_EQ(bcds_to_signed_text(field6(digits), 6), text) << digits;

    os::set_decimal_separator_override(',');
    EXPECT_EQ(bcds_to_signed_text(field6("000000012345"), 6), "1,2345");
}

TEST_F(ConversionsTest, SignedTextOfAmountsFollowsDecimalPos) {
    struct Case {
        std::string digits16;
        int dp;
        std::string text;
    };
    // Eight-byte amounts take DecimalPos places with the same leading-1 sign digit:
    // 1000000000001250 at dp 2 is -12.50. Sixteen-digit values come out exact even where a double
    // would round.
    const std::vector<Case> cases = {
        {"0000000000001250", 2, "12.50"},
        {"0000000000000005", 3, "0.005"},
        {"0000000000001250", 0, "1250"},
        {"1000000000001250", 2, "-12.50"},
        {"1000000000001250", 0, "-1250"},  // no leading zeros left after the sign digit
        {"1000000000000000", 2, "10000000000000.00"},
        {"1999999999999999", 2, "-9999999999999.99"},  // beyond what a double holds exactly
        {"0999999999999999", 1, "99999999999999.9"},
    };
    for (const auto& c : cases) {
        settings().DecimalPos = c.dp;
        Bytes b(8);
        number_to_bcds(b, 8, c.digits16);
        EXPECT_EQ(bcds_to_signed_text(b, 8), c.text) << c.digits16 << " dp " << c.dp;
    }
}

TEST_F(ConversionsTest, SignedTextToBcdsStoresTenThousandths) {
    // Example: -12.5 is 125000 ten-thousandths plus the 10^11 offset, i.e. digits 100000125000,
    // stored as 00 50 12 00 00 10. The seventh byte keeps its 0xEE.
    Bytes b(7, 0xEE);
    signed_text_to_bcds("-12.5", b, 6);
    EXPECT_EQ(b, (Bytes{0x00, 0x50, 0x12, 0x00, 0x00, 0x10, 0xEE}));
    signed_text_to_bcds("12.5", b, 6);
    EXPECT_EQ(b, (Bytes{0x00, 0x50, 0x12, 0x00, 0x00, 0x00, 0xEE}));
    signed_text_to_bcds("1.23456", b, 6);  // rounded to ten-thousandths
    EXPECT_EQ(bcds_to_number(b, 6), "12346");
    signed_text_to_bcds("-0.00001", b, 6);  // rounds to nothing: no bare sign offset
    EXPECT_EQ(bcds_to_signed_text(b, 6), "0");

    for (const std::string text : {"-12.5", "7", "0.0001", "-0.0001", "-9999999.9999", "9999999.9999", "0"}) {
        signed_text_to_bcds(text, b, 6);
        EXPECT_EQ(bcds_to_signed_text(b, 6), text);
    }
    os::set_decimal_separator_override(',');
    signed_text_to_bcds("-1,5", b, 6);
    EXPECT_EQ(bcds_to_signed_text(b, 6), "-1,5");

    // Not a number: the caller's own error handling takes over.
    EXPECT_THROW(signed_text_to_bcds("abc", b, 6), ConversionError);
    EXPECT_THROW(signed_text_to_bcds("", b, 6), ConversionError);
    EXPECT_THROW(signed_text_to_bcds("1.2.3", b, 6), ConversionError);
}

TEST_F(ConversionsTest, FormatDecimalsIsExact) {
    struct Case {
        std::string value;
        int dp;
        std::string text;
    };
    // The point goes dp places from the right, with zeros padded in front (5 at dp 3 is 0.005) and
    // surplus leading zeros dropped (000125 gives 1.25). A value that already has a point is
    // divided by 10^dp: 12.345 at dp 2 is 0.12345, shown as 0.12.
    const std::vector<Case> cases = {
        {"1250", 2, "12.50"},
        {"5", 3, "0.005"},
        {"-1250", 2, "-12.50"},
        {"000125", 2, "1.25"},
        {"0", 1, "0.0"},
        {"00012", 0, "00012"},  // dp 0: the value's own text
        {"12345678901234567", 2, "123456789012345.67"},
        {"12.345", 2, "0.12"},
        {"12.355", 3, "0.012"},
        {"125", 1, "12.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_decimals(c.value, c.dp), c.text) << c.value << " dp " << c.dp;
    EXPECT_EQ(format_decimals(std::int64_t{1250}, 2), "12.50");
    EXPECT_EQ(format_decimals(std::int64_t{-7}, 0), "-7");
    os::set_decimal_separator_override(',');
    EXPECT_EQ(format_decimals("1250", 2), "12,50");
    EXPECT_THROW(format_decimals("twelve", 2), ConversionError);
}

TEST_F(ConversionsTest, ScaleDecimalMovesThePointExactly) {
    struct Case {
        std::string text;
        int places;
        std::string result;
    };
    // A negative places moves the point left. Surrounding spaces and trailing fraction zeros go,
    // and any fraction left over stays: 1.2345 at 3 is 1234.5.
    const std::vector<Case> cases = {
        {"0.500", 3, "500"},         {"4.5", 3, "4500"},   {"1.001", 3, "1001"},
        {"500", -3, "0.5"},          {"12345", -3, "12.345"}, {"0", -3, "0"},
        {"0.000", 3, "0"},           {" 7 ", 0, "7"},      {"1.2345", 3, "1234.5"},
        {"9999999999999999", 0, "9999999999999999"},       {"-0.25", 2, "-25"},
        {"99999999", -3, "99999.999"},
    };
    for (const auto& c : cases) EXPECT_EQ(scale_decimal(c.text, c.places), c.result) << c.text << " " << c.places;
    for (const char* bad : {"", "abc", "1.2.3", "12 %", "."}) EXPECT_THROW(scale_decimal(bad, 3), ConversionError) << bad;
    // Under ',' the comma is used both in the text read and in the text written.
    os::set_decimal_separator_override(',');
    EXPECT_EQ(scale_decimal("0,5", 3), "500");
    EXPECT_EQ(scale_decimal("4500", -3), "4,5");
}

TEST_F(ConversionsTest, DecimalTextToUnitsIsExactUnderBothSeparators) {
    struct Case {
        std::string text;
        int decimals;
        std::int64_t units;
    };
    // Texts binary floating point gets wrong (0.29 * 100 is 28.999...).
    const std::vector<Case> cases = {
        {"0.29", 2, 29}, {"1.15", 2, 115}, {"12.50", 2, 1250}, {"99.99", 2, 9999}, {"0.005", 2, 1},
        {"0.004", 2, 0}, {"7", 2, 700},    {" 3.1 ", 3, 3100}, {".5", 2, 50},      {"12345", 0, 12345},
    };
    // Half a unit rounds up, so 0.005 at 2 decimals is 1 and 0.004 is 0. Each case runs again with
    // its point turned into a comma under the comma separator.
    for (char sep : {'.', ','}) {
        os::set_decimal_separator_override(sep);
        for (auto c : cases) {
            if (sep == ',') std::replace(c.text.begin(), c.text.end(), '.', ',');
            EXPECT_EQ(decimal_text_to_units(c.text, c.decimals), c.units) << c.text << " sep " << sep;
        }
    }
    // The point is read under a comma locale too; a comma under a point locale is no number.
    EXPECT_EQ(decimal_text_to_units("12.50", 2), 1250);
    os::set_decimal_separator_override('.');
    // At 2 decimals, 1234567890123456789 would be about 1.2 × 10^20 units, more than an int64
    // holds.
    for (const char* bad : {"12,50", "", "-1", "1.2.3", "abc", "12 %", "1234567890123456789"})
        EXPECT_THROW(decimal_text_to_units(bad, 2), ConversionError) << bad;
}

}  // namespace
}  // namespace tavolex
