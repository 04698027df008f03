// Mavrelay end to end: Tavolex's binding loads the built library, which starts the stand-in
// transfer program and logo converter in a temporary program folder.
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "launcher/binding.h"
#include "tests/standins/standin_fixture.h"

namespace tavolex::launcher {
namespace {

namespace fs = std::filesystem;
using standins::write_bytes;
using Fields = std::vector<std::string>;

// Written into code before each call, so a call that leaves the code alone shows up.
constexpr std::int32_t untouched = 12345;

// Stand-ins sent to through the library as shipped, not through the tests' build of it that
// looks at the started program more often than once a second.
class StandinProgramFolder : public standins::StandinProgramFolder {
public:
    explicit StandinProgramFolder(const std::string& subfolder = {})
        : standins::StandinProgramFolder(subfolder) {
        // Every call in these tests goes through the built library at this path.
        set_library_path(MAVRELAY_LIBRARY_PATH);
    }
};

// Builds a 62-byte BMP with only its header fields set: 64 by 8 pixels, one plane, one bit per
// pixel. Everything else stays zero.
std::string one_bit_bmp() {
    std::string b(62, '\0');
    b[0] = 'B';
    b[1] = 'M';
    b[18] = 64;   // width
    b[22] = 8;    // height
    b[26] = 1;    // planes
    b[28] = 1;    // bits per pixel
    return b;
}

// A programming send, a range request and a logo conversion, with a program folder whose name holds blanks, quotes and shell
// syntax: every name stays one argument and nothing is run by a shell.
TEST(Mavrelay, StartsTheFixedCommandLinesFieldByField) {
    // The folder name holds quotes, $(...) and a semicolon; if any of it ran as shell syntax, a
    // file named pwned would appear.
    StandinProgramFolder folder("Reg \"x\" 'y' $(touch pwned); z");
    const std::string root = folder.root();
    write_bytes(folder.data_folder() + "PRG_MODE.BIN", "programming");
    folder.add_report(5, "RANGE DEPT.bin", "depts");
    const std::string pictures = root + "my pictures/";
    fs::create_directories(pictures);
    write_bytes(pictures + "shop logo.bmp", one_bit_bmp());

    std::int32_t code = untouched;
    // Arguments after root: the mode flag 1, file number 0, the code out-parameter, timeout 5 and
    // port 3. A successful call answers 1 and sets the code to 0.
    EXPECT_EQ(util_send_cmd_to_ecr(root, 1, 0, code, 5, 3), 1);
    EXPECT_EQ(code, 0);
    code = untouched;
    EXPECT_EQ(util_get_range_report(root, 5, code, 5, 1, 99, 3), 1);
    EXPECT_EQ(code, 0);
    code = untouched;
    EXPECT_EQ(util_send_logo_to_ecr(root, pictures, "shop logo.bmp", code, 5), 1);
    EXPECT_EQ(code, 16777216);

    // Each start of a program is recorded as its argument list. The send and the range request
    // differ in the mode flag, the file number, and the two values 1 and 99 that replace the
    // send's 0 0. The timeout appears in no field.
    const auto calls = folder.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].fields, (Fields{root + "VOROVA.EXE", "3", "19200", "1", root + "Dati/", "0",
                                       "BIN", "2", "0", "0", "0"}));
    EXPECT_EQ(calls[1].fields, (Fields{root + "VOROVA.EXE", "3", "19200", "0", root + "Dati/", "5",
                                       "BIN", "2", "1", "99", "0"}));
    EXPECT_EQ(calls[2].fields, (Fields{root + "RARIZED.EXE", pictures, "shop logo.bmp",
                                       "GRAPHIC.BIN", "0", "2", "1", "0", "50"}));
    // The programming file reached the register, and the range report was written into Dati under
    // its name with blanks.
    EXPECT_EQ(folder.in_register("PRG_MODE.BIN"), "programming");
    EXPECT_EQ(standins::read_bytes(folder.data_folder() + "RANGE DEPT.bin"), "depts");
    EXPECT_TRUE(fs::exists(pictures + "GRAPHIC.BIN"));
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(root + "pwned"));
}

