/*
 * Edits the register's initial options in the program image. The language and European rounding
 * lists store whole bytes, EcrLanguage and EuropeanRounding, through voce_numerata. Date format,
 * time format and key tone are bits 0 to 2 of OptionBits9, winding motor is bit 0 of OptionBits10
 * and register mode is bit 5 of OptionBits11, all handled through bits_. load_step builds every
 * item text in apply_language before filling the lists; salva_step stores a changed language and
 * loads its caption file, then writes the bits and the rounding byte. The business ID is read into
 * a hidden box and never written back.
 */
#include "editors/settings/initial_menu.h"

#include "editors/settings/register_captions.h"
#include "image/conversions.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

// The date format keys are read crosswise (the key ending in 1 labels item 0), so their texts are
// crosswise too: each item reads what it stores.
TAVOLEX_ENGLISH_TEXTS(initial_menu, {
    {"FRM_INITIAL_MENU_TITLE", "Initial Setup"},
    {"FRM_INITIAL_MENU_L_TITOLO", "INITIAL SETUP MENU"},
    {"FRM_INITIAL_MENU_L_LANGUAGE", "Language"},
    {"FRM_INITIAL_MENU_L_DATE_FORMAT", "Date Format"},
    {"FRM_INITIAL_MENU_L_TIME_FORMAT", "Time Format"},
    {"FRM_INITIAL_MENU_L_KEY_TONE", "Key Tone"},
    {"FRM_INITIAL_MENU_L_WINDING_MOTOR", "Winding Motor"},
    {"FRM_INITIAL_MENU_L_EUROPEAN_ROUNDING_SEL", "European Rounding Selection"},
    {"FRM_INITIAL_MENU_L_REGISTER_MODE_MSG", "Register Mode"},
    {"FRM_INITIAL_MENU_L_BUSINESS_ID_MSG", "Business ID"},
    {"MSG_CHANGE_LANGUAGE_STR", "Changing the language resets all ECR parameters"},
    {"MSG_FILE_LANG_NOT_PRESET_STR", "Warning! The Language file definition is not present"},
    {"FRM_INITIAL_MENU_CMB_LINGUA0_MSG", "ENGLISH"},
    {"FRM_INITIAL_MENU_CMB_LINGUA1_MSG", "SPANISH"},
    {"FRM_INITIAL_MENU_CMB_LINGUA2_MSG", "FRENCH"},
    {"FRM_INITIAL_MENU_CMB_LINGUA3_MSG", "GERMAN"},
    {"FRM_INITIAL_MENU_CMB_LINGUA4_MSG", "DUTCH"},
    {"FRM_INITIAL_MENU_CMB_LINGUA5_MSG", "PORTOGUESE"},
    {"FRM_INITIAL_MENU_CMB_LINGUA6_MSG", "DANISH"},
    {"FRM_INITIAL_MENU_CMB_LINGUA7_MSG", "NORWEGIAN"},
    {"FRM_INITIAL_MENU_CMB_DATA_FORMAT1_MSG", "DD-MM-YY"},
    {"FRM_INITIAL_MENU_CMB_DATA_FORMAT0_MSG", "MM-DD-YY"},
    {"FRM_INITIAL_MENU_CMB_TIME_FORMAT0_MSG", "24 HOUR"},
    {"FRM_INITIAL_MENU_CMB_TIME_FORMAT1_MSG", "12 HOUR"},
    {"FRM_ALL_SOUND", "SOUND"},
    {"FRM_ALL_NOSOUND", "NO SOUND"},
    {"FRM_INITIAL_MENU_CMB_WINDING_MOTOR0_MSG", "ONLY EJ"},
    {"FRM_INITIAL_MENU_CMB_WINDING_MOTOR1_MSG", "PRG, X.Z MODE"},
    {"FRM_ALL_NO", "NO"},
    {"FRM_INITIAL_MENU_CMB_EU_ROUNDING1_MSG", "EURO"},
    {"FRM_INITIAL_MENU_CMB_EU_ROUNDING2_MSG", "SWISS"},
    {"FRM_INITIAL_MENU_CMB_EU_ROUNDING3_MSG", "DANISH"},
    {"FRM_INITIAL_MENU_CMB_REGISTER_MODE0_MSG", "JOURNAL MODE"},
    {"FRM_INITIAL_MENU_CMB_REGISTER_MODE1_MSG", "RECEIPT MODE"},
});

