/*
 * Tests the report setup window, whose option lists each map to one bit of option bytes 10 and 11.
 * They cover how the lists show the stored bits on load, that a save keeps the other windows'
 * bits, and that each list writes only its own bit. They also check the shared YES text, that
 * closing without saving keeps the stored choice, and that a failed send is reported once.
 */
#include "editors/settings/report_setup.h"

#include "tests/editors/settings_fixture.h"

namespace tavolex::testing {
namespace {

using W = FrmReportSetup;

class ReportSetupTest : public SettingsWindowTest {};

TEST_F(ReportSetupTest, SetBitsShowTheSecondItemAndASaveKeepsBothBytes) {
    image().OptionFlags.OptionBits10 = 0xE5;  // bits 0 and 2 here; 5 to 7 belong to other windows
    image().OptionFlags.OptionBits11 = 0xF7;  // bit 4 here, 3 clear
    save_image();
    const std::string before = image_bytes();
    auto& w = open<W>();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Report Setup");
    EXPECT_EQ(w.L_InvoiceReset.caption(), "INVOICE# RESET");
    // Bit 1 of 0xE5 is clear, so this list shows its first item.
    EXPECT_EQ(w.Cmb_ConsecutiveReset.text(), "0. NO");
    EXPECT_EQ(w.Cmb_InvoiceReset.text(), "1. YES");
    EXPECT_EQ(w.Cmb_GTReset.items(), (std::vector<std::string>{"0. NO", "1. YES"}));
    EXPECT_EQ(w.Cmb_DuplicateZ.items(), (std::vector<std::string>{"0. ACTIVE", "1. INACTIVE"}));
    EXPECT_EQ(w.Cmb_DuplicateZ.text(), "0. ACTIVE");
    EXPECT_EQ(w.Cmb_ZeroSkip.items(), (std::vector<std::string>{"0. YES", "1. NO"}));
    // Bit 4 of 0xF7 is set, and the item index follows the bit, so this list shows "1. NO" even
    // though its items run YES then NO.
    EXPECT_EQ(w.Cmb_ZeroSkip.text(), "1. NO");
    w.C_Salva.click();
    // A result of -1 means no byte differs: a save with unchanged choices writes back both bytes
    // whole, including bits this window does not own.
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(ReportSetupTest, EachListOwnsItsBit) {
    // Each entry gives a list, the offset of its option byte and its bit. The fixture flips each
    // entry from an all-clear byte and from an all-set byte.
    expect_each_list_owns_its_bit<W>({{&W::Cmb_ConsecutiveReset, 10, 1},
                                      {&W::Cmb_InvoiceReset, 10, 2},
                                      {&W::Cmb_GTReset, 10, 3},
                                      {&W::Cmb_Z1_Z2CounterReset, 10, 4},
                                      {&W::Cmb_DuplicateZ, 11, 3},
                                      {&W::Cmb_ZeroSkip, 11, 4}});
}

TEST_F(ReportSetupTest, OneYesTextServesEveryItemThatUsesIt) {
    set_lang_text("FRM_ALL_YES", "SI");
    set_lang_text("FRM_REPORT_SETUP_L_ZERO_SKIP", "Salto zeri");
    // Opening through the setting menu's button also checks that Cancel returns to that menu.
    auto& menu = open<FrmSettingMode>();
    menu.C_Report_Setup.click();
    auto& w = forms::window<W>();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.Cmb_GTReset.items(), (std::vector<std::string>{"0. NO", "1. SI"}));
    EXPECT_EQ(w.Cmb_ZeroSkip.items(), (std::vector<std::string>{"0. SI", "1. NO"}));
    EXPECT_EQ(w.L_ZeroSkip.caption(), "Salto zeri");
    EXPECT_EQ(w.L_GTReset.caption(), "GT Reset");
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());
}

TEST_F(ReportSetupTest, ClosingWithoutSavingDropsTheChoice) {
    auto& w = open<W>();
    w.Cmb_GTReset.choose(1);
    w.C_Annulla.click();
    w.show();
    EXPECT_EQ(w.Cmb_GTReset.text(), "0. NO");
    // The choice reaches the image only on Save, so showing the window again reloads the stored
    // item.
    EXPECT_EQ(image().OptionFlags.OptionBits10, 0);
}

TEST_F(ReportSetupTest, AFailedSendIsReportedOnce) { expect_failed_send_is_reported<W>(); }

}  // namespace
}  // namespace tavolex::testing
