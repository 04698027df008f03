/*
 * Checks the print mode window, which shows bytes and bits of the image's OptionFlags as numbered
 * lists on two tab controls. Each test sets option bytes, opens the window on the in-memory image,
 * reads or chooses items, then saves, cancels or sends. Saved results are read at the same file
 * offset as the option byte, and a save must keep every bit that no list of the window shows.
 */
#include "editors/texts_print/print_mode.h"

#include "tests/editors/dept_editor_fixture.h"

namespace tavolex::testing {
namespace {

class PrintModeTest : public ItemEditorTest {
protected:
    FrmPrintMode& open() {
        auto& w = forms::window<FrmPrintMode>();
        w.show();
        return w;
    }
    // Byte n of OptionFlags, reached through a byte pointer so tests can set whole bytes by
    // offset.
    std::uint8_t& option(int n) { return reinterpret_cast<std::uint8_t*>(&image().OptionFlags)[n]; }
    // Text of the named list's current item; it is empty when no item is selected.
    static std::string shown(FrmPrintMode& w, const char* list) { return w.list(list).text(); }
};

TEST_F(PrintModeTest, OpensOnTheFirstPagesWithEnglishTexts) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Print MODE");
    EXPECT_TRUE(w.picture().empty());
    EXPECT_EQ(w.Tab_Print.tab(), 0);
    EXPECT_EQ(w.Tab_PrintReceipt.tab(), 0);
    EXPECT_EQ(w.Tab_Print.tab_caption(2), "ON REPORT/PRG");
    EXPECT_EQ(w.Tab_PrintReceipt.tab_caption(3), "Format");
    EXPECT_EQ(w.label("L_VoidTotalPrint").caption(), "Void Total print");
    EXPECT_EQ(w.list("Cmb_NewBalanceReceiptPrint").items(),
              (std::vector<std::string>{"0. NONE", "1. NORMAL", "2. COMPRESSED", "3. DOUBLE HEIGHT"}));
    EXPECT_EQ(w.list("Cmb_TaxDetailsPrintPosition").items(),
              (std::vector<std::string>{"0. AFTER TENDER", "1. BEFORE TOTAL"}));
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(PrintModeTest, ClearBitsShowItemZeroButTheXZHeaderList) {
    for (int n = 14; n <= 20; ++n) option(n) = 0;
    auto& w = open();
    EXPECT_EQ(shown(w, "Cmb_DatePrint"), "0. YES");
    EXPECT_EQ(shown(w, "Cmb_AutomaticAbr"), "0. AUTO");
    // This list is inverted: a clear bit shows item 1, YES.
    EXPECT_EQ(shown(w, "Cmb_X_ZReportHeaderPrint"), "1. YES");
    w.unload();
    // Bit 4 of byte 19 drives the X/Z header list; the window rereads the image when shown again
    // after unload.
    option(19) = 0x10;
    w.show();
    EXPECT_EQ(shown(w, "Cmb_X_ZReportHeaderPrint"), "0. NO");
    EXPECT_EQ(shown(w, "Cmb_TaxSymbolPrint"), "0. YES");
    // The byte set above was never saved to the file, so an unchanged save must make the file
    // equal to the image as it now stands.
    const std::string before = image_bytes();
    w.C_Salva.click();
    EXPECT_EQ(file_bytes(), before);
}

TEST_F(PrintModeTest, SaveChangesOnlyTheWindowsOwnBits) {
    option(10) = 0x7F;
    option(11) = 0xFB;
    option(14) = 0xFC;  // bits 2-7 belong to others
    option(17) = 0x00;
    option(20) = 0x80;
    save_image();
    auto& w = open();
    // The choices below each set one bit: 0x7F and 0xFB gain their missing bit and byte 17 gains
    // bit 0.
    w.Tab_PrintReceipt.click_tab(3);
    w.list("Cmb_TaxDetailsPrintPosition").choose(1);
    w.Tab_PrintReceipt.click_tab(2);
    w.list("Cmb_DatePrint").choose(1);
    w.list("Cmb_MultipleReceipt").choose(1);
    w.Tab_Print.click_tab(2);
    w.list("Cmb_X_ZReportHeaderPrint").choose(1);  // YES clears the bit
    w.C_Salva.click();
    const std::string after = file_bytes();
    EXPECT_EQ(static_cast<std::uint8_t>(after[10]), 0xFF);
    EXPECT_EQ(static_cast<std::uint8_t>(after[11]), 0xFF);
    // Bytes 14 and 20 hold only bits no choice here touches, so they come back unchanged.
    EXPECT_EQ(static_cast<std::uint8_t>(after[14]), 0xFC);
    EXPECT_EQ(static_cast<std::uint8_t>(after[17]), 0x01);
    EXPECT_EQ(static_cast<std::uint8_t>(after[19]), 0x00);
    EXPECT_EQ(static_cast<std::uint8_t>(after[20]), 0x80);
}

TEST_F(PrintModeTest, ValuesOutsideTheirListShowNothingAndSaveZero) {
    option(5) = 2;
    option(6) = 3;
    option(7) = 5;
    auto& w = open();
    // 2 is an item of this list, so it shows and saves as is; 3 and 5 have no item in their lists
    // and save as 0.
    EXPECT_EQ(shown(w, "Cmb_LineDistanceSel"), "2. 1.5 mm");
    EXPECT_EQ(shown(w, "Cmb_ReceiptwithoutTableTrackingPrint"), "");
    EXPECT_EQ(shown(w, "Cmb_NewBalanceReceiptPrint"), "");
    w.C_Salva.click();
    const std::string after = file_bytes();
    EXPECT_EQ(after[5], 2);
    EXPECT_EQ(after[6], 0);
    EXPECT_EQ(after[7], 0);
}

TEST_F(PrintModeTest, LanguageTextsReplaceCaptionsAndItemsOneByOne) {
    set_lang_text("FRM_ALL_YES", "OUI");
    set_lang_text("FRM_PRINT_MODE_NORMAL", "NORMALE");
    set_lang_text("FRM_PRINT_MODE_TAB_PRINT_TAB2", "FACTURE");
    set_lang_text("FRM_PRINT_MODE_L_DATE_PRINT", "Datum");
    auto& w = open();
    // Only texts with a language key change, so NO stays English; FRM_ALL_YES fills item 0 here
    // and item 1 of the inverted list.
    EXPECT_EQ(w.list("Cmb_DatePrint").items(), (std::vector<std::string>{"0. OUI", "1. NO"}));
    EXPECT_EQ(w.list("Cmb_X_ZReportHeaderPrint").items(), (std::vector<std::string>{"0. NO", "1. OUI"}));
    EXPECT_EQ(w.list("Cmb_NewBalanceReceiptPrint").item(1), "1. NORMALE");
    EXPECT_EQ(w.list("Cmb_LineDistanceSel").item(2), "2. 1.5 mm");
    EXPECT_EQ(w.Tab_Print.tab_caption(1), "FACTURE");
    // Replacing tab captions does not move the selected tab.
    EXPECT_EQ(w.Tab_Print.tab(), 0);
    EXPECT_EQ(w.label("L_DatePrint").caption(), "Datum");
}

TEST_F(PrintModeTest, UnsavedChoiceIsDroppedOnClose) {
    auto& w = open();
    w.Tab_PrintReceipt.click_tab(2);
    w.list("Cmb_TimePrint").choose(1);
    // Cancel returns to the setting menu without saving, so the reopened list shows the image's
    // value again.
    w.C_Annulla.click();
    EXPECT_TRUE(forms::window<FrmSettingMode>().visible());
    w.show();
    EXPECT_EQ(shown(w, "Cmb_TimePrint"), "0. YES");
}

TEST_F(PrintModeTest, OpensFromTheSettingMenu) {
    auto& menu = forms::window<FrmSettingMode>();
    menu.show();
    menu.C_Print_Out_Mode.click();
    EXPECT_TRUE(forms::window<FrmPrintMode>().visible());
    EXPECT_FALSE(menu.visible());
}

TEST_F(PrintModeTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmPrintMode>(); }

}  // namespace
}  // namespace tavolex::testing