namespace {

// Fallbacks for the two message keys, the same texts as the English table; apply_language stores
// them only when the key has no text.
constexpr char kChangeLanguage[] = "Changing the language resets all ECR parameters";
constexpr char kFileMissing[] = "Warning! The Language file definition is not present";
// Length limit of the box, matching the five BCD bytes read from BusinessID at load, two digits a
// byte.
constexpr int kBusinessIdDigits = 10;

// The text at index n is language n's item, and language n opens caption file n (German.txt for
// 3), so this order must match the caption file table.
constexpr std::string_view kLanguageItems[] = {"0. ENGLISH", "1. SPANISH", "2. FRENCH",    "3. GERMAN",
                                               "4. DUTCH",   "5. PORTOGUESE", "6. DANISH", "7. NORWEGIAN"};

}  // namespace

FrmInitialMenu::FrmInitialMenu()
    : EditorWindow("FrmInitialMenu", english_text("FRM_INITIAL_MENU_TITLE"), parent_window<FrmSettingMode>(),
                   {"FrmInitialMenu form_load: ", "FrmInitialMenu Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_INITIAL_MENU_L_TITOLO"));
    L_Language.set_caption(english_text("FRM_INITIAL_MENU_L_LANGUAGE"));
    L_DateFormat.set_caption(english_text("FRM_INITIAL_MENU_L_DATE_FORMAT"));
    L_TimeFormat.set_caption(english_text("FRM_INITIAL_MENU_L_TIME_FORMAT"));
    L_KeyTone.set_caption(english_text("FRM_INITIAL_MENU_L_KEY_TONE"));
    L_WindingMotor.set_caption(english_text("FRM_INITIAL_MENU_L_WINDING_MOTOR"));
    L_EuropeanRoundingSel.set_caption(english_text("FRM_INITIAL_MENU_L_EUROPEAN_ROUNDING_SEL"));
    L_RegisterMode.set_caption(english_text("FRM_INITIAL_MENU_L_REGISTER_MODE_MSG"));
    L_BusinessID.set_caption(english_text("FRM_INITIAL_MENU_L_BUSINESS_ID_MSG"));
    // Debug-only button, hidden here and shown by load_step only when settings().DebugMode is set.
    C_SettaLingua.set_caption("Setta Lingua");
    C_SettaLingua.set_visible(false);
    constexpr auto b9 = &OptionFlagsRecord::OptionBits9;
    // Index order matters: load_step loads these as spans 0 to 2, 3 and 4, and apply_language sets
    // their items by index.
    bits_ = {{&Cmb_DateFormat, b9, 0, {}, {}},
             {&Cmb_TimeFormat, b9, 1, {}, {}},
             {&Cmb_KeyTone, b9, 2, {}, {}},
             {&Cmb_WindingMotor, &OptionFlagsRecord::OptionBits10, 0, {}, {}},
             {&Cmb_RegisterMode, &OptionFlagsRecord::OptionBits11, 5, {}, {}}};
    E_BusinessID.on_key_press = [](int& key) { solo_numeri(key); };
    E_BusinessID.set_numeric(true);
    // Debug: loads the captions of the language shown, without changing the stored language.
    C_SettaLingua.on_click = [this] {
        if (Cmb_Lingua.list_index() < 0) return;  // no language shown: nothing to load
        // Narrows the shown item's value to a byte and loads that file straight into the caption
        // block; EcrLanguage is left as it was.
        LoadRegisterLanguageCaptions(static_cast<std::uint8_t>(voce_numerata::valore(Cmb_Lingua)));
    };
}

