/*
 * Edits print options stored as whole bytes or single bits of the program image's option flags,
 * with one labelled drop-down list per option. The kOptions table drives every step. The
 * constructor creates a label and a list for each entry in table order. load_step translates
 * captions, builds the item lists by kind and selects each list's item from its byte or bit, and
 * salva_step writes the selections back into the same bytes. layout places the label and list
 * pairs on the tab pages. Index i of labels_, lists_ and kOptions names the same option
 * throughout, so an option is added by adding a table entry.
 */
#include "editors/texts_print/print_mode.h"

#include "image/conversions.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"


namespace tavolex {

// English captions for the print-mode window, keyed by the names the constructor passes to
// english_text and load_step passes to caption_from_lang and voce_lingua. Each key in kOptions
// must have an entry here, or its label has no English caption.
TAVOLEX_ENGLISH_TEXTS(print_mode, {
    {"FRM_PRINT_MODE_TITLE", "Print MODE"},
    {"FRM_PRINT_MODE_TAB_PRINT_TAB1", "ON RECEIPT"},
    {"FRM_PRINT_MODE_TAB_PRINT_TAB2", "ON INVOICE"},
    {"FRM_PRINT_MODE_TAB_PRINT_TAB5", "ON REPORT/PRG"},
    {"FRM_PRINT_MODE_TAB_PRINT_RECEIPT_TAB1", "Tax Details"},
    {"FRM_PRINT_MODE_TAB_PRINT_RECEIPT_TAB2", "Header/Footer"},
    {"FRM_PRINT_MODE_TAB_PRINT_RECEIPT_TAB3", "Item Selection"},
    {"FRM_PRINT_MODE_TAB_PRINT_RECEIPT_TAB4", "Format"},
    {"FRM_ALL_YES", "YES"},
    {"FRM_ALL_NO", "NO"},
    {"FRM_ALL_ENABLE", "ENABLE"},
    {"FRM_ALL_DISABLE", "DISABLE"},
    {"FRM_PRINT_MODE_NONE", "NONE"},
    {"FRM_PRINT_MODE_NORMAL", "NORMAL"},
    {"FRM_PRINT_MODE_COMPRESSED", "COMPRESSED"},
    {"FRM_PRINT_MODE_DOUBLEHEIGHT", "DOUBLE HEIGHT"},
    {"FRM_PRINT_MODE_AFTERTENDER", "AFTER TENDER"},
    {"FRM_PRINT_MODE_BEFORETOTAL", "BEFORE TOTAL"},
    {"FRM_PRINT_MODE_CMB_AUTOMATIC_ABR0_MSG", "AUTO"},
    {"FRM_PRINT_MODE_CMB_AUTOMATIC_ABR1_MSG", "MANUAL"},
    {"FRM_PRINT_MODE_L_LINE_DISTANCE_SEL", "Line Distance Selection"},
    {"FRM_PRINT_MODE_L_RECEIPT_WITHOUT_TABLE_TRACKING_PRINT", "Receipt Font"},
    {"FRM_PRINT_MODE_L_NEW_BALANCE_PRINT", "New Balance Receipt Font"},
    {"FRM_PRINT_MODE_L_TAX_DETAILS_PRINT_POSITION", "Tax Details Position"},
    {"FRM_PRINT_MODE_L_MULTIPLE_RECEIPT", "Multiple Receipts"},
    {"FRM_PRINT_MODE_L_AUTOMATIC_ABR", "Automatic ABR"},
    {"FRM_PRINT_MODE_L_MULTIPLE_INVOICE", "Multiple Invoice"},
    {"FRM_PRINT_MODE_L_X_Z_REPORT_COMPRESSED", "X/Z Report Font"},
    {"FRM_PRINT_MODE_L_EJ_REPORT_COMPRESSED", "EJ Report Font"},
    {"FRM_PRINT_MODE_L_PRG_MODE_COMPRESSED", "Program Mode Font"},
    {"FRM_PRINT_MODE_L_INVOICE_PRINT", "Invoice Font"},
    {"FRM_PRINT_MODE_L_REVIEW_PROFORMA_PRINT", "Review/Proforma Font"},
    {"FRM_PRINT_MODE_L_GRAPHIC_HEADER_PRINT_ON_RECEIPT", "Print Graphic Header"},
    {"FRM_PRINT_MODE_L_GRAPHIC_HEADER_ON_NEW_BALANCE", "Print Graphic Header"},
    {"FRM_PRINT_MODE_L_GRAPHIC_HEADER_ON_INVOICE", "Graphic Header On Invoice"},
    {"FRM_PRINT_MODE_L_GRAPHIC_HEADER_ON_NEW_REVIEW", "Print Graphic Header"},
    {"FRM_PRINT_MODE_L_DATE_PRINT", "Date"},
    {"FRM_PRINT_MODE_L_TIME_PRINT", "Time"},
    {"FRM_PRINT_MODE_L_CLERK_NAME_PRINT", "Clerk Name"},
    {"FRM_PRINT_MODE_L_MACHINE_PRINT", "Machine"},
    {"FRM_PRINT_MODE_L_CONSECUTIVEPRINT", "Consecutive"},
    {"FRM_PRINT_MODE_L_PLU_NUMBER_PRINT", "PLU Number"},
    {"FRM_PRINT_MODE_L_SUBTOTAL_PRINT", "Subtotal"},
    {"FRM_PRINT_MODE_L_Z1_Z2_COUNTER_PRINT", "Print Z1 and Z2 Counters"},
    {"FRM_PRINT_MODE_L_GT_PRINT", "Print GT"},
    {"FRM_PRINT_MODE_L_REFOUND_TOTAL_PRINT", "Refund Total Print"},
    {"FRM_PRINT_MODE_L_TAX_RATE_PRINT", "Tax Rate"},
    {"FRM_PRINT_MODE_L_TOTAL_TAX_AMOUNT_PRINT", "Total Tax Amount"},
    {"FRM_PRINT_MODE_L_TAX_AMOUNT_PER_RATE_PRINT", "Tax Amount per Rate"},
    {"FRM_PRINT_MODE_L_TAXABLE_AMOUNT_PER_RATE_PRINT", "Taxable Amount per Rate"},
    {"FRM_PRINT_MODE_L_TOTAL_TAXABLE_AMOUNT_PRINT", "Total Taxable Amount"},
    {"FRM_PRINT_MODE_L_TAXABLE_AMT_OUT_OF_VAT_PER_RATE_PRINT", "Taxable Amt Without VAT per Rate"},
    {"FRM_PRINT_MODE_L_TOTAL_TAXABLE_AMOUNT_OUT_OF_VAT_PRINT", "Total Taxable Amount Without VAT"},
    {"FRM_PRINT_MODE_L_TAXSYMBOLPRINT", "Tax Symbol"},
    {"FRM_PRINT_MODE_L_HEADER_PRINT_WITHOUT_TABLE_TRACKING_PRINT", "Print Header"},
    {"FRM_PRINT_MODE_L_FOOTER_PRINT_WITHOUT_TABLE_TRACKING_PRINT", "Print Footer"},
    {"FRM_PRINT_MODE_L_X_Z_REPORT_HEADER_PRINT", "Print Header on X/Z Report"},
    {"FRM_PRINT_MODE_L_RATIO_PER_IN_DEPT_AND_PLU_REPORT_PRINT", "Ratio % In Dept and PLU Report Print"},
    {"FRM_PRINT_MODE_L_HEADER_PRINT_ON_NEW_BALANCE", "Print Header"},
    {"FRM_PRINT_MODE_L_FOOTER_PRINT_ON_NEW_BALANCE", "Print Footer"},
    {"FRM_PRINT_MODE_L_HEADER_PRINT_ON_INVOICE", "Print Header"},
    {"FRM_PRINT_MODE_L_FOOTER_PRINT_ON_INVOICE", "Print Footer"},
    {"FRM_PRINT_MODE_L_HEADER_PRINT_ON_REVIEW_PROFORMA", "Print Header"},
    {"FRM_PRINT_MODE_L_FOOTER_PRINT_ON_REVIEW_PROFORMA", "Print Footer"},
    {"FRM_PRINT_MODE_L_VAT_AMOUNT_TAXABLE_AMOUNT_AMOUNT_OUT_OF_VAT_PRINT_ON_NEW_BALANCE",
     "Print on New Balance - VAT Amount, Taxable Amount, Amount without VAT"},
    {"FRM_PRINT_MODE_L_VAT_AMOUNT_TAXABLE_AMOUNT_AMOUNT_OUT_OF_VAT_PRINT_ON_PROFORMA",
     "Print on Proforma - VAT Amount, Taxable Amount, Amount without VAT"},
    {"FRM_PRINT_MODE_L_VOID_TOTAL_PRINT", "Void Total print"},
});

namespace {

// The kinds of item list, in the order of FrmPrintMode::items_.
enum ListKind { YesNo, NoYes, Font, Enable, Abr, TaxPosition, LineDistance, ReceiptFont, NewBalanceFont, kKinds };

// Where an option's list stands.
enum Page { TaxDetails, HeaderFooter, ItemSelection, Format, Invoice, Review, NewBalance, Report };

// One editable option: its controls, where its value lives in the option bytes, how its list
// reads, and where it is shown.
struct OptionSpec {
    // Name of the option's combo box; layout also matches kInvoiceOrder against this text.
    const char* list;
    ListKind kind;
    // Zero-based index into the bytes of OptionFlags, read and written through option_byte.
    int byte;  // option byte number
    // A value from 0 to 7 picks one bit, and the list then shows two items. With -1 the list's
    // selection is the value of the whole byte; only bytes 5, 6 and 7 are used that way, and no
    // bit option shares them.
    int bit;   // -1: the whole byte
    const char* label;
    // Language key of the label's caption, used at construction for the English text and again at
    // load for the current language.
    const char* key;
    Page page;
};

// In the order of the option bytes and bits.
constexpr OptionSpec kOptions[] = {
    {"Cmb_LineDistanceSel", LineDistance, 5, -1, "L_LineDistanceSel", "FRM_PRINT_MODE_L_LINE_DISTANCE_SEL", Format},
    {"Cmb_ReceiptwithoutTableTrackingPrint", ReceiptFont, 6, -1, "L_ReceiptWithoutTableTrackingPrint",
     "FRM_PRINT_MODE_L_RECEIPT_WITHOUT_TABLE_TRACKING_PRINT", Format},
    {"Cmb_NewBalanceReceiptPrint", NewBalanceFont, 7, -1, "L_NewBalancePrint", "FRM_PRINT_MODE_L_NEW_BALANCE_PRINT",
     NewBalance},
    {"Cmb_TaxDetailsPrintPosition", TaxPosition, 10, 7, "L_TaxDetailsPrintPosition",
     "FRM_PRINT_MODE_L_TAX_DETAILS_PRINT_POSITION", Format},
    {"Cmb_MultipleReceipt", Enable, 11, 2, "L_MultipleReceipt", "FRM_PRINT_MODE_L_MULTIPLE_RECEIPT", ItemSelection},
    {"Cmb_AutomaticAbr", Abr, 14, 0, "L_AutomaticAbr", "FRM_PRINT_MODE_L_AUTOMATIC_ABR", TaxDetails},
    {"Cmb_MultipleInvoice", Enable, 14, 1, "L_MultipleInvoice", "FRM_PRINT_MODE_L_MULTIPLE_INVOICE", TaxDetails},
    {"Cmb_X_ZReportCompressed", Font, 15, 0, "L_X_ZReportCompressed", "FRM_PRINT_MODE_L_X_Z_REPORT_COMPRESSED", Report},
    {"Cmb_EJReportCompressed", Font, 15, 1, "L_EJReportCompressed", "FRM_PRINT_MODE_L_EJ_REPORT_COMPRESSED", Report},
    {"Cmb_PrgModeCompressed", Font, 15, 2, "L_PrgModeCompressed", "FRM_PRINT_MODE_L_PRG_MODE_COMPRESSED", Report},
    {"Cmb_InvoicePrint", Font, 15, 3, "L_InvoicePrint", "FRM_PRINT_MODE_L_INVOICE_PRINT", Invoice},
    {"Cmb_ReviewProformaPrint", Font, 15, 4, "L_Review_ProformaPrint", "FRM_PRINT_MODE_L_REVIEW_PROFORMA_PRINT", Review},
    {"Cmb_GraphicHeaderPrintOnReceipt", YesNo, 16, 0, "L_GraphicHeaderPrintOnReceipt",
     "FRM_PRINT_MODE_L_GRAPHIC_HEADER_PRINT_ON_RECEIPT", HeaderFooter},
    {"Cmb_GraphicHeaderOnNewBalance", YesNo, 16, 1, "L_GraphicHeaderOnNewBalance",
     "FRM_PRINT_MODE_L_GRAPHIC_HEADER_ON_NEW_BALANCE", NewBalance},
    {"Cmb_GraphicHeaderOnInvoice", YesNo, 16, 2, "L_GraphicHeaderOnInvoice",
     "FRM_PRINT_MODE_L_GRAPHIC_HEADER_ON_INVOICE", Invoice},
    {"Cmb_GraphicHeaderOnReview", YesNo, 16, 3, "L_GraphicHeaderOnNewReview",
     "FRM_PRINT_MODE_L_GRAPHIC_HEADER_ON_NEW_REVIEW", Review},
    {"Cmb_DatePrint", YesNo, 17, 0, "L_DatePrint", "FRM_PRINT_MODE_L_DATE_PRINT", ItemSelection},
    {"Cmb_TimePrint", YesNo, 17, 1, "L_TimePrint", "FRM_PRINT_MODE_L_TIME_PRINT", ItemSelection},
    {"Cmb_ClerkNamePrint", YesNo, 17, 2, "L_ClerkNamePrint", "FRM_PRINT_MODE_L_CLERK_NAME_PRINT", ItemSelection},
    {"Cmb_MachinePrint", YesNo, 17, 3, "L_MachinePrint", "FRM_PRINT_MODE_L_MACHINE_PRINT", ItemSelection},
    {"Cmb_ConsecutivePrint", YesNo, 17, 4, "L_ConsecutivePrint", "FRM_PRINT_MODE_L_CONSECUTIVEPRINT", ItemSelection},
    {"Cmb_PluNumberPrint", YesNo, 17, 5, "L_PluNumberPrint", "FRM_PRINT_MODE_L_PLU_NUMBER_PRINT", ItemSelection},
    {"Cmb_SubtotalPrint", YesNo, 17, 6, "L_SubtotalPrint", "FRM_PRINT_MODE_L_SUBTOTAL_PRINT", ItemSelection},
    {"Cmb_Z1_Z2CounterPrint", YesNo, 17, 7, "L_Z1_Z2CounterPrint", "FRM_PRINT_MODE_L_Z1_Z2_COUNTER_PRINT", Report},
    {"Cmb_GTPrint", YesNo, 18, 0, "L_GTPrint", "FRM_PRINT_MODE_L_GT_PRINT", Report},
    {"Cmb_RefoundTotalPrint", YesNo, 18, 1, "L_RefoundTotalPrint", "FRM_PRINT_MODE_L_REFOUND_TOTAL_PRINT", Report},
    {"Cmb_TaxRatePrint", YesNo, 18, 2, "L_TaxRatePrint", "FRM_PRINT_MODE_L_TAX_RATE_PRINT", TaxDetails},
    {"Cmb_TotalTaxAmountPrint", YesNo, 18, 3, "L_TotalTaxAmountPrint", "FRM_PRINT_MODE_L_TOTAL_TAX_AMOUNT_PRINT",
     TaxDetails},
    {"Cmb_TaxAmountPerRatePrint", YesNo, 18, 4, "L_TaxAmountPerRatePrint",
     "FRM_PRINT_MODE_L_TAX_AMOUNT_PER_RATE_PRINT", TaxDetails},
    {"Cmb_TaxableAmountPerRatePrint", YesNo, 18, 5, "L_TaxableAmountPerRatePrint",
     "FRM_PRINT_MODE_L_TAXABLE_AMOUNT_PER_RATE_PRINT", TaxDetails},
    {"Cmb_TotalTaxableAmountPrint", YesNo, 18, 6, "L_TotalTaxableAmountPrint",
     "FRM_PRINT_MODE_L_TOTAL_TAXABLE_AMOUNT_PRINT", TaxDetails},
    {"Cmb_TaxableAmtOutOfVatPerRatePrint", YesNo, 18, 7, "L_TaxableAmtOutOfVatPerRatePrint",
     "FRM_PRINT_MODE_L_TAXABLE_AMT_OUT_OF_VAT_PER_RATE_PRINT", TaxDetails},
    {"Cmb_TotalTaxableAmountOutOfVatPrint", YesNo, 19, 0, "L_TotalTaxableAmountOutOfVatPrint",
     "FRM_PRINT_MODE_L_TOTAL_TAXABLE_AMOUNT_OUT_OF_VAT_PRINT", TaxDetails},
    {"Cmb_TaxSymbolPrint", YesNo, 19, 1, "L_TaxSymbolPrint", "FRM_PRINT_MODE_L_TAXSYMBOLPRINT", TaxDetails},
    {"Cmb_HeaderPrintWithoutTableTrackingPrint", YesNo, 19, 2, "L_HeaderPrintWithoutTableTrackingPrint",
     "FRM_PRINT_MODE_L_HEADER_PRINT_WITHOUT_TABLE_TRACKING_PRINT", HeaderFooter},
    {"Cmb_FooterPrintWithoutTableTrackingPrint", YesNo, 19, 3, "L_FooterPrintWithoutTableTrackingPrint",
     "FRM_PRINT_MODE_L_FOOTER_PRINT_WITHOUT_TABLE_TRACKING_PRINT", HeaderFooter},
    {"Cmb_X_ZReportHeaderPrint", NoYes, 19, 4, "L_X_ZReportHeaderPrint", "FRM_PRINT_MODE_L_X_Z_REPORT_HEADER_PRINT",
     Report},
    {"Cmb_RatioPerInDeptAndPluReportPrint", YesNo, 19, 5, "L_RatioPerInDeptAndPluReportPrint",
     "FRM_PRINT_MODE_L_RATIO_PER_IN_DEPT_AND_PLU_REPORT_PRINT", Report},
    {"Cmb_HeaderPrintOnNewBalance", YesNo, 19, 6, "L_HeaderPrintOnNewBalance",
     "FRM_PRINT_MODE_L_HEADER_PRINT_ON_NEW_BALANCE", NewBalance},
    {"Cmb_FooterPrintOnNewBalance", YesNo, 19, 7, "L_FooterPrintOnNewBalance",
     "FRM_PRINT_MODE_L_FOOTER_PRINT_ON_NEW_BALANCE", NewBalance},
    {"Cmb_HeaderPrintOnInvoice", YesNo, 20, 0, "L_HeaderPrintOnInvoice", "FRM_PRINT_MODE_L_HEADER_PRINT_ON_INVOICE",
     Invoice},
    {"Cmb_FooterPrintOnInvoice", YesNo, 20, 1, "L_FooterPrintOnInvoice", "FRM_PRINT_MODE_L_FOOTER_PRINT_ON_INVOICE",
     Invoice},
    {"Cmb_HeaderPrintOnReview_Proforma", YesNo, 20, 2, "L_HeaderPrintOnReview_Proforma",
     "FRM_PRINT_MODE_L_HEADER_PRINT_ON_REVIEW_PROFORMA", Review},
    {"Cmb_FooterPrintOnReview_Proforma", YesNo, 20, 3, "L_FooterPrintOnReview_Proforma",
     "FRM_PRINT_MODE_L_FOOTER_PRINT_ON_REVIEW_PROFORMA", Review},
    {"Cmb_VatAmountTaxableAmountAmountOutOfVatPrintOnNewBalance", YesNo, 20, 4,
     "L_VatAmountTaxableAmountAmountOutOfVatPrintOnNewBalance",
     "FRM_PRINT_MODE_L_VAT_AMOUNT_TAXABLE_AMOUNT_AMOUNT_OUT_OF_VAT_PRINT_ON_NEW_BALANCE", NewBalance},
    {"Cmb_VatAmountTaxableAmountAmountOutOfVatPrintOnProforma", YesNo, 20, 5,
     "L_VatAmountTaxableAmountAmountOutOfVatPrintOnProforma",
     "FRM_PRINT_MODE_L_VAT_AMOUNT_TAXABLE_AMOUNT_AMOUNT_OUT_OF_VAT_PRINT_ON_PROFORMA", Review},
    {"Cmb_VoidTotalPrint", YesNo, 20, 6, "L_VoidTotalPrint", "FRM_PRINT_MODE_L_VOID_TOTAL_PRINT", TaxDetails},
};
// The assert makes a change to the table's length fail to compile until the count is updated here.
constexpr std::size_t kOptionCount = std::size(kOptions);
static_assert(kOptionCount == 47);

// The order in which the invoice page shows its three blocks: font, graphic header, header,
// footer, VAT amounts.
constexpr const char* kInvoiceOrder[] = {
    "Cmb_InvoicePrint", "Cmb_GraphicHeaderOnInvoice", "Cmb_HeaderPrintOnInvoice", "Cmb_FooterPrintOnInvoice",
    "Cmb_ReviewProformaPrint", "Cmb_GraphicHeaderOnReview", "Cmb_HeaderPrintOnReview_Proforma",
    "Cmb_FooterPrintOnReview_Proforma", "Cmb_VatAmountTaxableAmountAmountOutOfVatPrintOnProforma",
    "Cmb_NewBalanceReceiptPrint", "Cmb_GraphicHeaderOnNewBalance", "Cmb_HeaderPrintOnNewBalance",
    "Cmb_FooterPrintOnNewBalance", "Cmb_VatAmountTaxableAmountAmountOutOfVatPrintOnNewBalance",
};

// Returns a reference into the live program image, so a load reads the current value and a save
// changes it in place. n must lie within the size of OptionFlags; the table uses bytes 5 to 20.
std::uint8_t& option_byte(int n) {
    auto& flags = program_image().PrgModeImage.OptionFlags;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&flags);
    return bytes[n];
}

}  // namespace

