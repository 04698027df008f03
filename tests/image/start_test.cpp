/*
 * Tests the startup code: matching a command-line word, building the folder paths, creating work
 * folders, running Main's steps through the replaceable start hooks, and filling the shared
 * messages from a language lookup with English fallbacks. Each StartTest resets the hooks in
 * TearDown, so replacements installed by one test never reach the next. Main is driven here
 * through hooks that record their own order and what the shared state held when each ran.
 */
#include "image/start.h"

#include "image/charset.h"
#include "image_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tavolex {
namespace {

using testing::exists;
using testing::read_bytes;
using testing::write_bytes;
using ::testing::ElementsAre;

// The match ignores only letter case: a leading or trailing blank, a second word, a longer word
// and the empty line all give false.
TEST(StartCommandLine, OnlyTheWholeWordInAnyCaseCounts) {
    struct Case { const char* line; bool debug; };
    const Case cases[] = {{"DEBUG", true},   {"debug", true},     {"DeBuG", true},
                          {" DEBUG", false}, {"DEBUG ", false},   {"DEBUG STOP", false},
                          {"", false},       {"DEBUGX", false},   {"STOP", false}};
    // The quoted line goes into the failure message so a failing case names its own input.
    for (const Case& c : cases) EXPECT_EQ(command_line_is(c.line, "DEBUG"), c.debug) << '"' << c.line << '"';
}

class StartTest : public testing::ImageFolderTest {
protected:
    // The hooks hold lambdas that capture a test's locals by reference, so they are cleared before
    // the next test can call them.
    void TearDown() override {
        reset_start_hooks();
        ImageFolderTest::TearDown();
    }
};

TEST_F(StartTest, FolderPathsHangOffTheProgramFolder) {
    // One slash is appended to the folder and every other path hangs off it; help goes under
    // help/eng/ and PathModel stays empty.
    set_folder_paths("/opt/tx");
    const Settings& s = settings();
    EXPECT_EQ(s.PathRoot, "/opt/tx/");
    EXPECT_EQ(s.PathLog, "/opt/tx/Log/");
    EXPECT_EQ(s.PathSetup, "/opt/tx/Setup/");
    EXPECT_EQ(s.PathDriver, "/opt/tx/Driver/");
    EXPECT_EQ(s.PathDati, "/opt/tx/Dati/");
    EXPECT_EQ(s.PathHelp, "/opt/tx/help/eng/");
    EXPECT_EQ(s.PathDatiReport, "/opt/tx/Dati/Report/");
    EXPECT_EQ(s.PathReport, "/opt/tx/Report/");
    EXPECT_TRUE(s.PathModel.empty());
}

TEST_F(StartTest, WorkFoldersAreCreatedWhenMissingAndExistingOnesKept) {
    // Dati is removed so it must be created, while Log already exists with a file that must
    // survive.
    std::filesystem::remove_all(root_ / "Dati");
    write_bytes(settings().PathLog + "keep.txt", {1, 2});
    create_work_folders();
    for (const char* f : {"Log", "Dati", "Setup", "Dati/Report", "Report"})
        EXPECT_TRUE(std::filesystem::is_directory(root_ / f)) << f;
    EXPECT_EQ(read_bytes(settings().PathLog + "keep.txt"), (testing::ByteVector{1, 2}));
    // Driver and help are not among the folders that get created.
    EXPECT_FALSE(exists(settings().PathDriver));
    EXPECT_FALSE(exists(settings().PathRoot + "help"));
}

TEST_F(StartTest, AFolderThatCannotBeCreatedIsSkipped) {
    // A plain file named Setup blocks that folder; the other folders must still be made, so one
    // failure does not end the loop.
    write_bytes(settings().PathRoot + "Setup", {1});  // a file in the way
    std::filesystem::remove_all(root_ / "Log");
    create_work_folders();
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "Log"));
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "Report"));
}

