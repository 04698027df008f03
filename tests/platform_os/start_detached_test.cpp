#include "platform/os/start_detached.h"

#include "platform/os/process_list.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>
#include <thread>

namespace tavolex::os {
namespace {

class StartDetachedTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavolex-start-XXXXXX";
        dir_ = mkdtemp(tmpl);
        dir_ += "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The started program runs on its own; give it a few seconds at most to leave its file.
    static bool appears(const std::string& path) {
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(path)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string dir_;
};

TEST_F(StartDetachedTest, EachArgumentIsOneFieldAndNoShellReadsIt) {
    // A shell would split this at the blank and run the second command.
    const std::string odd = dir_ + "a b;touch pwned;'\"";
    ASSERT_TRUE(start_detached("/usr/bin/touch", {odd}));
    EXPECT_TRUE(appears(odd));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "a"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(StartDetachedTest, TheProgramIsNotLeftAsOurChild) {
    const std::string out = dir_ + "parent";
    ASSERT_TRUE(start_detached("/bin/sh", {"-c", "echo $PPID > \"$0.tmp\"; mv \"$0.tmp\" \"$0\"", out}));
    ASSERT_TRUE(appears(out));
    std::ifstream in(out);
    int parent = 0;
    in >> parent;
    EXPECT_NE(parent, getpid());
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // nothing of ours to reap
}

TEST_F(StartDetachedTest, TheProgramGetsNoTerminalAndNoneOfOurFiles) {
    // A copy of sleep under a name of this test's own, looked at through /proc while it runs.
    const std::string name = "Detached" + std::to_string(getpid());
    const std::string exe = dir_ + name;
    std::filesystem::copy_file("/bin/sleep", exe);
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
    // An open file without close-on-exec, as a library might leave one.
    const int leaked = open((dir_ + "ours.txt").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(leaked, 3);
    const bool started = start_detached(exe, {"30"});
    close(leaked);
    ASSERT_TRUE(started);

    int pid = 0;
    for (int i = 0; i < 500 && pid == 0; ++i) {
        for (const ProcessInfo& p : SystemProcessTable().snapshot())
            if (p.exe_name == name) pid = p.pid;
        if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(pid, 0);
    const std::string fd_dir = "/proc/" + std::to_string(pid) + "/fd/";
    // The name shows as soon as exec switches the program, a moment before exec closes the start's
    // own close-on-exec pipe: a file of ours stays, that pipe goes.
    std::vector<std::string> fds;
    for (int i = 0; i < 100; ++i) {
        fds.clear();
        for (const auto& e : std::filesystem::directory_iterator(fd_dir)) fds.push_back(e.path().filename().string());
        std::sort(fds.begin(), fds.end());
        if (fds.size() <= 3) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> targets;
    for (const char* fd : {"0", "1", "2"}) targets.push_back(std::filesystem::read_symlink(fd_dir + fd).string());
    kill(pid, SIGKILL);
    EXPECT_EQ(fds, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(targets, (std::vector<std::string>{"/dev/null", "/dev/null", "/dev/null"}));
}

TEST_F(StartDetachedTest, AProgramThatCannotRunIsReported) {
    EXPECT_FALSE(start_detached(dir_ + "missing.exe", {}));
    EXPECT_FALSE(start_detached("", {}));
    std::ofstream(dir_ + "plain.txt") << "not a program";
    EXPECT_FALSE(start_detached(dir_ + "plain.txt", {}));
    EXPECT_FALSE(start_detached(dir_, {}));
}

}  // namespace
}  // namespace tavolex::os
