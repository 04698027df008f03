/*
 * Tests the register release check and the file helpers behind it. Each test drives the release
 * request (file 22), the link test (file 12) or the release and port files through the transfer
 * program in a temporary program folder. It then checks LinkState, the release labels, the
 * messages shown, the beeps and the memo log lines. Queued transfer-program actions are used up in
 * launch order, so the release request takes the first one.
 */
#include "link/release_check.h"

#include <gtest/gtest.h>

#include "image/log.h"
#include "transfer_fixture.h"

namespace tavolex {
namespace {

using testing::TransferTest;
using testing::exists;
using testing::read_file;
using testing::write_file;

// Text the language lookup returns for FRM_ALL_WRONG_ECR; the wrong-register message ends with it.
constexpr char kWrongEcr[] = "Wrong register";

// Records every release label the link code sets, so tests can tell whether a release was
// accepted.
class ReleaseTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        set_language_lookup([](std::string_view key) {
            return key == "FRM_ALL_WRONG_ECR" ? std::string(kWrongEcr) : std::string();
        });
        link_hooks().set_release_label = [this](const std::string& c) { labels.push_back(c); };
        // With 100 ms per nap, nap counts read as tenths of a second: 5 naps is half a second.
        nap_ms = 100;
    }
    std::vector<std::string> labels;
};

// A release of the family sets LinkState to 2 only when the whole 36-character record is rel.0.80.
// Other releases of the family leave LinkState as it was. In every case the label is set and the
// program keeps running.
TEST_F(ReleaseTest, ReleasesOfTheFamilySetLinkState) {
    struct Case {
        const char* release;
        int before;
        int after;
    };
    const Case cases[] = {
        {"ZORUZ40/ZAZEZ60O    FW rel.0.80     ", 0, 2},
        {"ZORUZ40/ZAZEZ60O    FW rel.0.80     ", 1, 2},
        {"ZORUZ40/ZAZEZ60O    FW rel.0.81     ", 0, 0},
        {"ZORUZ40/ZAZEZ60O    FW rel.0.81     ", 2, 2},
        {"ZORUZ40/ZAZEZ60O    FW rel.0.80    X", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        folder->set_release(c.release);
        settings().LinkState = c.before;
        labels.clear();
        check_linked_ecr();
        EXPECT_EQ(settings().LinkState, c.after);
        // The label is set even when LinkState stays the same, as with rel.0.81 or the trailing X.
        EXPECT_EQ(labels, std::vector<std::string>{c.release});
        EXPECT_FALSE(ui.ended);
    }
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(log_lines().empty());
    // Both release requests asked for file 22 with three seconds.
    for (const auto& l : launches) {
        EXPECT_EQ(l.file, 22);
        EXPECT_EQ(l.direction, 0);
        EXPECT_EQ(l.timeout, 3);
    }
}

// A different twentieth character puts the release outside the family; LinkState 0 stays
// untouched.
TEST_F(ReleaseTest, AnotherFamilyShowsItsReleaseAndEndsTheProgram) {
    // Only the twentieth character differs from the family prefix.
    const std::string other = "ZORUZ40/ZAZEZ60O   XFW rel.1.00     ";
    folder->set_release(other);
    check_linked_ecr();
    ASSERT_EQ(ui.shown.size(), 1u);
    // The message is the release, a carriage return, then the language text, with no icon and no
    // title.
    EXPECT_EQ(ui.shown[0].text, other + "\r" + kWrongEcr);
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::None);
    EXPECT_EQ(ui.shown[0].title, "");
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Linked:" + other});
    EXPECT_TRUE(ui.ended);
    EXPECT_EQ(settings().LinkState, 0);
}

// With no lookup the language text is empty, so only the release and the break remain.
TEST_F(ReleaseTest, WithoutALanguageTextTheMessageIsTheReleaseAndTheBreak) {
    set_language_lookup(nullptr);
    folder->set_release("SOMETHING ELSE ENTIRELY 36 CHARS....");
    check_linked_ecr();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "SOMETHING ELSE ENTIRELY 36 CHARS....\r");
}

// With no release the failed request is logged and the link test on file 12, with a 2 s time-out,
// sets LinkState to 1.
TEST_F(ReleaseTest, NoReleaseThenTheLinkTestDecides) {
    folder->clear_release();
    check_linked_ecr();
    EXPECT_EQ(settings().LinkState, 1);
    EXPECT_EQ(naps, 5);  // half a second before the link test
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{"Get_Release error. Code: 1002 Desc: The error was returned from the ECR side."});
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1].file, 12);
    EXPECT_EQ(launches[1].timeout, 2);

    // Nothing answers: LinkState 0, both failures logged.
    std::filesystem::remove(root() + "Log/memo_log.txt");
    // Dropping the register's file 12 reports makes the link test fail too, which lowers LinkState
    // from 2 to 0.
    folder->clear_reports(12);
    settings().LinkState = 2;
    check_linked_ecr();
    EXPECT_EQ(settings().LinkState, 0);
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{
                  "Get_Release error. Code: 1002 Desc: The error was returned from the ECR side.",
                  "Receive_ReportEcr error. File 12 Code: 1002 Desc: The error was returned from the ECR side."}));
    EXPECT_TRUE(ui.shown.empty());
}

// "hang 20" outlasts the request's time-out. The error code is logged in hex (9999 as 270F), and
// the transfer program must no longer be running.
TEST_F(ReleaseTest, ReleaseThatTimesOutStopsTheTransferProgram) {
    folder->queue_vorova("hang 20");
    EXPECT_FALSE(Get_Release());
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Get_Release error. Code: 270F Desc: Timeout Error"});
    EXPECT_TRUE(standins_gone());
}

