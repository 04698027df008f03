/*
 * Edits the option flags behind the operating mode. Three options are whole bytes (VAT
 * calculation, PLU page shift and price shift selection) and four are single bits of OptionBits10
 * and OptionBits11 held as BitOption entries. The constructor fixes which byte and bit each bit
 * list controls, and apply_language fills the item texts of all lists. load_step hides the two
 * shift-selection rows on model 0 and fills each list from its byte or bit; salva_step writes each
 * list back to the same place. carica_bits and salva_bits walk bits_ in its stored order.
 */
#include "editors/settings/working_mode.h"

#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

// The two VAT calculation keys are read crosswise (the key ending in 1 labels item 0), so their
// texts are crosswise too: each item reads what it stores.
TAVOLEX_ENGLISH_TEXTS(working_mode, {
    {"FRM_WORKING_MODE_TITLE", "Operating Mode"},
    {"FRM_WORKING_MODE_L_TITOLO", "OPERATING MODE"},
    {"FRM_WORKING_MODE_L_VAT_CALCULATION", "VAT Calculation"},
    {"FRM_WORKING_MODE_L_FC_CONVERT_CALCULATION", " FC Convert Calculation"},
    {"FRM_WORKING_MODE_L_PM_PER_RESULT", "\xB1%, \xB1 Result"},
    {"FRM_WORKING_MODE_L_ZERO_PRICE_REGISTRATION", "Zero Price Registration"},
    {"FRM_WORKING_MODE_L_POST_TENDER", "Post Transaction Tender"},
    {"FRM_WORKING_MODE_L_PLUPAGESELECTION", "PLU Page shift selection"},
    {"FRM_WORKING_MODE_L_PRICE_1_2_SHIFT_SEL", "Price 1/2 shift selection"},
    {"FRM_WORKING_MODE_CMB_VAT_CALCULATION1_MSG", "VAT"},
    {"FRM_WORKING_MODE_CMB_VAT_CALCULATION0_MSG", "ADD ON TAX"},
    {"FRM_WORKING_MODE_CMB_FC_CONVERT_CALC0_MSG", "DIVIDE"},
    {"FRM_WORKING_MODE_CMB_FC_CONVERT_CALC1_MSG", "MULTIPLE"},
    {"FRM_ALL_ENABLE", "ENABLE"},
    {"FRM_ALL_DISABLE", "DISABLE"},
    {"FRM_ALL_YES", "YES"},
    {"FRM_ALL_NO", "NO"},
    {"FRM_WORKING_MODE_EACHENTRY", "EACH ENTRY"},
    {"FRM_WORKING_MODE_ENDOFTRANSACTION", "END OF TRANSACTION"},
    {"FRM_WORKING_MODE_STAYDOWN", "STAY DOWN"},
});

FrmWorkingMode::FrmWorkingMode()
    : EditorWindow("FrmWorkingMode", english_text("FRM_WORKING_MODE_TITLE"), parent_window<FrmSettingMode>(),
                   {"FrmWorkingMode form_load: ", "FrmWorkingMode Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_WORKING_MODE_L_TITOLO"));
    L_VatCalculation.set_caption(english_text("FRM_WORKING_MODE_L_VAT_CALCULATION"));
    L_FC_ConvertCalculation.set_caption(english_text("FRM_WORKING_MODE_L_FC_CONVERT_CALCULATION"));
    L_PM_Per_Result.set_caption(english_text("FRM_WORKING_MODE_L_PM_PER_RESULT"));
    L_ZeroPriceRegistration.set_caption(english_text("FRM_WORKING_MODE_L_ZERO_PRICE_REGISTRATION"));
    L_PostTender.set_caption(english_text("FRM_WORKING_MODE_L_POST_TENDER"));
    L_PluPageSelection.set_caption(english_text("FRM_WORKING_MODE_L_PLUPAGESELECTION"));
    L_Price1_2ShiftSel.set_caption(english_text("FRM_WORKING_MODE_L_PRICE_1_2_SHIFT_SEL"));
    // Pointers to the two flag bytes that hold the single-bit options.
    constexpr auto b10 = &OptionFlagsRecord::OptionBits10;
    constexpr auto b11 = &OptionFlagsRecord::OptionBits11;
    // Each entry gives the list, its byte, the bit number and two item texts, which stay empty
    // until apply_language. FC convert is bit 1 and ±% result bit 0 of byte 11; zero price is bit
    // 6 and post tender bit 5 of byte 10. apply_language sets texts by position 0 to 3, so
    // reordering these entries mislabels the lists.
    bits_ = {{&Cmb_FC_ConvertCalculation, b11, 1, {}, {}},
             {&Cmb_PM_Per_Result, b11, 0, {}, {}},
             {&Cmb_ZeroPriceRegistration, b10, 6, {}, {}},
             {&Cmb_PostTender, b10, 5, {}, {}}};
}

