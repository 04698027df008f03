/*
 * Tests run_report_export, which walks report kinds in ascending order and, for each kind whose
 * box is ticked and visible, downloads it and converts it to CSV through ReportExportHooks,
 * returning the kinds that failed with their cause. Most tests replace every hook with fakes that
 * record calls, fail on request and advance the manual clock. The later tests keep the real
 * download and conversion, fake only the register link's transfer calls, and check the .bin files
 * they leave, the CSV files made from them and the log.
 */
#include "reports/report_export_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "report_fixture.h"

namespace tavolex::test {
namespace {

class ReportExportRunTest : public ReportFolderTest {
protected:
    using Cause = ReportExportFailure::Cause;

    // Boxes as the window would hold them: value and visibility by kind.
    std::array<int, 25> value{};
    // Kinds the window would not show; a ticked box among them is never exported.
    std::set<int> hidden{6, 8, 11, 15, 17, 18, 19};
    std::set<int> failing_downloads;
    // A kind found here makes convert return the mapped failure; otherwise convert returns
    // nothing, which counts as success.
    std::map<int, ReportExportFailure> failing_conversions;
    std::vector<int> downloads;
    std::vector<int> conversions;
    // receive advances the clock by this much, so the default download logs a time of 1.5.
    std::int64_t download_ms = 1500;

    ReportExportHooks hooks() {
        ReportExportHooks h;
        h.box_value = [this](int kind) { return value[static_cast<std::size_t>(kind)]; };
        h.box_visible = [this](int kind) { return hidden.count(kind) == 0; };
        h.receive = [this](std::uint8_t kind) {
            downloads.push_back(kind);
            // The busy pointer must be shown for the whole download, not only before or after it.
            EXPECT_TRUE(ui_.busy_pointer);
            clock_.advance_ms(download_ms);
            std::optional<ReportExportFailure> failure;
            if (failing_downloads.count(kind)) failure = ReportExportFailure{Cause::NotReceived, "Timeout Error"};
            return failure;
        };
        h.convert = [this](std::uint8_t kind) {
            conversions.push_back(kind);
            auto failing = failing_conversions.find(kind);
            return failing == failing_conversions.end() ? std::nullopt : std::optional(failing->second);
        };
        return h;
    }
    // The ticked boxes, every one shown; the download and the conversion are the real ones.
    ReportExportHooks through_the_register_link() {
        ReportExportHooks h;
        h.box_value = [this](int kind) { return value[static_cast<std::size_t>(kind)]; };
        // Only the box hooks are set; receive and convert stay empty.
        h.box_visible = [](int) { return true; };
        return h;
    }
};

TEST_F(ReportExportRunTest, FailedDownloadGetsNeitherConversionNorTimeLine) {
    value[4] = 1;
    value[12] = 1;
    failing_downloads = {4};
    // Kind 4 fails its download, so it is returned and never converted, while kind 12 continues
    // and gets its time line.
    EXPECT_EQ(run_report_export(hooks()), (std::vector<FailedReport>{{4, {Cause::NotReceived, "Timeout Error"}}}));
    EXPECT_EQ(downloads, (std::vector<int>{4, 12}));
    EXPECT_EQ(conversions, std::vector<int>{12});
    // The time logged is the clock difference across receive: 1500 ms shows as 1.5.
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Time for download report 12 is:1.5"});
    EXPECT_FALSE(ui_.busy_pointer);
}

TEST_F(ReportExportRunTest, ACsvNotWrittenGetsNoTimeLineAndIsReturnedWithItsReason) {
    // All three kinds are converted; only the failed conversion of 12 is returned, and its time
    // line is left out.
    for (int k : {3, 12, 16}) value[static_cast<std::size_t>(k)] = 1;
    failing_conversions = {{12, {Cause::CsvNotWritten, "28 No space left on device"}}};
    EXPECT_EQ(run_report_export(hooks()),
              (std::vector<FailedReport>{{12, {Cause::CsvNotWritten, "28 No space left on device"}}}));
    EXPECT_EQ(conversions, (std::vector<int>{3, 12, 16}));
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Time for download report 3 is:1.5",
                                                     "Time for download report 16 is:1.5"}));
}

TEST_F(ReportExportRunTest, OnlyTickedVisibleBoxesAreExportedInAscendingOrder) {
    // Of the five ticked kinds, 15 and 8 are hidden, leaving 3, 16 and 21 in ascending order
    // whatever order they were ticked in.
    for (int k : {21, 3, 15, 8, 16}) value[static_cast<std::size_t>(k)] = 1;
    // Only a value of 1 counts as ticked: kind 7 is visible but is not exported.
    value[7] = 2;  // grayed
    run_report_export(hooks());
    EXPECT_EQ(conversions, (std::vector<int>{3, 16, 21}));
    EXPECT_EQ(downloads, conversions);
}

