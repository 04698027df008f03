/*
 * Shows and saves the electronic-journal options of the programming image. The journal system is a
 * whole byte loaded into Cmb_EJSystem. The other six combos each map one bit of OptionBits13
 * through bits_: the constructor binds each entry to its control and bit, and apply_language fills
 * in the two item texts. For that reason load_step runs apply_language before carica_bits.
 * salva_step writes the choices back into the same bytes.
 */
#include "editors/settings/ej_setup.h"

#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

// The English text of every language key this window uses, including the shared FRM_ALL_ texts of
// the sound and input items.
TAVOLEX_ENGLISH_TEXTS(ej_setup, {
    {"FRM_EJ_SETUP_TITLE", "EJ SETUP"},
    {"FRM_EJ_SETUP_L_TITOLO", "EJ SETUP"},
    {"FRM_EJ_SETUP_L_EJ_SYSTEM", "EJ System"},
    {"FRM_EJ_SETUP_L_EJ_STORE", "EJ Store"},
    {"FRM_EJ_SETUP_L_BEEP_START_OF_TRANSACTION", "Beep Start Of Transaction"},
    {"FRM_EJ_SETUP_L_BEEP_END_OF_TRANSACTION", "Beep End Of Transaction"},
    {"FRM_EJ_SETUP_L_NEW_BALANCE_RECEIPTTO_EJ", "New Balance Receipt to EJ"},
    {"FRM_EJ_SETUP_L_INVOICE_RECEIPT_TO_EJ", "Invoice Receipt to EJ"},
    {"FRM_EJ_SETUP_L_REVIEW_PROFORMA_RECEIPT_TO_EJ", "Review/Proforma Receipt To EJ"},
    {"FRM_EJ_SETUP_CMB_EJ_SYSTEM0_MSG", "STANDARD"},
    {"FRM_EJ_SETUP_CMB_EJ_SYSTEM1_MSG", "DYNAMIC"},
    {"FRM_EJ_SETUP_CMB_EJ_SYSTEM2_MSG", "SD"},
    {"FRM_EJ_SETUP_CMB_EJ_STORE0_MSG", "SALES ONLY"},
    {"FRM_EJ_SETUP_CMB_EJ_STORE1_MSG", "ALL TRANSACTION"},
    {"FRM_ALL_SOUND", "SOUND"},
    {"FRM_ALL_NOSOUND", "NO SOUND"},
    {"FRM_ALL_INPUT", "INPUT"},
    {"FRM_ALL_NOINPUT", "NO INPUT"},
});

FrmEJSetup::FrmEJSetup()
    : EditorWindow("FrmEJSetup", english_text("FRM_EJ_SETUP_TITLE"), parent_window<FrmSettingMode>(),
                   {"FrmEjSetup Form load: ", "FrmEjSetup : "}) {
    // Captions start in English here; apply_language replaces them when load_step runs.
    L_Titolo.set_caption(english_text("FRM_EJ_SETUP_L_TITOLO"));
    L_EJSystem.set_caption(english_text("FRM_EJ_SETUP_L_EJ_SYSTEM"));
    L_EJStore.set_caption(english_text("FRM_EJ_SETUP_L_EJ_STORE"));
    L_BeepStartOfTransaction.set_caption(english_text("FRM_EJ_SETUP_L_BEEP_START_OF_TRANSACTION"));
    L_BeepEndOfTransaction.set_caption(english_text("FRM_EJ_SETUP_L_BEEP_END_OF_TRANSACTION"));
    L_NewBalanceReceipttoEJ.set_caption(english_text("FRM_EJ_SETUP_L_NEW_BALANCE_RECEIPTTO_EJ"));
    L_InvoiceReceipttoEJ.set_caption(english_text("FRM_EJ_SETUP_L_INVOICE_RECEIPT_TO_EJ"));
    L_Review_ProformaReceiptToEJ.set_caption(english_text("FRM_EJ_SETUP_L_REVIEW_PROFORMA_RECEIPT_TO_EJ"));
    constexpr auto b13 = &OptionFlagsRecord::OptionBits13;
    // Entry order matters, because apply_language fills item texts by index: 0 for the store, 1
    // and 2 for the beeps, 3 to 5 for the receipts. The item texts stay empty until then.
    bits_ = {{&Cmb_EJStore, b13, 0, {}, {}},
             {&Cmb_BeepStartOfTransaction, b13, 1, {}, {}},
             {&Cmb_BeepEndOfTransaction, b13, 2, {}, {}},
             {&Cmb_NewBalanceReceipttoEJ, b13, 3, {}, {}},
             {&Cmb_InvoiceReceipttoEJ, b13, 4, {}, {}},
             {&Cmb_Review_ProformaReceiptToEJ, b13, 5, {}, {}}};
}