// The port and file number travel as the low 8 bits, in decimal.
TEST(Mavrelay, PassesPortAndFileNumberInDecimal) {
    StandinProgramFolder folder;
    // The register listens on 255, so the send reaches it only if 255 is passed through unchanged.
    folder.set_register_port(255);
    std::int32_t code = untouched;
    EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 0, 22, code, 5, 255), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(folder.calls().at(0).text(), folder.root() + "VOROVA.EXE 255 19200 0 " +
                                               folder.data_folder() + " 22 BIN 2 0 0 0");
}

// Even a program that ends at once is answered only when it is looked at, after a second.
TEST(Mavrelay, LooksAtTheProgramOnceASecond) {
    StandinProgramFolder folder;
    std::int32_t code = untouched;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 0, 22, code, 5, 3), 1);
    // The call took at least one second even though the program ends at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(code, 0);
}

struct ChannelCase {
    bool logo;
    std::int32_t code;
};

// Each case makes one program exit with a given value and checks that the caller gets exactly that
// value, including values that need more than 16 bits.
class ExitChannel : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ExitChannel, CallerGetsAll32Bits) {
    StandinProgramFolder folder;
    const auto c = GetParam();
    std::int32_t code = untouched;
    if (c.logo) {
        // The queued line makes the next start of that program end with the given code.
        folder.queue_rarized("fail " + std::to_string(c.code));
        EXPECT_EQ(util_send_logo_to_ecr(folder.root(), folder.root(), "none.bmp", code, 5), 1);
    } else {
        folder.queue_vorova("fail " + std::to_string(c.code));
        EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 0, 22, code, 5, 3), 1);
    }
    EXPECT_EQ(code, c.code);
}

INSTANTIATE_TEST_SUITE_P(Codes, ExitChannel,
                         ::testing::Values(ChannelCase{false, 0}, ChannelCase{false, 513},
                                           ChannelCase{false, 4098}, ChannelCase{false, 9999},
                                           ChannelCase{true, 16777216}, ChannelCase{true, 67174400}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST(Mavrelay, StillRunningValueEndsAsTimeout) {
    StandinProgramFolder folder;
    // An exit value of 259 with a 2-second timeout ends as 9999, the same answer as a timeout.
    folder.queue_vorova("fail 259");
    std::int32_t code = untouched;
    EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 0, 22, code, 2, 3), 1);
    EXPECT_EQ(code, 9999);
}

TEST(Mavrelay, TimeoutsAnswer9999AndLeaveTheProgramRunning) {
    // A timeout of 0, a negative one and 2 all answer 9999 while the program hangs for 30 seconds.
    for (std::int32_t timeout : {0, -4, 2}) {
        StandinProgramFolder folder;
        folder.queue_vorova("hang 30");
        std::int32_t code = untouched;
        EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 0, 22, code, timeout, 3), 1);
        EXPECT_EQ(code, 9999) << timeout;
        // The program is not killed when the wait gives up.
        EXPECT_EQ(folder.running_standins(), 1) << timeout;
    }
}

