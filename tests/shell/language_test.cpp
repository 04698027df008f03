/*
 * Tests the choice of program language. At start a one-byte Language.ini in the setup folder picks
 * a row of kLanguages, and that row's text file, flag picture and help folder are applied before
 * the start screen shows. The FrmLanguage window, opened from the start screen, changes the choice
 * and stores it on "Save". The fixture gives every row a flag but only German its own text file,
 * so Spanish at index 1 falls back to English. Windows already loaded keep their captions until
 * reloaded, and shared messages keep the texts of start-up.
 */
#include "shell/frm_language.h"

#include "shell/frm_menus.h"
#include "shell/frm_pres.h"

#include "tests/shell/shell_fixture.h"

namespace tavolex::testing {
namespace {

class LanguageTest : public ShellTest {
protected:
    LanguageTest() {
        // Stub flag files so every picture path exists.
        for (const LanguageRow& row : kLanguages) write_file(setup() + std::string(row.flag), "GIF89a");
        // Three German texts, enough to tell German from English on the start screen, a menu and a
        // shared message.
        write_file(setup() + "FrmDescGer.txt",
                   "FRM_PRES_C_EXIT=ENDE\r\nFRM_ALL_MASSIMO_SUPERATO_MSG=Zu hoch\r\n"
                   "FRM_PROGRAM_MODE_C_SET_VAT_RATE=MwSt\r\n");
    }
    FrmPres& pres() { return forms::window<FrmPres>(); }
    // The index is stored as one raw byte; index 3 is written as '\3'.
    void set_index(std::uint8_t i) { write_file(setup() + "Language.ini", std::string(1, static_cast<char>(i))); }
    std::string ini() { return read_file(setup() + "Language.ini"); }

    // Opens the language choice from the start screen and does `action` in it.
    void choose(const std::function<void(FrmLanguage&)>& action) {
        // Queued before the click so the action runs inside the language window that the click
        // opens.
        forms::queue_modal_action([action](forms::Form& f) { action(static_cast<FrmLanguage&>(f)); });
        pres().C_LinguaSel.click();
    }
};

// With no file the index is 0, written back as a single zero byte, and no message shows.
TEST_F(LanguageTest, NoLanguageIniStartsInEnglishAndCreatesIt) {
    start_program(root(), "");
    EXPECT_EQ(ini(), std::string(1, '\0'));
    EXPECT_EQ(settings().PathHelp, root() + "help/eng/");
    EXPECT_EQ(forms::app().help_file, root() + "help/eng/Tavolex.hhp");
    EXPECT_EQ(pres().I_lingua.picture(), setup() + "UK.gif");
    EXPECT_EQ(pres().C_Exit.caption(), "EXIT");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LanguageTest, StoredIndexAppliesItsLanguageBeforeTheStartScreenShows) {
    set_index(3);
    start_program(root(), "");
    EXPECT_EQ(settings().LinguaIndex, 3);
    EXPECT_EQ(settings().PathHelp, root() + "help/ge/");
    EXPECT_EQ(pres().I_lingua.picture(), setup() + "Germany.gif");
    EXPECT_EQ(pres().C_Exit.caption(), "ENDE");
    EXPECT_EQ(shared_messages().MsgValueTooHigh, "Zu hoch");
    EXPECT_TRUE(pres().visible());
}

TEST_F(LanguageTest, IndexOutOfRangeAndMissingFilesFallBackToEnglish) {
    // An index past the end of kLanguages silently falls back to 0.
    set_index(9);
    start_program(root(), "");
    EXPECT_EQ(settings().LinguaIndex, 0);
    EXPECT_EQ(pres().I_lingua.picture(), setup() + "UK.gif");
    EXPECT_TRUE(ui.shown.empty());
    forms::reset_windows();

    // English missing too: one message per missing file, then the built-in texts.
    std::filesystem::remove(setup() + "FrmDescEng.txt");
    // One message for the missing Spanish file and one for the missing English file, then the
    // built-in texts.
    selezione_lingua(1);
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(settings().LinguaIndex, 0);
    EXPECT_EQ(pres().C_Exit.caption(), "EXIT");
    EXPECT_EQ(pres().I_lingua.picture(), setup() + "UK.gif");
}

TEST_F(LanguageTest, MissingLanguageFileAtStartShowsTheEnglishMessageThenEnglish) {
    set_index(1);  // no "FrmDescSpa.txt"
    start_program(root(), "");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "The file of the languagge specificated doesn't exist. The program work in english");
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Information);
    EXPECT_EQ(settings().LinguaIndex, 0);
    EXPECT_EQ(settings().PathHelp, root() + "help/eng/");
    EXPECT_EQ(pres().I_lingua.picture(), setup() + "UK.gif");
    // The English fallback is not stored: the file still holds the Spanish byte.
    EXPECT_EQ(ini(), std::string(1, '\1'));  // only "Save" in the language choice rewrites it
    EXPECT_TRUE(pres().visible());
}

