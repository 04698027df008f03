#include "platform/os/start_detached.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tavolex::os {

bool start_detached(const std::string& program, const std::vector<std::string>& args) {
    if (program.empty()) return false;
    // Everything the children need is built before forking: after fork only async-signal-safe calls.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    long open_max = sysconf(_SC_OPEN_MAX);
    if (open_max < 0 || open_max > 65536) open_max = 65536;

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;

    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild < 0) {
            int err = errno;
            (void)!write(report[1], &err, sizeof err);
            _exit(1);
        }
        if (grandchild == 0) {
            // Like the launcher's programs: no terminal, and none of our open files.
            const int null_fd = open("/dev/null", O_RDWR);
            if (null_fd >= 0) {
                dup2(null_fd, 0);
                dup2(null_fd, 1);
                dup2(null_fd, 2);
                if (null_fd > 2) close(null_fd);
            }
            // Everything above stdio goes, but the report pipe, which closes itself at exec.
            if (close_range(3, static_cast<unsigned>(report[1]) - 1, 0) != 0 ||
                close_range(static_cast<unsigned>(report[1]) + 1, ~0U, 0) != 0) {
                for (int fd = 3; fd < open_max; ++fd)
                    if (fd != report[1]) close(fd);
            }
            execv(program.c_str(), argv.data());
            int err = errno;
            (void)!write(report[1], &err, sizeof err);
            _exit(127);
        }
        _exit(0);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return n == 0;
}

}  // namespace tavolex::os