TEST(Mavrelay, TimeoutZeroDoesNotWaitForAProgramThatEndsAtOnce) {
    StandinProgramFolder folder;
    write_bytes(folder.data_folder() + "PRG_PLU.BIN", "plu");
    std::int32_t code = untouched;
    // With a timeout of 0 the call answers 9999 at once. The loop then waits up to 500 × 10 ms for
    // the file, which shows the program kept running after the call returned.
    EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 1, 1, code, 0, 3), 1);
    EXPECT_EQ(code, 9999);
    for (int i = 0; i < 500 && !folder.in_register("PRG_PLU.BIN"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(folder.in_register("PRG_PLU.BIN"), "plu");
}

TEST(Mavrelay, ProgramsThatCannotStartAnswer0) {
    StandinProgramFolder folder;
    const std::string root = folder.root();
    // VOROVA.EXE loses its execute bit and RARIZED.EXE is deleted. Send and range then answer 0
    // and leave the code alone, while the logo call answers 0 and puts the error number in code.
    fs::permissions(root + "VOROVA.EXE", fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(root + "RARIZED.EXE");
    std::int32_t code = untouched;
    EXPECT_EQ(util_send_cmd_to_ecr(root, 1, 0, code, 5, 3), 0);
    EXPECT_EQ(util_get_range_report(root, 5, code, 5, 1, 99, 3), 0);
    EXPECT_EQ(code, untouched);
    EXPECT_EQ(util_send_logo_to_ecr(root, root, "logo.bmp", code, 5), 0);
    EXPECT_EQ(code, 2);  // file not found

    // The file exists again but cannot be run, so the logo call reports EACCES.
    write_bytes(root + "RARIZED.EXE", "#!/bin/sh\n");  // not executable
    code = untouched;
    EXPECT_EQ(util_send_logo_to_ecr(root, root, "logo.bmp", code, 5), 0);
    EXPECT_EQ(code, EACCES);

    code = untouched;
    // A 5000-character folder: the send leaves the code alone, and the logo call reports
    // ENAMETOOLONG.
    const std::string huge = "/" + std::string(5000, 'x') + "/";
    EXPECT_EQ(util_send_cmd_to_ecr(huge, 1, 0, code, 5, 3), 0);
    EXPECT_EQ(code, untouched);
    EXPECT_EQ(util_send_logo_to_ecr(huge, root, "logo.bmp", code, 5), 0);
    EXPECT_EQ(code, ENAMETOOLONG);

    code = untouched;
    // A folder with an embedded NUL is refused before anything starts, and no program was recorded
    // by any call.
    EXPECT_EQ(util_send_cmd_to_ecr(root + std::string("\0x", 2), 1, 0, code, 5, 3), 0);
    EXPECT_EQ(code, untouched);
    EXPECT_TRUE(folder.calls().empty());
}

// Lines far beyond 299 characters are built whole, not cut.
TEST(Mavrelay, LongFoldersMakeLongLinesThatStillWork) {
    // The 401-character folder appears several times in the command line, so the line passes 800
    // characters.
    StandinProgramFolder folder(std::string(200, 'a') + "/" + std::string(200, 'b'));
    write_bytes(folder.data_folder() + "PRG_MODE.BIN", "programming");
    std::int32_t code = untouched;
    EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 1, 0, code, 5, 3), 1);
    EXPECT_EQ(code, 0);
    EXPECT_GT(folder.calls().at(0).text().size(), 800u);
    EXPECT_EQ(folder.in_register("PRG_MODE.BIN"), "programming");
}

TEST(Binding, MissingLibraryOrExportIsAProgramThatDidNotStart) {
    StandinProgramFolder folder;
    std::int32_t code = untouched;

    reset_binding();  // the program folder of this test holds no library
    EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 0, 22, code, 5, 3), 0);
    // A failed load leaves a non-empty error text.
    EXPECT_NE(last_binding_error(), "");
    set_library_path(folder.root() + "nothing-here.so");
    EXPECT_EQ(util_get_range_report(folder.root(), 5, code, 5, 1, 99, 3), 0);
    // The error text names the library path that could not be loaded.
    EXPECT_NE(last_binding_error().find("nothing-here.so"), std::string::npos);

    reset_binding();
    set_library_path("libm.so.6");  // loads, but exports none of ours
    EXPECT_EQ(util_send_logo_to_ecr(folder.root(), folder.root(), "a.bmp", code, 5), 0);
    // The error names the missing export, and nothing was started.
    EXPECT_NE(last_binding_error().find("util_send_logo_to_ecr"), std::string::npos);
    EXPECT_EQ(code, untouched);
    EXPECT_TRUE(folder.calls().empty());

    // A failed binding is tried again at the next call.
    reset_binding();
    // The first call fails and caches nothing; after the path is pointed at the real library the
    // next call binds and succeeds, and the error text is cleared.
    set_library_path(folder.root() + "nothing-here.so");
    EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 0, 22, code, 5, 3), 0);
    set_library_path(MAVRELAY_LIBRARY_PATH);
    EXPECT_EQ(util_send_cmd_to_ecr(folder.root(), 0, 22, code, 5, 3), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(last_binding_error(), "");
}

}  // namespace
}  // namespace tavolex::launcher