// A transfer that succeeds but delivers no file fails after three read attempts. Each attempt
// beeps, and one line is logged for all three.
TEST_F(ReleaseTest, ReleaseFileWithoutContentIsNoRelease) {
    // A release read earlier stays; the transfer reports success but leaves no file, and an
    // older file under another spelling is not taken for the new one.
    link_data().ReleaseFw = "ZORUZ40/ZAZEZ60O    FW rel.0.80     ";
    write_file(dati() + "release.bin", "ZORUZ40/ZAZEZ60O    FW rel.9.99     ");
    folder->queue_vorova("nofile");
    EXPECT_FALSE(load_ecr_release());
    // The older release.bin is deleted before the transfer, so it cannot be read as the new
    // release.
    EXPECT_FALSE(exists(dati() + "release.bin"));
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Read_release_fw: Superati 3 tentativi di lettura"});
    // The release read earlier survives the failed load, and no label is set.
    EXPECT_EQ(link_data().ReleaseFw, "ZORUZ40/ZAZEZ60O    FW rel.0.80     ");
    EXPECT_TRUE(labels.empty());

    // In the main window's check that counts as no release: the link test runs.
    folder->queue_vorova("nofile");
    // Starting from 0, the link test's success shows that the failed load counted as no release.
    settings().LinkState = 0;
    check_linked_ecr();
    EXPECT_EQ(settings().LinkState, 1);
    EXPECT_FALSE(ui.ended);
}

// relea.bin wins over RELEASE.BIN, and only its first 36 bytes are taken, so "tail" is dropped.
TEST_F(ReleaseTest, ReadReleaseFwPrefersReleaAndNeedsAWholeRecord) {
    write_file(dati() + "RELEASE.BIN", "ZORUZ40/ZAZEZ60O    FW rel.1.00     ");
    write_file(dati() + "relea.bin", "ZORUZ40/ZAZEZ60O    FW rel.2.00     tail");
    EXPECT_TRUE(Read_release_fw());
    EXPECT_EQ(link_data().ReleaseFw, "ZORUZ40/ZAZEZ60O    FW rel.2.00     ");

    std::filesystem::remove(dati() + "relea.bin");
    // An 11-byte record is shorter than a release, so the read fails after three beeps and keeps
    // rel.2.00.
    write_file(dati() + "RELEASE.BIN", "ZORUZ40/ZAZ");
    EXPECT_FALSE(Read_release_fw());
    EXPECT_EQ(link_data().ReleaseFw, "ZORUZ40/ZAZEZ60O    FW rel.2.00     ");
    EXPECT_EQ(ui.beeps, 3);
}

// When both files arrive, RELEA.BIN (rel.0.80) is read and RELEASE.BIN (rel.3.00) is ignored.
TEST_F(ReleaseTest, BothReleaseFilesDeliveredReadsRelea) {
    folder->set_release("ZORUZ40/ZAZEZ60O    FW rel.0.80     ", "RELEA.BIN");
    folder->put_in_register("RELEASE.BIN", "ZORUZ40/ZAZEZ60O    FW rel.3.00     ");
    EXPECT_TRUE(load_ecr_release());
    EXPECT_EQ(labels, std::vector<std::string>{"ZORUZ40/ZAZEZ60O    FW rel.0.80     "});
}

// Port 0 launches nothing and returns false; SkipNextLog just takes the value of the quiet
// argument.
TEST_F(ReleaseTest, LinkTestOnPortZeroTriesNothingButSetsTheFlag) {
    settings().ComPort = 0;
    EXPECT_FALSE(test_ecr_link(true));
    EXPECT_TRUE(settings().SkipNextLog);
    EXPECT_FALSE(test_ecr_link(false));
    EXPECT_FALSE(settings().SkipNextLog);
    EXPECT_TRUE(launches.empty());
}

// A register on port 5 does not match ComPort 3, so the link test fails; on port 3 it succeeds.
TEST_F(ReleaseTest, QuietLinkTestDropsOnlyItsOwnLine) {
    // Failing: its failure line is dropped, the next line is written.
    folder->set_register_port(5);
    EXPECT_FALSE(test_ecr_link(true));
    memo_log("after failure");
    // Succeeding: nothing to drop, and the next line is written too.
    folder->set_register_port(3);
    EXPECT_TRUE(test_ecr_link(true));
    // Success clears the flag, so "after success" is not swallowed.
    EXPECT_FALSE(settings().SkipNextLog);
    memo_log("after success");
    // Not quiet: the failure is logged.
    folder->set_register_port(5);
    EXPECT_FALSE(test_ecr_link(false));
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"after failure", "after success",
                                        "Receive_ReportEcr error. File 12 Code: 401 Desc: The USB-COM port cannot be opened."}));
}

// The port is written as one raw byte over the start of port.ini: 200 becomes 0xC8 and the "bc"
// after it stays.
TEST_F(ReleaseTest, PortFileKeepsOnlyItsFirstByte) {
    const std::string path = root() + "port.ini";
    Write_rs232_fw(4);
    EXPECT_EQ(read_file(path), std::string(1, '\x04'));
    write_file(path, "abc");
    Write_rs232_fw(200);
    EXPECT_EQ(read_file(path), "\xC8" "bc");
    EXPECT_TRUE(log_lines().empty());

    std::filesystem::remove(path);
    // A directory at that path makes all three writes fail. The single log line is the only sign,
    // with no beep.
    std::filesystem::create_directory(path);  // cannot be written as a file
    Write_rs232_fw(4);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Write_rs232_fw: Superati 3 tentativi di Scrittura PORT_FILE"});
    EXPECT_EQ(ui.beeps, 0);
}

}  // namespace
}  // namespace tavolex
