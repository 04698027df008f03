/*
 * Tests sending the programming file (file 0) and the PLU file (file 1) to the register. Each send
 * is preceded by a release request on file 22. A full send launches 22, 0, 22, 1. The PLU send
 * clears the Changed markers in memory and in PRG_PLU.BIN, then waits per changed PLU. Failures
 * log the transfer program's code in hex, may stop that program, and leave the markers as they
 * were. A missing release ends the program with the wrong-register message.
 */
#include "link/transfers.h"

#include <gtest/gtest.h>

#include "image/plu.h"
#include "transfer_fixture.h"

namespace tavolex {
namespace {

using testing::TransferTest;
using testing::read_file;
using testing::write_file;

// The lookup's text for FRM_ALL_WRONG_ECR, expected as the whole message when no release is found.
constexpr char kWrongEcr[] = "Not the right register!";

// Starts each test with a known PRG_MODE.BIN and a PLU table whose saved file still carries the
// markers.
class SendTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        set_language_lookup([](std::string_view key) {
            return key == "FRM_ALL_WRONG_ECR" ? std::string(kWrongEcr) : std::string();
        });
        shared_messages().MsgSendFailed = "Programmation sending Failed";
        link_hooks().set_release_label = [this](const std::string& c) { labels.push_back(c); };
        // 5656 bytes of 0x11, so the register's copy can be compared byte for byte.
        write_file(dati() + "PRG_MODE.BIN", std::string(5656, '\x11'));
        // Five PLUs, of which `changed` carry the changed marker; written as the last save left them.
        ProgramImage& img = program_image();
        img.PluCount = 5;
        for (std::size_t i = 0; i < 5; ++i) {
            // Distinct first code bytes keep the five records from being identical.
            img.PluTable[i].Code[0] = static_cast<std::uint8_t>(i + 1);
            img.PluTable[i].Changed = i % 2 == 0 ? 1 : 0;  // PLU 1, 3 and 5
        }
        // Writes PRG_PLU.BIN with markers set. saved_plu_file is the reference copy for what was
        // sent and for what must stay after failures.
        Save_PrgPlu();
        saved_plu_file = read_file(dati() + "PRG_PLU.BIN");
        nap_ms = 100;
    }

    // File numbers in launch order, e.g. {22, 0, 22, 1} for a full send.
    std::vector<int> files_launched() const {
        std::vector<int> f;
        for (const auto& l : launches) f.push_back(l.file);
        return f;
    }
    // Sums Changed over the whole table; entries past PluCount add 0 here.
    int changed_in_memory() const {
        int n = 0;
        for (const PluRecord& r : program_image().PluTable) n += r.Changed;
        return n;
    }
    // Reads the Changed byte, at offset 37 in each record, from the first record onward and sums
    // them; 3 means PLUs 1, 3 and 5 are marked.
    static int changed_in_file(const std::string& bytes) {
        int n = 0;
        for (std::size_t at = kPluRecordsOffset + 37; at < bytes.size(); at += kPluRecordSize) n += bytes[at];
        return n;
    }

    std::vector<std::string> labels;
    std::string saved_plu_file;
};

