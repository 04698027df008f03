/*
 * Edits, through lists, the HDLO byte of the RA, PO, +/-1 and +/-2 keys and bits 2 to 5 of
 * KeySignFlags in the program image's PrgModeRecord. The constructor gives the captions their
 * English texts; load_step puts the language texts on them, rebuilds the item lists and shows the
 * stored values; salva_step writes the choices back. The item lists are rebuilt in load_step
 * before any list is filled, because the carica calls take them as arguments. captions() gives the
 * constructor and load_step one shared label-to-key list.
 */
#include "editors/clerks_keys/poramp_key_menu.h"

#include "editors/clerks_keys/keys_common.h"
#include "image/program_image.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(poramp_key_menu, {
    {"FRM_PO_RA_MP_KEY_MENU_TITLE", "Program PO, RA and -/+ Keys"},
    {"FRM_PO_RA_MP_KEY_MENU_L_TITOLO", "PROGRAM PO, RA AND -/+ KEYS"},
    {"FRM_PO_RA_MP_KEY_MENU_L_PO_HEADER_PRINT", "PO Header Print"},
    {"FRM_PO_RA_MP_KEY_MENU_L_PO_KEY_HDLO_SETTING", "PO Key HDLO Setting"},
    {"FRM_PO_RA_MP_KEY_MENU_L_RA_HEADER_PRINT", "RA Header Print"},
    {"FRM_PO_RA_MP_KEY_MENU_L_RA_KEY_HDLO_SETTING", "RA Key HDLO Setting"},
    {"FRM_PO_RA_MP_KEY_MENU_L_PM1_SIGN", "+/-1 Sign"},
    {"FRM_PO_RA_MP_KEY_MENU_L_PM2_SIGN", "+/-2 Sign"},
    {"FRM_PO_RA_MP_KEY_MENU_L_PM1_KEY_HDLO_SETTING", "+/- 1 Key HDLO Setting"},
    {"FRM_PO_RA_MP_KEY_MENU_L_PM2_KEY_HDLO_SETTING", "+/- 2 Key HDLO Setting"},
});

namespace {

// Bits of KeySignFlags that this window owns.
constexpr int kPm1SignBit = 2;
// Each bit is shared by load and save; changing one number moves that option to another bit of the
// stored byte.
constexpr int kPm2SignBit = 3;
constexpr int kRaHeaderBit = 4;
constexpr int kPoHeaderBit = 5;

}  // namespace

FrmPORAMPKeyMenu::FrmPORAMPKeyMenu()
    : EditorWindow("FrmPORAMPKeyMenu", english_text("FRM_PO_RA_MP_KEY_MENU_TITLE"), parent_window<FrmProgramMode>(),
                   {"FrmPORAMPKeyMenu form_load: ", "FrmPORAMPKeyMenu Salva: "}) {
    // The same captions() list is used again in load_step, so the English and language captions
    // cover the same labels.
    english_captions(captions());
}

std::vector<LangCaption> FrmPORAMPKeyMenu::captions() {
    return {{L_Titolo, "FRM_PO_RA_MP_KEY_MENU_L_TITOLO"},
            {L_POHeaderPrint, "FRM_PO_RA_MP_KEY_MENU_L_PO_HEADER_PRINT"},
            {L_POKeyHDLOSetting, "FRM_PO_RA_MP_KEY_MENU_L_PO_KEY_HDLO_SETTING"},
            {L_RAHeaderPrint, "FRM_PO_RA_MP_KEY_MENU_L_RA_HEADER_PRINT"},
            {L_RAKeyHDLOSetting, "FRM_PO_RA_MP_KEY_MENU_L_RA_KEY_HDLO_SETTING"},
            {L_PM1Sign, "FRM_PO_RA_MP_KEY_MENU_L_PM1_SIGN"},
            {L_PM2Sign, "FRM_PO_RA_MP_KEY_MENU_L_PM2_SIGN"},
            {L_PM1KeyHDLOSetting, "FRM_PO_RA_MP_KEY_MENU_L_PM1_KEY_HDLO_SETTING"},
            {L_PM2KeyHDLOSetting, "FRM_PO_RA_MP_KEY_MENU_L_PM2_KEY_HDLO_SETTING"}};
}

