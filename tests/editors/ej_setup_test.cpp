/*
 * Tests for the EJ setup window: each test starts from an image with model index 1, journal system
 * 1 and option byte 13 set to 0xC5, saved to the file. The tests open the window, read its
 * captions, lists and selections, and then save or send. After that they compare the file or image
 * bytes with what was there before, so any change outside the edited field shows up as a
 * difference.
 */
#include "editors/settings/ej_setup.h"

#include "image/settings.h"
#include "tests/editors/settings_fixture.h"

namespace tavolex::testing {
namespace {

class EjSetupTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        // Model index 1 keeps every row visible. The last test sets model 0 to check which rows
        // hide.
        settings().ModelIndex = 1;
        image().OptionFlags.EjSystem = 1;
        image().OptionFlags.OptionBits13 = 0xC5;  // bits 0, 2 and the two foreign bits 6, 7
        save_image();
    }
};

TEST_F(EjSetupTest, LoadShowsTheJournalOptionsAndASaveKeepsThem) {
    const std::string before = image_bytes();
    auto& w = open<FrmEJSetup>();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "EJ SETUP");
    EXPECT_EQ(w.L_Titolo.caption(), "EJ SETUP");
    EXPECT_EQ(w.L_Review_ProformaReceiptToEJ.caption(), "Review/Proforma Receipt To EJ");
    EXPECT_EQ(w.Cmb_EJSystem.items(), (std::vector<std::string>{"0. STANDARD", "1. DYNAMIC", "2. SD"}));
    EXPECT_EQ(w.Cmb_EJStore.items(), (std::vector<std::string>{"0. SALES ONLY", "1. ALL TRANSACTION"}));
    EXPECT_EQ(w.Cmb_BeepEndOfTransaction.items(), (std::vector<std::string>{"0. SOUND", "1. NO SOUND"}));
    EXPECT_EQ(w.Cmb_InvoiceReceipttoEJ.items(), (std::vector<std::string>{"0. INPUT", "1. NO INPUT"}));
    // With 0xC5, bit 0 gives EJ store "1. ALL TRANSACTION", clear bit 1 gives start beep "0.
    // SOUND", bit 2 gives end beep "1. NO SOUND", and clear bit 3 gives new balance "0. INPUT".
    EXPECT_EQ(w.Cmb_EJSystem.text(), "1. DYNAMIC");
    EXPECT_EQ(w.Cmb_EJStore.text(), "1. ALL TRANSACTION");
    EXPECT_EQ(w.Cmb_BeepStartOfTransaction.text(), "0. SOUND");
    EXPECT_EQ(w.Cmb_BeepEndOfTransaction.text(), "1. NO SOUND");
    EXPECT_EQ(w.Cmb_NewBalanceReceipttoEJ.text(), "0. INPUT");
    EXPECT_TRUE(w.Cmb_Review_ProformaReceiptToEJ.visible());
    w.Cmb_EJSystem.choose(2);
    w.C_Salva.click();
    std::string expected = before;
    // The test treats file offset 8 as the journal-system byte. Choosing item 2 should change only
    // that byte, so first_difference is expected to return -1.
    expected[8] = 2;
    EXPECT_EQ(first_difference(file_bytes(), expected), -1);
}

TEST_F(EjSetupTest, EachListOwnsItsBitOfOptionByte13) {
    expect_each_list_owns_its_bit<FrmEJSetup>({{&FrmEJSetup::Cmb_EJStore, 13, 0},
                                               {&FrmEJSetup::Cmb_BeepStartOfTransaction, 13, 1},
                                               {&FrmEJSetup::Cmb_BeepEndOfTransaction, 13, 2},
                                               {&FrmEJSetup::Cmb_NewBalanceReceipttoEJ, 13, 3},
                                               {&FrmEJSetup::Cmb_InvoiceReceipttoEJ, 13, 4},
                                               {&FrmEJSetup::Cmb_Review_ProformaReceiptToEJ, 13, 5}});
}

