/*
 * Tests the hospitality setup window with the model index set to 1. The window reads YES/NO lists
 * from bits of option bytes 11 and 12. A save with no edits rewrites the programming file byte for
 * byte, while a changed list flips only its own bit. A send copies the file to the register. The
 * texts follow the language table, and cancelling shows the setting menu again.
 */
#include "editors/settings/hospitality_setup.h"

#include "image/settings.h"
#include "tests/editors/settings_fixture.h"

namespace tavolex::testing {
namespace {

using W = FrmHospitalitySetup;

class HospitalitySetupTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        // Set after the base SetUp so that it wins over whatever model that SetUp leaves, for
        // every test here.
        settings().ModelIndex = 1;
    }
};

TEST_F(HospitalitySetupTest, SetBitsShowNoAndASaveWritesTheFile) {
    // 0x9F is 1001 1111: bit 6 clear and bit 7 set, so the table list reads "0. YES" and the guest
    // list "1. NO".
    image().OptionFlags.OptionBits11 = 0x9F;  // bit 7 here; 0 to 5 belong to other windows
    // 0xE4 is 1110 0100: bit 0 clear and bit 2 set, so the new-balance list reads "1. NO".
    image().OptionFlags.OptionBits12 = 0xE4;  // bit 2 here; 5 to 7 are nobody's
    save_image();
    const std::string before = image_bytes();
    auto& w = open<W>();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Hospitality Setup");
    EXPECT_EQ(w.L_ConsUpdateOnReview_Proforma.caption(), "Cons # Update On Review/Proforma");
    EXPECT_EQ(w.Cmb_TableCompulsory.text(), "0. YES");
    EXPECT_EQ(w.Cmb_GuestCompulsory.text(), "1. NO");
    EXPECT_EQ(w.Cmb_ConsUpdateOnNewBalance.text(), "1. NO");
    EXPECT_EQ(w.Cmb_ExclusiveClerk.items(), (std::vector<std::string>{"0. YES", "1. NO"}));
    w.C_Salva.click();
    // A result of -1 means no byte of the file differs from the saved image.
    EXPECT_EQ(first_difference(file_bytes(), before), -1);

    // "Save Setup" writes the programming file, so the bits survive the end of the program and
    // go with the next send.
    w.Cmb_ExclusiveClerk.choose(1);
    w.C_Salva.click();
    // Item 1 of the exclusive clerk list sets bit 0 of option byte 12: 0xE4 | 0x01 = 0xE5, found
    // at byte 12 of the file.
    EXPECT_EQ(static_cast<std::uint8_t>(file_bytes()[12]), 0xE5);
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), file_bytes());
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(HospitalitySetupTest, EachListOwnsItsBit) {
    // Each entry gives a list, the option byte it lives in and its bit within that byte.
    expect_each_list_owns_its_bit<W>({{&W::Cmb_TableCompulsory, 11, 6},
                                      {&W::Cmb_GuestCompulsory, 11, 7},
                                      {&W::Cmb_ExclusiveClerk, 12, 0},
                                      {&W::Cmb_Review_ProformaReceipt, 12, 1},
                                      {&W::Cmb_ConsUpdateOnNewBalance, 12, 2},
                                      {&W::Cmb_ConsUpdateOnInvoice, 12, 3},
                                      {&W::Cmb_ConsUpdateOnReview_Proforma, 12, 4}});
}

TEST_F(HospitalitySetupTest, LanguageTextsAndTheMenu) {
    // Only the NO text is replaced, so the YES item keeps its English text while the NO item
    // changes.
    set_lang_text("FRM_ALL_NO", "NEIN");
    set_lang_text("FRM_HOSPITALITY_SETUP_TITLE", "Gastronomie");
    auto& menu = open<FrmSettingMode>();
    menu.C_Hospitality_Setup.click();
    auto& w = forms::window<W>();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Gastronomie");
    EXPECT_EQ(w.Cmb_GuestCompulsory.items(), (std::vector<std::string>{"0. YES", "1. NEIN"}));
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());
}

TEST_F(HospitalitySetupTest, AFailedSendIsReportedOnce) { expect_failed_send_is_reported<W>(); }

}  // namespace
}  // namespace tavolex::testing
