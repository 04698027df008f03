/*
 * Tests copia_def_file, which copies the chosen model's default PRG_MODE and PRG_PLU files over
 * the data folder's own, and the Write_Key_Default and Read_Key_Default pair, which keep the
 * keyboard layout in a per-model key file. The fixture fills each model folder with files marked
 * by the model name's first letter, 'Z' or 'E'. It also puts short 'o' files in the data folder as
 * the user's own, so every check can tell by size and byte which copy a file holds. Shown
 * messages, beeps and log lines are the failure signals each test checks.
 */
#include "image/default_files.h"

#include "image/plu.h"
#include "image/prg_mode.h"
#include "image_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavolex {
namespace {

using testing::ByteVector;
using testing::exists;
using testing::read_bytes;
using testing::write_bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class DefaultFilesTest : public testing::ImageFolderTest {
protected:
    void SetUp() override {
        ImageFolderTest::SetUp();
        // Fixed texts let the failure tests compare the shown messages word for word.
        shared_messages().MsgCopyPrgModeFailed = "copy mode failed";
        shared_messages().MsgCopyPluFailed = "copy plu failed";
        for (const char* model : {"ZORUZ40", "ECRKV60"}) {
            std::filesystem::create_directories(root_ / "Dati" / model);
            const std::string folder = settings().PathDati + model + "/";
            // The sizes 10 and 20, against the user's 5 and 6, reveal a copy by length as well as
            // by byte.
            write_bytes(folder + model + "_PRG_MODE.BIN", ByteVector(10, model[0]));
            write_bytes(folder + model + "_PRG_PLU.BIN", ByteVector(20, model[0]));
        }
        write_bytes(dati("PRG_MODE.BIN"), ByteVector(5, 'o'));
        write_bytes(dati("PRG_PLU.BIN"), ByteVector(6, 'o'));
    }
    // Index 1 selects the ECRKV60 folder and any other index selects ZORUZ40; ModelIndex and
    // PathModel are set together so the copy and the checks agree.
    void choose_model(int model) {
        settings().ModelIndex = model;
        settings().PathModel = settings().PathDati + (model == 1 ? "ECRKV60/" : "ZORUZ40/");
    }
};

TEST_F(DefaultFilesTest, CopiesTheChosenModelsFiles) {
    for (int model : {0, 1}) {
        choose_model(model);
        EXPECT_TRUE(copia_def_file());
        const std::uint8_t mark = model == 1 ? 'E' : 'Z';
        EXPECT_EQ(read_bytes(dati("PRG_MODE.BIN")), ByteVector(10, mark)) << model;
        EXPECT_EQ(read_bytes(dati("PRG_PLU.BIN")), ByteVector(20, mark)) << model;
    }
    EXPECT_THAT(ui.shown, IsEmpty());
    EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(DefaultFilesTest, LinkStateOneLeavesTheDataFolderAlone) {
    choose_model(0);
    // LinkState 1 skips the copy yet still returns true, leaving one log line in place of the
    // copied files.
    settings().LinkState = 1;
    EXPECT_TRUE(copia_def_file());
    EXPECT_EQ(read_bytes(dati("PRG_MODE.BIN")), ByteVector(5, 'o'));
    EXPECT_EQ(read_bytes(dati("PRG_PLU.BIN")), ByteVector(6, 'o'));
    EXPECT_THAT(log_lines(), ElementsAre("Selected new ecr with very old fw release"));
}

// The user's files are replaced only by whole copies: a missing default keeps both.
TEST_F(DefaultFilesTest, AMissingDefaultFileKeepsTheUsersFilesAndFails) {
    struct Case {
        const char* missing;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"ECRKV60_PRG_PLU.BIN", {"copy plu failed"}},
        {"ECRKV60_PRG_MODE.BIN", {"copy mode failed"}},
    };
    // Each case removes one default file and puts it back at the end of the loop, clearing shown
    // messages and the log first so each case sees only its own output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        choose_model(1);
        const std::string missing = settings().PathModel + c.missing;
        const ByteVector kept = read_bytes(missing);
        std::filesystem::remove(missing);
        ui.shown.clear();
        std::filesystem::remove(settings().PathLog + "memo_log.txt");

        // Only the copy whose source is missing shows a message, yet neither data file changes, so
        // one data file is never replaced while the other copy fails.
        EXPECT_FALSE(copia_def_file());
        EXPECT_EQ(read_bytes(dati("PRG_MODE.BIN")), ByteVector(5, 'o'));
        EXPECT_EQ(read_bytes(dati("PRG_PLU.BIN")), ByteVector(6, 'o'));
        std::vector<std::string> shown;
        for (const auto& m : ui.shown) shown.push_back(m.text);
        EXPECT_EQ(shown, c.messages);
        // The logged errno 2 is the open failure of the missing source file.
        EXPECT_THAT(log_lines(), ElementsAre("copia_def_file: 2 No such file or directory"));
        write_bytes(missing, kept);
    }
}

