/*
 * Tests PRG_MODE.BIN and its PrgModeRecord image. prg_mode_to_bytes and prg_mode_from_bytes map
 * each field to a fixed file offset, caption_text finds a caption by index, and
 * digit_keys_in_place checks that the digit keys 1 to 9 sit where the model wants them.
 * Load_PrgMode, Save_PrgMode and prg_mode_model_problem read, write and check the file. The record
 * is 5656 bytes, and its keyboard layout fills the last 89, from offset 5567. A load runs the
 * digit check against settings().ModelIndex and shows one message if it fails, while read failures
 * are retried with beeps and then logged.
 */
#include "image/prg_mode.h"

#include "image_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace tavolex {
namespace {

using testing::ByteVector;
using testing::exists;
using testing::read_bytes;
using testing::write_bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every byte different from its neighbours, with the model's digit keys in place.
ByteVector file_for_model(int model, std::size_t size = kPrgModeSize) {
    ByteVector b(size);
    // Byte i holds (i * 7 + 3) mod 256, so a field shifted by one byte reads wrong values.
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const auto positions = digit_key_positions(model);
    // The keyboard layout starts at offset 5567, so digit d + 1 lands at 5567 plus its key
    // position.
    for (std::size_t d = 0; d < positions.size(); ++d) b[5567 + positions[d]] = static_cast<std::uint8_t>(d + 1);
    return b;
}

// Names a field, gives one byte of it by reference, and gives the file offset where that byte must
// land.
struct FieldCase {
    const char* what;
    std::function<std::uint8_t&(PrgModeRecord&)> field;
    std::size_t offset;
};

TEST(PrgModeLayout, NamedFieldsLieAtTheirFileOffsets) {
    // Each case sets one byte of a zeroed record to 0xA5, and serializing must put it at the given
    // offset and nowhere else, which also rules out padding. The sums trace the arrays:
    // departments are 22 bytes from 329, clerks 28 from 2507, foreign currencies 16 from 2927 and
    // tenders 14 from 2991; KeyboardLayout[88] at 5655 is the record's last byte.
    const FieldCase cases[] = {
        {"EcrLanguage", [](PrgModeRecord& r) -> std::uint8_t& { return r.OptionFlags.EcrLanguage; }, 0},
        {"OptionBits13", [](PrgModeRecord& r) -> std::uint8_t& { return r.OptionFlags.OptionBits13; }, 13},
        {"PrintOptionBits 20", [](PrgModeRecord& r) -> std::uint8_t& { return r.OptionFlags.PrintOptionBits[6]; }, 20},
        {"Spare21", [](PrgModeRecord& r) -> std::uint8_t& { return r.Spare21[3]; }, 24},
        {"BusinessID", [](PrgModeRecord& r) -> std::uint8_t& { return r.BusinessID[0]; }, 25},
        {"PswTraining", [](PrgModeRecord& r) -> std::uint8_t& { return r.PswTraining[1]; }, 37},
        {"VatRate 4", [](PrgModeRecord& r) -> std::uint8_t& { return r.VatRate[3][0]; }, 50},
        {"Perc2 RateLimit", [](PrgModeRecord& r) -> std::uint8_t& { return r.Perc2.RateLimit[1]; }, 61},
        {"PM2KeyHDLO", [](PrgModeRecord& r) -> std::uint8_t& { return r.PM2KeyHDLO; }, 65},
        {"FractionRounding", [](PrgModeRecord& r) -> std::uint8_t& { return r.FractionRounding; }, 68},
        {"PluPage 3", [](PrgModeRecord& r) -> std::uint8_t& { return r.PluPage[2][7]; }, 93},
        {"InstoreBarcode 10 Newspaper", [](PrgModeRecord& r) -> std::uint8_t& { return r.InstoreBarcode[9].Newspaper; }, 173},
        {"VfdScrollSpeed", [](PrgModeRecord& r) -> std::uint8_t& { return r.VfdScrollSpeed; }, 175},
        {"PopUpKeySelect 5 byte 7", [](PrgModeRecord& r) -> std::uint8_t& { return r.PopUpKeySelect[4][7]; }, 215},
        {"Spare216 end", [](PrgModeRecord& r) -> std::uint8_t& { return r.Spare216[4][19]; }, 315},
        {"ReportChain 5", [](PrgModeRecord& r) -> std::uint8_t& { return r.ReportChain[4][1]; }, 325},
        {"SerialPortDevice 2", [](PrgModeRecord& r) -> std::uint8_t& { return r.SerialPortDevice[2]; }, 328},
        {"Dept 1 name", [](PrgModeRecord& r) -> std::uint8_t& { return reinterpret_cast<std::uint8_t&>(r.Dept[0].Name[0]); }, 329},
        {"Dept 99 DeptGroup", [](PrgModeRecord& r) -> std::uint8_t& { return r.Dept[98].DeptGroup; }, 329 + 98 * 22 + 15},
        {"Clerk 15 Spare", [](PrgModeRecord& r) -> std::uint8_t& { return r.Clerk[14].Spare; }, 2507 + 14 * 28 + 25},
        {"ForeignCurrency 4 DecimalPosForRate", [](PrgModeRecord& r) -> std::uint8_t& { return r.ForeignCurrency[3].DecimalPosForRate; }, 2927 + 3 * 16 + 11},
        {"Tender 8 TenderBits", [](PrgModeRecord& r) -> std::uint8_t& { return r.Tender[8].TenderBits; }, 2991 + 8 * 14 + 13},
        {"InvoiceNumber", [](PrgModeRecord& r) -> std::uint8_t& { return r.InvoiceNumber[0]; }, 3121},
        {"GTCounter top", [](PrgModeRecord& r) -> std::uint8_t& { return r.GTCounter[7]; }, 3136},
        {"ReceiptFooter 1", [](PrgModeRecord& r) -> std::uint8_t& { return reinterpret_cast<std::uint8_t&>(r.CaptionBlock.ReceiptFooter[0][0]); }, 3497},
        {"AbrText 1", [](PrgModeRecord& r) -> std::uint8_t& { return reinterpret_cast<std::uint8_t&>(r.CaptionBlock.AbrText[0][0]); }, 3947},
        {"ExtraInvoiceText 1", [](PrgModeRecord& r) -> std::uint8_t& { return reinterpret_cast<std::uint8_t&>(r.CaptionBlock.ExtraInvoiceText[0][0]); }, 4115},
        {"KeyboardLayout 88", [](PrgModeRecord& r) -> std::uint8_t& { return r.KeyboardLayout[88]; }, 5655},
    };
    for (const FieldCase& c : cases) {
        PrgModeRecord r{};
        c.field(r) = 0xA5;
        const auto bytes = prg_mode_to_bytes(r);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], i == c.offset ? 0xA5 : 0) << c.what << " at byte " << i;
    }
}

