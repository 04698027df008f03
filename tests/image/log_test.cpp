/*
 * Tests memo_log, which appends one stamped line to memo_log.txt in settings().PathLog. A manual
 * clock fixes the stamps, and a replaceable open function simulates failures. The cases cover the
 * stamp format and the one-shot SkipNextLog flag. They also cover losing the line when the folder
 * is missing, bounded retries on a busy file, dropping the line at once on refused access, and at
 * most one failure report for other errors.
 */
#include "image/log.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "image/settings.h"
#include "platform/os/clock.h"
#include "tests/support/test_support.h"

namespace tavolex {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_settings();
        settings().PathLog = folder_.root();
        os::set_clock(&clock_);
    }
    void TearDown() override {
        set_log_open_function(nullptr);
        os::set_clock(nullptr);
        reset_settings();
    }
    std::string contents() const { return testing::read_file(folder_.root() + "memo_log.txt"); }
    // The stamp is dd-mm-yy hh:mm:ss, so the 500 milliseconds never appear in a line.
    os::ManualClock clock_{os::DateTime{2024, 3, 5, 14, 7, 9, 500}};
    testing::TempFolder folder_{"tavolex-log"};
    std::filesystem::path dir_ = folder_.path();
};

TEST_F(LogTest, LinesAreStampedAndAppended) {
    testing::write_file(folder_.root() + "memo_log.txt", "old line\r\n");
    memo_log("End Programm");
    clock_.set(os::DateTime{2009, 12, 31, 23, 59, 59, 0});
    // An empty message still gets a stamp and a line end.
    memo_log("");
    memo_log("two\rparts \xE9");  // bytes go out as given
    EXPECT_EQ(contents(),
              "old line\r\n"
              "05-03-24 14:07:09 End Programm\r\n"
              "31-12-09 23:59:59 \r\n"
              "31-12-09 23:59:59 two\rparts \xE9\r\n");
}

TEST_F(LogTest, SkipNextLogDropsExactlyOneLine) {
    // SkipNextLog swallows one line without creating the file and then resets itself.
    settings().SkipNextLog = true;
    memo_log("probe");
    EXPECT_FALSE(settings().SkipNextLog);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "memo_log.txt"));
    memo_log("after");
    EXPECT_EQ(contents(), "05-03-24 14:07:09 after\r\n");
}

TEST_F(LogTest, MissingFolderLosesTheLineQuietly) {
    // The log folder is not created on demand, so the line is lost and nothing appears in the
    // temporary folder.
    settings().PathLog = (dir_ / "no_such" / "").string();
    memo_log("lost");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "no_such"));
    EXPECT_TRUE(std::filesystem::is_empty(dir_));

    // With an empty PathLog the name would resolve in the working directory, so the test moves
    // there to show no file is created.
    settings().PathLog.clear();  // paths not set yet
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    memo_log("lost too");
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// Open stand-ins: fail with a given errno for the first `failures` calls, then open for real.
int g_calls = 0;
int g_failures = 0;
int g_errno = 0;
// The post-increment makes the first g_failures calls fail with g_errno; later calls open the file
// for appending, creating it if needed.
int failing_open(const char* path) {
    if (g_calls++ < g_failures) {
        errno = g_errno;
        return -1;
    }
    return ::open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
}

TEST_F(LogTest, LockedFileIsRetriedThenTheLineIsDropped) {
    set_log_open_function(failing_open);
    // Two EBUSY failures, then success: the third call writes the line.
    g_calls = 0, g_failures = 2, g_errno = EBUSY;
    memo_log("second try");
    EXPECT_EQ(g_calls, 3);
    EXPECT_EQ(contents(), "05-03-24 14:07:09 second try\r\n");

    std::filesystem::remove(dir_ / "memo_log.txt");
    g_calls = 0, g_failures = 1000, g_errno = EBUSY;
    memo_log("never");
    // A busy file is tried ten times in all, and then the line is dropped without a report.
    EXPECT_EQ(g_calls, 10);  // bounded; no failure line for a locked file
    EXPECT_FALSE(std::filesystem::exists(dir_ / "memo_log.txt"));
}

// A log folder that refuses writing would otherwise make every line wait for the retries.
TEST_F(LogTest, ARefusedFileDropsTheLineAtOnce) {
    set_log_open_function(failing_open);
    // Each refusal stops after the first open, with no retry.
    for (int err : {EACCES, EPERM, EROFS}) {
        g_calls = 0, g_failures = 1000, g_errno = err;
        memo_log("refused");
        EXPECT_EQ(g_calls, 1) << err;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "memo_log.txt")) << err;
    }
}

TEST_F(LogTest, OtherOpenFailuresReportOnceAtMost) {
    set_log_open_function(failing_open);
    // After one ENOENT failure the message itself is lost, and the next open writes the failure
    // line with the errno and its strerror text instead.
    g_calls = 0, g_failures = 1, g_errno = ENOENT;
    memo_log("message");
    EXPECT_EQ(contents(), "05-03-24 14:07:09 NELLA SCRITTURA FILE:--->  " + std::to_string(ENOENT) + " " +
                              std::strerror(ENOENT) + "\r\n");

    // When the failure line cannot be written either, it is not reported again, so only two opens
    // happen.
    g_calls = 0, g_failures = 1000, g_errno = EISDIR;
    memo_log("message");
    EXPECT_EQ(g_calls, 2);  // the line, then its failure line once
}

}  // namespace
}  // namespace tavolex