// Both release requests use 3 s in direction 0. The programming file uses 120 s and the PLU file
// 180 s, both in direction 1.
TEST_F(SendTest, GoodProgrammingAndPluSend) {
    EXPECT_TRUE(Send_PrgModeToEcr(true, true));

    EXPECT_EQ(files_launched(), (std::vector<int>{22, 0, 22, 1}));
    const int timeouts[] = {3, 120, 3, 180};
    const int directions[] = {0, 1, 0, 1};
    for (std::size_t i = 0; i < launches.size(); ++i) {
        EXPECT_EQ(launches[i].timeout, timeouts[i]) << i;
        EXPECT_EQ(launches[i].direction, directions[i]) << i;
    }
    EXPECT_EQ(labels, (std::vector<std::string>(2, standins::default_release)));
    EXPECT_EQ(link_data().ReleaseFw, standins::default_release);

    // The register got both files as saved, markers included.
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), std::string(5656, '\x11'));
    EXPECT_EQ(folder->in_register("PRG_PLU.BIN"), saved_plu_file);
    EXPECT_EQ(changed_in_file(saved_plu_file), 3);
    // Markers cleared in memory and in the rewritten file, which holds the table as in memory.
    EXPECT_EQ(changed_in_memory(), 0);
    const std::string rewritten = read_file(dati() + "PRG_PLU.BIN");
    EXPECT_EQ(changed_in_file(rewritten), 0);
    const auto& img = program_image();
    // The rewritten file must equal the bytes built from the in-memory table, now without markers.
    auto expected = plu_file_bytes(img.PluCount, img.PluLists, img.PluTable);
    EXPECT_EQ(rewritten, std::string(expected.begin(), expected.end()));
    // 1.4 s for each of the three changed PLUs, in steps of 100 ms.
    EXPECT_EQ(naps, 42);
    // One event dispatch per nap plus one more: 42 + 1.
    EXPECT_EQ(ui.events_dispatched, 43);

    EXPECT_TRUE(log_lines().empty());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(ui.ended);
}

// With no marked PLU there is no pause, and only the single dispatch remains.
TEST_F(SendTest, PluSendWithoutChangedPlusDoesNotPause) {
    for (PluRecord& r : program_image().PluTable) r.Changed = 0;
    EXPECT_TRUE(Send_PrgPluToEcr());
    EXPECT_EQ(files_launched(), (std::vector<int>{22, 1}));
    EXPECT_EQ(naps, 0);
    EXPECT_EQ(ui.events_dispatched, 1);
}

// Only file 22 is launched. The message is kWrongEcr alone with an OK button, no icon and no
// title, and no label is set.
TEST_F(SendTest, NoReleaseEndsTheProgramBeforeAnyTransfer) {
    folder->clear_release();
    EXPECT_FALSE(Send_PrgModeToEcr(true, true));
    EXPECT_EQ(files_launched(), std::vector<int>{22});
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, kWrongEcr);
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::None);
    EXPECT_EQ(ui.shown[0].buttons, os::MsgButtons::Ok);
    EXPECT_EQ(ui.shown[0].title, "");
    EXPECT_TRUE(ui.ended);
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{"Get_Release error. Code: 1002 Desc: The error was returned from the ECR side."});
    EXPECT_TRUE(labels.empty());
}

// "nofile" answers the release request without a file: three beeps and the program ends.
TEST_F(SendTest, ReleaseSentButNoReleaseFileAlsoEndsTheProgram) {
    folder->queue_vorova("nofile");
    EXPECT_FALSE(Send_PrgPluToEcr());
    EXPECT_EQ(files_launched(), std::vector<int>{22});
    EXPECT_TRUE(ui.ended);
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Read_release_fw: Superati 3 tentativi di lettura"});
}

