// Mavrelay: starts the transfer program or the logo converter with its fixed command line and
// waits for it, polling once a second. No exception leaves an export.
#include "launcher/mavrelay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "launcher/command_lines.h"
#include "platform/os/process.h"

namespace {

using tavolex::os::run_and_wait;

// How many times a second the started program is looked at. Only the tests' build of this
// library looks more often; the time-out stays the same number of seconds.
#ifndef MAVRELAY_POLLS_PER_SECOND
#define MAVRELAY_POLLS_PER_SECOND 1
#endif
constexpr int64_t polls_per_second = MAVRELAY_POLLS_PER_SECOND;
static_assert(polls_per_second >= 1 && 1000 % polls_per_second == 0);

int32_t start_and_wait(const std::vector<std::string>& fields, int32_t timeoutSeconds,
                       int32_t* exitCode, bool keep_start_error) {
    const auto passes = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{timeoutSeconds} * polls_per_second, INT32_MIN, INT32_MAX));
    auto run = run_and_wait(fields, passes, std::chrono::milliseconds(1000 / polls_per_second));
    if (!run.started) {
        if (keep_start_error) *exitCode = run.start_error;
        return 0;
    }
    *exitCode = run.exit_code;
    return 1;
}

template <class Out>
int32_t strhex_to(const char* hex, uint8_t length, Out* out) {
    if (length > 8 || !hex || !out) return 0;
    char digits[12] = {};
    std::memcpy(digits, hex, strnlen(hex, length));
    // The C library's unsigned base-16 reading: blanks, a sign and "0x" accepted.
    *out = static_cast<Out>(static_cast<uint32_t>(std::strtoul(digits, nullptr, 16)));
    return 1;
}

}  // namespace

extern "C" {

int32_t util_float_to_bin_str(int32_t value, uint8_t* b3, uint8_t* b2, uint8_t* b1, uint8_t* b0) {
    const auto bits = static_cast<uint32_t>(value);
    uint8_t* bytes[] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i)
        if (bytes[i]) *bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return 1;
}

int32_t util_strhex_to_long(const char* hex, uint8_t length, int32_t* out) {
    return strhex_to(hex, length, out);
}

int32_t util_strhex_to_short(const char* hex, uint8_t length, int16_t* out) {
    return strhex_to(hex, length, out);
}

int32_t util_send_cmd_to_ecr(const char* dir, uint8_t direction, uint8_t fileNo, int32_t* exitCode,
                             int32_t timeoutSeconds, uint8_t port) {
    if (!dir || !exitCode) return 0;
    try {
        return start_and_wait(tavolex::launcher::transfer_fields(dir, port, direction, fileNo),
                              timeoutSeconds, exitCode, false);
    } catch (...) {
        return 0;
    }
}

int32_t util_get_range_report(const char* dir, uint8_t fileNo, int32_t* exitCode,
                              int32_t timeoutSeconds, int32_t range1, int32_t range2, uint8_t port) {
    if (!dir || !exitCode) return 0;
    try {
        return start_and_wait(tavolex::launcher::range_fields(dir, port, fileNo, range1, range2),
                              timeoutSeconds, exitCode, false);
    } catch (...) {
        return 0;
    }
}

int32_t util_send_logo_to_ecr(const char* dir, const char* folder, const char* file,
                              int32_t* exitCode, int32_t timeoutSeconds) {
    if (!dir || !folder || !file || !exitCode) return 0;
    try {
        return start_and_wait(tavolex::launcher::logo_fields(dir, folder, file), timeoutSeconds,
                              exitCode, true);
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