void FrmEJSetup::apply_language() {
    applica_lingua({{L_Titolo, "FRM_EJ_SETUP_L_TITOLO"},
                    {L_EJSystem, "FRM_EJ_SETUP_L_EJ_SYSTEM"},
                    {L_EJStore, "FRM_EJ_SETUP_L_EJ_STORE"},
                    {L_BeepStartOfTransaction, "FRM_EJ_SETUP_L_BEEP_START_OF_TRANSACTION"},
                    {L_BeepEndOfTransaction, "FRM_EJ_SETUP_L_BEEP_END_OF_TRANSACTION"},
                    {L_NewBalanceReceipttoEJ, "FRM_EJ_SETUP_L_NEW_BALANCE_RECEIPTTO_EJ"},
                    {L_InvoiceReceipttoEJ, "FRM_EJ_SETUP_L_INVOICE_RECEIPT_TO_EJ"},
                    {L_Review_ProformaReceiptToEJ, "FRM_EJ_SETUP_L_REVIEW_PROFORMA_RECEIPT_TO_EJ"}},
                   "FRM_EJ_SETUP_TITLE");
    applica_lingua_pulsanti();
    // Three items, so the only valid journal-system bytes are 0, 1 and 2; load_step checks the
    // byte against this size.
    system_items_ = {item_text(0, "FRM_EJ_SETUP_CMB_EJ_SYSTEM0_MSG", "0. STANDARD"),
                     item_text(1, "FRM_EJ_SETUP_CMB_EJ_SYSTEM1_MSG", "1. DYNAMIC"),
                     item_text(2, "FRM_EJ_SETUP_CMB_EJ_SYSTEM2_MSG", "2. SD")};
    bits_[0].item0 = item_text(0, "FRM_EJ_SETUP_CMB_EJ_STORE0_MSG", "0. SALES ONLY");
    bits_[0].item1 = item_text(1, "FRM_EJ_SETUP_CMB_EJ_STORE1_MSG", "1. ALL TRANSACTION");
    // Both beep bits share one pair of texts: bit value 0 is SOUND and 1 is NO SOUND.
    for (std::size_t i = 1; i <= 2; ++i) {
        bits_[i].item0 = item_text(0, "FRM_ALL_SOUND", "0. SOUND");
        bits_[i].item1 = item_text(1, "FRM_ALL_NOSOUND", "1. NO SOUND");
    }
    // The three receipt bits share INPUT for 0 and NO INPUT for 1.
    for (std::size_t i = 3; i <= 5; ++i) {
        bits_[i].item0 = item_text(0, "FRM_ALL_INPUT", "0. INPUT");
        bits_[i].item1 = item_text(1, "FRM_ALL_NOINPUT", "1. NO INPUT");
    }
}

void FrmEJSetup::load_step() {
    set_window_picture();
    apply_language();
    // Model index 0 hides the three receipt rows, both label and combo; their entries stay in
    // bits_.
    if (settings().ModelIndex == 0) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &L_NewBalanceReceipttoEJ, &Cmb_NewBalanceReceipttoEJ, &L_InvoiceReceipttoEJ, &Cmb_InvoiceReceipttoEJ,
                 &L_Review_ProformaReceiptToEJ, &Cmb_Review_ProformaReceiptToEJ})
            c->set_visible(false);
    }
    // A journal system outside the list is put back to standard at once.
    std::uint8_t& system = option_byte(&OptionFlagsRecord::EjSystem);
    // The reference writes into the image byte itself. A stored 7 becomes 0 from here on, and the
    // combo shows item 0.
    if (system >= system_items_.size()) system = 0;
    voce_numerata::carica_byte(Cmb_EJSystem, system_items_, system);
    carica_bits(bits_);
}

// Saves the same bytes load_step loaded: the journal system from its combo, then each bit of
// bits_.
void FrmEJSetup::salva_step() {
    voce_numerata::salva_byte(Cmb_EJSystem, option_byte(&OptionFlagsRecord::EjSystem));
    salva_bits(bits_);
}

forms::layout::Node FrmEJSetup::layout() {
    using namespace forms::layout;
    // The two-column grid pairs each label with the combo that follows it, so the list must keep
    // label, combo order.
    return column({
        L_Titolo,
        grid(2, {L_EJSystem, Cmb_EJSystem, L_EJStore, Cmb_EJStore, L_BeepStartOfTransaction, Cmb_BeepStartOfTransaction,
                 L_BeepEndOfTransaction, Cmb_BeepEndOfTransaction, L_NewBalanceReceipttoEJ, Cmb_NewBalanceReceipttoEJ,
                 L_InvoiceReceipttoEJ, Cmb_InvoiceReceipttoEJ, L_Review_ProformaReceiptToEJ,
                 Cmb_Review_ProformaReceiptToEJ}),
        buttons_row(),
    });
}

// Sample options for the screenshot program: the SD journal, all transactions, no end beep.
TAVOLEX_REGISTER_WINDOW(FrmEJSetup, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    option_byte(&OptionFlagsRecord::EjSystem) = 2;
    // 0x15 sets bits 0, 2 and 4: ALL TRANSACTION, NO SOUND at the end of a transaction, and NO
    // INPUT for invoice receipts. Bits 1, 3 and 5 stay 0. EjSystem 2 is item 2, SD.
    option_byte(&OptionFlagsRecord::OptionBits13) = 0x15;
});

}  // namespace tavolex