// The window takes its title from the English texts and opens under FrmSettingMode. The two
// strings are the prefixes the base class is given for load and save.
FrmPrintMode::FrmPrintMode()
    : EditorWindow("FrmPrintMode", english_text("FRM_PRINT_MODE_TITLE"), parent_window<FrmSettingMode>(),
                   {"FrmPrintMode form_load: ", "FrmPrintMode Salva: "}) {
    // The third page takes the key ending in TAB5; load_step uses the same three keys.
    const char* tabs[] = {"FRM_PRINT_MODE_TAB_PRINT_TAB1", "FRM_PRINT_MODE_TAB_PRINT_TAB2",
                          "FRM_PRINT_MODE_TAB_PRINT_TAB5"};
    Tab_Print.set_tabs(3);
    for (int t = 0; t < 3; ++t) Tab_Print.set_tab_caption(t, english_text(tabs[t]));
    // The receipt sub-pages use keys numbered 1 to 4, built from the page index plus one.
    Tab_PrintReceipt.set_tabs(4);
    for (int t = 0; t < 4; ++t)
        Tab_PrintReceipt.set_tab_caption(t, english_text("FRM_PRINT_MODE_TAB_PRINT_RECEIPT_TAB" + std::to_string(t + 1)));
    // The controls are pushed in table order, which keeps labels_[i] and lists_[i] paired with
    // kOptions[i]. load_step, salva_step and layout all index by that position.
    for (const OptionSpec& o : kOptions) {
        labels_.push_back(std::make_unique<forms::Label>(*this, o.label));
        labels_.back()->set_caption(english_text(o.key));
        lists_.push_back(std::make_unique<forms::ComboBox>(*this, o.list));
    }
}

