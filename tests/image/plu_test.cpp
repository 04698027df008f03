/*
 * Tests the PLU file: Save_PrgPlu writes the count, the PLU lists and the counted records of the
 * program image, and Load_PrgPlu reads them back and clears the rest of the table.
 * count_changed_plu counts edit marks and can clear them. The file starts with a two-byte count,
 * low byte first, then the lists up to kPluRecordsOffset, then one record of kPluRecordSize bytes
 * per PLU. The tests build such files by hand and check offsets, limits, short files and retrying
 * with beeps.
 */
#include "image/plu.h"

#include "image_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace tavolex {
namespace {

using testing::ByteVector;
using testing::exists;
using testing::read_bytes;
using testing::write_bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets distinctive values in several fields, so a copied record and a cleared one can be told
// apart.
PluRecord plu(std::uint8_t code, std::uint8_t changed = 0) {
    PluRecord r{};
    r.Code[0] = code;
    set_fixed_text(r.Name, "ITEM " + std::to_string(code));
    r.PluBits = 0x41;
    r.LinkDept = 0x12;
    r.Tax = 2;
    r.Price1[0] = 0x50;
    r.PluListLink = 3;
    r.Changed = changed;
    r.StockCount[5] = 0x10;
    return r;
}

// A PLU file as the register writes it: count, lists, then `records` records.
ByteVector plu_file(std::uint16_t count, std::size_t records) {
    // The file size is the header plus exactly `records` records, whatever `count` claims.
    ByteVector b(kPluRecordsOffset + records * kPluRecordSize);
    b[0] = static_cast<std::uint8_t>(count & 0xFF);
    b[1] = static_cast<std::uint8_t>(count >> 8);
    // Each list byte holds its own file offset modulo 256, so the first list byte reads as 2.
    for (std::size_t i = 2; i < kPluRecordsOffset; ++i) b[i] = static_cast<std::uint8_t>(i);
    for (std::size_t n = 0; n < records; ++n) {
        // Record n holds code n + 1, cut to a byte, so record 3000 reads 3000 mod 256.
        const PluRecord r = plu(static_cast<std::uint8_t>(n + 1));
        std::memcpy(b.data() + kPluRecordsOffset + n * kPluRecordSize, &r, kPluRecordSize);
    }
    return b;
}

// A free place is all zero except a blank name; only PluListLink and Changed carry over from the
// record.
bool is_free_place(const PluRecord& r) {
    PluRecord expected{};
    set_fixed_text(expected.Name, "");
    expected.PluListLink = r.PluListLink;
    expected.Changed = r.Changed;
    return std::memcmp(&r, &expected, sizeof r) == 0;
}

class PluFileTest : public testing::ImageFolderTest {};

TEST_F(PluFileTest, SaveWritesCountListsAndOnlyTheCountedRecords) {
    ProgramImage& img = program_image();
    for (std::uint8_t n = 1; n <= 5; ++n) img.PluTable[n - 1] = plu(n);
    img.PluCount = 3;
    img.PluLists[4][19][7] = 0x99;
    Save_PrgPlu();
    const ByteVector file = read_bytes(dati("PRG_PLU.BIN"));
    // 802 + 3 * 44 = 934: only the three counted records of the five in the table are written.
    ASSERT_EQ(file.size(), 934u);
    EXPECT_EQ(file[0], 3);
    EXPECT_EQ(file[1], 0);
    // 2 + (4 * 20 + 19) * 8 + 7 = 801, which shows five lists of twenty 8-byte codes filling bytes
    // 2 to 801.
    EXPECT_EQ(file[801], 0x99);  // list 5, entry 20, top byte
    // PluBits lies 24 bytes into a record, and the third record starts at 802 + 2 * 44.
    EXPECT_EQ(file[802 + 2 * 44 + 24], 0x41);  // PluBits of PLU 3
    EXPECT_EQ(ui.beeps, 0);

    reset_program_image();
    ASSERT_TRUE(Load_PrgPlu());
    EXPECT_EQ(program_image().PluCount, 3);
    // Serializing the loaded image again must give the saved file byte for byte.
    EXPECT_EQ(plu_file_bytes(3, program_image().PluLists, program_image().PluTable), file);
}

// A count of zero clears even records far beyond it, such as place 2999.
TEST_F(PluFileTest, CountZeroClearsEveryRecordButListLinkAndChanged) {
    ProgramImage& img = program_image();
    img.PluTable[0] = plu(1, 1);
    img.PluTable[2999] = plu(9, 1);
    write_bytes(dati("PRG_PLU.BIN"), plu_file(0, 0));
    ASSERT_TRUE(Load_PrgPlu());
    EXPECT_EQ(img.PluCount, 0);
    EXPECT_EQ(img.PluLists[0][0][0], 2);  // the file's first list byte
    for (const PluRecord& r : img.PluTable) ASSERT_TRUE(is_free_place(r));
    EXPECT_EQ(img.PluTable[0].PluListLink, 3);
    EXPECT_EQ(img.PluTable[2999].Changed, 1);
    // A cleared name is 16 spaces, not NUL bytes.
    EXPECT_EQ(std::string(img.PluTable[7].Name.data(), 16), std::string(16, ' '));
    EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(PluFileTest, ASmallerCountAfterALargerOneKeepsTheChangedMarkers) {
    write_bytes(dati("PRG_PLU.BIN"), plu_file(5, 5));
    ASSERT_TRUE(Load_PrgPlu());
    // The mark on PLU 4 must survive the next load, even though that load clears the record.
    program_image().PluTable[3].Changed = 1;  // PLU 4 edited
    write_bytes(dati("PRG_PLU.BIN"), plu_file(2, 2));
    ASSERT_TRUE(Load_PrgPlu());
    const ProgramImage& img = program_image();
    EXPECT_EQ(img.PluCount, 2);
    EXPECT_EQ(img.PluTable[1].Code[0], 2);
    for (int n = 3; n <= 5; ++n) EXPECT_TRUE(is_free_place(img.PluTable[n - 1])) << n;
    // Only PLU 4's mark is left, now outside the count of 2.
    EXPECT_EQ(count_changed_plu(false), 1);
}

TEST_F(PluFileTest, ACountAboveTheTableReadsAFullTableAndLogsOnce) {
    write_bytes(dati("PRG_PLU.BIN"), plu_file(3005, 3005));
    ASSERT_TRUE(Load_PrgPlu());
    // The count is capped at 3000, records past that are ignored, and one line reports both
    // numbers.
    EXPECT_EQ(program_image().PluCount, 3000);
    EXPECT_EQ(program_image().PluTable[2999].Code[0], static_cast<std::uint8_t>(3000));
    EXPECT_THAT(log_lines(), ElementsAre("Load_PrgPlu : PluCount 3005 above 3000, 3000 PLUs read"));
}

TEST_F(PluFileTest, AFileShorterThanItsCountReadsTheWholeRecordsItHolds) {
    ByteVector file = plu_file(5, 3);
    // Cutting 10 bytes breaks the third record, so only two whole records count and the third
    // place is cleared.
    file.resize(file.size() - 10);  // the third record is cut
    write_bytes(dati("PRG_PLU.BIN"), file);
    ASSERT_TRUE(Load_PrgPlu());
    EXPECT_EQ(program_image().PluCount, 2);
    EXPECT_TRUE(is_free_place(program_image().PluTable[2]));
    EXPECT_THAT(log_lines(), ElementsAre("Load_PrgPlu : PRG_PLU.BIN holds 2 of 5 PLUs"));
}

TEST_F(PluFileTest, AMissingOrEmptyFileLoadsAnEmptyTable) {
    // A missing file is created and loads as an empty table.
    ASSERT_TRUE(Load_PrgPlu());
    EXPECT_TRUE(exists(dati("PRG_PLU.BIN")));
    EXPECT_EQ(program_image().PluCount, 0);
    ASSERT_TRUE(Load_PrgPlu());  // now the empty file
    EXPECT_EQ(program_image().PluCount, 0);
}

TEST_F(PluFileTest, ThreeFailedReadsBeepAndLog) {
    // A directory is never readable as a file, so each of the three attempts beeps before the load
    // fails and logs.
    std::filesystem::create_directory(dati("PRG_PLU.BIN"));
    EXPECT_FALSE(Load_PrgPlu());
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_THAT(log_lines(), ElementsAre("Superati 3 tentativi di lettura PRG_PLU_FILE"));
}

TEST_F(PluFileTest, ASaveRetriesAndLogsAfterTheThirdFailure) {
    std::filesystem::remove_all(root_ / "Dati");
    Save_PrgPlu();
    EXPECT_EQ(ui.beeps, 3);
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Superati 3 tentativi di Scrittura PRG_PLU_FILE", 0), 0u) << lines[0];

    ui.beeps = 0;
    // The beep after the first failed write recreates the folder, so the second attempt succeeds
    // after one beep and writes the header alone.
    ui.on_beep = [&] { std::filesystem::create_directory(root_ / "Dati"); };
    Save_PrgPlu();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(read_bytes(dati("PRG_PLU.BIN")).size(), kPluRecordsOffset);
}

TEST_F(PluFileTest, CountChangedPluCountsAndClearsOnlyTheMarkOne) {
    ProgramImage& img = program_image();
    // The scan covers the first MaxPlu places, whatever the count of the file.
    img.PluCount = 1;  // the count of the file does not limit the scan
    img.PluTable[0].Changed = 1;
    img.PluTable[10].Changed = 2;
    img.PluTable[2998].Changed = 1;
    img.PluTable[2999].Changed = 1;
    settings().MaxPlu = 2999;
    // Only Changed == 1 counts: places 0 and 2998 are within MaxPlu, 2999 is outside it and place
    // 10 holds 2.
    EXPECT_EQ(count_changed_plu(false), 2);
    EXPECT_EQ(count_changed_plu(true), 2);
    EXPECT_EQ(img.PluTable[0].Changed, 0);
    EXPECT_EQ(img.PluTable[2998].Changed, 0);
    EXPECT_EQ(img.PluTable[10].Changed, 2);
    EXPECT_EQ(img.PluTable[2999].Changed, 1);  // beyond MaxPlu
    EXPECT_EQ(count_changed_plu(false), 0);
}

}  // namespace
}  // namespace tavolex