TEST(PrgModeLayout, CaptionTextsCountOverTheWholeBlock) {
    struct Case { int index; std::size_t offset; std::size_t width; };
    // Indexes run through the caption arrays in order: 10 texts of 12 bytes from 3137 (index 10 at
    // 3137 + 9 * 12 = 3245), 20 of 24 from 3257, 5 of 42 from 3737, 12 of 24 from 3947, 78 of 10
    // from 4235 and 23 of 24 from 5015, the last ending at 5567 where the layout begins.
    const Case cases[] = {{1, 3137, 12}, {10, 3245, 12}, {11, 3257, 24}, {31, 3737, 42},
                          {35, 3905, 42}, {36, 3947, 24}, {48, 4235, 10}, {125, 5005, 10},
                          {126, 5015, 24}, {148, 5543, 24}};
    PrgModeRecord r{};
    const char* base = reinterpret_cast<const char*>(&r);
    for (const Case& c : cases) {
        const auto text = caption_text(r, c.index);
        EXPECT_EQ(static_cast<std::size_t>(text.data() - base), c.offset) << c.index;
        EXPECT_EQ(text.size(), c.width) << c.index;
    }
    // Indexes outside 1 to 148 give an empty view instead of reading past the block.
    EXPECT_TRUE(caption_text(r, 0).empty());
    EXPECT_TRUE(caption_text(r, 149).empty());
}

