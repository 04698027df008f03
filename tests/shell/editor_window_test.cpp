/*
 * Checks EditorWindow, the base of the register-setting windows, through FrmTestEditor.
 * FrmTestEditor is registered under the VAT window's name, so the program-mode menu's VAT button
 * opens it. The subclass supplies load, save, send and layout steps; its public fields make those
 * steps fail on demand and record what the base did around them. The fixture writes known option
 * flags to PRG_MODE.BIN first, so each test can compare the image and the file after a save, a
 * failure or a cancel. Tests for the grid helpers, numeric boxes and help follow.
 */
#include "shell/editor_window.h"

#include "image/log.h"
#include "image/prg_mode.h"
#include "shell/frm_menus.h"
#include "shell/frm_setup.h"

#include "tests/shell/shell_fixture.h"

namespace tavolex::testing {
namespace {

// An editor as the register-setting windows build it, standing in the place of the VAT window.
class FrmTestEditor : public EditorWindow {
public:
    // The base takes the class name, the caption, the parent menu and the two log prefixes it puts
    // before load and save errors.
    FrmTestEditor()
        : EditorWindow("FrmTestEditor", "Test editor", parent_window<FrmProgramMode>(),
                       {"FrmTestEditor form_load: ", "FrmTestEditor Salva: "}) {
        L_Titolo.set_caption("Heading");
        L_Num.set_caption("Line & Distance :");  // drawn as it is, "&" included
        // A numeric box with a limit of 255 whose display form adds " %"; the numeric-box tests
        // trace how it types, refuses and formats.
        campo_numerico(E_Num, NumericBox(255, [](const std::string& d) { return d + " %"; }));
    }
    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::ComboBox Cmb_Bit{*this, "Cmb_Bit"};
    forms::ComboBox Cmb_Byte{*this, "Cmb_Byte"};
    forms::Label L_Num{*this, "L_Num"};
    forms::TextBox E_Num{*this, "E_Num"};