void FrmWorkingMode::apply_language() {
    applica_lingua({{L_Titolo, "FRM_WORKING_MODE_L_TITOLO"},
                    {L_VatCalculation, "FRM_WORKING_MODE_L_VAT_CALCULATION"},
                    {L_FC_ConvertCalculation, "FRM_WORKING_MODE_L_FC_CONVERT_CALCULATION"},
                    {L_PM_Per_Result, "FRM_WORKING_MODE_L_PM_PER_RESULT"},
                    {L_ZeroPriceRegistration, "FRM_WORKING_MODE_L_ZERO_PRICE_REGISTRATION"},
                    {L_PostTender, "FRM_WORKING_MODE_L_POST_TENDER"},
                    {L_PluPageSelection, "FRM_WORKING_MODE_L_PLUPAGESELECTION"},
                    {L_Price1_2ShiftSel, "FRM_WORKING_MODE_L_PRICE_1_2_SHIFT_SEL"}},
                   "FRM_WORKING_MODE_TITLE");
    applica_lingua_pulsanti();
    // Item 0 stands for a stored 0 and item 1 for a stored 1.
    vat_items_ = {item_text(0, "FRM_WORKING_MODE_CMB_VAT_CALCULATION1_MSG", "0. VAT"),
                  item_text(1, "FRM_WORKING_MODE_CMB_VAT_CALCULATION0_MSG", "1. ADD ON TAX")};
    bits_[0].item0 = item_text(0, "FRM_WORKING_MODE_CMB_FC_CONVERT_CALC0_MSG", "0. DIVIDE");
    bits_[0].item1 = item_text(1, "FRM_WORKING_MODE_CMB_FC_CONVERT_CALC1_MSG", "1. MULTIPLE");
    // Entries 1 and 3 (±% result and post tender) share the ENABLE/DISABLE texts.
    for (std::size_t i : {1u, 3u}) {
        bits_[i].item0 = item_text(0, "FRM_ALL_ENABLE", "0. ENABLE");
        bits_[i].item1 = item_text(1, "FRM_ALL_DISABLE", "1. DISABLE");
    }
    // Entry 2, zero price registration, reads YES/NO.
    bits_[2].item0 = item_text(0, "FRM_ALL_YES", "0. YES");
    bits_[2].item1 = item_text(1, "FRM_ALL_NO", "1. NO");
    shift_items_ = {item_text(0, "FRM_WORKING_MODE_EACHENTRY", "0. EACH ENTRY"),
                    item_text(1, "FRM_WORKING_MODE_ENDOFTRANSACTION", "1. END OF TRANSACTION"),
                    item_text(2, "FRM_WORKING_MODE_STAYDOWN", "2. STAY DOWN")};
}

void FrmWorkingMode::load_step() {
    set_window_picture();
    apply_language();
    // On model 0 the two shift-selection rows are hidden, but their lists are still filled below
    // and still written by salva_step.
    if (settings().ModelIndex == 0) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{&L_PluPageSelection, &L_Price1_2ShiftSel,
                                                                          &Cmb_PluPageSelection, &Cmb_Price1_2ShiftSel})
            c->set_visible(false);
    }
    voce_numerata::carica_byte(Cmb_VatCalculation, vat_items_, option_byte(&OptionFlagsRecord::VatCalculation));
    // Fills each bit list from its own bit, using the items apply_language has just set.
    carica_bits(bits_);
    voce_numerata::carica_byte(Cmb_PluPageSelection, shift_items_, option_byte(&OptionFlagsRecord::PluPageShiftSelection));
    voce_numerata::carica_byte(Cmb_Price1_2ShiftSel, shift_items_, option_byte(&OptionFlagsRecord::PriceShiftSelection));
}

void FrmWorkingMode::salva_step() {
    voce_numerata::salva_byte(Cmb_VatCalculation, option_byte(&OptionFlagsRecord::VatCalculation));
    // Writes the four bits in the order of bits_.
    salva_bits(bits_);
    voce_numerata::salva_byte(Cmb_PluPageSelection, option_byte(&OptionFlagsRecord::PluPageShiftSelection));
    voce_numerata::salva_byte(Cmb_Price1_2ShiftSel, option_byte(&OptionFlagsRecord::PriceShiftSelection));
}

forms::layout::Node FrmWorkingMode::layout() {
    using namespace forms::layout;
    return column({
        L_Titolo,
        grid(2, {L_VatCalculation, Cmb_VatCalculation, L_FC_ConvertCalculation, Cmb_FC_ConvertCalculation, L_PM_Per_Result,
                 Cmb_PM_Per_Result, L_ZeroPriceRegistration, Cmb_ZeroPriceRegistration, L_PostTender, Cmb_PostTender,
                 L_PluPageSelection, Cmb_PluPageSelection, L_Price1_2ShiftSel, Cmb_Price1_2ShiftSel}),
        buttons_row(),
    });
}

// Sample options for the screenshot program: add-on tax, multiply, stay-down PLU pages.
TAVOLEX_REGISTER_WINDOW(FrmWorkingMode, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // Item 1, ADD ON TAX.
    option_byte(&OptionFlagsRecord::VatCalculation) = 1;
    // Item 2, STAY DOWN, for the PLU page shift.
    option_byte(&OptionFlagsRecord::PluPageShiftSelection) = 2;
    // Item 1, END OF TRANSACTION, for the price shift.
    option_byte(&OptionFlagsRecord::PriceShiftSelection) = 1;
    // Sets bit 1 only, the FC convert bit. Bit 0 (±% result) stays clear, and byte 10 is left as
    // it was.
    option_byte(&OptionFlagsRecord::OptionBits11) = 0x02;
});

}  // namespace tavolex