TEST(DigitKeyCheck, EachModelAcceptsOnlyItsOwnPositions) {
    PrgModeRecord kv40{}, kv60{};
    prg_mode_from_bytes(kv40, file_for_model(0));
    prg_mode_from_bytes(kv60, file_for_model(1));
    EXPECT_TRUE(digit_keys_in_place(kv40.KeyboardLayout, 0));
    EXPECT_FALSE(digit_keys_in_place(kv40.KeyboardLayout, 1));
    EXPECT_TRUE(digit_keys_in_place(kv60.KeyboardLayout, 1));
    EXPECT_FALSE(digit_keys_in_place(kv60.KeyboardLayout, 0));
    // A model index other than 0 or 1 always fails.
    EXPECT_FALSE(digit_keys_in_place(kv40.KeyboardLayout, 2));
    EXPECT_FALSE(digit_keys_in_place(kv40.KeyboardLayout, -1));

    for (int model : {0, 1}) {
        PrgModeRecord r{};
        prg_mode_from_bytes(r, file_for_model(model));
        for (std::uint8_t p : digit_key_positions(model)) {
            auto layout = r.KeyboardLayout;
            // Digit d becomes d % 9 + 1, another digit from 1 to 9 (9 becomes 1), so one misplaced
            // digit must be enough to fail the check.
            layout[p] = static_cast<std::uint8_t>(layout[p] % 9 + 1);  // another digit
            EXPECT_FALSE(digit_keys_in_place(layout, model)) << "model " << model << " position " << int(p);
        }
    }
}

class PrgModeFileTest : public testing::ImageFolderTest {};

TEST_F(PrgModeFileTest, LoadAndSaveAreByteExactSparesIncluded) {
    const ByteVector file = file_for_model(0);
    write_bytes(dati("PRG_MODE.BIN"), file);
    ASSERT_TRUE(Load_PrgMode());
    const auto& img = program_image().PrgModeImage;
    // Spare bytes are loaded as they are, so a save writes them back unchanged.
    EXPECT_EQ(img.Spare21[0], file[21]);
    EXPECT_EQ(img.Clerk[3].Spare, file[2507 + 3 * 28 + 25]);
    std::filesystem::remove(dati("PRG_MODE.BIN"));
    Save_PrgMode();
    EXPECT_EQ(read_bytes(dati("PRG_MODE.BIN")), file);
    EXPECT_THAT(ui.shown, IsEmpty());
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_THAT(log_lines(), IsEmpty());
}

// A file longer than 5656 bytes keeps its extra 300 bytes through a save, and only the Tax byte of
// Dept 1, at 329 + 16, changes.
TEST_F(PrgModeFileTest, ALongerFileKeepsItsTailThroughASave) {
    ByteVector file = file_for_model(1, kPrgModeSize + 300);
    write_bytes(dati("PRG_MODE.BIN"), file);
    settings().ModelIndex = 1;
    ASSERT_TRUE(Load_PrgMode());
    program_image().PrgModeImage.Dept[0].Tax = 4;
    Save_PrgMode();
    file[329 + 16] = 4;
    EXPECT_EQ(read_bytes(dati("PRG_MODE.BIN")), file);
}

TEST_F(PrgModeFileTest, AFileOfTheOtherModelShowsTheWrongRegisterText) {
    // The message text comes from the language lookup under FRM_ALL_WRONG_ECR.
    set_language_lookup([](std::string_view key) {
        return key == "FRM_ALL_WRONG_ECR" ? std::string("Wrong register!") : std::string();
    });
    write_bytes(dati("PRG_MODE.BIN"), file_for_model(0));
    settings().ModelIndex = 1;
    // The model-0 file has its digit keys at model 0's positions, so the check for model 1 fails
    // after the bytes are read.
    EXPECT_FALSE(Load_PrgMode());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Wrong register!");
    EXPECT_EQ(ui.shown[0].buttons, os::MsgButtons::Ok);
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::None);
    // The image still holds what was read.
    EXPECT_EQ(program_image().PrgModeImage.KeyboardLayout[12], 7);
}