    // Results for send, used from the front; when the list is empty, send succeeds.
    std::vector<bool> send_results;
    // Records Back's state and the pointer each time send runs, to show what the base set around
    // the call.
    std::vector<std::string> seen_during_send;
    bool fail_save_midway = false;
    const forms::EditableText* strict_box = nullptr;  // read as digits only by the save
    int saves_done = 0;  // salva_step_done calls
    bool fail_load = false;        // an error reaches the base's trap
    bool trap_own_failure = false;  // the window traps its own error and tells the base

protected:
    // The picture comes first, so a missing picture is logged while the rest still loads. Both
    // failure switches return before the combos are filled.
    void load_step() override {
        set_window_picture();
        if (fail_load) throw std::runtime_error("no items");
        if (trap_own_failure) {
            memo_log("FrmTestEditor Carica: no record");
            load_incomplete();
            return;
        }
        applica_lingua({{L_Titolo, "FRM_SET_VAT_RATE_L_TITOLO"}, {L_Num, "FRM_CAPTION_L_DESC"}}, "FRM_SET_VAT_RATE_TITLE");
        applica_lingua_pulsanti();
        const auto& f = program_image().PrgModeImage.OptionFlags;
        // Bit 3 of OptionBits10 picks the item: the fixture's 0b1000'1001 has it set, so the box
        // shows "1. YES".
        voce_numerata::carica_bit(Cmb_Bit, voce_lingua(0, "FRM_ALL_NO", "0. NO"), voce_lingua(1, "FRM_ALL_YES", "1. YES"),
                                  f.OptionBits10, 3);
        const std::string items[] = {"0. NONE", "1. EJ", "2. SD"};
        // A value with no item, such as 9, leaves the list index at -1 and the text empty.
        voce_numerata::carica_byte(Cmb_Byte, items, f.EjSystem);
        E_Num.set_text(std::to_string(f.LineDistance));
    }
    // The bit and PluCount are changed before the optional throw, so a failed save shows whether
    // the base puts back the whole image.
    void salva_step() override {
        auto& f = program_image().PrgModeImage.OptionFlags;
        voce_numerata::salva_bit(Cmb_Bit, f.OptionBits10, 3);
        program_image().PluCount = 77;  // an editor may touch the PLU data as well
        if (fail_save_midway) throw std::runtime_error("boom");
        // The checker throws for text that is not all digits; the base then names the box and its
        // text in the message.
        if (strict_box) read_box(*strict_box, [](std::string_view t) {
            if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos)
                throw std::invalid_argument("Type mismatch");
        });
        voce_numerata::salva_byte(Cmb_Byte, f.EjSystem);
    }
    void salva_step_done() override { ++saves_done; }
    bool send() override {
        seen_during_send.push_back(std::string(C_Annulla.enabled() ? "on" : "off") +
                                   (mouse_pointer() == forms::MousePointer::Hourglass ? " busy" : " idle"));
        // Takes the front result and drops it, so two clicks use true and then false.
        bool ok = send_results.empty() ? true : send_results.front();
        if (!send_results.empty()) send_results.erase(send_results.begin());
        return ok;
    }
    forms::layout::Node layout() override {
        using namespace forms::layout;
        return column({L_Titolo, Cmb_Bit, Cmb_Byte, L_Num, E_Num, buttons_row()});
    }
};
// Registers at static initialization, so the VAT menu button opens this window.
const bool registered = [] {
    forms::register_window<FrmTestEditor>("FrmSetVatRate");
    return true;
}();

class EditorWindowTest : public ShellTest {
protected:
    // The flags go to PRG_MODE.BIN before any test, so each test has a file to compare with.
    EditorWindowTest() {
        write_file(setup() + "Logo_Angolo.gif", "GIF89a");
        settings().ModelIndex = 1;
        auto& f = program_image().PrgModeImage.OptionFlags;
        f.OptionBits10 = 0b1000'1001;
        f.EjSystem = 1;
        f.LineDistance = 7;
        Save_PrgMode();
    }
    FrmTestEditor& open_from_menu() {
        auto& menu = forms::window<FrmProgramMode>();
        menu.show();
        menu.C_SetVatRate.click();
        return forms::window<FrmTestEditor>();
    }
};

TEST_F(EditorWindowTest, MenuOpensTheEditorAndBackShowsTheMenuWithUnsavedEditsDropped) {
    ASSERT_TRUE(registered);
    auto& w = open_from_menu();
    auto& menu = forms::window<FrmProgramMode>();
    EXPECT_TRUE(w.visible());
    EXPECT_FALSE(menu.visible());
    EXPECT_TRUE(menu.loaded());
    EXPECT_EQ(w.Cmb_Bit.text(), "1. YES");
    EXPECT_EQ(w.Cmb_Byte.text(), "1. EJ");
    EXPECT_TRUE(forms::layout::check_layout(w).empty());

    w.Cmb_Byte.choose(2);
    w.C_Annulla.click();
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(menu.visible());
    // Back dropped the choice of 2 without saving it.
    EXPECT_EQ(program_image().PrgModeImage.OptionFlags.EjSystem, 1);

    menu.C_SetVatRate.click();
    EXPECT_EQ(w.Cmb_Byte.text(), "1. EJ");
}

TEST_F(EditorWindowTest, SaveWritesOnlyItsBitsAndAValueOutsideTheListAsZero) {
    program_image().PrgModeImage.OptionFlags.EjSystem = 9;
    auto& w = open_from_menu();
    // EjSystem 9 has no item, so the box selects none and the save stores 0.
    EXPECT_EQ(w.Cmb_Byte.list_index(), -1);
    EXPECT_EQ(w.Cmb_Byte.text(), "");
    w.Cmb_Bit.choose(0);
    w.C_Salva.click();
    const auto& f = program_image().PrgModeImage.OptionFlags;
    EXPECT_EQ(f.OptionBits10, 0b1000'0001);  // only bit 3 changes
    EXPECT_EQ(f.EjSystem, 0);
    const std::string file = read_file(dati() + "PRG_MODE.BIN");
    ASSERT_EQ(file.size(), kPrgModeSize);
    EXPECT_EQ(file[8], 0);
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(EditorWindowTest, SaveErrorLogsLeavesTheImageWholeAndWritesNoFile) {
    auto& w = open_from_menu();
    const std::string before = read_file(dati() + "PRG_MODE.BIN");
    const ProgramImage image_before = program_image();
    w.Cmb_Bit.choose(0);
    w.Cmb_Byte.choose(2);
    w.fail_save_midway = true;
    w.C_Salva.click();
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"FrmTestEditor Salva: boom"}));
    // The bit copied before the error is taken back: no half-saved state for the next save.
    EXPECT_EQ(program_image().PrgModeImage.OptionFlags.OptionBits10, 0b1000'1001);
    // The image is compared as serialized bytes, so every field, not only the changed one, must
    // equal the old image.
    EXPECT_EQ(prg_mode_to_bytes(program_image().PrgModeImage), prg_mode_to_bytes(image_before.PrgModeImage));
    EXPECT_EQ(program_image().PluCount, image_before.PluCount);
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), before);
    // The user is told, once: the error names no box.
    ASSERT_EQ(texts_shown(), (std::vector<std::string>{"The setup was not saved because of an error (details in the log file)."}));
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_EQ(w.Cmb_Bit.text(), "0. NO");  // the window keeps what the user chose
    EXPECT_EQ(w.saves_done, 0);  // the image was put back: nothing to compare with anew

    w.fail_save_midway = false;
    w.C_Salva.click();
    // The second save succeeds and shows nothing more.
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(w.saves_done, 1);
    EXPECT_EQ(program_image().PrgModeImage.OptionFlags.OptionBits10, 0b1000'0001);
    EXPECT_EQ(program_image().PrgModeImage.OptionFlags.EjSystem, 2);
}

