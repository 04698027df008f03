/*
 * Edits NsKeyFlags bit by bit through six two-item lists. The constructor sets the English
 * captions. load_step applies the language texts, rebuilds items_ and loads bit b into list b.
 * salva_step writes each list back into the same bit. bit_lists, items_ and the bit numbers share
 * one order, and that shared order is what ties each option to its bit.
 */
#include "editors/clerks_keys/ns_menu_setting.h"

#include "editors/clerks_keys/keys_common.h"
#include "image/program_image.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(ns_menu_setting, {
    {"FRM_NS_MENU_SETTING_TITLE", "Program #/NS Key"},
    {"FRM_NS_MENU_SETTING_L_TITOLO", "PROGRAM #/NS KEY"},
    {"FRM_NS_MENU_SETTING_L_DRAWER_OPEN", "Drawer Open"},
    {"FRM_NS_MENU_SETTING_L_CONTROL_KEY_POSITIONING", "Control Key Positioning"},
    {"FRM_NS_MENU_SETTING_L_RECEIPT_PRINT", "Receipt Print"},
    {"FRM_NS_MENU_SETTING_L_RECEIPT_HEADER_PRINT", "Receipt Header Print"},
    {"FRM_NS_MENU_SETTING_L_EJ_INPUT", "EJ Input"},
    {"FRM_NS_MENU_SETTING_L_CONSECUTIVE_INCREMENT", "Consecutive # Increment"},
    {"FRM_NS_MENU_SETTING_CMB_CONTROL_KEY_POSITIONING_0_MSG", "REG & MGR"},
    {"FRM_NS_MENU_SETTING_CMB_CONTROL_KEY_POSITIONING_1_MSG", "MGR ONLY"},
    {"FRM_NS_MENU_SETTING_CMB_CONSECUTIVE_INCREMENT_0_MSG", "UPDATE"},
    {"FRM_NS_MENU_SETTING_CMB_CONSECUTIVE_INCREMENT_1_MSG", "NOT UPDATE"},
});

namespace {

// Matches the six entries of bit_lists and of items_.
constexpr int kBits = 6;

}  // namespace

FrmNSMenuSetting::FrmNSMenuSetting()
    : EditorWindow("FrmNSMenuSetting", english_text("FRM_NS_MENU_SETTING_TITLE"), parent_window<FrmProgramMode>(),
                   {"FrmNsMenuSetting form_load: ", "FrmNsMenuSetting Salva: "}) {
    english_captions(captions());
}

// Position b is bit b, so reordering this array would move an option to a different bit of
// NsKeyFlags.
std::array<forms::ComboBox*, 6> FrmNSMenuSetting::bit_lists() {
    return {&Cmb_DrawerOpen, &Cmb_ControlKeyPositioning, &Cmb_ReceiptPrint,
            &Cmb_ReceiptHeaderPrint, &Cmb_EJInput, &Cmb_ConsecutiveIncrement};
}

// One table serves both the constructor's English captions and load_step's language captions, so a
// caption added here gets both.
std::vector<LangCaption> FrmNSMenuSetting::captions() {
    return {{L_Titolo, "FRM_NS_MENU_SETTING_L_TITOLO"},
            {L_DrawerOpen, "FRM_NS_MENU_SETTING_L_DRAWER_OPEN"},
            {L_ControlKeyPositioning, "FRM_NS_MENU_SETTING_L_CONTROL_KEY_POSITIONING"},
            {L_ReceiptPrint, "FRM_NS_MENU_SETTING_L_RECEIPT_PRINT"},
            {L_ReceiptHeaderPrint, "FRM_NS_MENU_SETTING_L_RECEIPT_HEADER_PRINT"},
            {L_EJInput, "FRM_NS_MENU_SETTING_L_EJ_INPUT"},
            {L_ConsecutiveIncrement, "FRM_NS_MENU_SETTING_L_CONSECUTIVE_INCREMENT"}};
}

void FrmNSMenuSetting::load_step() {
    set_window_picture();
    applica_lingua({}, "FRM_NS_MENU_SETTING_TITLE");
    lang_captions(captions());
    applica_lingua_pulsanti();
    // Rebuilt on every load so that a language change shows up in the items. The two print options
    // use the same PRINT and NOT PRINT pair.
    items_ = {{
        {voce_lingua(0, "FRM_ALL_OPEN", "0. OPEN"), voce_lingua(1, "FRM_ALL_CLOSED", "1. CLOSED")},
        {voce_lingua(0, "FRM_NS_MENU_SETTING_CMB_CONTROL_KEY_POSITIONING_0_MSG", "0. REG & MGR"),
         voce_lingua(1, "FRM_NS_MENU_SETTING_CMB_CONTROL_KEY_POSITIONING_1_MSG", "1. MGR ONLY")},
        {voce_lingua(0, "FRM_ALL_PRINT", "0. PRINT"), voce_lingua(1, "FRM_ALL_NOTPRINT", "1. NOT PRINT")},
        {voce_lingua(0, "FRM_ALL_PRINT", "0. PRINT"), voce_lingua(1, "FRM_ALL_NOTPRINT", "1. NOT PRINT")},
        {voce_lingua(0, "FRM_ALL_INPUT", "0. INPUT"), voce_lingua(1, "FRM_ALL_NOINPUT", "1. NOT INPUT")},
        {voce_lingua(0, "FRM_NS_MENU_SETTING_CMB_CONSECUTIVE_INCREMENT_0_MSG", "0. UPDATE"),
         voce_lingua(1, "FRM_NS_MENU_SETTING_CMB_CONSECUTIVE_INCREMENT_1_MSG", "1. NOT UPDATE")},
    }};
    // Read once before the loop; every list is loaded from the same byte.
    const std::uint8_t flags = program_image().PrgModeImage.NsKeyFlags;
    const auto lists = bit_lists();
    for (int b = 0; b < kBits; ++b) {
        const auto& it = items_[static_cast<std::size_t>(b)];
        // List b gets its item 0 and item 1 together with the image byte and the bit number b.
        voce_numerata::carica_bit(*lists[static_cast<std::size_t>(b)], it[0], it[1], flags, b);
    }
}

void FrmNSMenuSetting::salva_step() {
    // A reference to the image byte, so each salva_bit call writes straight into PrgModeImage.
    std::uint8_t& flags = program_image().PrgModeImage.NsKeyFlags;
    const auto lists = bit_lists();
    for (int b = 0; b < kBits; ++b) voce_numerata::salva_bit(*lists[static_cast<std::size_t>(b)], flags, b);
}

forms::layout::Node FrmNSMenuSetting::layout() {
    using namespace forms::layout;
    // The title sits above a two-column grid of label and list pairs, in bit order, with the
    // buttons row below.
    return column({
        L_Titolo,
        grid(2, {L_DrawerOpen, Cmb_DrawerOpen, L_ControlKeyPositioning, Cmb_ControlKeyPositioning,
                 L_ReceiptPrint, Cmb_ReceiptPrint, L_ReceiptHeaderPrint, Cmb_ReceiptHeaderPrint,
                 L_EJInput, Cmb_EJInput, L_ConsecutiveIncrement, Cmb_ConsecutiveIncrement}),
        buttons_row(),
    });
}

// Sample options for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmNSMenuSetting, [](const std::string& program_dir) {
    // Registers a sample image for the screenshot program with a fixed NsKeyFlags byte.
    set_folder_paths(program_dir);
    create_work_folders();
    program_image().PrgModeImage.NsKeyFlags = 0x2A;
});

}  // namespace tavolex