// Linear search of the lists by control name. A name with no list throws forms::Error instead of
// returning a missing control.
forms::ComboBox& FrmPrintMode::list(std::string_view name) const {
    for (const auto& l : lists_)
        if (l->name() == name) return *l;
    throw forms::Error("No option list " + std::string(name));
}

// Same search over the labels, with the same error on an unknown name.
forms::Label& FrmPrintMode::label(std::string_view name) const {
    for (const auto& l : labels_)
        if (l->name() == name) return *l;
    throw forms::Error("No option label " + std::string(name));
}

void FrmPrintMode::load_step() {
    // Language: captions, page captions (each page made current to take its caption), items.
    applica_lingua({}, "FRM_PRINT_MODE_TITLE");
    applica_lingua_pulsanti();
    // Replaces the English captions set by the constructor with the current language's text.
    for (std::size_t i = 0; i < kOptionCount; ++i) caption_from_lang(*labels_[i], kOptions[i].key);
    const char* tabs[] = {"FRM_PRINT_MODE_TAB_PRINT_TAB1", "FRM_PRINT_MODE_TAB_PRINT_TAB2",
                          "FRM_PRINT_MODE_TAB_PRINT_TAB5"};
    for (int t = 0; t < 3; ++t) {
        Tab_Print.set_tab(t);
        caption_from_lang(Tab_Print, tabs[t]);
    }
    for (int t = 0; t < 4; ++t) {
        Tab_PrintReceipt.set_tab(t);
        caption_from_lang(Tab_PrintReceipt, "FRM_PRINT_MODE_TAB_PRINT_RECEIPT_TAB" + std::to_string(t + 1));
    }
    // Leaves both strips on their first page after the captions have been set.
    Tab_Print.set_tab(0);
    Tab_PrintReceipt.set_tab(0);

    // Each item is fetched with its number and a numbered English default, such as "0. YES", so
    // item n matches the value n stored in the image.
    const std::string yes0 = voce_lingua(0, "FRM_ALL_YES", "0. YES"), no1 = voce_lingua(1, "FRM_ALL_NO", "1. NO");
    // One empty list per ListKind, so items_[o.kind] is valid for every option. The lists are
    // rebuilt on each load to follow the current language.
    items_.assign(kKinds, {});
    items_[YesNo] = {yes0, no1};
    items_[NoYes] = {voce_lingua(0, "FRM_ALL_NO", "0. NO"), voce_lingua(1, "FRM_ALL_YES", "1. YES")};
    items_[Font] = {voce_lingua(0, "FRM_PRINT_MODE_NORMAL", "0. NORMAL"),
                    voce_lingua(1, "FRM_PRINT_MODE_COMPRESSED", "1. COMPRESSED")};
    items_[Enable] = {voce_lingua(0, "FRM_ALL_ENABLE", "0. ENABLE"), voce_lingua(1, "FRM_ALL_DISABLE", "1. DISABLE")};
    items_[Abr] = {voce_lingua(0, "FRM_PRINT_MODE_CMB_AUTOMATIC_ABR0_MSG", "0. AUTO"),
                   voce_lingua(1, "FRM_PRINT_MODE_CMB_AUTOMATIC_ABR1_MSG", "1. MANUAL")};
    items_[TaxPosition] = {voce_lingua(0, "FRM_PRINT_MODE_AFTERTENDER", "0. AFTER TENDER"),
                           voce_lingua(1, "FRM_PRINT_MODE_BEFORETOTAL", "1. BEFORE TOTAL")};
    // Line distances are fixed measurements and are not translated.
    items_[LineDistance] = {"0. 0.5 mm", "1. 1.0 mm", "2. 1.5 mm", "3. 2.0 mm"};
    items_[ReceiptFont] = {voce_lingua(0, "FRM_PRINT_MODE_NORMAL", "0. NORMAL"),
                           voce_lingua(1, "FRM_PRINT_MODE_COMPRESSED", "1. COMPRESSED"),
                           voce_lingua(2, "FRM_PRINT_MODE_DOUBLEHEIGHT", "2. DOUBLE HEIGHT")};
    // This font list starts with NONE, so its values are shifted by one from the receipt-font
    // list, where 0 is NORMAL.
    items_[NewBalanceFont] = {voce_lingua(0, "FRM_PRINT_MODE_NONE", "0. NONE"),
                              voce_lingua(1, "FRM_PRINT_MODE_NORMAL", "1. NORMAL"),
                              voce_lingua(2, "FRM_PRINT_MODE_COMPRESSED", "2. COMPRESSED"),
                              voce_lingua(3, "FRM_PRINT_MODE_DOUBLEHEIGHT", "3. DOUBLE HEIGHT")};

    // The byte is copied here, so loading only reads the image.
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        const OptionSpec& o = kOptions[i];
        forms::ComboBox& l = *lists_[i];
        const std::vector<std::string>& items = items_[o.kind];
        const std::uint8_t byte = option_byte(o.byte);
        if (o.bit < 0) {
            // Whole-byte options select by the byte's value. For example, the sample value 1 in
            // byte 5 picks the second of the four line-distance items.
            voce_numerata::carica_byte(l, items, byte);
        } else if (o.kind == NoYes) {
            // The one list whose set bit means its item 0.
            voce_numerata::carica_bit(l, items[0], items[1], byte, o.bit);
            // Overrides the selection made by carica_bit. With the sample byte 19 = 0x10, bit 4 is
            // set, so the X/Z report header list shows item 0, NO.
            l.set_list_index(byte_bit_tst(byte, o.bit) ? 0 : 1);
        } else {
            voce_numerata::carica_bit(l, items[0], items[1], byte, o.bit);
        }
    }
}

