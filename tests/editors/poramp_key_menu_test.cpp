/*
 * Checks the window that edits the RA, PO and two +/- key HDLO limits and the sign and
 * header-print flags of the register image. SetUp puts known values in the image and saves them.
 * Each test opens the window, reads its lists or changes them, clicks save or send, and compares
 * the file with the bytes copied before. The expected offsets place the four HDLO bytes from
 * kHdloAt in the order RA, PO, +/-1, +/-2.
 */
#include "editors/clerks_keys/poramp_key_menu.h"

#include "tests/editors/keys_editor_fixture.h"

namespace tavolex::testing {
namespace {

class PoRaKeysTest : public KeysEditorTest {
protected:
    void SetUp() override {
        KeysEditorTest::SetUp();
        // Each HDLO list has the items 0 to 4, so 4 is its last item and the 5 below has none.
        image().RAKeyHDLO = 4;
        image().POKeyHDLO = 0;
        image().PM1KeyHDLO = 5;  // outside the list
        image().PM2KeyHDLO = 2;
        image().KeySignFlags = 0xB5;  // +/-1 add-on, +/-2 discount, RA and PO header not printed
        // Writes these values to the file, so file_bytes() taken before opening holds them.
        save_image();
    }
    FrmPORAMPKeyMenu& open() {
        auto& w = forms::window<FrmPORAMPKeyMenu>();
        w.show();
        return w;
    }
};

TEST_F(PoRaKeysTest, ShowsTheKeysOfTheImage) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program PO, RA and -/+ Keys");
    EXPECT_EQ(w.L_PM1KeyHDLOSetting.caption(), "+/- 1 Key HDLO Setting");
    EXPECT_EQ(w.Cmb_RAKeyHDLOSetting.items(), (std::vector<std::string>{"0. NO LIMIT", "1. (0 - 0.99)", "2. (0 - 9.99)",
                                                                        "3. (0 - 99.99)", "4. (0 - 999.99)"}));
    EXPECT_EQ(w.Cmb_RAKeyHDLOSetting.text(), "4. (0 - 999.99)");
    EXPECT_EQ(w.Cmb_POKeyHDLOSetting.text(), "0. NO LIMIT");
    // A value with no item leaves the list unselected, at index -1 with empty text.
    EXPECT_EQ(w.Cmb_PM1KeyHDLOSetting.list_index(), -1);
    EXPECT_EQ(w.Cmb_PM1KeyHDLOSetting.text(), "");
    EXPECT_EQ(w.Cmb_PM2KeyHDLOSetting.text(), "2. (0 - 9.99)");
    EXPECT_EQ(w.Cmb_PM1Sign.text(), "1. ADD ON");
    EXPECT_EQ(w.Cmb_PM2Sign.text(), "0. DISCOUNT");
    EXPECT_EQ(w.Cmb_RAHeaderPrint.text(), "1. NOT PRINT");
    EXPECT_EQ(w.Cmb_POHeaderPrint.text(), "1. NOT PRINT");
}

TEST_F(PoRaKeysTest, SaveWithoutChangesZeroesOnlyAnHdloOutsideTheList) {
    const std::string before = file_bytes();
    auto& w = open();
    w.C_Salva.click();
    // Only the unselected +/-1 byte changes, to 0; the sign flags are written back as read and
    // nothing is logged.
    expect_file(before, {{kHdloAt + 2, 0}});
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(PoRaKeysTest, SaveWritesTheChosenItemsAndOnlyBitsTwoToFive) {
    const std::string before = file_bytes();
    auto& w = open();
    w.Cmb_RAKeyHDLOSetting.choose(1);
    w.Cmb_POKeyHDLOSetting.choose(3);
    w.Cmb_PM1KeyHDLOSetting.choose(4);
    w.Cmb_PM2KeyHDLOSetting.choose(0);
    w.Cmb_PM1Sign.choose(0);
    w.Cmb_PM2Sign.choose(1);
    w.Cmb_RAHeaderPrint.choose(0);
    // Each HDLO byte takes the index of its chosen item.
    w.C_Salva.click();
    // Bits 0, 1, 6 and 7 (0xB5 & 0xC3 = 0x81) as read; bit 3 set, bits 2 and 4 cleared, bit 5 kept.
    expect_file(before, {{kHdloAt, 1}, {kHdloAt + 1, 3}, {kHdloAt + 2, 4}, {kHdloAt + 3, 0}, {kKeySignFlagsAt, 0xA9}});
}

TEST_F(PoRaKeysTest, LanguageTextsMakeTheItemsAndTheSavedValuesStay) {
    set_lang_text("FRM_ALL_NO_LIMIT", "SANS LIMITE");
    set_lang_text("FRM_ALL_NOTPRINT", "PAS IMPRIME");
    set_lang_text("FRM_PO_RA_MP_KEY_MENU_TITLE", "Touches PO, RA");
    // Inside the list here, so a save after translated items must change no byte: the saved value
    // follows the item index, not its text.
    image().PM1KeyHDLO = 1;
    save_image();
    const std::string before = file_bytes();
    auto& w = open();
    EXPECT_EQ(w.caption(), "Touches PO, RA");
    EXPECT_EQ(w.Cmb_POKeyHDLOSetting.text(), "0. SANS LIMITE");
    EXPECT_EQ(w.Cmb_RAHeaderPrint.items(), (std::vector<std::string>{"0. PRINT", "1. PAS IMPRIME"}));
    w.C_Salva.click();
    expect_file(before, {});
}

TEST_F(PoRaKeysTest, SendToEcrSendsWhatWasLastSaved) {
    auto& w = open();
    const std::string saved = file_bytes();
    w.Cmb_PM2Sign.choose(1);
    // The choice above is not saved, so the register must receive the file as it stood before the
    // choice.
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(PoRaKeysTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmPORAMPKeyMenu>(); }

}  // namespace
}  // namespace tavolex::testing
