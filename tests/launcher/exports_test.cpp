// The library's exports called as Tavolex's loader sees them: by name from the built library.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "launcher/mavrelay.h"

namespace {

// Opens the built library with dlopen and looks up the export by name, as a loader would. The
// handle is a static local, so it is opened once for each Fn type and stays open. A failure is
// recorded as a non-fatal expectation and returns null, which each test checks with ASSERT_TRUE
// before calling.
template <class Fn>
Fn* export_named(const char* name) {
    static void* library = ::dlopen(MAVRELAY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << ::dlerror();
    void* symbol = library ? ::dlsym(library, name) : nullptr;
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<Fn*>(symbol);
}

TEST(HexExports, ReadTheFirstLengthCharacters) {
    auto* to_long = export_named<decltype(util_strhex_to_long)>("util_strhex_to_long");
    auto* to_short = export_named<decltype(util_strhex_to_short)>("util_strhex_to_short");
    ASSERT_TRUE(to_long && to_short);
    // Each case gives the text, how many characters to read, and the expected 32-bit and 16-bit
    // results. The short result keeps the low 16 bits: 0x12345 gives 0x2345, and 0x7FFF8000 gives
    // 0x8000 read as a negative int16_t.
    const struct {
        const char* hex;
        uint8_t length;
        int32_t as_long;
        int16_t as_short;
    } cases[] = {
        {"1A", 2, 26, 26},
        {"FFFFFFFF", 8, -1, -1},
        {"12345", 5, 0x12345, 0x2345},
        {"ABCDEF", 2, 0xAB, 0xAB},     // only the first length characters
        {"F", 8, 15, 15},              // a shorter text ends at its NUL
        {"0x1f", 4, 31, 31},
        {" -1", 3, -1, -1},            // the C library's reading: blanks and a sign
        {"1G2", 3, 1, 1},              // stops at the first non-digit
        {"zz", 2, 0, 0},
        {"", 0, 0, 0},
        {"7FFF8000", 8, 0x7FFF8000, static_cast<int16_t>(0x8000)},
    };
    for (const auto& c : cases) {
        // The outputs start at 99, so a call that writes nothing fails the check.
        int32_t l = 99;
        int16_t s = 99;
        EXPECT_EQ(to_long(c.hex, c.length, &l), 1) << c.hex;
        EXPECT_EQ(l, c.as_long) << c.hex;
        EXPECT_EQ(to_short(c.hex, c.length, &s), 1) << c.hex;
        EXPECT_EQ(s, c.as_short) << c.hex;
    }
    int32_t l = 1234;
    int16_t s = 1234;
    // A length of 9, and a length of 255 over a one-character text, are refused with 0, and the
    // outputs keep their earlier 1234.
    EXPECT_EQ(to_long("123456789", 9, &l), 0);
    EXPECT_EQ(to_short("123456789", 9, &s), 0);
    EXPECT_EQ(to_long("1", 255, &l), 0);
    EXPECT_EQ(l, 1234);
    EXPECT_EQ(s, 1234);
    // A null text or a null output pointer also returns 0.
    EXPECT_EQ(to_long(nullptr, 2, &l), 0);
    EXPECT_EQ(to_long("1A", 2, nullptr), 0);
}

TEST(FloatToBinStr, SplitsTheFourBytes) {
    auto* split = export_named<decltype(util_float_to_bin_str)>("util_float_to_bin_str");
    ASSERT_TRUE(split);
    uint8_t b3 = 0, b2 = 0, b1 = 0, b0 = 0;
    // b3 gets the most significant byte: 0x01020304 splits into 1, 2, 3, 4, and -2 into FF FF FF
    // FE.
    EXPECT_EQ(split(0x01020304, &b3, &b2, &b1, &b0), 1);
    EXPECT_EQ((std::array<int, 4>{b3, b2, b1, b0}), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(split(-2, &b3, &b2, &b1, &b0), 1);
    EXPECT_EQ((std::array<int, 4>{b3, b2, b1, b0}), (std::array<int, 4>{0xFF, 0xFF, 0xFF, 0xFE}));
    // Null byte pointers are skipped while the others are still written, and the call still
    // returns 1.
    EXPECT_EQ(split(5, nullptr, nullptr, nullptr, &b0), 1);
    EXPECT_EQ(b0, 5);
}

TEST(LaunchExports, MissingPointersStartNothing) {
    auto* send = export_named<decltype(util_send_cmd_to_ecr)>("util_send_cmd_to_ecr");
    auto* range = export_named<decltype(util_get_range_report)>("util_get_range_report");
    auto* logo = export_named<decltype(util_send_logo_to_ecr)>("util_send_logo_to_ecr");
    ASSERT_TRUE(send && range && logo);
    int32_t code = 77;
    // Each null path or null code pointer returns 0 and leaves code at 77.
    EXPECT_EQ(send(nullptr, 1, 0, &code, 1, 3), 0);
    EXPECT_EQ(send("/tmp/", 1, 0, nullptr, 1, 3), 0);
    EXPECT_EQ(range(nullptr, 5, &code, 1, 1, 99, 3), 0);
    EXPECT_EQ(logo("/tmp/", nullptr, "a.bmp", &code, 1), 0);
    EXPECT_EQ(logo("/tmp/", "/tmp/", "a.bmp", nullptr, 1), 0);
    EXPECT_EQ(code, 77);
}

}  // namespace
