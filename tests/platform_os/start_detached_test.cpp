#include "platform/os/start_detached.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

TEST_F(StartDetachedTest, AProgramThatCannotRunIsReported) {
    EXPECT_FALSE(start_detached(dir_ + "missing.exe", {}));
    EXPECT_FALSE(start_detached("", {}));
    std::ofstream(dir_ + "plain.txt") << "not a program";
    EXPECT_FALSE(start_detached(dir_ + "plain.txt", {}));
    EXPECT_FALSE(start_detached(dir_, {}));
}

}  // namespace
}  // namespace tavolex::os
