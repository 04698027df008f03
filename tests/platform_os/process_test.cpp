/*
 * Checks run_and_wait, which starts a program from a list of fields and polls for its end a given
 * number of passes at a given interval. It reports whether the program started, with either its
 * exit code or the start error. Besides its exit status, a child can report a full 32-bit code by
 * writing decimal text to the file named in TAVOLEX_EXIT_CODE_FILE; report_exit_code does that
 * from the child side. Further tests cover timeouts that leave the program running, fields passed
 * without a shell, open files that are not inherited, and command_line_text.
 */
#include "platform/os/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tavolex::os {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Runs a small shell script as the child; the shell is the test's own program, not a way of starting.
RunResult run_script(const std::string& script, std::int32_t passes = 500) {
    // With 10 ms passes, the default 500 passes wait about five seconds before a timeout is
    // reported.
    return run_and_wait({"/bin/sh", "-c", script}, passes, 10ms);
}

struct ExitCase {
    const char* script;
    std::int32_t code;
};

TEST(RunAndWait, ExitCodeChannelCarriesAll32Bits) {
    // A decimal number in the file that fits in 32 bits replaces the exit status, even a nonzero
    // one; the status alone counts when no file text is usable, and a shell killed by signal 9 is
    // expected to give 128 plus 9.
    const ExitCase cases[] = {
        {"exit 0", 0},
        {"exit 7", 7},                                                   // no 32-bit code: the status stands
        {"printf 513 > \"$TAVOLEX_EXIT_CODE_FILE\"; exit 1", 513},
        {"printf 16777216 > \"$TAVOLEX_EXIT_CODE_FILE\"", 16777216},
        {"printf '%s\\n' 67174400 > \"$TAVOLEX_EXIT_CODE_FILE\"; exit 0", 67174400},
        {"printf -- -5 > \"$TAVOLEX_EXIT_CODE_FILE\"; exit 251", -5},
        {"printf garbage > \"$TAVOLEX_EXIT_CODE_FILE\"; exit 9", 9},     // unreadable text: the status
        {"printf 99999999999 > \"$TAVOLEX_EXIT_CODE_FILE\"; exit 4", 4},  // beyond 32 bits: the status
        {"printf %040d 513 > \"$TAVOLEX_EXIT_CODE_FILE\"; exit 1", 513},  // leading zeros read whole
        {"printf %0100d 513 > \"$TAVOLEX_EXIT_CODE_FILE\"; exit 1", 1},  // longer than any code: the status
        {"kill -9 $$", 128 + 9},
    };
    for (const auto& c : cases) {
        auto r = run_script(c.script);
        EXPECT_TRUE(r.started) << c.script;
        EXPECT_EQ(r.exit_code, c.code) << c.script;
    }
}

TEST(RunAndWait, ChildGetsItsOwnExitFileNotOurs) {
    // Our own variable points at a file of ours; the child is expected to get a fresh file, so
    // ours stays empty while the child's 4098 still arrives.
    fs::path ours = fs::temp_directory_path() / ("tavolex-ours-" + std::to_string(::getpid()));
    std::ofstream(ours) << "";
    ::setenv(exit_code_variable, ours.c_str(), 1);
    auto r = run_script("printf 4098 > \"$TAVOLEX_EXIT_CODE_FILE\"");
    ::unsetenv(exit_code_variable);
    EXPECT_EQ(r.exit_code, 4098);
    EXPECT_EQ(fs::file_size(ours), 0u);
    fs::remove(ours);
}

TEST(RunAndWait, StillActiveValueLooksLikeTimeout) {
    // A child reporting 259 is expected to come back as the same value a timeout gives.
    auto r = run_script("printf 259 > \"$TAVOLEX_EXIT_CODE_FILE\"", 3);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, timeout_exit_code);
}

