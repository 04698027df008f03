/*
 * Checks Send_LogoToEcr, which converts a picture with RARIZED.EXE and sends the resulting
 * GRAPHIC.BIN through VOROVA.EXE. It also checks Receive_ReportEcr, which moves an older report
 * file into Dati/Report/ and downloads a new one by kind. The fixture's folder object takes queued
 * answers for both programs, records their calls and holds the register's files. launches records
 * each transfer, and the decoy helpers tell whether a transfer program was stopped. Each failure
 * is checked for its single log line, any message box and whether a transfer was attempted, and
 * report kinds also for their time-out and range.
 */
#include "link/logo_report.h"

#include <gtest/gtest.h>

#include "transfer_fixture.h"

namespace tavolex {
namespace {

using testing::TransferTest;
using testing::exists;
using testing::read_file;
using testing::write_file;

class LogoTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        pictures = root() + "Pictures/";
        std::filesystem::create_directories(pictures);
        // A black-and-white picture 8 dots wide: the header fields the converter checks.
        std::string bmp(62, '\0');
        bmp[0] = 'B';
        bmp[1] = 'M';
        bmp[18] = 8;
        bmp[22] = 1;
        bmp[26] = 1;
        bmp[28] = 1;
        write_file(pictures + "logo.bmp", bmp);
    }
    std::string pictures;
};

TEST_F(LogoTest, ConvertedLogoIsCopiedAndSent) {
    // Each nap moves the clock 100 ms, so the single nap expected below is the tenth of a second
    // between conversion and transfer.
    nap_ms = 100;
    EXPECT_TRUE(Send_LogoToEcr(root(), pictures, "logo.bmp"));
    const auto calls = folder->calls();
    ASSERT_EQ(calls.size(), 2u);
    // The converter gets its own path, the picture folder, the file name, the output name
    // GRAPHIC.BIN and fixed options; the second call is the transfer.
    EXPECT_EQ(calls[0].fields,
              (std::vector<std::string>{root() + "RARIZED.EXE", pictures, "logo.bmp", "GRAPHIC.BIN", "0", "2", "1",
                                        "0", "50"}));
    ASSERT_EQ(launches.size(), 1u);
    // File 2, direction 1 and 60 seconds; report downloads use direction 0 instead.
    EXPECT_EQ(launches[0].file, 2);
    EXPECT_EQ(launches[0].direction, 1);
    EXPECT_EQ(launches[0].timeout, 60);
    // The converted file is copied into Dati before sending, and the register ends up with the
    // same bytes.
    EXPECT_EQ(read_file(dati() + "GRAPHIC.BIN"), read_file(pictures + "GRAPHIC.BIN"));
    EXPECT_EQ(folder->in_register("GRAPHIC.BIN"), read_file(pictures + "GRAPHIC.BIN"));
    EXPECT_EQ(naps, 1);  // a tenth of a second between conversion and transfer
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(LogoTest, HighestSuccessCodeStillSends) {
    // 16802916 (hex 1006464) still counts as success; the failure cases show 16802917 refused.
    folder->queue_rarized("ok 16802916");
    EXPECT_TRUE(Send_LogoToEcr(root(), pictures, "logo.bmp"));
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(LogoTest, FailuresOfTheLogoSend) {
    struct Case {
        const char* rarized;
        const char* vorova;
        const char* line;
        bool error_box;
        bool sent;
    };
    // A converter failure logs its code in hex with the converter's text; an "ok" code above
    // 16802916 is also a conversion error; a missing output file shows the "Error" box; a transfer
    // failure 1026 logs as 402 after a launch.
    const Case cases[] = {
        {"fail 67174400", "", "Send_LogoToEcr conversion error. Code: 4010000 Desc:Invalid the numbers of parameters.",
         false, false},
        {"fail 16777215", "", "Send_LogoToEcr conversion error. Code: FFFFFF Desc:No description", false, false},
        {"ok 16802917", "", "Send_LogoToEcr conversion error. Code: 1006465 Desc:No description", false, false},
        {"nofile", "", "Send_LogoToEcr: File not found", true, false},
        {"ok", "fail 1026", "Send_LogoToEcr error. Code: 402 Desc: The writing error occurred by the communication.",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarized);
        // Log, output file, launches and shown boxes are cleared so each case stands alone.
        std::filesystem::remove(root() + "Log/memo_log.txt");
        std::filesystem::remove(pictures + "GRAPHIC.BIN");
        launches.clear();
        ui.shown.clear();
        folder->queue_rarized(c.rarized);
        if (*c.vorova) folder->queue_vorova(c.vorova);
        EXPECT_FALSE(Send_LogoToEcr(root(), pictures, "logo.bmp"));
        EXPECT_EQ(log_lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(launches.size(), c.sent ? 1u : 0u);
        ASSERT_EQ(ui.shown.size(), c.error_box ? 1u : 0u);
        if (c.error_box) {
            EXPECT_EQ(ui.shown[0].text, "Error");
            EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::None);
            EXPECT_EQ(ui.shown[0].title, "");
        }
    }
}

TEST_F(LogoTest, AnOlderGraphicFileIsNeverSent) {
    // With a success answer but no new output, the older lower-case file in the picture folder is
    // removed and nothing is sent.
    write_file(pictures + "graphic.bin", "older logo");
    write_file(dati() + "GRAPHIC.BIN", "older logo");
    folder->queue_rarized("nofile");  // success code, but no file written
    EXPECT_FALSE(Send_LogoToEcr(root(), pictures, "logo.bmp"));
    EXPECT_TRUE(launches.empty());
    EXPECT_FALSE(exists(pictures + "graphic.bin"));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Send_LogoToEcr: File not found"});
}

TEST_F(LogoTest, TimedOutLogoTransferStopsTheTransferProgram) {
    // A running decoy of the transfer program; after the 9999 answer (270F, "Timeout Error") the
    // send must stop it.
    pid_t decoy = start_decoy();
    folder->queue_vorova("fail 9999");
    EXPECT_FALSE(Send_LogoToEcr(root(), pictures, "logo.bmp"));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Send_LogoToEcr error. Code: 270F Desc: Timeout Error"});
    EXPECT_TRUE(decoy_stopped(decoy));
}

TEST_F(LogoTest, ProgramsThatDoNotStart) {
    // Without VOROVA.EXE the conversion runs but the send fails; without RARIZED.EXE too the
    // conversion fails first. Each logs its own line and neither shows a box.
    std::filesystem::remove(root() + "VOROVA.EXE");
    EXPECT_FALSE(Send_LogoToEcr(root(), pictures, "logo.bmp"));
    std::filesystem::remove(root() + "RARIZED.EXE");
    EXPECT_FALSE(Send_LogoToEcr(root(), pictures, "logo.bmp"));
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"Send_LogoToEcr error using vorova", "Send_LogoToEcr error using rarized"}));
    EXPECT_TRUE(ui.shown.empty());
}

