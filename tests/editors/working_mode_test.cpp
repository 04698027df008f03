/*
 * Tests the operating-mode settings window through the settings fixture, which seeds model 1 and
 * the option bytes before each test. Three lists each store a whole byte (VAT calculation, PLU
 * page shift and price shift). Four lists each store a single bit of OptionBits10 or OptionBits11.
 * Tests open the window, read or choose items, click save and then compare the image or the file.
 */
#include "editors/settings/working_mode.h"

#include "image/settings.h"
#include "tests/editors/settings_fixture.h"

namespace tavolex::testing {
namespace {

using W = FrmWorkingMode;

class WorkingModeTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        settings().ModelIndex = 1;
        image().OptionFlags.VatCalculation = 1;
        image().OptionFlags.PluPageShiftSelection = 2;
        image().OptionFlags.PriceShiftSelection = 0;
        image().OptionFlags.OptionBits10 = 0x9F;  // bits 0-4 and 7 belong to other windows; 6 set here
        image().OptionFlags.OptionBits11 = 0xFD;  // bit 0 set, bit 1 clear here
        save_image();
    }
};

TEST_F(WorkingModeTest, LoadShowsEveryOptionAndASaveKeepsThem) {
    const std::string before = image_bytes();
    auto& w = open<W>();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Operating Mode");
    EXPECT_EQ(w.L_PM_Per_Result.caption(), "\xB1%, \xB1 Result");
    EXPECT_EQ(w.L_FC_ConvertCalculation.caption(), " FC Convert Calculation");
    EXPECT_EQ(w.Cmb_VatCalculation.items(), (std::vector<std::string>{"0. VAT", "1. ADD ON TAX"}));
    EXPECT_EQ(w.Cmb_VatCalculation.text(), "1. ADD ON TAX");
    EXPECT_EQ(w.Cmb_FC_ConvertCalculation.text(), "0. DIVIDE");
    // OptionBits11 bit 1 clear shows item 0 and bit 0 set shows item 1, so a set bit reads as the
    // list's second item.
    EXPECT_EQ(w.Cmb_PM_Per_Result.text(), "1. DISABLE");
    EXPECT_EQ(w.Cmb_ZeroPriceRegistration.text(), "0. YES");
    EXPECT_EQ(w.Cmb_PostTender.text(), "0. ENABLE");
    EXPECT_EQ(w.Cmb_PluPageSelection.items(),
              (std::vector<std::string>{"0. EACH ENTRY", "1. END OF TRANSACTION", "2. STAY DOWN"}));
    EXPECT_EQ(w.Cmb_PluPageSelection.text(), "2. STAY DOWN");
    EXPECT_EQ(w.Cmb_Price1_2ShiftSel.text(), "0. EACH ENTRY");
    // Model 1 shows the price shift list.
    EXPECT_TRUE(w.Cmb_Price1_2ShiftSel.visible());
    w.C_Salva.click();
    // Saving untouched values rewrites the file with no byte changed.
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(WorkingModeTest, EachBitListOwnsItsBit) {
    // Each entry names a list, then the OptionBits byte (10 or 11) and the bit in it that the list
    // stores.
    expect_each_list_owns_its_bit<W>({{&W::Cmb_FC_ConvertCalculation, 11, 1},
                                      {&W::Cmb_PM_Per_Result, 11, 0},
                                      {&W::Cmb_ZeroPriceRegistration, 10, 6},
                                      {&W::Cmb_PostTender, 10, 5}});
}

TEST_F(WorkingModeTest, WholeByteListsStoreTheShownValueAndZeroForNone) {
    struct Case {
        std::uint8_t vat, plu_page, price;  // stored
        int model;
        std::uint8_t saved_vat, saved_plu_page, saved_price;
    };
    // Each case gives the stored values, the model, then the values expected after a save. Values
    // with no item save as 0: VAT 2 or 9 (two items), PLU page 3 or 200 (three items), price 7.
    // In-range values save unchanged even under model 0, where the PLU page list and price label
    // are hidden; case two keeps 1, 2 and 1.
    for (const Case& c : {Case{2, 3, 7, 1, 0, 0, 0}, Case{1, 2, 1, 0, 1, 2, 1}, Case{9, 200, 2, 0, 0, 0, 2}}) {
        settings().ModelIndex = c.model;
        image().OptionFlags.VatCalculation = c.vat;
        image().OptionFlags.PluPageShiftSelection = c.plu_page;
        image().OptionFlags.PriceShiftSelection = c.price;
        auto& w = open<W>();
        EXPECT_TRUE(forms::layout::check_layout(w).empty());
        EXPECT_EQ(w.Cmb_PluPageSelection.visible(), c.model == 1);
        EXPECT_EQ(w.L_Price1_2ShiftSel.visible(), c.model == 1);
        // A VAT value above 1 has no item, so the box shows nothing.
        EXPECT_EQ(w.Cmb_VatCalculation.text().empty(), c.vat > 1);
        w.C_Salva.click();
        EXPECT_EQ(image().OptionFlags.VatCalculation, c.saved_vat);
        EXPECT_EQ(image().OptionFlags.PluPageShiftSelection, c.saved_plu_page);
        EXPECT_EQ(image().OptionFlags.PriceShiftSelection, c.saved_price);
        w.unload();
    }
    // Opens under model 0, left over from the last case.
    auto& w = open<W>();
    w.Cmb_VatCalculation.choose(0);
    w.Cmb_Price1_2ShiftSel.choose(2);
    w.C_Salva.click();
    // The choices reach the file itself, not only the image: bytes 3 and 1 read the chosen 0 and
    // 2.
    EXPECT_EQ(file_bytes()[3], 0);
    EXPECT_EQ(file_bytes()[1], 2);
}

// The VAT items take their labels from crosswise keys; the English file names them so that each
// item reads what it stores.
TEST_F(WorkingModeTest, WithTheEnglishFileEachVatItemReadsWhatItStores) {
    write_file(root() + "Setup/FrmDescEng.txt", english_language_file());
    ASSERT_TRUE(load_language_file("FrmDescEng.txt"));
    auto& menu = open<FrmSettingMode>();
    // Opened from the settings menu, so the window loads with the English file's texts while items
    // keep their "index. label" form.
    menu.C_Working_Mode.click();
    auto& w = forms::window<W>();
    EXPECT_EQ(w.Cmb_VatCalculation.items(), (std::vector<std::string>{"0. VAT", "1. ADD ON TAX"}));
    EXPECT_EQ(w.Cmb_PostTender.items(), (std::vector<std::string>{"0. ENABLE", "1. DISABLE"}));
    EXPECT_EQ(w.Cmb_Price1_2ShiftSel.item(1), "1. END OF TRANSACTION");
    // The key numbered 0 labels VAT item 1. New texts appear only after the window is unloaded and
    // shown again.
    set_lang_text("FRM_WORKING_MODE_CMB_VAT_CALCULATION0_MSG", "TAXE AJOUTEE");
    set_lang_text("FRM_WORKING_MODE_STAYDOWN", "MAINTENU");
    w.unload();
    // Unloading the window leaves the menu on show.
    EXPECT_TRUE(menu.visible());
    w.show();
    EXPECT_EQ(w.Cmb_VatCalculation.item(1), "1. TAXE AJOUTEE");
    EXPECT_EQ(w.Cmb_PluPageSelection.item(2), "2. MAINTENU");
    w.Cmb_VatCalculation.choose(1);
    w.Cmb_PluPageSelection.choose(2);
    // A choice stores its index, whatever its label reads.
    w.C_Salva.click();
    EXPECT_EQ(image().OptionFlags.VatCalculation, 1);
    EXPECT_EQ(image().OptionFlags.PluPageShiftSelection, 2);
}

TEST_F(WorkingModeTest, AFailedSendIsReportedOnce) { expect_failed_send_is_reported<W>(); }

}  // namespace
}  // namespace tavolex::testing
