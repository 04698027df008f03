/*
 * Checks the system process table. snapshot lists processes sorted by id, with executable and
 * command names and a flag saying whether each belongs to the current user. terminate kills a
 * process only when it still matches the snapshot entry and truly belongs to this user, and a test
 * may install its own table in place of the system one. SleeperTest starts a copy of sleep in a
 * private temporary folder, named with a blank and capital letters and given a different argv[0],
 * so names taken from the file can be told apart from names taken from the arguments. TearDown
 * kills and reaps the child unless a test has already done so and cleared pid_.
 */
#include "platform/os/process_list.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace tavolex::os {
namespace {

// The pointer points into list and is valid only while list lives unchanged.
const ProcessInfo* find_pid(const std::vector<ProcessInfo>& list, int pid) {
    auto it = std::find_if(list.begin(), list.end(), [pid](const ProcessInfo& p) { return p.pid == pid; });
    return it == list.end() ? nullptr : &*it;
}

// A copy of sleep under a name of the test's choosing, running for a minute.
class SleeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavolex-proc-XXXXXX";
        // mkdtemp replaces the XXXXXX in tmpl to create a folder with a unique name.
        dir_ = mkdtemp(tmpl);
        std::string exe = dir_ + "/My Tool.EXE";
        std::filesystem::copy_file("/bin/sleep", exe);
        std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
        // argv[0] differs from the file name, so the expected names below show they come from the
        // executable, not from the arguments.
        char arg0[] = "whatever";
        char arg1[] = "60";
        char* argv[] = {arg0, arg1, nullptr};
        ASSERT_EQ(posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(dir_);
    }
    pid_t pid_ = 0;
    std::string dir_;
};

TEST_F(SleeperTest, SnapshotNamesTheExecutableFileAndItsOwner) {
    SystemProcessTable table;
    auto list = table.snapshot();
    const ProcessInfo* p = find_pid(list, pid_);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->exe_name, "My Tool.EXE");
    EXPECT_EQ(p->command_name, "My Tool.EXE");
    EXPECT_TRUE(p->own);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; }));
    const ProcessInfo* self = find_pid(list, getpid());
    ASSERT_NE(self, nullptr);
    EXPECT_TRUE(self->own);
}

TEST_F(SleeperTest, TerminateStopsOnlyWhatTheSnapshotSaw) {
    SystemProcessTable table;
    // Claimed as another user's, or under another name (a reused id): refused, still alive.
    EXPECT_FALSE(table.terminate({pid_, "My Tool.EXE", false, "My Tool.EXE"}));
    EXPECT_FALSE(table.terminate({pid_, "sleep", true, "My Tool.EXE"}));
    EXPECT_FALSE(table.terminate({pid_, "My Tool.EXE", true, "sleep"}));
    // Signal 0 only checks that the process exists, showing that the refused calls sent nothing.
    EXPECT_EQ(kill(pid_, 0), 0);

    EXPECT_TRUE(table.terminate({pid_, "My Tool.EXE", true, "My Tool.EXE"}));
    int status = 0;
    ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
    // Cleared so TearDown does not kill and wait for an id that has already been reaped.
    pid_ = 0;
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(SleeperTest, AStoppedButUnreapedProcessIsNotListed) {
    SystemProcessTable table;
    ASSERT_EQ(kill(pid_, SIGKILL), 0);
    siginfo_t info{};
    // Wait until it is a zombie, without reaping it.
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT), 0);
    // A zombie has exited but has not been reaped, and the snapshot leaves it out.
    EXPECT_EQ(find_pid(table.snapshot(), pid_), nullptr);
}

TEST(ProcessList, AnotherUsersProcessIsNeverSignalled) {
    // Switching to another user needs root, so otherwise the test is skipped.
    if (geteuid() != 0) GTEST_SKIP() << "needs to start a process as another user";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group id is changed first, because after setuid the process could no longer change
        // it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
        execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(1);
    }
    SystemProcessTable table;
    const ProcessInfo* p = nullptr;
    std::vector<ProcessInfo> list;
    // The child runs as the other user once it has changed ids and started sleep.
    for (int i = 0; i < 500 && !(p && p->exe_name == "sleep"); ++i) {
        // Up to 500 polls 10 ms apart, about five seconds, until the entry shows sleep instead of
        // the forked copy of the test program.
        usleep(10000);
        list = table.snapshot();
        p = find_pid(list, pid);
    }
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->own);
    ProcessInfo claimed = *p;
    claimed.own = true;  // even when a caller claims otherwise
    EXPECT_FALSE(table.terminate(claimed));
    // WNOHANG returning 0 shows the child is still running, so terminate sent it nothing.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(ProcessList, InstalledTableReplacesTheSystemOne) {
    struct Empty : ProcessTable {
        std::vector<ProcessInfo> snapshot() override { return {}; }
        bool terminate(const ProcessInfo&) override { return false; }
    } empty;
    // process_table() returns the installed table; nullptr restores the system table, which is
    // non-empty because it lists this process.
    set_process_table(&empty);
    EXPECT_TRUE(process_table().snapshot().empty());
    set_process_table(nullptr);
    EXPECT_FALSE(process_table().snapshot().empty());
}

}  // namespace
}  // namespace tavolex::os