void FrmPORAMPKeyMenu::load_step() {
    set_window_picture();
    // An empty label list is passed because the labels get their texts through lang_captions on
    // the next line.
    applica_lingua({}, "FRM_PO_RA_MP_KEY_MENU_TITLE");
    lang_captions(captions());
    applica_lingua_pulsanti();
    // Five HDLO items, the size of hdlo_items_.
    hdlo_items_ = hdlo_items();
    // Item 0 is discount and item 1 is add-on, in the order carica_bit receives them.
    sign_items_ = {voce_lingua(0, "FRM_ALL_DISCOUNT", "0. DISCOUNT"), voce_lingua(1, "FRM_ALL_ADDON", "1. ADD ON")};
    ra_header_items_ = {voce_lingua(0, "FRM_ALL_PRINT", "0. PRINT"), voce_lingua(1, "FRM_ALL_NOTPRINT", "1. NOT PRINT")};
    // PO header print offers the same two items as RA.
    po_header_items_ = ra_header_items_;

    const PrgModeRecord& img = program_image().PrgModeImage;
    // Each HDLO list selects its item from the stored byte.
    voce_numerata::carica_byte(Cmb_RAKeyHDLOSetting, hdlo_items_, img.RAKeyHDLO);
    voce_numerata::carica_byte(Cmb_POKeyHDLOSetting, hdlo_items_, img.POKeyHDLO);
    voce_numerata::carica_byte(Cmb_PM1KeyHDLOSetting, hdlo_items_, img.PM1KeyHDLO);
    voce_numerata::carica_byte(Cmb_PM2KeyHDLOSetting, hdlo_items_, img.PM2KeyHDLO);
    // Each option list shows its bit of KeySignFlags as one of the two items passed.
    voce_numerata::carica_bit(Cmb_PM1Sign, sign_items_[0], sign_items_[1], img.KeySignFlags, kPm1SignBit);
    voce_numerata::carica_bit(Cmb_PM2Sign, sign_items_[0], sign_items_[1], img.KeySignFlags, kPm2SignBit);
    voce_numerata::carica_bit(Cmb_RAHeaderPrint, ra_header_items_[0], ra_header_items_[1], img.KeySignFlags,
                              kRaHeaderBit);
    voce_numerata::carica_bit(Cmb_POHeaderPrint, po_header_items_[0], po_header_items_[1], img.KeySignFlags,
                              kPoHeaderBit);
}

void FrmPORAMPKeyMenu::salva_step() {
    PrgModeRecord& img = program_image().PrgModeImage;
    // A list that shows no item (a stored HDLO above 4) stores 0.
    voce_numerata::salva_byte(Cmb_RAKeyHDLOSetting, img.RAKeyHDLO);
    // Each list writes back to the byte it was loaded from, in the same pairing as load_step.
    voce_numerata::salva_byte(Cmb_POKeyHDLOSetting, img.POKeyHDLO);
    voce_numerata::salva_byte(Cmb_PM1KeyHDLOSetting, img.PM1KeyHDLO);
    voce_numerata::salva_byte(Cmb_PM2KeyHDLOSetting, img.PM2KeyHDLO);
    // Each bit is written to the same position it was loaded from.
    voce_numerata::salva_bit(Cmb_PM1Sign, img.KeySignFlags, kPm1SignBit);
    voce_numerata::salva_bit(Cmb_PM2Sign, img.KeySignFlags, kPm2SignBit);
    voce_numerata::salva_bit(Cmb_RAHeaderPrint, img.KeySignFlags, kRaHeaderBit);
    voce_numerata::salva_bit(Cmb_POHeaderPrint, img.KeySignFlags, kPoHeaderBit);
}

forms::layout::Node FrmPORAMPKeyMenu::layout() {
    using namespace forms::layout;
    // Four columns: each row holds one key's HDLO list and, beside it, that key's sign or
    // header-print list.
    return column({
        L_Titolo,
        grid(4, {L_RAKeyHDLOSetting, Cmb_RAKeyHDLOSetting, L_RAHeaderPrint, Cmb_RAHeaderPrint,
                 L_POKeyHDLOSetting, Cmb_POKeyHDLOSetting, L_POHeaderPrint, Cmb_POHeaderPrint,
                 L_PM1KeyHDLOSetting, Cmb_PM1KeyHDLOSetting, L_PM1Sign, Cmb_PM1Sign,
                 L_PM2KeyHDLOSetting, Cmb_PM2KeyHDLOSetting, L_PM2Sign, Cmb_PM2Sign}),
        buttons_row(),
    });
}

// Sample keys for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmPORAMPKeyMenu, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    PrgModeRecord& img = program_image().PrgModeImage;
    // The sample HDLO values 4, 3, 2 and 0 all fall within the five items.
    img.RAKeyHDLO = 4;
    img.POKeyHDLO = 3;
    img.PM1KeyHDLO = 2;
    img.PM2KeyHDLO = 0;
    // 0x18 is binary 11000: bits 3 and 4 set (kPm2SignBit and kRaHeaderBit), bits 2 and 5 clear.
    img.KeySignFlags = 0x18;
});

}  // namespace tavolex