void FrmInitialMenu::apply_language() {
    applica_lingua({{L_Titolo, "FRM_INITIAL_MENU_L_TITOLO"},
                    {L_Language, "FRM_INITIAL_MENU_L_LANGUAGE"},
                    {L_DateFormat, "FRM_INITIAL_MENU_L_DATE_FORMAT"},
                    {L_TimeFormat, "FRM_INITIAL_MENU_L_TIME_FORMAT"},
                    {L_KeyTone, "FRM_INITIAL_MENU_L_KEY_TONE"},
                    {L_WindingMotor, "FRM_INITIAL_MENU_L_WINDING_MOTOR"},
                    {L_EuropeanRoundingSel, "FRM_INITIAL_MENU_L_EUROPEAN_ROUNDING_SEL"},
                    {L_RegisterMode, "FRM_INITIAL_MENU_L_REGISTER_MODE_MSG"},
                    {L_BusinessID, "FRM_INITIAL_MENU_L_BUSINESS_ID_MSG"}},
                   "FRM_INITIAL_MENU_TITLE");
    applica_lingua_pulsanti();
    // Builds the keys FRM_INITIAL_MENU_CMB_LINGUA0_MSG to LINGUA7_MSG; kRegisterLanguages, 8,
    // matches the size of language_items_ and of kLanguageItems.
    for (int n = 0; n < kRegisterLanguages; ++n)
        language_items_[static_cast<std::size_t>(n)] =
            item_text(n, "FRM_INITIAL_MENU_CMB_LINGUA" + std::to_string(n) + "_MSG", kLanguageItems[n]);
    bits_[0].item0 = item_text(0, "FRM_INITIAL_MENU_CMB_DATA_FORMAT1_MSG", "0. DD-MM-YY");
    bits_[0].item1 = item_text(1, "FRM_INITIAL_MENU_CMB_DATA_FORMAT0_MSG", "1. MM-DD-YY");
    bits_[1].item0 = item_text(0, "FRM_INITIAL_MENU_CMB_TIME_FORMAT0_MSG", "0. 24 HOUR");
    bits_[1].item1 = item_text(1, "FRM_INITIAL_MENU_CMB_TIME_FORMAT1_MSG", "1. 12 HOUR");
    bits_[2].item0 = item_text(0, "FRM_ALL_SOUND", "0. SOUND");
    bits_[2].item1 = item_text(1, "FRM_ALL_NOSOUND", "1. NO SOUND");
    bits_[3].item0 = item_text(0, "FRM_INITIAL_MENU_CMB_WINDING_MOTOR0_MSG", "0. ONLY EJ");
    bits_[3].item1 = item_text(1, "FRM_INITIAL_MENU_CMB_WINDING_MOTOR1_MSG", "1. PRG, X.Z MODE");
    bits_[4].item0 = item_text(0, "FRM_INITIAL_MENU_CMB_REGISTER_MODE0_MSG", "0. JOURNAL MODE");
    bits_[4].item1 = item_text(1, "FRM_INITIAL_MENU_CMB_REGISTER_MODE1_MSG", "1. RECEIPT MODE");
    // Rounding byte values 0 to 3, with 0 labelled NO.
    rounding_items_ = {item_text(0, "FRM_ALL_NO", "0. NO"), item_text(1, "FRM_INITIAL_MENU_CMB_EU_ROUNDING1_MSG", "1. EURO"),
                       item_text(2, "FRM_INITIAL_MENU_CMB_EU_ROUNDING2_MSG", "2. SWISS"),
                       item_text(3, "FRM_INITIAL_MENU_CMB_EU_ROUNDING3_MSG", "3. DANISH")};
    // The caption file loader shows these entries directly.
    if (LangText("MSG_CHANGE_LANGUAGE_STR").empty()) set_lang_text("MSG_CHANGE_LANGUAGE_STR", kChangeLanguage);
    if (LangText("MSG_FILE_LANG_NOT_PRESET_STR").empty()) set_lang_text("MSG_FILE_LANG_NOT_PRESET_STR", kFileMissing);
}

