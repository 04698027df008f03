/*
 * Edits four two-choice clerk options, kept as bits 4 to 7 of OptionBits9 in the program image.
 * load_step builds two numbered items per option and has voce_numerata::carica_bit select one
 * according to the byte's bit. salva_step reads the chosen values back into a copy of the byte. It
 * stores that copy only when all four lists have a selection, so a throw leaves the image
 * unchanged. List i always stands for bit 4 + i.
 */
#include "editors/clerks_keys/clerk_menu_setup.h"

#include "image/conversions.h"
#include "image/program_image.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

// The FRM_ALL keys are listed here as well because item() asks english_text for them.
TAVOLEX_ENGLISH_TEXTS(clerk_menu_setup, {
    {"FRM_CLERK_MENU_SETUP_TITLE", "Clerk Setup"},
    {"FRM_CLERK_MENU_SETUP_L_TITOLO", "CLERK SETUP"},
    {"FRM_CLERK_MENU_SETUP_CLERK_SYSTEM", "Clerk System"},
    {"FRM_CLERK_MENU_SETUP_L_MUST_CLERK_PASSWORD", "Clerk Password"},
    {"FRM_CLERK_MENU_SETUP_L_EACH_TRANSACTION_OF_CLERK", "Clerk Pwd for Each Transaction"},
    {"FRM_CLERK_MENU_SETUP_LOGIN_CLERK_DISPLAY", "Login Clerk Display"},
    {"FRM_ALL_INACTIVE", "INACTIVE"},
    {"FRM_ALL_ACTIVE", "ACTIVE"},
    {"FRM_ALL_NO", "NO"},
    {"FRM_ALL_YES", "YES"},
});

namespace {

constexpr int kFirstBit = 4;

// A reference into the program image, so assigning to it changes the image directly.
std::uint8_t& option_byte() { return program_image().PrgModeImage.OptionFlags.OptionBits9; }

// The fallback text is the value, a dot, a blank and the English text: item(1, "FRM_ALL_YES")
// falls back to "1. YES".
std::string item(int value, std::string_view key) {
    return ShellWindow::voce_lingua(value, key, std::to_string(value) + ". " + english_text(key));
}

}  // namespace

FrmClerkMenuSetup::FrmClerkMenuSetup()
    : EditorWindow("FrmClerkMenuSetup", english_text("FRM_CLERK_MENU_SETUP_TITLE"), parent_window<FrmSettingMode>(),
                   {"FrmClerkMenuSetup form_load: ", "FrmClerkMenuSetup Salva: "}) {
    // English captions at construction; load_step passes the same keys to applica_lingua.
    L_Titolo.set_caption(english_text("FRM_CLERK_MENU_SETUP_L_TITOLO"));
    L_ClerkSystem.set_caption(english_text("FRM_CLERK_MENU_SETUP_CLERK_SYSTEM"));
    L_MustClerkPassword.set_caption(english_text("FRM_CLERK_MENU_SETUP_L_MUST_CLERK_PASSWORD"));
    L_EachTransactionOfClerk.set_caption(english_text("FRM_CLERK_MENU_SETUP_L_EACH_TRANSACTION_OF_CLERK"));
    L_LoginClerkDisplay.set_caption(english_text("FRM_CLERK_MENU_SETUP_LOGIN_CLERK_DISPLAY"));
}

forms::ComboBox& FrmClerkMenuSetup::list(int i) {
    forms::ComboBox* lists[4] = {&Cmb_ClerkSystem, &Cmb_MustClerkPassword, &Cmb_EachTransactionOfClerk,
                                 &Cmb_LoginClerkDisplay};
    return *lists[i];
}

void FrmClerkMenuSetup::load_step() {
    set_window_picture();
    applica_lingua({{L_Titolo, "FRM_CLERK_MENU_SETUP_L_TITOLO"},
                    {L_ClerkSystem, "FRM_CLERK_MENU_SETUP_CLERK_SYSTEM"},
                    {L_MustClerkPassword, "FRM_CLERK_MENU_SETUP_L_MUST_CLERK_PASSWORD"},
                    {L_EachTransactionOfClerk, "FRM_CLERK_MENU_SETUP_L_EACH_TRANSACTION_OF_CLERK"},
                    {L_LoginClerkDisplay, "FRM_CLERK_MENU_SETUP_LOGIN_CLERK_DISPLAY"}},
                   "FRM_CLERK_MENU_SETUP_TITLE");
    applica_lingua_pulsanti();
    // The login clerk display reads like the clerk system: 0 inactive, 1 active.
    items_[0] = items_[3] = {item(0, "FRM_ALL_INACTIVE"), item(1, "FRM_ALL_ACTIVE")};
    items_[1] = items_[2] = {item(0, "FRM_ALL_NO"), item(1, "FRM_ALL_YES")};
    for (int i = 0; i < 4; ++i) {
        const auto& it = items_[static_cast<std::size_t>(i)];
        // option_byte() is reread on each pass, but carica_bit receives it as the byte to show.
        voce_numerata::carica_bit(list(i), it[0], it[1], option_byte(), kFirstBit + i);
    }
}

void FrmClerkMenuSetup::salva_step() {
    // The bits change in a local copy, so a list without a selection throws before anything is
    // stored.
    std::uint8_t byte = option_byte();
    for (int i = 0; i < 4; ++i) {
        const forms::ComboBox& l = list(i);
        if (l.list_index() < 0) throw BoxTextError(l, "Invalid property value");
        // Any value other than 0 sets the bit.
        byte_bit_change(byte, kFirstBit + i, voce_numerata::valore(l) != 0);
    }
    option_byte() = byte;
}

forms::layout::Node FrmClerkMenuSetup::layout() {
    using namespace forms::layout;
    return column({
        L_Titolo,
        grid(2, {L_ClerkSystem, Cmb_ClerkSystem, L_MustClerkPassword, Cmb_MustClerkPassword,
                 L_EachTransactionOfClerk, Cmb_EachTransactionOfClerk, L_LoginClerkDisplay, Cmb_LoginClerkDisplay}),
        buttons_row(),
    });
}

// A clerk system in use with passwords, for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmClerkMenuSetup, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // 0x35 sets bits 4 and 5 and clears bits 6 and 7. That gives Clerk System ACTIVE, Clerk
    // Password YES, Each Transaction NO and Login Clerk Display INACTIVE. Bits 0 and 2 are set too
    // but are not shown here.
    option_byte() = 0x35;
});

}  // namespace tavolex
