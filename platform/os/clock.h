// The current date and time, behind an interface so that tests can set the clock.
#pragma once

#include <cstdint>

namespace tavolex::os {

struct DateTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() = 0;  // local time
    // Milliseconds from an arbitrary start that never go back, whatever the time of day does
    // (a clock set back at the end of summer time): for limits on how long something may take.
    virtual std::int64_t steady_ms() = 0;
};

class SystemClock : public Clock {
public:
    DateTime now() override;
    std::int64_t steady_ms() override;
};

// A clock that stands still until a test moves it.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start = {}) : t_(start) {}
    DateTime now() override { return t_; }
    // Moves only with the forward steps of advance_ms.
    std::int64_t steady_ms() override { return steady_; }
    // Sets the time of day; the steady count stays where it is.
    void set(const DateTime& t) { t_ = t; }
    // Moves forward (or back, for a negative amount), carrying into seconds, days, months, years.
    void advance_ms(std::int64_t ms);

private:
    DateTime t_;
    std::int64_t steady_ = 0;
};

// The installed clock (the system clock until set_clock is called).
Clock& current_clock();
// Installs a clock (not owned); nullptr puts the system clock back.
void set_clock(Clock* c);

// Shorthands through the installed clock.
DateTime now();
double seconds_since_midnight();  // with milliseconds, 0 <= s < 86400

}  // namespace tavolex::os