TEST(RunAndWait, TimeoutLeavesProgramRunning) {
    fs::path mark = fs::temp_directory_path() / ("tavolex-alive-" + std::to_string(::getpid()));
    fs::remove(mark);
    // Zero and negative pass counts are expected to time out just as two passes do; each time the
    // script creates the mark, passed as $0, only after 0.3 s.
    for (std::int32_t passes : {0, -3, 2}) {
        auto r = run_and_wait({"/bin/sh", "-c", "sleep 0.3; : > \"$0\"", mark.string()}, passes, 10ms);
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.exit_code, timeout_exit_code) << passes;
        // The mark is absent at the timeout and then appears within three seconds, so the timeout
        // did not stop the child.
        EXPECT_FALSE(fs::exists(mark));
        for (int i = 0; i < 300 && !fs::exists(mark); ++i) std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(fs::exists(mark)) << "the program was stopped after passes " << passes;
        fs::remove(mark);
    }
}

TEST(RunAndWait, EachFieldIsOneArgumentAndNothingIsInherited) {
    fs::path out = fs::temp_directory_path() / ("tavolex-args-" + std::to_string(::getpid()));
    int leaked = ::open("/dev/null", O_RDONLY);  // no close-on-exec: the child must not get it anyway
    const std::string fd_path = "/proc/self/fd/" + std::to_string(leaked);
    // Each field reaches the script as one argument unchanged, including blanks, quotes, $(...)
    // and an empty string; the script exits 3 if it can see the leaked descriptor.
    auto r = run_and_wait({"/bin/sh", "-c",
                           "printf '%s|' \"$@\" > \"$0\"; [ -e " + fd_path + " ] && exit 3; exit 0",
                           out.string(), "a b", "'q\"", "$(touch x)", ""},
                          500, 10ms);
    ::close(leaked);
    EXPECT_EQ(r.exit_code, 0) << "an open file was inherited";
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "a b|'q\"|$(touch x)||");
    fs::remove(out);
}

TEST(RunAndWait, StartFailuresGiveTheSystemsCode) {
    fs::path plain = fs::temp_directory_path() / ("tavolex-noexec-" + std::to_string(::getpid()));
    std::ofstream(plain) << "#!/bin/sh\nexit 0\n";
    const struct {
        std::vector<std::string> fields;
        int error;
    } cases[] = {
        {{"/nonexistent/VOROVA.EXE", "1"}, ENOENT},
        {{plain.string()}, EACCES},
        {{"/" + std::string(5000, 'x') + "/VOROVA.EXE"}, ENAMETOOLONG},
        {{}, ENOENT},
        {{std::string("/bin/sh\0x", 9)}, EINVAL},
    };
    // Failures before the program runs give the system error code: missing file, no execute
    // permission, a name too long, no fields at all, and a field holding a zero byte.
    for (const auto& c : cases) {
        auto r = run_and_wait(c.fields, 5, 10ms);
        EXPECT_FALSE(r.started);
        EXPECT_EQ(r.start_error, c.error);
    }
    fs::remove(plain);
}

// report_exit_code fails when the variable is unset or names a missing file, and it does not
// create that file; an existing file's old text is replaced by the decimal code alone.
TEST(ReportExitCode, WritesOnlyAnExistingFileNamedByTheStarter) {
    ::unsetenv(exit_code_variable);
    EXPECT_FALSE(report_exit_code(5));
    fs::path gone = fs::temp_directory_path() / ("tavolex-gone-" + std::to_string(::getpid()));
    fs::remove(gone);
    ::setenv(exit_code_variable, gone.c_str(), 1);
    EXPECT_FALSE(report_exit_code(5));
    EXPECT_FALSE(fs::exists(gone));
    std::ofstream(gone) << "old text";
    EXPECT_TRUE(report_exit_code(16777216));
    std::ifstream in(gone);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "16777216");
    ::unsetenv(exit_code_variable);
    fs::remove(gone);
}

TEST(CommandLineText, JoinsFieldsWithBlanks) {
    EXPECT_EQ(command_line_text({"/p/VOROVA.EXE", "3", "19200"}), "/p/VOROVA.EXE 3 19200");
    // No fields give an empty text.
    EXPECT_EQ(command_line_text({}), "");
}

}  // namespace
}  // namespace tavolex::os