TEST_F(EjSetupTest, TheKv40HidesTheLastThreeRowsAndKeepsTheirBits) {
    settings().ModelIndex = 0;
    // 0x38 sets bits 3 to 5, 0x00 sets none and 0x28 sets bits 3 and 5. Each pattern shows that
    // the hidden rows neither reset nor rewrite their bits.
    for (const std::uint8_t bits : {std::uint8_t{0x38}, std::uint8_t{0x00}, std::uint8_t{0x28}}) {
        image().OptionFlags.OptionBits13 = bits;
        save_image();
        auto& w = open<FrmEJSetup>();
        EXPECT_TRUE(forms::layout::check_layout(w).empty());
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &w.L_NewBalanceReceipttoEJ, &w.Cmb_NewBalanceReceipttoEJ, &w.L_InvoiceReceipttoEJ,
                 &w.Cmb_InvoiceReceipttoEJ, &w.L_Review_ProformaReceiptToEJ, &w.Cmb_Review_ProformaReceiptToEJ})
            EXPECT_FALSE(c->visible()) << c->name();
        EXPECT_TRUE(w.Cmb_BeepEndOfTransaction.visible());
        w.Cmb_EJStore.choose(1);
        w.C_Salva.click();
        // Choosing item 1 in the EJ store list sets bit 0 only; for example 0x38 becomes 0x39.
        EXPECT_EQ(image().OptionFlags.OptionBits13, bits | 1);
        // Unloading lets the next pass open a new window that loads the pattern just saved.
        w.unload();
    }
}

// A journal system outside the list is put back to standard in the image at once; a send still
// transfers the file as last written.
TEST_F(EjSetupTest, AnUnknownJournalSystemIsResetAtLoadButNotSentUnsaved) {
    // 5 lies outside the three-item list, whose values run from 0 to 2.
    image().OptionFlags.EjSystem = 5;
    save_image();
    const std::string saved = file_bytes();
    auto& w = open<FrmEJSetup>();
    EXPECT_EQ(w.Cmb_EJSystem.text(), "0. STANDARD");
    EXPECT_EQ(image().OptionFlags.EjSystem, 0);
    // The reset touches only the image in memory. The file keeps 5 until a save.
    EXPECT_EQ(file_bytes(), saved);
    w.C_Invia_Ecr.click();
    // The send transfers the file bytes as saved, not the reset image, and shows no message.
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
    w.C_Salva.click();
    EXPECT_EQ(file_bytes()[8], 0);
}

TEST_F(EjSetupTest, LanguageTextsNameTheItemsAfterTheirNumbers) {
    // FRM_ALL_NOINPUT is a shared key: it renames the "NO INPUT" item of every input list,
    // including the review list.
    set_lang_text("FRM_ALL_NOINPUT", "GEEN INVOER");
    set_lang_text("FRM_EJ_SETUP_CMB_EJ_SYSTEM2_MSG", "SD-KAART");
    set_lang_text("FRM_EJ_SETUP_L_EJ_STORE", "EJ-opslag");
    auto& menu = open<FrmSettingMode>();
    menu.C_EJ_Setup.click();
    auto& w = forms::window<FrmEJSetup>();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.L_EJStore.caption(), "EJ-opslag");
    // The translated text follows the item's index prefix. Items without a language text, such as
    // item 1, keep their English wording.
    EXPECT_EQ(w.Cmb_EJSystem.item(2), "2. SD-KAART");
    EXPECT_EQ(w.Cmb_EJSystem.item(1), "1. DYNAMIC");
    EXPECT_EQ(w.Cmb_Review_ProformaReceiptToEJ.items(), (std::vector<std::string>{"0. INPUT", "1. GEEN INVOER"}));
    // Cancel closes the setup window and returns to the settings menu it was opened from.
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());
}

TEST_F(EjSetupTest, AFailedSendIsReportedOnce) { expect_failed_send_is_reported<FrmEJSetup>(); }

}  // namespace
}  // namespace tavolex::testing
