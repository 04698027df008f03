/*
 * Tests how the export checkbox flags are loaded from and saved to Setup/ExportOption.ini inside
 * the report folder fixture. A read copies as many bytes as the file holds, up to 24, and zeroes
 * the rest. A missing file is created empty. A write puts 24 flags over the file's first bytes and
 * keeps any tail. A missing Setup folder costs three beeps and one log line for each read or
 * write. The last test follows stored values through export_box_value to the ticks the export
 * window shows.
 */
#include "reports/export_options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "report_fixture.h"

namespace tavolex::test {
namespace {

class ExportOptionTest : public ReportFolderTest {
protected:
    // The array holds 25 flags, but only the first 24 are ever read or written; entry 24 is left
    // alone both ways, as the second test checks.
    std::array<std::uint8_t, 25>& flags() { return export_options().ExportFlags; }
};

TEST_F(ExportOptionTest, FirstRunCreatesAnEmptyFileAndSaveWritesTwentyFourBytes) {
    flags()[5] = 1;  // left over from nothing: a missing file yields no ticks
    Read_ExportOption();
    EXPECT_TRUE(exists("Setup/ExportOption.ini"));
    EXPECT_EQ(read_file("Setup/ExportOption.ini"), "");
    for (int k = 0; k < 25; ++k) EXPECT_EQ(flags()[k], 0) << k;

    flags()[3] = 1;
    flags()[16] = 1;
    Write_ExportOption();

    std::string expected(24, '\0');
    expected[3] = 1;
    expected[16] = 1;
    EXPECT_EQ(read_file("Setup/ExportOption.ini"), expected);
    EXPECT_EQ(ui_.beeps, 0);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ExportOptionTest, ShortFileReadsZeroForMissingFlagsAndLongFileKeepsItsTail) {
    // Five bytes give flags 0 to 4; flag 5 and the flags after it up to 23 are zeroed, not kept
    // from the fill of 1s.
    write_file("Setup/ExportOption.ini", {9, 8, 2, 1, 0});
    flags().fill(1);
    Read_ExportOption();
    const std::array<std::uint8_t, 6> head{9, 8, 2, 1, 0, 0};
    for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(flags()[k], head[k]) << k;
    for (std::size_t k = 6; k < 24; ++k) EXPECT_EQ(flags()[k], 0) << k;
    EXPECT_EQ(flags()[24], 1);  // never read

    // A 30-byte file: the write replaces only bytes 0 to 23, so bytes 24 to 29 come back exactly
    // as read, apart from the changed flag 7.
    Bytes longer(30, 0);
    for (std::size_t k = 0; k < longer.size(); ++k) longer[k] = static_cast<std::uint8_t>(100 + k);
    write_file("Setup/ExportOption.ini", longer);
    Read_ExportOption();
    flags()[7] = 2;
    flags()[24] = 55;  // never written
    Write_ExportOption();

    Bytes expected = longer;
    expected[7] = 2;
    const std::string got = read_file("Setup/ExportOption.ini");
    EXPECT_EQ(got, std::string(expected.begin(), expected.end()));
}

TEST_F(ExportOptionTest, MissingSetupFolderBeepsThreeTimesAndLogsOnce) {
    std::filesystem::remove_all(path("Setup"));
    flags()[4] = 1;
    Read_ExportOption();
    EXPECT_EQ(ui_.beeps, 3);
    EXPECT_EQ(flags()[4], 1);  // nothing read: the flags stay
    Write_ExportOption();
    EXPECT_EQ(ui_.beeps, 6);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Superati 3 tentativi di lettura REPORT_EXPORT_FILE",
                                                     "Superati 3 tentativi di Scrittura REPORT_EXPORT_FILE"}));
}

TEST_F(ExportOptionTest, FlagAboveTwoShowsUntickedWithOneLogLineAndTheOthersLoad) {
    Bytes stored(24, 0);
    stored[4] = 1;
    stored[5] = 7;
    stored[7] = 2;
    stored[9] = 1;
    write_file("Setup/ExportOption.ini", stored);
    Read_ExportOption();

    std::vector<int> shown;
    // Kinds 3 to 21 read the flag of the same index. Values 1 and 2 pass through. The 7 at index 5
    // shows as 0 and gives one log line naming Chk_Report(5).
    for (int kind = 3; kind <= 21; ++kind) shown.push_back(export_box_value(kind));

    std::vector<int> expected(19, 0);
    expected[4 - 3] = 1;
    expected[7 - 3] = 2;
    expected[9 - 3] = 1;
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"FrmReportExport form_load: Chk_Report(5) invalid value 7"});
}

}  // namespace
}  // namespace tavolex::test
