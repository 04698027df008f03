#include "platform/os/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace tavolex::os {
namespace {

// The child's private file for its 32-bit exit code; we keep a descriptor to read it back.
struct ExitCodeFile {
    int fd = -1;
    std::string path;

    void discard() {
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
        fd = -1;
        path.clear();
    }
};

ExitCodeFile make_exit_code_file() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = tmp && *tmp ? tmp : "/tmp";
    if (pattern.back() != '/') pattern += '/';
    pattern += "tavolex-exit-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return {};  // the child then answers with its 8-bit status only
    return {fd, name.data()};
}

// The 32-bit code the child wrote, else its 8-bit status. status < 0: the status was lost.
std::int32_t decode_exit(int status, int fd) {
    char text[64];
    ssize_t n = fd >= 0 ? ::pread(fd, text, sizeof text, 0) : -1;
    // A text that fills the buffer may go on past it: reading its start alone could turn a
    // failure code into another number, even success.
    if (n > 0 && static_cast<std::size_t>(n) < sizeof text) {
        const char* end = text + n;
        while (end > text && (end[-1] == '\n' || end[-1] == '\r' || end[-1] == ' ')) --end;
        std::int32_t code = 0;
        auto [p, ec] = std::from_chars(text, end, code);
        if (ec == std::errc() && p == end && p != text) return code;
    }
    if (status < 0) return timeout_exit_code;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return status;
}

std::vector<std::string> child_environment(const std::string& exit_file) {
    const std::string prefix = std::string(exit_code_variable) + "=";
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.emplace_back(*e);
    if (!exit_file.empty()) env.push_back(prefix + exit_file);
    return env;
}

std::vector<char*> c_strings(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// posix_spawn rather than fork: no shell, and exec failures come back as the result.
int spawn(std::vector<std::string> fields, std::vector<std::string> env, pid_t& pid) {
    if (fields.empty() || fields[0].empty()) return ENOENT;
    for (const auto& f : fields)
        if (f.find('\0') != std::string::npos) return EINVAL;  // it would cut the argument
    auto argv = c_strings(fields);
    auto envp = c_strings(env);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&files, 3);  // handles are not inherited
#endif
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // A session of its own: no controlling terminal, like a hidden process.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    int rc = ::posix_spawn(&pid, argv[0], &files, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    return rc;
}

// A program left running is reaped when it ends, so it never lingers as a zombie that a
// process-list walk would still find.
void reap_in_background(pid_t pid, ExitCodeFile file) {
    try {
        std::thread([pid, file]() mutable {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            file.discard();
        }).detach();
    } catch (...) {
        file.discard();
    }
}

}  // namespace

RunResult run_and_wait(const std::vector<std::string>& fields, std::int32_t passes,
                       std::chrono::milliseconds interval) {
    RunResult result;
    ExitCodeFile file = make_exit_code_file();
    pid_t pid = -1;
    int rc = spawn(fields, child_environment(file.path), pid);
    if (rc != 0) {
        file.discard();
        result.start_error = rc;
        return result;
    }
    result.started = true;

    bool reaped = false;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        std::this_thread::sleep_for(interval);
        if (reaped) continue;  // it ended with the still-running value: it looks alive to the end
        int status = 0;
        pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == 0 || (w < 0 && errno == EINTR)) continue;
        reaped = true;
        std::int32_t code = decode_exit(w == pid ? status : -1, file.fd);
        if (code != still_active_code) {
            result.exit_code = code;
            break;
        }
    }
    if (reaped)
        file.discard();
    else
        reap_in_background(pid, file);
    return result;
}

std::string command_line_text(const std::vector<std::string>& fields) {
    std::string text;
    for (const auto& f : fields) {
        if (!text.empty()) text += ' ';
        text += f;
    }
    return text;
}

bool report_exit_code(std::int32_t code) {
    const char* path = std::getenv(exit_code_variable);
    if (!path || !*path) return false;
    // Never create it: after a time-out the starter has removed it and no longer listens.
    int fd = ::open(path, O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    std::string text = std::to_string(code);
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace tavolex::os
