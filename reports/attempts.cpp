/*
 * Retries an attempt up to three times, beeping after each failure and logging one line once all
 * three fail.
 */
#include "reports/attempts.h"

#include "image/log.h"
#include "platform/os/services.h"

namespace tavolex::reports {

bool with_three_attempts(const std::function<bool()>& attempt, std::string_view failure_line) {
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        try {
            ok = attempt();
        } catch (...) {
            // A thrown exception counts as a failed attempt.
            ok = false;
        }
        if (ok) return true;
        os::services().beep();
    }
    memo_log(failure_line);
    return false;
}

}  // namespace tavolex::reports
