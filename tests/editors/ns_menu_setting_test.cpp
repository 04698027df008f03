/*
 * Tests the No Sale key window, which shows the flag byte NsKeyFlags of the image as six two-item
 * lists and writes it back on Save. SetUp stores and saves a byte whose two high bits belong to no
 * list, so the tests can check that a save keeps them. Each test compares the file bytes taken
 * before opening with the file after Save, listing only the bytes expected to change. Other tests
 * check that language texts build the items and captions, and that Send to ECR copies the last
 * saved file rather than unsaved choices.
 */
#include "editors/clerks_keys/ns_menu_setting.h"

#include "tests/editors/keys_editor_fixture.h"

namespace tavolex::testing {
namespace {

class NoSaleKeyTest : public KeysEditorTest {
protected:
    void SetUp() override {
        KeysEditorTest::SetUp();
        // 0xEA is binary 1110 1010: from bit 0 the six list bits read 0,1,0,1,0,1, which gives the
        // alternating items expected in the first test.
        image().NsKeyFlags = 0xEA;  // bits 6 and 7 belong to no window
        save_image();
    }
    FrmNSMenuSetting& open() {
        auto& w = forms::window<FrmNSMenuSetting>();
        w.show();
        return w;
    }
    // The lists are in bit order, bit 0 first, so an index into this vector is the bit that list
    // controls.
    static std::vector<forms::ComboBox*> lists(FrmNSMenuSetting& w) {
        return {&w.Cmb_DrawerOpen, &w.Cmb_ControlKeyPositioning, &w.Cmb_ReceiptPrint,
                &w.Cmb_ReceiptHeaderPrint, &w.Cmb_EJInput, &w.Cmb_ConsecutiveIncrement};
    }
};

TEST_F(NoSaleKeyTest, ShowsTheBitsAndSavesThemBackUnchanged) {
    const std::string before = file_bytes();
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program #/NS Key");
    EXPECT_EQ(w.L_ConsecutiveIncrement.caption(), "Consecutive # Increment");
    std::vector<std::string> shown;
    for (auto* l : lists(w)) shown.push_back(l->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"0. OPEN", "1. MGR ONLY", "0. PRINT", "1. NOT PRINT", "0. INPUT",
                                               "1. NOT UPDATE"}));
    EXPECT_EQ(w.Cmb_ControlKeyPositioning.items(), (std::vector<std::string>{"0. REG & MGR", "1. MGR ONLY"}));
    // Saving with nothing changed must rewrite the file byte for byte, hence the empty change
    // list.
    w.C_Salva.click();
    expect_file(before, {});
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(NoSaleKeyTest, EachListChangesOnlyItsOwnBit) {
    for (int bit = 0; bit < 6; ++bit) {
        SCOPED_TRACE(bit);
        // Only the two high bits are set, so every list starts at item 0 and choosing item 1 sets
        // just its own bit; for bit 3 the expected byte is 0xC8.
        image().NsKeyFlags = 0xC0;
        save_image();
        const std::string before = file_bytes();
        auto& w = open();
        lists(w)[static_cast<std::size_t>(bit)]->choose(1);
        w.C_Salva.click();
        expect_file(before, {{kNsKeyFlagsAt, static_cast<std::uint8_t>(0xC0 | (1 << bit))}});
        // Unloading makes the next pass open a fresh window on the newly saved image.
        w.unload();
    }
}

TEST_F(NoSaleKeyTest, LanguageTextsMakeTheItems) {
    set_lang_text("FRM_ALL_INPUT", "EINGABE");
    set_lang_text("FRM_NS_MENU_SETTING_CMB_CONSECUTIVE_INCREMENT_1_MSG", "KEIN UPDATE");
    set_lang_text("FRM_NS_MENU_SETTING_L_EJ_INPUT", "EJ Eingabe");
    auto& w = open();
    EXPECT_EQ(w.Cmb_EJInput.items(), (std::vector<std::string>{"0. EINGABE", "1. NOT INPUT"}));
    EXPECT_EQ(w.Cmb_ConsecutiveIncrement.text(), "1. KEIN UPDATE");
    EXPECT_EQ(w.L_EJInput.caption(), "EJ Eingabe");
    w.C_Salva.click();
    // Translated texts change only what is shown: the byte is still 0xEA after Save.
    EXPECT_EQ(image().NsKeyFlags, 0xEA);
}

TEST_F(NoSaleKeyTest, SendToEcrSendsWhatWasLastSaved) {
    auto& w = open();
    const std::string saved = file_bytes();
    // This choice comes after the last save and is not saved, so the register must receive the
    // earlier bytes.
    w.Cmb_DrawerOpen.choose(1);
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
}

// The shared fixture helper makes the send fail and checks how the window reports it.
TEST_F(NoSaleKeyTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmNSMenuSetting>(); }

}  // namespace
}  // namespace tavolex::testing
