/*
 * Provides the program's notion of now and a controllable clock for tests. current_clock() returns
 * the installed Clock or, when none is installed, a static SystemClock. now() and
 * seconds_since_midnight() always go through it. ManualClock keeps a civil date and time and moves
 * it by converting to a day count and milliseconds within the day, then back.
 */
#include "platform/os/clock.h"

#include <ctime>

namespace tavolex::os {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

constexpr std::int64_t kMsPerDay = 86'400'000;

Clock*& installed() {
    static Clock* c = nullptr;
    return c;
}

}  // namespace

DateTime SystemClock::now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // Milliseconds are the nanoseconds truncated; the fields come from local time.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                    tm.tm_min,         tm.tm_sec,     static_cast<int>(ts.tv_nsec / 1'000'000)};
}

std::int64_t SystemClock::steady_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

void ManualClock::advance_ms(std::int64_t ms) {
    // Only positive steps move the steady count, so it never decreases, while the wall time below
    // may go back.
    if (ms > 0) steady_ += ms;
    std::int64_t day = days_from_civil(t_.year, static_cast<unsigned>(t_.month), static_cast<unsigned>(t_.day));
    std::int64_t in_day =
        ((t_.hour * 60LL + t_.minute) * 60LL + t_.second) * 1000LL + t_.millisecond + ms;
    // Floor division so that going back past midnight lands on the day before.
    std::int64_t carry = in_day >= 0 ? in_day / kMsPerDay : -((-in_day + kMsPerDay - 1) / kMsPerDay);
    in_day -= carry * kMsPerDay;
    day += carry;
    civil_from_days(day, t_.year, t_.month, t_.day);
    t_.millisecond = static_cast<int>(in_day % 1000);
    in_day /= 1000;
    t_.second = static_cast<int>(in_day % 60);
    in_day /= 60;
    t_.minute = static_cast<int>(in_day % 60);
    t_.hour = static_cast<int>(in_day / 60);
}

Clock& current_clock() {
    static SystemClock system;
    // Only the pointer is stored, so an installed clock must outlive its use; set_clock(nullptr)
    // returns to the system clock.
    Clock* c = installed();
    return c ? *c : system;
}

void set_clock(Clock* c) { installed() = c; }

DateTime now() { return current_clock().now(); }

double seconds_since_midnight() {
    const DateTime t = now();
    // Example: 01:00:00.250 gives 3600.25.
    return (t.hour * 3600 + t.minute * 60 + t.second) + t.millisecond / 1000.0;
}

}  // namespace tavolex::os
