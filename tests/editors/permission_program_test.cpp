/*
 * Tests the password window, which edits four two-byte BCD passwords of the image in boxes whose
 * top-to-bottom order differs from the file order. SetUp stores 1234, 42, 9000 and 7. The boxes
 * show four zero-padded digits and take only digits up to 9999. A box holding zero empties when
 * focused and is filled back when left. Saves are checked against the image bytes with just the
 * edited field replaced through bcd2. Pasted text that is not a number fails the whole save, with
 * a "Type mismatch" log line and a message naming the box's label.
 */
#include "editors/clerks_keys/permission_program.h"

#include "image/conversions.h"

#include "tests/editors/dept_editor_fixture.h"

namespace tavolex::testing {
namespace {

// Offsets of PswPrgZ, PswX, PswManager and PswTraining in the file.
constexpr std::size_t kPswPrgZ = 30, kPswX = 32, kPswManager = 34, kPswTraining = 36;

class PasswordTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        number_to_bcds(image().PswPrgZ, 2, std::int64_t{1234});
        number_to_bcds(image().PswX, 2, std::int64_t{42});
        number_to_bcds(image().PswManager, 2, std::int64_t{9000});
        number_to_bcds(image().PswTraining, 2, std::int64_t{7});
        save_image();
    }
    FrmPermissionProgram& open() {
        auto& w = forms::window<FrmPermissionProgram>();
        w.show();
        return w;
    }
    // The boxes from top to bottom and the file offset of the field each stands for.
    static std::vector<std::pair<forms::TextBox*, std::size_t>> boxes(FrmPermissionProgram& w) {
        // Training comes before manager here, while in the file the manager field (offset 34)
        // comes before the training field (offset 36).
        return {{&w.E_Prg_ZModePasswordSetting, kPswPrgZ},
                {&w.E_XModePasswordSetting, kPswX},
                {&w.E_TrainingModePasswordSetting, kPswTraining},
                {&w.E_ManagerModePassword, kPswManager}};
    }
    // The two bytes are built low digit pair first: 5678 gives 0x78 then 0x56, and 42 gives 0x42
    // then 0x00.
    static std::string bcd2(int v) {
        return {static_cast<char>((v % 10) | ((v / 10 % 10) << 4)), static_cast<char>((v / 100 % 10) | ((v / 1000) << 4))};
    }
};

TEST_F(PasswordTest, OpensWithEachPasswordInItsOwnBox) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Set Passwords");
    EXPECT_EQ(w.L_Titolo.caption(), "SET PASSWORDS");
    EXPECT_EQ(w.L_ManagerModePassword.caption(), "Manager Mode Password Setting");
    EXPECT_EQ(w.picture(), root() + "Setup/Logo_Angolo.gif");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(w.L_MaxValue[i].caption(), "(Max Value 9999)") << i;
    EXPECT_EQ(w.E_Prg_ZModePasswordSetting.text(), "1234");
    // Values below 1000 are shown with leading zeros to four digits.
    EXPECT_EQ(w.E_XModePasswordSetting.text(), "0042");
    EXPECT_EQ(w.E_TrainingModePasswordSetting.text(), "0007");
    EXPECT_EQ(w.E_ManagerModePassword.text(), "9000");
    EXPECT_TRUE(texts_shown().empty());
    EXPECT_TRUE(log_lines().empty());
}

// Each box writes its own field: the file order (manager before training) is not the boxes' order.
TEST_F(PasswordTest, EachBoxWritesItsOwnField) {
    for (auto [box, offset] : boxes(open())) {
        // The bytes are read again on each pass, so the boxes saved earlier already hold 5678 and
        // only this box's two bytes should differ.
        const std::string before = image_bytes();
        box->set_focus();
        box->user_replace_text("5678");
        open().C_Salva.click();
        std::string expected = before;
        expected.replace(offset, 2, bcd2(5678));
        EXPECT_EQ(first_difference(file_bytes(), expected), -1) << box->name();
        EXPECT_EQ(first_difference(image_bytes(), expected), -1) << box->name();
    }
    // After the loop both fields that swap order between boxes and file hold the new value.
    EXPECT_EQ(bcds_to_number(image().PswManager, 2), "5678");
    EXPECT_EQ(bcds_to_number(image().PswTraining, 2), "5678");
}