TEST_F(StartTest, MainRunsTheStepsInOrderAndGoesOnAfterAFailingOne) {
    reset_settings();
    reset_shared_messages();
    // Clearing this shows that Main itself sets the text before apply_language runs.
    shared_messages().MsgLanguageMissing.clear();
    std::vector<std::string> steps;
    std::string language_missing_seen;
    StartHooks& hooks = start_hooks();
    hooks.init_ecr_tables = [&] {
        steps.push_back("tables");
        // Table setup fails first, and every later step must still run.
        throw std::runtime_error("broken");
    };
    hooks.read_language_ini = [&] { steps.push_back("language.ini"); };
    hooks.apply_language = [&] {
        steps.push_back("language");
        language_missing_seen = shared_messages().MsgLanguageMissing;
        // The send-failed text is still empty during apply_language and is set before the start
        // screen, so messages are filled between those two steps.
        EXPECT_EQ(shared_messages().MsgSendFailed, "");
    };
    hooks.show_start_screen = [&] {
        steps.push_back("start screen");
        EXPECT_EQ(shared_messages().MsgSendFailed, "Programmation sending Failed");
    };
    // An empty program folder makes Main create the work folders itself.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    // The lower-case "debug" still turns DebugMode on, as in the command-line cases above.
    Main(root_.string() + "/", "debug");

    EXPECT_THAT(steps, ElementsAre("tables", "language.ini", "language", "start screen"));
    EXPECT_EQ(language_missing_seen,
              "The file of the languagge specificated doesn't exist. The program work in english");
    EXPECT_TRUE(settings().DebugMode);
    EXPECT_EQ(settings().PathDati, root_.string() + "/Dati/");
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "Dati/Report"));
    EXPECT_EQ(substitution_tables().SubstToEcr[183], 255);
}

TEST_F(StartTest, TransfersAreStoppedOnlyWhenAKeptCopyWaitsToComeBack) {
    // One round with no kept copy and one for each of the two .bak names; the empty name expects
    // no stop.
    for (const char* kept : {"", "PRG_MODE.BIN.bak", "PRG_PLU.BIN.bak"}) {
        int stops = 0;
        bool kept_still_aside = false;
        start_hooks().stop_transfers = [&] {
            ++stops;
            // Records whether the kept copy was still in Dati at the moment of the stop, which
            // proves the stop comes first.
            kept_still_aside = exists(settings().PathDati + kept);
        };
        // A non-empty name is written into Dati before Main runs.
        if (*kept) write_bytes(settings().PathDati + kept, {7});
        Main(root_.string() + "/", "");
        EXPECT_EQ(stops, *kept ? 1 : 0) << kept;
        EXPECT_EQ(kept_still_aside, *kept != '\0') << kept;  // stopped before the copy comes back
        // After Main the .bak file is no longer in Dati.
        EXPECT_FALSE(*kept && exists(settings().PathDati + kept)) << kept;
    }
}

TEST_F(StartTest, MessagesTakeNonEmptyLanguageTextsElseEnglish) {
    // One key gets a text, one an empty text and one throws; both the empty and the throwing key
    // fall back to English.
    set_language_lookup([](std::string_view key) -> std::string {
        if (key == "FRM_ALL_PROGRAM_KO_MSG") return "Envoi echoue";
        if (key == "FRM_ALL_MASSIMO_SUPERATO_MSG") return "";
        if (key == "FRM_ALL_OPTION_NO_KV40_MSG") throw std::runtime_error("lookup broken");
        return "";
    });
    init_messages();
    const SharedMessages& m = shared_messages();
    EXPECT_EQ(m.MsgSendFailed, "Envoi echoue");
    EXPECT_EQ(m.MsgValueTooHigh, "Value insert to high!");
    EXPECT_EQ(m.MsgCopyPrgModeFailed, "Error During copy PRG_MODE_FILE");
    EXPECT_EQ(m.MsgCopyPluFailed, "Error During copy PRG_MODE_PLUE");
    EXPECT_EQ(m.MsgOptionNotSupported, "Option not supported on ZORUZ40");

    // A later change of language does not reach the messages until init_messages runs again.
    set_language_lookup([](std::string_view) { return std::string("Autre"); });
    EXPECT_EQ(m.MsgSendFailed, "Envoi echoue");
}

}  // namespace
}  // namespace tavolex