// Each failing file transfer: the log line, whether the transfer program is stopped, and that
// nothing else is shown; a failed PLU transfer leaves the markers and the file as they were.
TEST_F(SendTest, FailedFileTransfers) {
    // A timeout always stops the transfer program. Code 4098 stops it only for the PLU send. The
    // other codes never stop it, and a code without a known text logs "No description".
    struct Case {
        bool plu;
        const char* action;
        const char* line;
        bool stopped;
    };
    const Case cases[] = {
        {false, "fail 9999", "Send_PrgModeToEcr error. Code: 270F Desc: Timeout Error", true},
        {false, "fail 4098", "Send_PrgModeToEcr error. Code: 1002 Desc: The error was returned from the ECR side.", false},
        {false, "fail 2050", "Send_PrgModeToEcr error. Code: 802 Desc: The specified file cannot be read.", false},
        {false, "fail 12345", "Send_PrgModeToEcr error. Code: 3039 Desc: No description", false},
        {true, "fail 9999", "Send_PrgPluToEcr error. Code: 270F Desc: Timeout Error", true},
        {true, "fail 4098", "Send_PrgPluToEcr error. Code: 1002 Desc: The error was returned from the ECR side.", true},
        {true, "fail 4097", "Send_PrgPluToEcr error. Code: 1001 Desc: The ECR side is in the state of BUSY.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plu ? "PLU " : "programming ") + c.action);
        std::filesystem::remove(root() + "Log/memo_log.txt");
        launches.clear();
        // A running program named like the transfer program; decoy_stopped tells whether the send
        // killed it.
        pid_t decoy = start_decoy();
        // "ok" answers the release request, so the case's action reaches the file transfer.
        folder->queue_vorova("ok");
        folder->queue_vorova(c.action);
        EXPECT_FALSE(c.plu ? Send_PrgPluToEcr() : Send_PrgModeToEcr(true, true));
        EXPECT_EQ(files_launched(), (std::vector<int>{22, c.plu ? 1 : 0}));
        EXPECT_EQ(log_lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(decoy_stopped(decoy), c.stopped);
        EXPECT_TRUE(ui.shown.empty());
        // Nothing is cleared or rewritten and nothing waits, because the markers are handled only
        // after a successful send.
        EXPECT_EQ(changed_in_memory(), 3);
        EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), saved_plu_file);
        EXPECT_EQ(naps, 0);
        stop_decoys();
    }
}

TEST_F(SendTest, TransferProgramThatDoesNotStart) {
    // The release request still runs; the file transfer finds no transfer program.
    link_hooks().send_cmd_to_ecr = [real = link_hooks().send_cmd_to_ecr](
                                       const std::string& dir, std::uint8_t direction, std::uint8_t file,
                                       std::int32_t& code, std::int32_t timeout, std::uint8_t port) {
        // Returning 0 for every file but 22 makes the send report "error using vorova" instead of
        // a code; no message is shown.
        return file == 22 ? real(dir, direction, file, code, timeout, port) : 0;
    };
    EXPECT_FALSE(Send_PrgModeToEcr(true, true));
    EXPECT_FALSE(Send_PrgPluToEcr());
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"Send_PrgModeToEcr error using vorova", "Send_PrgPluToEcr error using vorova"}));
    EXPECT_TRUE(ui.shown.empty());
}

// The answers go to the release, programming, release and PLU launches. The busy PLU failure shows
// MsgSendFailed once with a Critical icon. The full send still returns true.
TEST_F(SendTest, FailedPluSendInsideAFullSendShowsTheMessageOnceAndStillSucceeds) {
    folder->queue_vorova("ok");
    folder->queue_vorova("ok");
    folder->queue_vorova("ok");
    folder->queue_vorova("fail 4097");
    EXPECT_TRUE(Send_PrgModeToEcr(true, true));
    EXPECT_EQ(files_launched(), (std::vector<int>{22, 0, 22, 1}));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Programmation sending Failed");
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_EQ(ui.shown[0].title, "");
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{"Send_PrgPluToEcr error. Code: 1001 Desc: The ECR side is in the state of BUSY."});
}

TEST_F(SendTest, ProgrammingOnlyWhenThePluFileIsNotAsked) {
    // false for the first argument skips the PLU send, so all three markers remain.
    EXPECT_TRUE(Send_PrgModeToEcr(false, true));
    EXPECT_EQ(files_launched(), (std::vector<int>{22, 0}));
    EXPECT_EQ(changed_in_memory(), 3);
}

// The second release request fails: the wrong-register message ends the program and MsgSendFailed
// is not shown. The call still returns true.
TEST_F(SendTest, ReleaseLostBeforeThePluSendEndsTheProgramWithoutTheFailureMessage) {
    folder->queue_vorova("ok");
    folder->queue_vorova("ok");
    folder->queue_vorova("fail 4098");
    EXPECT_TRUE(Send_PrgModeToEcr(true, true));
    EXPECT_EQ(files_launched(), (std::vector<int>{22, 0, 22}));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, kWrongEcr);
    EXPECT_TRUE(ui.ended);
}

}  // namespace
}  // namespace tavolex