TEST_F(PasswordTest, SaveWithoutChangesKeepsEveryByte) {
    const std::string before = image_bytes();
    open().C_Salva.click();
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
}

TEST_F(PasswordTest, BoxesTakeFourDigitsAndShowThemWithZeros) {
    struct Case {
        const char* typed;
        int messages;
        const char* after_focus;
        int stored;
    };
    // The limit is on the value, not on the number of characters: "00012" and "000099" pass with
    // no message, while "99999" and "10000" each raise one.
    const Case cases[] = {
        {"", 0, "0000", 0},      {"5", 0, "0005", 5},       {"9999", 0, "9999", 9999}, {"99999", 1, "9999", 9999},
        {"10000", 1, "1000", 1000}, {"00012", 0, "0012", 12}, {"000099", 0, "0099", 99},
    };
    auto& w = open();
    for (auto [box, offset] : boxes(w)) {
        for (const Case& c : cases) {
            ui.shown.clear();
            box->set_focus();
            box->user_replace_text("");
            box->type(c.typed);
            EXPECT_EQ(too_high_shown(), c.messages) << box->name() << " " << c.typed;
            // Clicking Save moves the focus first, so the box is padded to four digits, or filled
            // with 0000 when empty, before the save reads it.
            w.C_Salva.click();  // the focus leaves the box first
            EXPECT_EQ(box->text(), c.after_focus) << box->name() << " " << c.typed;
            EXPECT_EQ(file_bytes().substr(offset, 2), bcd2(c.stored)) << box->name() << " " << c.typed;
        }
        // Digits and Backspace only.
        box->set_focus();
        box->user_replace_text("");
        // Only 1, 2 and 3 get through as typed, and Backspace then removes the 3.
        box->type("1a-2 3");
        box->type_key(forms::keys::backspace);
        EXPECT_EQ(box->text(), "12") << box->name();
    }
}

TEST_F(PasswordTest, GotFocusEmptiesZeroAndKeepsOtherValuesAsShown) {
    auto& w = open();
    // A focused box keeps its leading zeros when its value is not zero.
    w.E_XModePasswordSetting.set_focus();
    EXPECT_EQ(w.E_XModePasswordSetting.text(), "0042");
    w.E_TrainingModePasswordSetting.set_text("0000");
    // A box whose value is zero is emptied when it takes the focus.
    w.E_TrainingModePasswordSetting.set_focus();
    EXPECT_EQ(w.E_TrainingModePasswordSetting.text(), "");
    // Leaving the empty box fills it back with four zeros.
    w.E_ManagerModePassword.set_focus();
    EXPECT_EQ(w.E_TrainingModePasswordSetting.text(), "0000");
}

TEST_F(PasswordTest, TextThatIsNotANumberMakesTheSaveFailWithoutChanges) {
    auto& w = open();
    w.E_Prg_ZModePasswordSetting.set_focus();
    w.E_Prg_ZModePasswordSetting.user_replace_text("1111");
    // set_text places the text without the typing filter or a focus change, so nothing cleans it
    // before the save.
    w.E_ManagerModePassword.set_text("12a");  // pasted text that no focus step has cleaned
    const std::string before = image_bytes();
    w.C_Salva.click();
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
    // The whole log is this one line, and the valid 1111 typed before is not written either.
    EXPECT_EQ(log_lines(), std::vector<std::string>{"FrmPermissionProgram Salva: Type mismatch"});
}