TEST_F(ReportExportRunTest, NothingTickedDownloadsNothingAndLogsNothing) {
    run_report_export(hooks());
    EXPECT_TRUE(downloads.empty());
    // With nothing to export, no log file is created.
    EXPECT_FALSE(exists("Log/memo_log.txt"));
    EXPECT_FALSE(ui_.busy_pointer);
}

TEST_F(ReportExportRunTest, TimeLineUsesRegionalSeparatorAndGoesNegativeAcrossMidnight) {
    os::set_decimal_separator_override(',');
    value[12] = 1;
    // The download runs from 23:59:59 to 00:00:01.25, and the difference is taken within the day:
    // 1.25 - 86399 = -86397.75. It is printed with the regional comma.
    clock_.set(os::DateTime{2024, 5, 17, 23, 59, 59, 0});
    download_ms = 2250;
    run_report_export(hooks());
    download_ms = 250;
    // The second run stays within one day: 12:00:00 to 12:00:00.25 gives 0,25.
    clock_.set(os::DateTime{2024, 5, 17, 12, 0, 0, 0});
    run_report_export(hooks());
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Time for download report 12 is:-86397,75",
                                                     "Time for download report 12 is:0,25"}));
}

TEST_F(ReportExportRunTest, ErrorsAreSkippedAndTheLastOneIsLoggedAtTheEnd) {
    value[3] = 1;
    value[5] = 1;
    value[9] = 1;
    ReportExportHooks h = hooks();
    auto plain = h.box_visible;
    // The exception for kind 5 is thrown while its visibility is read, so kind 5 is skipped
    // without a download and the loop goes on.
    h.box_visible = [plain](int kind) {
        if (kind == 5) throw std::runtime_error("box 5 unreadable");
        return plain(kind);
    };
    auto convert = h.convert;
    // A conversion that throws is returned as CsvNotWritten with the exception text as its detail.
    h.convert = [convert](std::uint8_t kind) {
        if (kind == 9) throw std::runtime_error("disk full");
        return convert(kind);
    };
    // The kind whose conversion broke off got no CSV that anyone can vouch for.
    EXPECT_EQ(run_report_export(h), (std::vector<FailedReport>{{9, {Cause::CsvNotWritten, "disk full"}}}));
    EXPECT_EQ(downloads, (std::vector<int>{3, 9}));
    // Only the last error reaches the log, after the time lines; the earlier one for kind 5 is not
    // logged.
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Time for download report 3 is:1.5",
                                                     "C_Export_click err: 0 Desc: disk full"}));
    EXPECT_FALSE(ui_.busy_pointer);
}

// The register link downloads for real through faked transfer calls that leave report files in the
// data folder, as the register would; the received files are then converted.
TEST_F(ReportExportRunTest, ExportThroughTheRegisterLinkConvertsTheReceivedKinds) {
    // The link hooks are global, so they are reset before and after, and one test's fakes never
    // reach another.
    reset_link_hooks();
    std::vector<std::pair<int, int>> ranges;
    link_hooks().send_cmd_to_ecr = [this](const std::string&, std::uint8_t, std::uint8_t file, std::int32_t& code,
                                          std::int32_t, std::uint8_t) {
        // Returning 0 means the transfer did not start, which becomes TransferNotStarted with an
        // empty detail; file 4 returns 1 with error code 2, which becomes NotReceived described by
        // NumToDesc_Vorova(2).
        if (file == 3) return 0;  // the transfer program did not start
        if (file == 4) {
            code = 2;  // the register did not answer
            return 1;
        }
        code = 0;
        if (file == 12) write_file("Dati/TIME.bin", Bytes(240, 0));
        return 1;
    };
    link_hooks().get_range_report = [&](const std::string&, std::uint8_t file, std::int32_t& code, std::int32_t,
                                        std::int32_t low, std::int32_t high, std::uint8_t) {
        ranges.emplace_back(low, high);
        code = 0;
        // Kind 21 is fetched through get_range_report over the range 0 to 9999 rather than
        // send_cmd_to_ecr.
        if (file == 21) write_file("Dati/MSK.bin", Bytes(30, 0));
        return 1;
    };
    link_hooks().msk_min_quantity_text = [] { return std::string(); };
    std::filesystem::create_directories(path("Dati/Report"));
    // The export moves this file into Dati/Report, as the check on Dati/Report/TIME_OLD.bin shows.
    write_file("Dati/TIME_OLD.bin", Bytes(240, 0));  // the previous download goes to the archive

    value[3] = 1;
    value[4] = 1;
    value[12] = 1;
    value[21] = 1;
    EXPECT_EQ(run_report_export(through_the_register_link()),
              (std::vector<FailedReport>{{3, {Cause::TransferNotStarted, ""}},
                                         {4, {Cause::NotReceived, NumToDesc_Vorova(2)}}}));

    EXPECT_FALSE(exists("Report/FINANCIAL.csv"));
    std::vector<std::string> time_lines{"SalesCount;SalesTotal"};
    // The 240 zero bytes of TIME.bin become the header and 24 rows of zeros.
    time_lines.resize(25, "0;0.00");
    EXPECT_EQ(read_file("Report/TIME.csv"), crlf(time_lines));
    EXPECT_TRUE(exists("Dati/Report/TIME_OLD.bin"));
    EXPECT_EQ(read_file("Report/MSK.csv"), crlf({"FreeCode;Name;StockCounter", "0;" + std::string(16, '\0') + ";0"}));
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 9999}}));
    const auto log = log_lines();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "Receive_ReportEcr error using vorova");
    // Only the prefix is checked, because the rest of this line carries the register's error
    // description.
    EXPECT_EQ(log[1].rfind("Receive_ReportEcr error. File 4 ", 0), 0u);
    EXPECT_EQ(log[2], "Time for download report 12 is:0");
    EXPECT_EQ(log[3], "Time for download report 21 is:0");
    reset_link_hooks();
}

