/*
 * Edits seven yes/no options of the program image, each held in one bit: bits 6 and 7 of
 * OptionBits11 and bits 0 to 4 of OptionBits12. The constructor sets the English captions and
 * builds bits_, pairing each list with its byte and bit. load_step fills the captions and item
 * texts before carica_bits fills and selects the lists, and salva_step writes each list back
 * through salva_bits. Item 0 is YES, so a clear bit shows YES.
 */
#include "editors/settings/hospitality_setup.h"

#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(hospitality_setup, {
    {"FRM_HOSPITALITY_SETUP_TITLE", "Hospitality Setup"},
    {"FRM_HOSPITALITY_SETUP_L_TITOLO", "HOSPITALITY SETUP"},
    {"FRM_HOSPITALITY_SETUP_L_TABLE_COMPULSORY", "Table Compulsory"},
    {"FRM_HOSPITALITY_SETUP_L_GUEST_COMPULSORY", "Guest Compulsory"},
    {"FRM_HOSPITALITY_SETUP_L_EXCLUSIVE_CLERK", "Exclusive Clerk"},
    {"FRM_HOSPITALITY_SETUP_L_REVIEW_PROFORMA_RECEIPT", "Review / Proforma Receipt"},
    {"FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_BALANCE", "Cons # Update On New Balance"},
    {"FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_INVOICE", "Cons # Update On Invoice"},
    {"FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_REVIEW_PROFORMA", "Cons # Update On Review/Proforma"},
    {"FRM_ALL_YES", "YES"},
    {"FRM_ALL_NO", "NO"},
});

FrmHospitalitySetup::FrmHospitalitySetup()
    : EditorWindow("FrmHospitalitySetup", english_text("FRM_HOSPITALITY_SETUP_TITLE"), parent_window<FrmSettingMode>(),
                   {"FrmHospitalitySetup Form_load: ", "FrmHospitalitySetup Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_HOSPITALITY_SETUP_L_TITOLO"));
    L_TableCompulsory.set_caption(english_text("FRM_HOSPITALITY_SETUP_L_TABLE_COMPULSORY"));
    L_GuestCompulsory.set_caption(english_text("FRM_HOSPITALITY_SETUP_L_GUEST_COMPULSORY"));
    L_ExclusiveClerk.set_caption(english_text("FRM_HOSPITALITY_SETUP_L_EXCLUSIVE_CLERK"));
    L_Review_ProformaReceipt.set_caption(english_text("FRM_HOSPITALITY_SETUP_L_REVIEW_PROFORMA_RECEIPT"));
    L_ConsUpdateOnNewBalance.set_caption(english_text("FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_BALANCE"));
    L_ConsUpdateOnInvoice.set_caption(english_text("FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_INVOICE"));
    L_ConsUpdateOnReview_Proforma.set_caption(english_text("FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_REVIEW_PROFORMA"));
    // Member pointers into OptionFlagsRecord; option_byte resolves them against the live program
    // image on each load and save, not here.
    constexpr auto b11 = &OptionFlagsRecord::OptionBits11;
    constexpr auto b12 = &OptionFlagsRecord::OptionBits12;
    // Each entry is list, byte, bit number, then the two item texts, left empty until
    // apply_language fills them. Example: OptionBits11 = 0x40 sets bit 6 only, so the table list
    // shows item 1, NO, and the guest list shows item 0, YES.
    bits_ = {{&Cmb_TableCompulsory, b11, 6, {}, {}},        {&Cmb_GuestCompulsory, b11, 7, {}, {}},
             {&Cmb_ExclusiveClerk, b12, 0, {}, {}},         {&Cmb_Review_ProformaReceipt, b12, 1, {}, {}},
             {&Cmb_ConsUpdateOnNewBalance, b12, 2, {}, {}}, {&Cmb_ConsUpdateOnInvoice, b12, 3, {}, {}},
             {&Cmb_ConsUpdateOnReview_Proforma, b12, 4, {}, {}}};
}

void FrmHospitalitySetup::apply_language() {
    applica_lingua({{L_Titolo, "FRM_HOSPITALITY_SETUP_L_TITOLO"},
                    {L_TableCompulsory, "FRM_HOSPITALITY_SETUP_L_TABLE_COMPULSORY"},
                    {L_GuestCompulsory, "FRM_HOSPITALITY_SETUP_L_GUEST_COMPULSORY"},
                    {L_ExclusiveClerk, "FRM_HOSPITALITY_SETUP_L_EXCLUSIVE_CLERK"},
                    {L_Review_ProformaReceipt, "FRM_HOSPITALITY_SETUP_L_REVIEW_PROFORMA_RECEIPT"},
                    {L_ConsUpdateOnNewBalance, "FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_BALANCE"},
                    {L_ConsUpdateOnInvoice, "FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_INVOICE"},
                    {L_ConsUpdateOnReview_Proforma, "FRM_HOSPITALITY_SETUP_L_CONS_UPDATE_ON_NEW_REVIEW_PROFORMA"}},
                   "FRM_HOSPITALITY_SETUP_TITLE");
    applica_lingua_pulsanti();
    // Every list gets the same pair, item 0 YES and item 1 NO, so choosing NO sets the bit on
    // save, since the save sets it for any item above 0.
    for (BitOption& b : bits_) {
        b.item0 = item_text(0, "FRM_ALL_YES", "0. YES");
        b.item1 = item_text(1, "FRM_ALL_NO", "1. NO");
    }
}

void FrmHospitalitySetup::load_step() {
    // Must come before carica_bits, which fills the lists from item0 and item1 and would otherwise
    // get empty texts.
    apply_language();
    set_window_picture();
    carica_bits(bits_);
}

// Saved like every other option window: the bits go into the image and the image to its file, so
// that closing the program keeps them.
void FrmHospitalitySetup::salva_step() { salva_bits(bits_); }

forms::layout::Node FrmHospitalitySetup::layout() {
    using namespace forms::layout;
    // Title, then two columns of label and list in the order of bits_, then the window's buttons.
    return column({
        L_Titolo,
        grid(2, {L_TableCompulsory, Cmb_TableCompulsory, L_GuestCompulsory, Cmb_GuestCompulsory, L_ExclusiveClerk,
                 Cmb_ExclusiveClerk, L_Review_ProformaReceipt, Cmb_Review_ProformaReceipt, L_ConsUpdateOnNewBalance,
                 Cmb_ConsUpdateOnNewBalance, L_ConsUpdateOnInvoice, Cmb_ConsUpdateOnInvoice,
                 L_ConsUpdateOnReview_Proforma, Cmb_ConsUpdateOnReview_Proforma}),
        buttons_row(),
    });
}

// Sample options for the screenshot program: table compulsory off, exclusive clerk off.
TAVOLEX_REGISTER_WINDOW(FrmHospitalitySetup, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // 0x40 sets bit 6 of OptionBits11 and 0x01 sets bit 0 of OptionBits12; the other bits of both
    // bytes are clear, so the five remaining lists show YES.
    option_byte(&OptionFlagsRecord::OptionBits11) = 0x40;
    option_byte(&OptionFlagsRecord::OptionBits12) = 0x01;
});

}  // namespace tavolex
