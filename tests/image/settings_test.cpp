/*
 * Checks that reset_settings puts the shared settings back to their start values after a test has
 * changed several of them.
 */
#include "image/settings.h"

#include <gtest/gtest.h>

namespace tavolex {
namespace {

TEST(Settings, ResetRestoresStartValues) {
    settings().ModelIndex = 1;
    settings().PathDati = "/x/Dati/";
    settings().SkipNextLog = true;
    reset_settings();
    EXPECT_EQ(settings().ModelIndex, 0);
    EXPECT_TRUE(settings().PathDati.empty());
    EXPECT_FALSE(settings().SkipNextLog);
}

}  // namespace
}  // namespace tavolex