void FrmInitialMenu::load_step() {
    set_window_picture();
    // The lists need the item texts built here, so this runs before any list is filled.
    apply_language();
    const PrgModeRecord& image = program_image().PrgModeImage;
    // A stored language without an item shows none; a save then leaves it and the captions alone.
    voce_numerata::carica_byte(Cmb_Lingua, language_items_, image.OptionFlags.EcrLanguage);
    // The three spans cover entries 0 to 2, 3 and 4 in on-screen order, with the rounding byte
    // loaded between winding motor and register mode.
    carica_bits(std::span<BitOption>(bits_).first(3));
    carica_bits(std::span<BitOption>(bits_).subspan(3, 1));
    voce_numerata::carica_byte(Cmb_EuRoundigSel, rounding_items_, image.OptionFlags.EuropeanRounding);
    carica_bits(std::span<BitOption>(bits_).subspan(4, 1));
    E_BusinessID.set_max_length(kBusinessIdDigits);
    // The five BCD bytes become a digit text that fits the ten-digit limit set just above.
    E_BusinessID.set_text(bcds_to_number(image.BusinessID, 5));
    // The box and its label both stay hidden, so the business ID is never edited here.
    E_BusinessID.set_visible(false);
    L_BusinessID.set_visible(false);
    if (settings().DebugMode) C_SettaLingua.set_visible(true);
}

void FrmInitialMenu::salva_step() {
    PrgModeRecord& image = program_image().PrgModeImage;
    // With no item shown, the stored language, and with it the caption block, is left as it is.
    if (Cmb_Lingua.list_index() >= 0) {
        const auto language = static_cast<std::uint8_t>(voce_numerata::valore(Cmb_Lingua));
        // Only a different language shows the notice, stores the byte and reloads the captions.
        // The byte is stored before the file is read, so a missing or unreadable caption file
        // still changes the language while the caption block keeps its old texts.
        if (language != image.OptionFlags.EcrLanguage) {
            show_message(lang_or("MSG_CHANGE_LANGUAGE_STR", kChangeLanguage), os::MsgIcon::Information);
            image.OptionFlags.EcrLanguage = language;
            LoadRegisterLanguageCaptions(language);
        }
    }
    // Writes all five entries at once; each touches only its own bit.
    salva_bits(bits_);
    // The business ID is not written from its hidden box: its bytes stay as they are.
    voce_numerata::salva_byte(Cmb_EuRoundigSel, image.OptionFlags.EuropeanRounding);
}

forms::layout::Node FrmInitialMenu::layout() {
    using namespace forms::layout;
    // Two columns of label and control, including the hidden business ID row; the debug button
    // sits alone in a row above the buttons.
    return column({
        L_Titolo,
        grid(2, {L_Language, Cmb_Lingua, L_DateFormat, Cmb_DateFormat, L_TimeFormat, Cmb_TimeFormat, L_KeyTone,
                 Cmb_KeyTone, L_WindingMotor, Cmb_WindingMotor, L_EuropeanRoundingSel, Cmb_EuRoundigSel,
                 L_RegisterMode, Cmb_RegisterMode, L_BusinessID, E_BusinessID}),
        row({C_SettaLingua, stretch()}),
        buttons_row(),
    });
}

// Sample options for the screenshot program: German register, euro rounding, receipt mode.
TAVOLEX_REGISTER_WINDOW(FrmInitialMenu, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // Language 3 is German: item 3 of kLanguageItems and German.txt in the file table. 0x20 sets
    // only bit 5 of OptionBits11, the register mode bit, so that list shows item 1.
    option_byte(&OptionFlagsRecord::EcrLanguage) = 3;
    option_byte(&OptionFlagsRecord::EuropeanRounding) = 1;
    option_byte(&OptionFlagsRecord::OptionBits11) = 0x20;
    // The sample business ID goes into its five BCD bytes, although the box that shows it is
    // hidden.
    number_to_bcds(program_image().PrgModeImage.BusinessID, 5, std::int64_t{12345678});
});

}  // namespace tavolex