class ReportTest : public TransferTest {
protected:
    // Folder where older report files are moved before a download.
    std::string archive() const { return dati() + "Report/"; }
};

TEST_F(ReportTest, OlderFileGoesToTheArchiveBeforeTheDownload) {
    // Kind 9 is ALL CLERK; exactly one of the two older files moves, replacing the archive copy of
    // the same name, and the other stays.
    folder->add_report(9, "ALL CLERK.bin", "new clerks");
    write_file(dati() + "all clerk_1.bin", "older clerks 1");
    write_file(dati() + "ALL CLERK_2.bin", "older clerks 2");
    write_file(archive() + "all clerk_1.bin", "oldest clerks");
    EXPECT_TRUE(Receive_ReportEcr(9));
    // One older file moved (over the one of that name in the archive); the other stays.
    EXPECT_EQ(read_file(archive() + "all clerk_1.bin"), "older clerks 1");
    EXPECT_FALSE(exists(dati() + "all clerk_1.bin"));
    EXPECT_EQ(read_file(dati() + "ALL CLERK_2.bin"), "older clerks 2");
    EXPECT_EQ(read_file(dati() + "ALL CLERK.bin"), "new clerks");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].direction, 0);
    EXPECT_EQ(launches[0].timeout, 60);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ReportTest, ArchivedFileOfTheSameNameInAnotherSpellingIsReplaced) {
    // Kind 12 is TIME; the archive's time.BIN is overwritten in place instead of a second TIME.bin
    // being added.
    folder->add_report(12, "TIME.bin", "new time");
    write_file(dati() + "TIME.bin", "older time");
    write_file(archive() + "time.BIN", "oldest time");
    EXPECT_TRUE(Receive_ReportEcr(12));
    // One file of that name in the archive, as on a file system that ignores case.
    EXPECT_EQ(read_file(archive() + "time.BIN"), "older time");
    EXPECT_FALSE(exists(archive() + "TIME.bin"));
    EXPECT_EQ(read_file(dati() + "TIME.bin"), "new time");
}