TEST_F(LanguageTest, SavingAMissingLanguageShowsTheMessageAndStoresEnglish) {
    start_program(root(), "");
    choose([](FrmLanguage& w) {
        w.Opt_Lang[1].click();
        w.C_Save.click();
    });
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"The file of the languagge specificated doesn't exist. The program work in english"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Information);
    EXPECT_EQ(settings().LinguaIndex, 0);
    EXPECT_EQ(ini(), std::string(1, '\0'));
    EXPECT_EQ(pres().I_lingua.picture(), setup() + "UK.gif");
    // Saving closes the language window even after the fallback.
    EXPECT_FALSE(forms::window<FrmLanguage>().loaded());
}

TEST_F(LanguageTest, BackChangesNothingAndAFlagPicksItsLanguage) {
    start_program(root(), "");
    choose([](FrmLanguage& w) {
        // The option of the current index is checked when the window opens; clicking flag 3
        // selects option 3.
        EXPECT_TRUE(w.Opt_Lang[0].value());
        EXPECT_TRUE(forms::layout::check_layout(w).empty());
        w.I_Lang[3].click();
        EXPECT_TRUE(w.Opt_Lang[3].value());
        EXPECT_EQ(w.picked(), 3);
        w.C_Annulla.click();
    });
    EXPECT_EQ(settings().LinguaIndex, 0);
    EXPECT_EQ(ini(), std::string(1, '\0'));
    EXPECT_EQ(pres().C_Exit.caption(), "EXIT");
}

TEST_F(LanguageTest, ChangeReachesTheStartScreenAtOnceAndOtherWindowsAtTheirNextLoad) {
    start_program(root(), "");
    auto& menu = forms::window<FrmProgramMode>();
    // Loaded before the change, so it needs an unload and a new show to take the German text.
    menu.show();  // opened before the change
    EXPECT_EQ(menu.C_SetVatRate.caption(), "Set VAT Rate");
    menu.unload();
    choose([](FrmLanguage& w) {
        w.Opt_Lang[3].click();
        w.C_Save.click();
    });
    EXPECT_EQ(ini(), std::string(1, '\3'));
    EXPECT_EQ(pres().C_Exit.caption(), "ENDE");
    EXPECT_EQ(pres().I_lingua.picture(), setup() + "Germany.gif");
    EXPECT_EQ(forms::app().help_file, root() + "help/ge/Tavolex.hhp");
    // Shared messages stay English.
    EXPECT_EQ(shared_messages().MsgValueTooHigh, "Value insert to high!");  // fixed at start-up
    menu.show();
    EXPECT_EQ(menu.C_SetVatRate.caption(), "MwSt");
    forms::window<FrmSettingMode>().show();  // first opened after the change
    // The German file has no text for this key, so it keeps the English one.
    EXPECT_EQ(forms::window<FrmSettingMode>().C_Exit.caption(), "BACK");

    // Back to English: a key the English file gives replaces the German text.
    choose([](FrmLanguage& w) {
        // The option reflects the saved index 3.
        EXPECT_TRUE(w.Opt_Lang[3].value());
        w.Opt_Lang[0].click();
        w.C_Save.click();
    });
    EXPECT_EQ(pres().C_Exit.caption(), "EXIT");
}

TEST_F(LanguageTest, UnreadableLanguageIniIsTriedThreeTimes) {
    // An empty file has no index byte: the read is tried three times with a beep each, logged, and
    // the index falls back to 0.
    write_file(setup() + "Language.ini", "");
    Read_Language_ini();
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Superati 3 tentativi di lettura LANGUAGE_FILE"});
    EXPECT_EQ(settings().LinguaIndex, 0);
}

TEST_F(LanguageTest, OnlyTheWholeWordDebugInAnyCaseTurnsDebugModeOn) {
    // Only the whole word, in any case, turns debug mode on; leading or trailing blanks and extra
    // words do not, and no argument ends the program. reset_all clears the state between runs.
    for (auto [line, debug] : {std::pair{"debug", true}, std::pair{"DeBuG", true}, std::pair{" DEBUG", false},
                               std::pair{"DEBUG ", false}, std::pair{"DEBUG STOP", false}}) {
        start_program(root(), line);
        EXPECT_EQ(settings().DebugMode, debug) << line;
        EXPECT_FALSE(ui.ended) << line;
        reset_all();
    }
}

}  // namespace
}  // namespace tavolex::testing