TEST_F(DefaultFilesTest, AMissingModelFolderFailsBothCopies) {
    choose_model(0);
    // A model folder that does not exist fails both copies, each with its own message and log
    // line.
    settings().PathModel = settings().PathDati + "NOWHERE/";
    EXPECT_FALSE(copia_def_file());
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "copy mode failed");
    EXPECT_EQ(ui.shown[1].text, "copy plu failed");
    EXPECT_EQ(log_lines().size(), 2u);
    EXPECT_EQ(read_bytes(dati("PRG_MODE.BIN")), ByteVector(5, 'o'));
}

TEST_F(DefaultFilesTest, KeyDefaultWrittenIsOneRecordAndReadsBack) {
    for (int model : {0, 1}) {
        settings().ModelIndex = model;
        auto& layout = program_image().PrgModeImage.KeyboardLayout;
        // Layout byte p holds p + model, so the files of the two models differ and KeyDefault[88]
        // must read back as 88 + model.
        for (std::size_t p = 0; p < layout.size(); ++p) layout[p] = static_cast<std::uint8_t>(p + model);
        Write_Key_Default();
        const std::string path = dati(model == 1 ? "KEY_DEFAULTKV60.BIN" : "KEY_DEFAULTKV40.BIN");
        EXPECT_EQ(key_default_path(), path);
        EXPECT_EQ(read_bytes(path), ByteVector(layout.begin(), layout.end()));
        // Clearing both KeyDefault and the layout proves the read takes its bytes from the file
        // and not from memory.
        program_image().KeyDefault = {};
        layout = {};
        Read_Key_Default();
        EXPECT_EQ(program_image().KeyDefault[88], 88 + model);
    }
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(DefaultFilesTest, WritingTheKeyRecordKeepsALongerFilesTail) {
    ByteVector file(100, 0xEE);
    write_bytes(dati("KEY_DEFAULTKV40.BIN"), file);
    program_image().PrgModeImage.KeyboardLayout.fill(3);
    Write_Key_Default();
    // Only the first 89 bytes, the size of the layout record, are overwritten; bytes 89 to 99 keep
    // 0xEE.
    std::fill_n(file.begin(), 89, 3);
    EXPECT_EQ(read_bytes(dati("KEY_DEFAULTKV40.BIN")), file);
}

TEST_F(DefaultFilesTest, WithoutAFullRecordTheCurrentLayoutIsKept) {
    auto& img = program_image();
    img.PrgModeImage.KeyboardLayout.fill(7);
    // Neither a missing file nor an 88-byte file, one byte short, is a full record, so each logs
    // one line and KeyDefault takes the current layout of 7s, without a beep.
    for (const ByteVector& content : {ByteVector{}, ByteVector(88, 1)}) {
        img.KeyDefault.fill(0);
        std::filesystem::remove(dati("KEY_DEFAULTKV40.BIN"));
        if (!content.empty()) write_bytes(dati("KEY_DEFAULTKV40.BIN"), content);
        Read_Key_Default();
        EXPECT_EQ(img.KeyDefault, img.PrgModeImage.KeyboardLayout);
    }
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(log_lines().size(), 2u);
    EXPECT_THAT(log_lines()[0], StartsWith("Read_Key_Default: "));
}

TEST_F(DefaultFilesTest, UnreadableKeyFileRetriesThenLogsAndKeepsTheLayout) {
    // A directory at the file's path cannot be opened as a file, so each of the three read
    // attempts beeps, and then KeyDefault falls back to the layout of 9s.
    std::filesystem::create_directory(dati("KEY_DEFAULTKV40.BIN"));
    program_image().PrgModeImage.KeyboardLayout.fill(9);
    Read_Key_Default();
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(program_image().KeyDefault[0], 9);
    EXPECT_THAT(log_lines(), ElementsAre("Read_Key_Default: Superati 3 tentativi di lettura"));

    ui.beeps = 0;
    // Writing to the same directory path retries the same way: three beeps and one log line.
    Write_Key_Default();
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(log_lines().back(), "Write_Key_Default: Superati 3 tentativi di Scrittura");
}

}  // namespace
}  // namespace tavolex
