#include "image/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "image/settings.h"
#include "platform/os/clock.h"

namespace tavolex {

namespace {

// Another program holding the file (an editor, a scanner) lets go within moments, so a locked or
// busy file is tried again for about half a second; a refusal that cannot pass (no permission, a
// read-only file system) drops the line at once, or every line would stall the program.
constexpr int kOpenAttempts = 10;
constexpr auto kRetryPause = std::chrono::milliseconds(50);

int real_open(const char* path) {
    return ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

LogOpenFunction& open_function() {
    static LogOpenFunction f = real_open;
    return f;
}

bool may_pass(int err) { return err == EBUSY || err == ETXTBSY || err == EAGAIN || err == EINTR; }

bool is_access_refused(int err) { return may_pass(err) || err == EACCES || err == EPERM || err == EROFS; }

std::string stamp(std::string_view message) {
    const os::DateTime t = os::now();
    char head[32];
    std::snprintf(head, sizeof head, "%02d-%02d-%02d %02d:%02d:%02d ", t.day % 100, t.month % 100, t.year % 100,
                  t.hour % 100, t.minute % 100, t.second % 100);
    std::string line = head;
    line += message;
    return line;
}

void log_message(std::string_view message, bool report_failure);

// report_failure is false for the failure line itself, so it is tried once and then dropped.
void append_line(const std::string& path, std::string_view line, bool report_failure) {
    int fd = -1;
    int err = 0;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kRetryPause);
        fd = open_function()(path.c_str());
        if (fd >= 0) break;
        err = errno;
        if (!may_pass(err)) break;
    }
    if (fd < 0) {
        if (!is_access_refused(err) && report_failure)
            log_message("NELLA SCRITTURA FILE:--->  " + std::to_string(err) + " " + std::strerror(err), false);
        return;
    }
    std::string out(line);
    out += "\r\n";
    const char* p = out.data();
    std::size_t left = out.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    ::close(fd);
}

void log_message(std::string_view message, bool report_failure) {
    Settings& s = settings();
    if (s.SkipNextLog) {
        s.SkipNextLog = false;
        return;
    }
    // Before the paths are set there is no log folder; never write into the working folder.
    if (s.PathLog.empty()) return;
    append_line(s.PathLog + "memo_log.txt", stamp(message), report_failure);
}

}  // namespace

void append_line_to_file(const std::string& path, std::string_view line) {
    try {
        append_line(path, line, true);
    } catch (...) {
        // Logging never disturbs the caller.
    }
}

void memo_log(std::string_view message) {
    try {
        log_message(message, true);
    } catch (...) {
    }
}

void set_log_open_function(LogOpenFunction open_fn) { open_function() = open_fn ? open_fn : real_open; }

}  // namespace tavolex
