/*
 * Checks that a decimal separator override replaces the locale's separator until it is cleared;
 * the test switches to whichever of '.' and ',' the locale does not use.
 */
#include "platform/os/locale.h"

#include <gtest/gtest.h>

namespace tavolex::os {
namespace {

TEST(Locale, OverrideWinsUntilCleared) {
    const char from_locale = decimal_separator();
    EXPECT_TRUE(from_locale == '.' || from_locale == ',') << from_locale;
    set_decimal_separator_override(from_locale == '.' ? ',' : '.');
    EXPECT_NE(decimal_separator(), from_locale);
    clear_decimal_separator_override();
    EXPECT_EQ(decimal_separator(), from_locale);
}

}  // namespace
}  // namespace tavolex::os