// Writes each list back through option_byte in table order, changing the program image directly.
void FrmPrintMode::salva_step() {
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        const OptionSpec& o = kOptions[i];
        const forms::ComboBox& l = *lists_[i];
        std::uint8_t& byte = option_byte(o.byte);
        // Whole-byte options store the list's value as the byte. NoYes sets its bit when value 0
        // is chosen, mirroring the load. The other bit options go through salva_bit.
        if (o.bit < 0)
            voce_numerata::salva_byte(l, byte);
        else if (o.kind == NoYes)
            byte_bit_change(byte, o.bit, voce_numerata::valore(l) == 0);
        else
            voce_numerata::salva_bit(l, byte, o.bit);
    }
}

// Builds the window from the table. Tab_Print's three children follow the order of its tab
// captions: receipt, invoice and report.
forms::layout::Node FrmPrintMode::layout() {
    using namespace forms::layout;
    // Collects the options tagged with page p in table order, label then list. The two-column grid
    // therefore gives one row per option.
    auto page = [this](Page p) {
        std::vector<Node> cells;
        for (std::size_t i = 0; i < kOptionCount; ++i)
            if (kOptions[i].page == p) {
                cells.emplace_back(*labels_[i]);
                cells.emplace_back(*lists_[i]);
            }
        return grid(2, std::move(cells));
    };
    // The invoice page is ordered by kInvoiceOrder rather than by the page tag, so its groups can
    // appear in a chosen sequence.
    std::vector<Node> invoice;
    for (const char* name : kInvoiceOrder) {
        for (std::size_t i = 0; i < kOptionCount; ++i)
            if (name == std::string_view(kOptions[i].list)) {
                invoice.emplace_back(*labels_[i]);
                invoice.emplace_back(*lists_[i]);
            }
    }
    // Three blocks: the invoice (4 options), the review/proforma receipt (5), the new balance (5).
    std::vector<Node> blocks[3];
    // Each option adds two nodes. The 4 invoice options fill nodes 0 to 7, the 5 review/proforma
    // options fill nodes 8 to 17, and the 5 new-balance options fill nodes 18 to 27. Changing the
    // number of names in a group needs new boundaries here.
    for (std::size_t i = 0; i < invoice.size(); ++i) blocks[i < 8 ? 0 : i < 18 ? 1 : 2].push_back(invoice[i]);
    return column({
        tabs(Tab_Print,
             {tabs(Tab_PrintReceipt, {page(TaxDetails), page(HeaderFooter), page(ItemSelection), page(Format)}),
              column({grid(2, std::move(blocks[0])), space(8), grid(2, std::move(blocks[1])), space(8),
                      grid(2, std::move(blocks[2]))}),
              page(Report)}),
        buttons_row(),
    });
}

// Sample options for the screenshot program: a few bits set and the fonts chosen.
TAVOLEX_REGISTER_WINDOW(FrmPrintMode, [](const std::string& program_dir) {
    // The folders are set up before the image is changed; the window then loads these bytes like
    // any others.
    set_folder_paths(program_dir);
    create_work_folders();
    // Byte 5 = 1 picks the 1.0 mm line distance and byte 6 = 2 the last receipt-font item. Byte 17
    // = 0x21 sets bits 0 and 5, the date and PLU number options. Byte 19 = 0x10 sets the inverted
    // X/Z header bit.
    option_byte(5) = 1;
    option_byte(6) = 2;
    option_byte(7) = 1;
    option_byte(17) = 0x21;
    option_byte(19) = 0x10;
});

}  // namespace tavolex