TEST_F(ReportExportRunTest, AnEmptyReportReceivedWithSuccessIsAFailedDownload) {
    reset_link_hooks();
    link_hooks().send_cmd_to_ecr = [this](const std::string&, std::uint8_t, std::uint8_t file, std::int32_t& code,
                                          std::int32_t, std::uint8_t) {
        code = 0;
        // An empty file received with code 0 is still a failed download, NotWhole, because it
        // holds less than one 36-byte record; no CSV is written for it.
        if (file == 7) write_file("Dati/ALL PLU.bin", {});
        if (file == 12) write_file("Dati/TIME.bin", Bytes(240, 0));
        return 1;
    };
    std::filesystem::create_directories(path("Dati/Report"));
    value[7] = 1;
    value[12] = 1;
    EXPECT_EQ(run_report_export(through_the_register_link()), (std::vector<FailedReport>{{7, {Cause::NotWhole, ""}}}));

    EXPECT_FALSE(exists("Report/ALL PLU.csv"));
    EXPECT_TRUE(exists("Report/TIME.csv"));
    EXPECT_EQ(log_lines(), (std::vector<std::string>{
                               "export_ReportEcr. file per report 7 incompleto: 0 byte, meno di un record (36): "
                               "download fallito",
                               "Time for download report 12 is:0"}));
    reset_link_hooks();
}

// A disk that fills while the TIME report is converted: its CSV stays as it was, and the log
// does not give the download's time as if it had been exported.
TEST_F(ReportExportRunTest, ACsvThatTheFullDiskRefusesGetsNoTimeLine) {
    reset_link_hooks();
    link_hooks().send_cmd_to_ecr = [this](const std::string&, std::uint8_t, std::uint8_t file, std::int32_t& code,
                                          std::int32_t, std::uint8_t) {
        code = 0;
        if (file == 3) write_file("Dati/C-I-D.bin", Bytes(40, 0));
        if (file == 12) write_file("Dati/TIME.bin", Bytes(240, 0));
        return 1;
    };
    std::filesystem::create_directories(path("Dati/Report"));
    const std::string before(4096, 'x');
    testing::write_file(path("Report/TIME.csv"), before);
    value[3] = 1;
    value[12] = 1;
    std::vector<FailedReport> failed;
    {
        // While this object is alive, the size limit is before.size()+100 bytes; the small
        // C-I-D.csv fits, but the rewritten TIME.csv does not and fails with the cause "27 File
        // too large". The limit ends before the checks run.
        testing::FileSizeLimit full(before.size() + 100);
        failed = run_report_export(through_the_register_link());
    }
    EXPECT_EQ(failed, (std::vector<FailedReport>{{12, {Cause::CsvNotWritten, "27 File too large"}}}));
    // The refused write leaves the earlier TIME.csv exactly as it was.
    EXPECT_EQ(read_file("Report/TIME.csv"), before);
    EXPECT_TRUE(exists("Report/C-I-D.csv"));
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Time for download report 3 is:0",
                                                     "export_ReportEcr. report 12 non scritto in TIME.csv"}));
    reset_link_hooks();
}

// This plain TEST has no fixture, so it sets the separator itself and clears it at the end.
TEST(SingleText, DefaultFormOfASinglePrecisionNumber) {
    os::set_decimal_separator_override('.');
    EXPECT_EQ(single_text(0.0f), "0");
    EXPECT_EQ(single_text(1.5f), "1.5");
    EXPECT_EQ(single_text(-86397.75f), "-86397.75");
    EXPECT_EQ(single_text(12.0f), "12");
    EXPECT_EQ(single_text(0.0001f), "0.0001");
    // The default form keeps seven significant digits and drops trailing zeros, as 12.0 giving
    // "12" shows.
    EXPECT_EQ(single_text(1.0f / 3.0f), "0.3333333");
    os::clear_decimal_separator_override();
}

}  // namespace
}  // namespace tavolex::test
