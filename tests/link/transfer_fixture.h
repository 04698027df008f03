// Link tests against the stand-in transfer program and logo converter in a temporary program
// folder. Each launcher call is recorded (with its time-out and range) and then really made.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link_fixture.h"
#include "tests/standins/standin_fixture.h"

namespace tavolex::testing {

struct LauncherCall {
    int file = 0;
    int direction = 0;
    int timeout = 0;
    int range1 = 0;
    int range2 = 0;
    bool ranged = false;
};

class TransferTest : public LinkTest {
protected:
    void SetUp() override {
        folder = std::make_unique<standins::StandinProgramFolder>();
        use_program_folder(folder->root());
        settings().ComPort = 3;
        processes = std::make_unique<FolderProcessTable>(folder->root());
        os::set_process_table(processes.get());
        LinkHooks& h = link_hooks();
        h.send_cmd_to_ecr = [this, real = h.send_cmd_to_ecr](const std::string& dir, std::uint8_t direction,
                                                             std::uint8_t file, std::int32_t& code,
                                                             std::int32_t timeout, std::uint8_t port) {
            launches.push_back({file, direction, timeout, 0, 0, false});
            return real(dir, direction, file, code, timeout, port);
        };
        h.get_range_report = [this, real = h.get_range_report](const std::string& dir, std::uint8_t file,
                                                               std::int32_t& code, std::int32_t timeout,
                                                               std::int32_t r1, std::int32_t r2, std::uint8_t port) {
            launches.push_back({file, 0, timeout, r1, r2, true});
            return real(dir, file, code, timeout, r1, r2, port);
        };
    }

    void TearDown() override {
        stop_decoys();
        os::set_process_table(nullptr);
        LinkTest::TearDown();
        folder.reset();
    }

    // A program named like the transfer program, lying in the program folder and running until
    // it is stopped: what a transfer program left behind by a time-out looks like.
    pid_t start_decoy(const std::string& name = "vorova.exe") {
        const std::string dir = root() + "Decoy" + std::to_string(decoys_started++) + "/";
        const std::string exe = dir + name;
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file("/bin/sleep", exe);
        std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
        std::string a0 = name, a1 = "60";
        char* argv[] = {a0.data(), a1.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
        decoys.push_back(pid);
        return pid;
    }
    void stop_decoys() {
        for (pid_t pid : decoys) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        decoys.clear();
    }
    // True when the decoy was stopped (it is then reaped here).
    bool decoy_stopped(pid_t pid) {
        int status = 0;
        // The signal is delivered at once but the process needs a moment to end.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(decoys, pid);
                return WIFSIGNALED(status);
            }
            usleep(10000);
        }
        return false;
    }
    // True when no stand-in of this folder runs any more (waits a moment for a stopped one).
    bool standins_gone() {
        for (int i = 0; i < 200; ++i) {
            if (folder->running_standins() == 0) return true;
            usleep(10000);
        }
        return false;
    }

    std::unique_ptr<standins::StandinProgramFolder> folder;
    std::unique_ptr<FolderProcessTable> processes;
    std::vector<LauncherCall> launches;
    std::vector<pid_t> decoys;
    int decoys_started = 0;
};

}  // namespace tavolex::testing