TEST_F(EditorWindowTest, FailedFileWriteShowsOneMessageAndKeepsTheWindow) {
    auto& w = open_from_menu();
    // A folder in the file's place: every write of the file fails.
    std::filesystem::remove(dati() + "PRG_MODE.BIN");
    std::filesystem::create_directory(dati() + "PRG_MODE.BIN");
    w.Cmb_Byte.choose(2);
    w.C_Salva.click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "The setup was not saved: the data file could not be written (disk full or folder read-only).");
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    const auto lines = log_lines();
    // Two log lines: the file write's own, then the window's save line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Save_PrgMode : ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "FrmTestEditor Salva: PRG_MODE.BIN not written");
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(std::filesystem::is_directory(dati() + "PRG_MODE.BIN"));
    EXPECT_EQ(w.saves_done, 1);  // the image holds what the window shows, written or not

    // A good write afterwards shows nothing.
    std::filesystem::remove(dati() + "PRG_MODE.BIN");
    w.C_Salva.click();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN").size(), kPrgModeSize);
}

// A box whose text the save cannot store is named by its label as the window shows it, with its
// text, in the language loaded; the log line is the save's own. A box without a label shows its
// text alone.
TEST_F(EditorWindowTest, SaveStoppedAtABoxNamesTheBoxAndItsText) {
    struct Case {
        const char* language;  // "": no language file
        bool labelled;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"", true, "4x", "The setup was not saved: this box holds a text that cannot be stored. Correct it and click "
                         "Save Setup again.\r\rLine & Distance: \"4x\""},
        {"Deutsch", true, "12 kg", "Nicht gespeichert.\r\rAbstand: \"12 kg\""},
        {"", false, "2. SD", "The setup was not saved: this box holds a text that cannot be stored. Correct it and "
                             "click Save Setup again.\r\r\"2. SD\""},
    };
    // Each case clears the language texts, opens the window afresh and ends with Back, so no case
    // sees another's edits.
    for (const Case& c : cases) {
        reset_lang_text();
        if (*c.language) {
            set_lang_text("FRM_ALL_SAVE_BOX_KO_MSG", "Nicht gespeichert.");
            set_lang_text("FRM_CAPTION_L_DESC", "Abstand:");
        }
        auto& w = open_from_menu();
        const std::string before = read_file(dati() + "PRG_MODE.BIN");
        ui.shown.clear();
        if (c.labelled) {
            w.strict_box = &w.E_Num;
            w.E_Num.set_focus();
            // Replaces the text the way a user paste does, past the numeric box's typing filter.
            w.E_Num.user_replace_text(c.text);
        } else {
            w.strict_box = &w.Cmb_Byte;
            w.Cmb_Byte.choose(2);
        }
        w.C_Salva.click();
        ASSERT_EQ(texts_shown(), (std::vector<std::string>{c.shown})) << c.text;
        EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
        EXPECT_EQ(log_lines().back(), "FrmTestEditor Salva: Type mismatch");
        EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), before);
        EXPECT_EQ(program_image().PrgModeImage.OptionFlags.EjSystem, 1);
        // Cleared before Back, so the next case's save is not checked by this box.
        w.strict_box = nullptr;
        w.C_Annulla.click();
    }
}