TEST_F(PrgModeFileTest, AShortFileLeavesTheRestZeroAndFailsTheCheck) {
    const ByteVector file = file_for_model(0);
    write_bytes(dati("PRG_MODE.BIN"), ByteVector(file.begin(), file.begin() + 400));
    // This byte lies past the first 400, and it must read zero after the load, showing the whole
    // record is cleared before reading.
    program_image().PrgModeImage.GTCounter[0] = 0x99;
    EXPECT_FALSE(Load_PrgMode());
    const auto bytes = prg_mode_to_bytes(program_image().PrgModeImage);
    // The short file fills only its own bytes, and the check then fails on the zero layout, with
    // one message and one log line.
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 400, bytes.begin()));
    EXPECT_TRUE(std::all_of(bytes.begin() + 400, bytes.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_THAT(log_lines(), ElementsAre("PrgMode: PRG_MODE.BIN holds 400 of 5656 bytes"));
}

TEST_F(PrgModeFileTest, AMissingFileIsCreatedEmptyAndFailsTheCheck) {
    // A missing file is created with zero bytes; the open succeeds, so no beep, but the empty
    // layout fails the check.
    EXPECT_FALSE(Load_PrgMode());
    EXPECT_TRUE(exists(dati("PRG_MODE.BIN")));
    EXPECT_THAT(read_bytes(dati("PRG_MODE.BIN")), IsEmpty());
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(PrgModeFileTest, ALoadThatSucceedsAtTheSecondAttemptBeepsOnceAndLogsNothing) {
    std::filesystem::create_directory(dati("PRG_MODE.BIN"));  // unreadable as a file
    // The first attempt fails on the directory, and the beep puts a valid file in its place, so
    // the second attempt succeeds after one beep.
    ui.on_beep = [&] {
        std::filesystem::remove(dati("PRG_MODE.BIN"));
        write_bytes(dati("PRG_MODE.BIN"), file_for_model(0));
    };
    EXPECT_TRUE(Load_PrgMode());
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(PrgModeFileTest, ThreeFailedReadsLogOnceAndSkipTheCheck) {
    std::filesystem::create_directory(dati("PRG_MODE.BIN"));
    EXPECT_FALSE(Load_PrgMode());
    EXPECT_EQ(ui.beeps, 3);
    // After three failed reads the digit check is skipped, so no message is shown.
    EXPECT_THAT(ui.shown, IsEmpty());
    EXPECT_THAT(log_lines(), ElementsAre("PrgMode: Superati 3 tentativi di lettura"));
}

// The check of a received file: it neither loads nor shows anything, and a file it cannot read fails.
TEST_F(PrgModeFileTest, TheModelCheckOfAFileLeavesTheImageAndFailsAnUnreadableFile) {
    write_bytes(dati("PRG_MODE.BIN"), file_for_model(1));
    settings().ModelIndex = 1;
    // An empty string means the file passes for the current ModelIndex; otherwise the string gives
    // the reason.
    EXPECT_EQ(prg_mode_model_problem(dati("PRG_MODE.BIN")), "");
    settings().ModelIndex = 0;
    EXPECT_EQ(prg_mode_model_problem(dati("PRG_MODE.BIN")), "digit keys 1 to 9 not at the positions of the chosen model");
    // The check reads into a record of its own, so the image's layout stays zero.
    EXPECT_EQ(program_image().PrgModeImage.KeyboardLayout[39], 0);
    EXPECT_EQ(ui.beeps, 0);

    std::filesystem::create_directory(dati("RECEIVED.BIN"));  // unreadable as a file
    // An unreadable file is retried with three beeps and then reported by a reason starting
    // "cannot be read: ", without a message or a log line.
    EXPECT_EQ(prg_mode_model_problem(dati("RECEIVED.BIN")).rfind("cannot be read: ", 0), 0u);
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_THAT(ui.shown, IsEmpty());
    EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(PrgModeFileTest, AFailedSaveLogsOneLine) {
    // With the data folder gone the write fails, and the error is logged in one line prefixed with
    // the function's name.
    std::filesystem::remove_all(root_ / "Dati");
    Save_PrgMode();
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Save_PrgMode : ", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace tavolex