TEST_F(ReportTest, ArchiveMoveLeavesTheLongerNamesFiles) {
    folder->add_report(4, "FINANCIAL.bin", "financial");
    // FINANCIAL2.bin belongs to kind 14, so a kind 4 download leaves it alone although its name
    // starts with FINANCIAL.
    write_file(dati() + "FINANCIAL2.bin", "financial 2");
    EXPECT_TRUE(Receive_ReportEcr(4));
    EXPECT_EQ(read_file(dati() + "FINANCIAL2.bin"), "financial 2");
    EXPECT_FALSE(exists(archive() + "FINANCIAL2.bin"));

    // The second download finds the first FINANCIAL.bin and archives it, FINANCIAL2.bin again
    // untouched.
    EXPECT_TRUE(Receive_ReportEcr(4));
    EXPECT_EQ(read_file(archive() + "FINANCIAL.bin"), "financial");
    EXPECT_EQ(read_file(dati() + "FINANCIAL2.bin"), "financial 2");

    // Only the .bin file of the kind's exact name counts: the .txt is ignored, and kind 0 has no
    // name so gives nullopt.
    write_file(dati() + "FINANCIAL.txt", "not a report file");
    EXPECT_EQ(report_file_in(dati(), 14), dati() + "FINANCIAL2.bin");
    EXPECT_EQ(report_file_in(dati(), 4), dati() + "FINANCIAL.bin");
    EXPECT_EQ(report_file_in(dati(), 0), std::nullopt);
}

TEST_F(ReportTest, TimeOutsAndRangesByKind) {
    // The transfers themselves are not made here: each answers success at once.
    link_hooks().send_cmd_to_ecr = [this](const std::string&, std::uint8_t direction, std::uint8_t file,
                                          std::int32_t& code, std::int32_t timeout, std::uint8_t) {
        launches.push_back({file, direction, timeout, 0, 0, false});
        code = 0;
        return 1;
    };
    link_hooks().get_range_report = [this](const std::string&, std::uint8_t file, std::int32_t& code,
                                           std::int32_t timeout, std::int32_t r1, std::int32_t r2, std::uint8_t) {
        launches.push_back({file, 0, timeout, r1, r2, true});
        code = 0;
        return 1;
    };
    // Text used as the lower range bound of the MSK report, kind 21.
    link_hooks().msk_min_quantity_text = [] { return std::string("50"); };
    struct Case {
        int kind, timeout, range1, range2;
        bool ranged;
    };
    // Most kinds wait 60 s; TIME waits 2, ALL PLU 180, FULL, OLD and DAILY EJ 360; only RANGE DEPT
    // (1 to 99) and MSK (quantity to 9999) use the range request, both at 120 s.
    const Case cases[] = {
        {3, 60, 0, 0, false},   {4, 60, 0, 0, false},   {5, 120, 1, 99, true},  {6, 60, 0, 0, false},
        {7, 180, 0, 0, false},  {8, 60, 0, 0, false},   {9, 60, 0, 0, false},   {10, 60, 0, 0, false},
        {11, 60, 0, 0, false},  {12, 2, 0, 0, false},   {13, 60, 0, 0, false},  {14, 60, 0, 0, false},
        {15, 60, 0, 0, false},  {16, 360, 0, 0, false}, {17, 360, 0, 0, false}, {18, 60, 0, 0, false},
        {19, 360, 0, 0, false}, {20, 60, 0, 0, false},  {21, 120, 50, 9999, true}, {22, 60, 0, 0, false},
    };
    for (const Case& c : cases) {
        launches.clear();
        EXPECT_TRUE(Receive_ReportEcr(static_cast<std::uint8_t>(c.kind)));
        ASSERT_EQ(launches.size(), 1u) << c.kind;
        EXPECT_EQ(launches[0].file, c.kind);
        EXPECT_EQ(launches[0].direction, 0);
        EXPECT_EQ(launches[0].timeout, c.timeout) << c.kind;
        EXPECT_EQ(launches[0].ranged, c.ranged) << c.kind;
        EXPECT_EQ(launches[0].range1, c.range1) << c.kind;
        EXPECT_EQ(launches[0].range2, c.range2) << c.kind;
    }
    launches.clear();
    // An empty quantity text gives a lower bound of 0.
    link_hooks().msk_min_quantity_text = [] { return std::string(); };
    EXPECT_TRUE(Receive_ReportEcr(21));
    EXPECT_EQ(launches.at(0).range1, 0);
}