// Pasted text that is not a number stays in its box and makes the save fail whole at that box,
// which the save names.
TEST_F(PasswordTest, PastedTextThatIsNotANumberFailsTheSave) {
    const char* pasted[] = {"12-34", "1x2", "ab", "9 9"};
    const char* labels[] = {"PRG/Z Mode Password Setting", "X Mode Password Setting", "Training Mode Password Setting",
                            "Manager Mode Password Setting"};
    auto& w = open();
    const auto all = boxes(w);
    for (std::size_t i = 0; i < all.size(); ++i) {
        forms::TextBox& box = *all[i].first;
        SCOPED_TRACE(box.name());
        ui.shown.clear();
        const std::string before = image_bytes();
        w.E_Prg_ZModePasswordSetting.set_focus();
        // On the first pass the bad box is this same box, so it is just emptied here before the
        // paste below.
        w.E_Prg_ZModePasswordSetting.user_replace_text(i == 0 ? "" : "1111");  // stored before the bad box
        box.set_focus();
        box.user_replace_text(pasted[i]);
        w.C_Salva.click();
        EXPECT_EQ(box.text(), pasted[i]);
        EXPECT_EQ(first_difference(file_bytes(), before), -1);
        EXPECT_EQ(first_difference(image_bytes(), before), -1);
        ASSERT_FALSE(log_lines().empty());
        EXPECT_EQ(log_lines().back(), "FrmPermissionProgram Salva: Type mismatch");
        // The message names the box by its label and quotes the pasted text.
        expect_shown_once(box_refused(labels[i], pasted[i]));
        box.set_focus();
        EXPECT_EQ(box.text(), pasted[i]);
        // The box is emptied so the next pass's save fails only at its own bad box.
        box.user_replace_text("");
    }
}

TEST_F(PasswordTest, LanguageTextsReplaceCaptions) {
    set_lang_text("FRM_PERMISSION_PROGRAM_TITLE", "Mots de passe");
    // One language key sets the caption of all four limit labels; the X mode label has no
    // translation and keeps its English text.
    set_lang_text("MSG_MAX_9999", "(Max 9999)");
    auto& w = open();
    EXPECT_EQ(w.caption(), "Mots de passe");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(w.L_MaxValue[i].caption(), "(Max 9999)") << i;
    EXPECT_EQ(w.L_XModePasswordSetting.caption(), "X Mode Password Setting");
}

TEST_F(PasswordTest, OpensFromTheProgrammingMenuAndClosesBackToIt) {
    auto& menu = forms::window<FrmProgramMode>();
    menu.show();
    menu.C_PermissionProgram.click();
    auto& w = forms::window<FrmPermissionProgram>();
    EXPECT_TRUE(w.visible());
    w.E_XModePasswordSetting.set_focus();
    w.E_XModePasswordSetting.user_replace_text("1");
    // Cancel drops the typed 1: reopening from the menu reads the image again and shows 0042.
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());
    menu.C_PermissionProgram.click();
    EXPECT_EQ(w.E_XModePasswordSetting.text(), "0042");
}

TEST_F(PasswordTest, SendToEcrSendsWhatWasLastSavedAndLeavesTheFocusOnBack) {
    auto& w = open();
    // Saving first makes the file the reference; the later edit stays unsaved and must not reach
    // the register.
    w.C_Salva.click();
    const std::string saved = file_bytes();
    w.E_XModePasswordSetting.set_focus();
    w.E_XModePasswordSetting.user_replace_text("1");
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
    EXPECT_TRUE(w.C_Annulla.has_focus());
}

TEST_F(PasswordTest, FailedSendIsReportedAndLeavesTheFocusOnBack) {
    // After the failed send, the focus goes to the back button, as after a successful one.
    expect_failed_send_is_reported<FrmPermissionProgram>();
    EXPECT_TRUE(forms::window<FrmPermissionProgram>().C_Annulla.has_focus());
}

}  // namespace
}  // namespace tavolex::testing