TEST_F(EditorWindowTest, UnfinishedLoadDisablesSaveForThatShowingOnly) {
    struct Case {
        bool fail_load, trap_own_failure;
        const char* first_line;
    };
    const Case cases[] = {{true, false, "FrmTestEditor form_load: no items"},
                          {false, true, "FrmTestEditor Carica: no record"}};
    for (const Case& c : cases) {
        auto& w = forms::window<FrmTestEditor>();
        w.fail_load = c.fail_load;
        w.trap_own_failure = c.trap_own_failure;
        const std::size_t logged_before = log_lines().size();
        open_from_menu();
        auto lines = log_lines();
        // Each showing adds two log lines: the failure, then the base's note that Save Setup is
        // disabled.
        ASSERT_EQ(lines.size(), logged_before + 2);
        EXPECT_EQ(lines[logged_before], c.first_line);
        EXPECT_EQ(lines[logged_before + 1], "FrmTestEditor form_load: load not finished, Save Setup disabled");
        EXPECT_TRUE(w.visible());
        EXPECT_FALSE(w.C_Salva.enabled());
        EXPECT_FALSE(w.save_allowed());
        // A send gives back the buttons it took, but not Save Setup.
        w.C_Invia_Ecr.click();
        EXPECT_TRUE(w.C_Invia_Ecr.enabled());
        EXPECT_FALSE(w.C_Salva.enabled());

        // Even when something enables the button again, the save stores nothing (it would store
        // the empty list as 0).
        const std::string before = read_file(dati() + "PRG_MODE.BIN");
        w.C_Salva.set_enabled(true);
        w.C_Salva.click();
        EXPECT_EQ(log_lines().back(), "FrmTestEditor Salva: not saved, the window was not loaded whole");
        EXPECT_EQ(program_image().PrgModeImage.OptionFlags.OptionBits10, 0b1000'1001);
        EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), before);

        // The next showing that loads whole saves again.
        w.fail_load = w.trap_own_failure = false;
        w.C_Annulla.click();
        open_from_menu();
        EXPECT_TRUE(w.C_Salva.enabled());
        w.Cmb_Bit.choose(0);
        w.C_Salva.click();
        EXPECT_EQ(program_image().PrgModeImage.OptionFlags.OptionBits10, 0b1000'0001);
        // The flags and the file are put back, so the next case compares with the fixture's
        // values.
        program_image().PrgModeImage.OptionFlags.OptionBits10 = 0b1000'1001;
        Save_PrgMode();
        w.C_Annulla.click();
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(EditorWindowTest, SendDisablesTheButtonsAndAFailureShowsOneMessage) {
    shared_messages().MsgSendFailed = "Programmation sending Failed";
    auto& w = open_from_menu();
    w.send_results = {true, false};
    w.C_Invia_Ecr.click();
    EXPECT_TRUE(ui.shown.empty());
    w.C_Invia_Ecr.click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Programmation sending Failed");
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_EQ(ui.shown[0].title, "");
    // Both sends ran with Back disabled and the hourglass pointer; after them the buttons and the
    // pointer are restored.
    EXPECT_EQ(w.seen_during_send, (std::vector<std::string>{"off busy", "off busy"}));
    EXPECT_TRUE(w.C_Annulla.enabled() && w.C_Invia_Ecr.enabled() && w.C_Salva.enabled());
    EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(EditorWindowTest, MissingPictureLogsOneLineAndTheLoadGoesOn) {
    std::filesystem::remove(setup() + "Logo_Angolo.gif");
    set_lang_text("FRM_SET_VAT_RATE_L_TITOLO", "Titolo");
    auto& w = open_from_menu();
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 2u);  // the menu's and the editor's
    EXPECT_EQ(lines[1].rfind("FrmTestEditor form_load: ", 0), 0u) << lines[1];
    EXPECT_EQ(w.L_Titolo.caption(), "Titolo");
    EXPECT_EQ(w.Cmb_Byte.text(), "1. EJ");
    EXPECT_EQ(w.picture(), "");
    EXPECT_TRUE(w.C_Salva.enabled());  // a missing picture is not a failed load
}

TEST_F(EditorWindowTest, LanguageTextsReachAWindowAtItsNextLoad) {
    auto& w = open_from_menu();
    EXPECT_EQ(w.C_Salva.caption(), "Save Setup");
    EXPECT_EQ(w.caption(), "Test editor");
    set_lang_text("FRM_ALL_C_SALVA", "Salvar");
    set_lang_text("FRM_SET_VAT_RATE_TITLE", "IVA");
    set_lang_text("FRM_ALL_YES", "SI");
    EXPECT_EQ(w.C_Salva.caption(), "Save Setup");  // a shown window keeps its texts
    w.C_Annulla.click();
    forms::window<FrmProgramMode>().C_SetVatRate.click();
    EXPECT_EQ(w.C_Salva.caption(), "Salvar");
    EXPECT_EQ(w.caption(), "IVA");
    EXPECT_EQ(w.Cmb_Bit.item(1), "1. SI");
    EXPECT_EQ(w.Cmb_Bit.item(0), "0. NO");
}

// The limit test: typed digits are kept only while the number stays within 255, and letters are
// dropped.
TEST_F(EditorWindowTest, NumericBoxKeepsDigitsUnderItsLimitAndShowsItsFormat) {
    shared_messages().MsgValueTooHigh = "Value insert to high!";
    auto& w = open_from_menu();
    w.E_Num.set_focus();
    EXPECT_EQ(w.E_Num.text(), "7");
    // The caret goes after "7": "a" is dropped and "5" is added, giving 75.
    w.E_Num.set_sel_start(1);
    w.E_Num.type("a5");
    EXPECT_EQ(w.E_Num.text(), "75");
    EXPECT_TRUE(ui.shown.empty());
    w.E_Num.type("9");  // 759 > 255
    EXPECT_EQ(w.E_Num.text(), "75");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Value insert to high!");
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    w.Cmb_Bit.set_focus();
    // Leaving the box shows its display form.
    EXPECT_EQ(w.E_Num.text(), "75 %");
    w.E_Num.set_focus();
    w.E_Num.set_sel_start(2);
    w.E_Num.type_key(forms::keys::backspace);
    w.E_Num.type_key(forms::keys::backspace);
    w.Cmb_Bit.set_focus();
    // An emptied box shows "0 %" when focus leaves, and empty again when focus returns.
    EXPECT_EQ(w.E_Num.text(), "0 %");
    w.E_Num.set_focus();
    EXPECT_EQ(w.E_Num.text(), "");
}

// Text pasted into a numeric box that is not a number stays as it is through both focus steps,
// for the save to refuse; digits and the box's display form still come and go.
TEST_F(EditorWindowTest, NumericBoxLeavesTextThatIsNotANumber) {
    struct Case {
        const char* pasted;
        const char* after_lost_focus;
        const char* after_got_focus;
    };
    // A text that is not a number is never changed. An empty box becomes "0 %", and "012" keeps
    // its leading zero while it gets the format.
    const Case cases[] = {
        {"12-34", "12-34", "12-34"}, {"1x2", "1x2", "1x2"}, {"ab", "ab", "ab"}, {" 12", " 12", " 12"},
        {"12 %x", "12 %x", "12 %x"}, {"", "0 %", ""},       {"012", "012 %", "012"},
    };
    auto& w = open_from_menu();
    for (const Case& c : cases) {
        w.E_Num.set_focus();
        w.E_Num.user_replace_text(c.pasted);
        w.Cmb_Bit.set_focus();
        EXPECT_EQ(w.E_Num.text(), c.after_lost_focus) << c.pasted;
        w.E_Num.set_focus();
        EXPECT_EQ(w.E_Num.text(), c.after_got_focus) << c.pasted;
    }
}

TEST(RecordGrid, HeadersRowsAndTheShownRecordColour) {
    forms::Form f("FrmGrid");
    forms::Grid g{f, "Fg"};
    const GridColumn cols[] = {{"FRM_DEPT_COL_DEPT_MSG", "N.", 500}, {"FRM_DEPT_COL_NAME_MSG", "Name", 2000}};
    // Three records plus the header row make 4 rows. Column 0 numbers the rows, and the callback
    // fills the other cells.
    Carica_Griglia(g, cols, 3, [](int r, int c) { return "r" + std::to_string(r) + "c" + std::to_string(c); });
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text_matrix(0, 1), "Name");
    EXPECT_EQ(g.text_matrix(2, 0), "2");
    EXPECT_EQ(g.text_matrix(3, 1), "r3c1");
    EXPECT_EQ(g.col_width(1), 2000);
    int shown = 1;
    // The old record's row 1 turns white and row 3 turns cyan, with column 0 at the default
    // colour; shown becomes 3.
    evidenzia_record(g, shown, 3);
    EXPECT_EQ(g.cell_back_color(1, 1), forms::colors::white);
    EXPECT_EQ(g.cell_back_color(3, 1), forms::colors::cyan);
    EXPECT_EQ(g.cell_back_color(3, 0), forms::colors::system_default);
    EXPECT_EQ(shown, 3);
}

TEST_F(EditorWindowTest, HelpOpensTheLanguageHelpFileOrLogsWhenItIsMissing) {
    // The help path for the English language, before its file exists.
    forms::app().help_file = root() + "help/eng/Tavolex.hhp";
    auto& w = open_from_menu();
    w.I_Help.click();
    // A missing help file shows nothing and logs its path.
    EXPECT_TRUE(ui.help_shown.empty());
    EXPECT_EQ(log_lines().back(), "apri_guida: help file not found " + root() + "help/eng/Tavolex.hhp");
    write_file(root() + "help/eng/Tavolex.hhp", "[OPTIONS]\n");
    w.I_Help.click();
    EXPECT_EQ(ui.help_shown, (std::vector<std::string>{root() + "help/eng/Tavolex.hhp"}));

    // A language whose help is not installed: the log line, then the English help.
    forms::app().help_file = root() + "help/es/Tavolex.hhp";
    w.I_Help.click();
    EXPECT_EQ(log_lines().back(), "apri_guida: help file not found " + root() + "help/es/Tavolex.hhp");
    EXPECT_EQ(ui.help_shown, (std::vector<std::string>(2, root() + "help/eng/Tavolex.hhp")));
    // Both times at the window's own page.
    EXPECT_EQ(ui.help_pages, (std::vector<std::string>(2, w.class_name() + ".html")));
}

TEST_F(EditorWindowTest, TheHelpKeyOpensThePageOfTheWindowInFront) {
    forms::app().help_file = root() + "help/eng/Tavolex.hhp";
    write_file(forms::app().help_file, "[OPTIONS]\n");
    apri_guida_finestra();  // nothing shown: the start page
    auto& w = open_from_menu();
    apri_guida_finestra();
    w.unload();  // its menu is in front again
    apri_guida_finestra();
    // The page is the class name of the window in front plus ".html", and empty when no window is
    // shown.
    EXPECT_EQ(ui.help_pages, (std::vector<std::string>{"", w.class_name() + ".html", "FrmProgramMode.html"}));
}

}  // namespace
}  // namespace tavolex::testing