TEST_F(ReportTest, RangeRequestReachesTheTransferProgram) {
    link_hooks().msk_min_quantity_text = [] { return std::string("50"); };
    folder->add_report(21, "MSK.bin", "stock");
    EXPECT_TRUE(Receive_ReportEcr(21));
    const auto calls = folder->calls();
    ASSERT_EQ(calls.size(), 1u);
    // The range request reaches VOROVA.EXE as one command line, with 50 and 9999 following kind 21
    // and BIN.
    EXPECT_EQ(calls[0].text(), root() + "VOROVA.EXE 3 19200 0 " + dati() + " 21 BIN 2 50 9999 0");
    EXPECT_EQ(read_file(dati() + "MSK.bin"), "stock");
}

TEST_F(ReportTest, FailedDownloads) {
    // The folder object has no kind 20 file and answers 4098, logged as 1002; port 7 answers 1025,
    // logged as 401.
    EXPECT_FALSE(Receive_ReportEcr(20));  // the register has no ASK report
    folder->set_register_port(7);
    EXPECT_FALSE(Receive_ReportEcr(12));
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{
                  "Receive_ReportEcr error. File 20 Code: 1002 Desc: The error was returned from the ECR side.",
                  "Receive_ReportEcr error. File 12 Code: 401 Desc: The USB-COM port cannot be opened."}));
    std::filesystem::remove(root() + "VOROVA.EXE");
    EXPECT_FALSE(Receive_ReportEcr(12));
    EXPECT_EQ(log_lines().back(), "Receive_ReportEcr error using vorova");
}

TEST_F(ReportTest, TimedOutTimeReportStopsTheTransferProgram) {
    // The transfer program hangs, so the call ends by time-out and every program started for it
    // must be gone.
    folder->queue_vorova("hang 20");
    EXPECT_FALSE(Receive_ReportEcr(12));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Receive_ReportEcr error. File 12 Code: 270F Desc: Timeout Error"});
    EXPECT_TRUE(standins_gone());
}

TEST_F(ReportTest, TimedOutRangeRequestLeavesTheTransferProgramRunning) {
    // The range request answers time-out; for kinds 21 and 5 the decoy is left running, unlike the
    // plain transfer.
    link_hooks().get_range_report = [](const std::string&, std::uint8_t, std::int32_t& code, std::int32_t,
                                       std::int32_t, std::int32_t, std::uint8_t) {
        code = 9999;
        return 1;
    };
    pid_t decoy = start_decoy();
    EXPECT_FALSE(Receive_ReportEcr(21));
    EXPECT_FALSE(Receive_ReportEcr(5));
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Receive_ReportEcr error. File 21 Code: 270F Desc: Timeout Error",
                                                     "Receive_ReportEcr error. File 5 Code: 270F Desc: Timeout Error"}));
    EXPECT_FALSE(decoy_stopped(decoy));
}

TEST_F(ReportTest, OlderFileThatCannotBeArchivedIsKeptAndNotOverwritten) {
    // Without the archive folder the move fails: the older file stays, nothing is launched, and
    // one line starting with the kind is logged.
    std::filesystem::remove_all(archive());
    write_file(dati() + "TIME.bin", "older time");
    EXPECT_FALSE(Receive_ReportEcr(12));
    EXPECT_EQ(read_file(dati() + "TIME.bin"), "older time");
    EXPECT_TRUE(launches.empty());
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines()[0].rfind("Receive_ReportEcr 12: ", 0), 0u) << log_lines()[0];
}

TEST_F(ReportTest, KindsOutsideTheReportsAreRefused) {
    write_file(dati() + "PRG_MODE.BIN", "programming");
    // Kinds outside 3 to 22 are refused before any file is touched, PRG_MODE.BIN included, each
    // logging one line.
    for (int kind : {0, 1, 2, 23, 255}) EXPECT_FALSE(Receive_ReportEcr(static_cast<std::uint8_t>(kind)));
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), "programming");
    EXPECT_EQ(log_lines().front(), "Receive_ReportEcr 0: report kind out of range");
    EXPECT_EQ(log_lines().size(), 5u);
}

}  // namespace
}  // namespace tavolex
