#include "link/process_control.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <vector>

#include "image/log.h"
#include "image/settings.h"
#include "link/hooks.h"
#include "platform/os/clock.h"
#include "platform/os/process_list.h"
#include "platform/os/services.h"

namespace tavolex {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool ends_with_name(const std::string& field, const std::string& lower_name) {
    if (field.empty()) return false;
    const std::string f = lower(field);
    return f.size() >= lower_name.size() && f.compare(f.size() - lower_name.size(), lower_name.size(), lower_name) == 0;
}

// The executable's name, or the name the program was started under (a program started through a
// script runs as its interpreter); no other field of the command line counts.
bool matches(const os::ProcessInfo& p, const std::string& lower_name) {
    return ends_with_name(p.exe_name, lower_name) || ends_with_name(p.command_name, lower_name);
}

// Another user's program is never stopped, so it cannot hide ours either.
std::vector<os::ProcessInfo> own_matches(const std::string& lower_name) {
    std::vector<os::ProcessInfo> found;
    for (os::ProcessInfo& p : os::process_table().snapshot())
        if (p.own && matches(p, lower_name)) found.push_back(std::move(p));
    return found;
}

void show_error(const std::exception& e) {
    os::services().message_box({e.what(), os::MsgButtons::Ok, os::MsgIcon::None, ""});
}

// The day clock in whole milliseconds, so that waits compare without rounding surprises.
long long ms_since_midnight() {
    const os::DateTime t = os::now();
    return ((t.hour * 60LL + t.minute) * 60LL + t.second) * 1000LL + t.millisecond;
}

}  // namespace

bool kill_process(const std::string& name) {
    try {
        const std::vector<os::ProcessInfo> found = own_matches(lower(name));
        return !found.empty() && os::process_table().terminate(found.front());
    } catch (const std::exception& e) {
        show_error(e);
        return false;
    }
}

bool is_process_running(const std::string& name) {
    try {
        const std::string wanted = lower(name);
        for (const os::ProcessInfo& p : os::process_table().snapshot())
            if (matches(p, wanted)) return true;
        return false;
    } catch (const std::exception& e) {
        show_error(e);
        return false;
    }
}

void wait_process_end(const std::string& name) {
    // On the steady clock: a time of day set back must not end the wait at once.
    const std::int64_t start = os::current_clock().steady_ms();
    while (is_process_running(name)) {
        os::services().do_events();
        if (settings().DebugMode) memo_log("attesa");
        if (os::current_clock().steady_ms() - start >= std::llround(WaitProcessLimitSeconds * 1000)) {
            memo_log("wait_process_end: " + name + " still running, wait abandoned");
            return;
        }
        link_hooks().nap();
    }
}

bool stop_processes(const std::string& name) {
    try {
        const std::string wanted = lower(name);
        const std::int64_t start = os::current_clock().steady_ms();
        // Stopped again at each pass: one started meanwhile goes too.
        for (bool stopping = false;; stopping = true) {
            const std::vector<os::ProcessInfo> left = own_matches(wanted);
            if (left.empty()) {
                if (stopping) memo_log("stop_processes: " + name + " still running, stopped");
                return true;
            }
            if (os::current_clock().steady_ms() - start >= std::llround(StopProcessesLimitSeconds * 1000)) {
                memo_log("stop_processes: " + name + " still running after " +
                         std::to_string(std::llround(StopProcessesLimitSeconds)) + " s, not stopped");
                return false;
            }
            for (const os::ProcessInfo& p : left) os::process_table().terminate(p);
            os::services().do_events();
            link_hooks().nap();
        }
    } catch (const std::exception& e) {
        memo_log(std::string("stop_processes : ") + e.what());
        return false;
    }
}

void wait_seconds(double seconds) {
    const long long start = ms_since_midnight();
    // A day at most: the wait ends at midnight anyway.
    const long long wanted = seconds > 0 ? std::llround(std::min(seconds, 86400.0) * 1000) : 0;
    for (;;) {
        os::services().do_events();
        long long passed = ms_since_midnight() - start;
        if (passed < 0 || passed >= wanted) return;
        link_hooks().nap();
    }
}

}  // namespace tavolex
