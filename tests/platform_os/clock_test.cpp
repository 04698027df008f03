/*
 * Checks that a manual clock's advance carries milliseconds through seconds, days, leap and common
 * Februaries and years, also backwards. It also checks that an installed clock drives now() and
 * seconds_since_midnight() until it is removed.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

namespace tavolex::os {
namespace {

TEST(ManualClock, AdvanceCarriesThroughCalendar) {
    struct Case {
        DateTime start;
        std::int64_t ms;
        DateTime end;
    };
    const std::vector<Case> cases = {
        {{2024, 3, 5, 14, 7, 9, 500}, 1400, {2024, 3, 5, 14, 7, 10, 900}},
        {{2024, 2, 28, 23, 59, 59, 0}, 1000, {2024, 2, 29, 0, 0, 0, 0}},  // leap year
        {{2023, 2, 28, 23, 59, 59, 0}, 1000, {2023, 3, 1, 0, 0, 0, 0}},
        {{2099, 12, 31, 23, 0, 0, 0}, 3'600'000, {2100, 1, 1, 0, 0, 0, 0}},
        {{2024, 3, 1, 0, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59, 999}},
        {{2024, 1, 1, 12, 0, 0, 0}, 40LL * 86'400'000, {2024, 2, 10, 12, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ManualClock clock(c.start);
        clock.advance_ms(c.ms);
        EXPECT_EQ(clock.now(), c.end) << c.start.year << "-" << c.start.month << "-" << c.start.day << " + " << c.ms;
    }
}

TEST(Clock, InstalledClockAnswersUntilRemoved) {
    ManualClock manual({2024, 3, 5, 14, 7, 9, 250});
    set_clock(&manual);
    EXPECT_EQ(now(), manual.now());
    // 14:07:09.250 gives 14*3600 + 7*60 + 9.25 = 50829.25 seconds.
    EXPECT_DOUBLE_EQ(seconds_since_midnight(), 14 * 3600 + 7 * 60 + 9.25);
    set_clock(nullptr);
    // With no clock installed the real time is read, so only its ranges are checked.
    const DateTime real = now();
    EXPECT_GE(real.year, 2024);
    const double s = seconds_since_midnight();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86400.0);
}

}  // namespace
}  // namespace tavolex::os
