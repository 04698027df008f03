/*
 * Edits the ten in-store barcode formats of the program image, one on show in list and text boxes
 * and all of them in a grid. The constructor makes a click on the selector or the grid, or a
 * number the user types into the selector, show that format through Carica_IBS, and sets up the
 * flag code box. load_step builds the two-item option lists, fills the number lists, the grid and
 * the selector's items, and shows format 1. salva_step refuses a selector that names a format
 * other than the one on show, reads every list strictly into the format, and leaves the number in
 * saved_, from which write_file refreshes the grid and moves on to the next format.
 */
#include "editors/items/instore_barcode_setting.h"

#include "editors/items/dept_common.h"
#include "image/conversions.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

#include <stdexcept>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(instore_barcode_setting, {
    {"FRM_INSTORE_BARCODE_SETTING_TITLE", "Program Instore Barcodes"},
    {"FRM_INSTORE_BARCODE_SETTING_L_INSTORE_BARCODE_SETTING_NUMBER", "Instore Barcode Setting Number"},
    {"FRM_INSTORE_BARCODE_SETTING_L_INSTORE", "Flag Code"},
    {"FRM_INSTORE_BARCODE_SETTING_L_DIGITS_OF_FLAG", "Digits in Flag"},
    {"FRM_INSTORE_BARCODE_SETTING_L_DIGITS_OF_PRICE", "Digits in Price"},
    {"FRM_INSTORE_BARCODE_SETTING_L_NUMBER_OF_FC", "FC Number"},
    {"FRM_INSTORE_BARCODE_SETTING_L_CODE_LENGHT", "Version"},
    {"FRM_INSTORE_BARCODE_SETTING_L_PRICE_CHECK_DIGIT", "Price Check Digit"},
    {"FRM_INSTORE_BARCODE_SETTING_L_NEWS_PAPER", "News paper"},
    {"FRM_INSTORE_BARCODE_SETTING_CMB_CODE_LENGHT_0_MSG", "LONG"},
    {"FRM_INSTORE_BARCODE_SETTING_CMB_CODE_LENGHT_1_MSG", "SHORT"},
    {"FRM_ALL_NO", "NO"},
    {"FRM_ALL_YES", "YES"},
    {"FRM_INSTORE_BARCODE_COL_N_MSG", "Inst.Bar N\xB0"},
    {"FRM_INSTORE_BARCODE_COL_FLAG_CODE_MSG", "Flag Code"},
    {"FRM_INSTORE_BARCODE_COL_DIGIT_OF_FLAG_MSG", "Digits in Flag"},
    {"FRM_INSTORE_BARCODE_COL_DIGIT_OF_PRICE_MSG", "Digits in Price"},
    {"FRM_INSTORE_BARCODE_COL_NUMBER_OF_FC_MSG", "FC Number"},
    {"FRM_INSTORE_BARCODE_COL_CODE_LENGHT_MSG", "Code length"},
    {"FRM_INSTORE_BARCODE_COL_PRICE_CHEK_DIGIT_MSG", "Price check"},
    {"FRM_INSTORE_BARCODE_COL_NEWS_PAPER_MSG", "Newspaper"},
});

namespace {

constexpr int kFormats = 10;
// Four digits, the most the two BCD bytes of FlagCode hold.
constexpr long long kFlagCodeLimit = 9999;
constexpr char kCaricaGriglia[] = "FrmInstoreBarcodeSetting carica_griglia_err:";
constexpr char kCaricaIbs[] = "FrmInstoreBarcodeSetting Carica_IBS: ";

constexpr ColumnSpec kColumns[] = {
    {"FRM_INSTORE_BARCODE_COL_N_MSG", 1020},
    {"FRM_INSTORE_BARCODE_COL_FLAG_CODE_MSG", 1585},
    {"FRM_INSTORE_BARCODE_COL_DIGIT_OF_FLAG_MSG", 1575},
    {"FRM_INSTORE_BARCODE_COL_DIGIT_OF_PRICE_MSG", 1505},
    {"FRM_INSTORE_BARCODE_COL_NUMBER_OF_FC_MSG", 1505},
    {"FRM_INSTORE_BARCODE_COL_CODE_LENGHT_MSG", 1500},
    {"FRM_INSTORE_BARCODE_COL_PRICE_CHEK_DIGIT_MSG", 1650},
    {"FRM_INSTORE_BARCODE_COL_NEWS_PAPER_MSG", 1405},
};

// Format n is element n - 1, writable; salva_step writes through it.
InstoreBarcodeFormat& format(int n) {
    return program_image().PrgModeImage.InstoreBarcode.at(static_cast<std::size_t>(n - 1));
}

// Two-item lists show item 1 for any byte but 0.
const std::string& two_item(const std::array<std::string, 2>& items, std::uint8_t value) {
    return items[value == 0 ? 0 : 1];
}

// Items run from 0 to last inclusive, so 8 gives nine items.
void fill_numbers(forms::ComboBox& list, int last) {
    list.clear();
    for (int i = 0; i <= last; ++i) list.add_item(std::to_string(i));
}

void fill_two(forms::ComboBox& list, const std::array<std::string, 2>& items) {
    list.clear();
    for (const std::string& it : items) list.add_item(it);
}

}  // namespace

FrmInstoreBarcodeSetting::FrmInstoreBarcodeSetting()
    : EditorWindow("FrmInstoreBarcodeSetting", english_text("FRM_INSTORE_BARCODE_SETTING_TITLE"),
                   parent_window<FrmProgramMode>(),
                   {"FrmInstoreBarcodeSetting form_load: ", "FrmInstoreBarcodeSetting C_Salva: "}) {
    L_InstoreBarcodeSettingNumber.set_caption(english_text("FRM_INSTORE_BARCODE_SETTING_L_INSTORE_BARCODE_SETTING_NUMBER"));
    L_Instore.set_caption(english_text("FRM_INSTORE_BARCODE_SETTING_L_INSTORE"));
    L_DigitsOfFlag.set_caption(english_text("FRM_INSTORE_BARCODE_SETTING_L_DIGITS_OF_FLAG"));
    L_DigitsOfPrice.set_caption(english_text("FRM_INSTORE_BARCODE_SETTING_L_DIGITS_OF_PRICE"));
    L_NumberOfFc.set_caption(english_text("FRM_INSTORE_BARCODE_SETTING_L_NUMBER_OF_FC"));
    L_CodeLenght.set_caption(english_text("FRM_INSTORE_BARCODE_SETTING_L_CODE_LENGHT"));
    L_PriceCheckDigit.set_caption(english_text("FRM_INSTORE_BARCODE_SETTING_L_PRICE_CHECK_DIGIT"));
    L_NewPaper.set_caption(english_text("FRM_INSTORE_BARCODE_SETTING_L_NEWS_PAPER"));

    Cmb_InstoreBarcodeSettingNumber.on_click = [this] {
        // record_number throws for a text outside 1..10, so only a valid format is shown.
        skip_on_error([this] { Carica_IBS(record_number(Cmb_InstoreBarcodeSettingNumber.text(), kFormats)); });
    };
    // A number typed or pasted shows its format at once, so that the save never stores the format
    // on show into another; a number above the last is the last. The text stays as the user made
    // it, for the save to read whole.
    Cmb_InstoreBarcodeSettingNumber.on_change = [this] {
        // Changes made by code, such as Carica_IBS setting the number, are skipped.
        if (!Cmb_InstoreBarcodeSettingNumber.text_by_user()) return;
        show_typed_record(Cmb_InstoreBarcodeSettingNumber, kFormats, shown_, [this](int n) { Carica_IBS(n, false); });
    };
    // The grid's row number is the format number.
    FG_InstoreBarcode.on_click = [this] { skip_on_error([this] { Carica_IBS(FG_InstoreBarcode.row()); }); };

    // The flag code box takes numbers up to 9999.
    NumericBox flag(kFlagCodeLimit);
    flag.keep_text = true;  // the message warns; the save refuses the text
    campo_numerico(E_FlagCode, flag);
}

// The option lists are built before carica_griglia and Carica_IBS turn the stored bytes into item
// texts.
void FrmInstoreBarcodeSetting::load_step() {
    applica_lingua_pulsanti();
    applica_lingua({{L_InstoreBarcodeSettingNumber, "FRM_INSTORE_BARCODE_SETTING_L_INSTORE_BARCODE_SETTING_NUMBER"},
                    {L_Instore, "FRM_INSTORE_BARCODE_SETTING_L_INSTORE"},
                    {L_DigitsOfFlag, "FRM_INSTORE_BARCODE_SETTING_L_DIGITS_OF_FLAG"},
                    {L_DigitsOfPrice, "FRM_INSTORE_BARCODE_SETTING_L_DIGITS_OF_PRICE"},
                    {L_NumberOfFc, "FRM_INSTORE_BARCODE_SETTING_L_NUMBER_OF_FC"},
                    {L_CodeLenght, "FRM_INSTORE_BARCODE_SETTING_L_CODE_LENGHT"},
                    {L_PriceCheckDigit, "FRM_INSTORE_BARCODE_SETTING_L_PRICE_CHECK_DIGIT"},
                    {L_NewPaper, "FRM_INSTORE_BARCODE_SETTING_L_NEWS_PAPER"}},
                   "FRM_INSTORE_BARCODE_SETTING_TITLE");
    // Item 0 is LONG and item 1 SHORT; the save stores the item's number.
    code_length_items_ = {numbered_item(0, "FRM_INSTORE_BARCODE_SETTING_CMB_CODE_LENGHT_0_MSG"),
                          numbered_item(1, "FRM_INSTORE_BARCODE_SETTING_CMB_CODE_LENGHT_1_MSG")};
    no_yes_items_ = {numbered_item(0, "FRM_ALL_NO"), numbered_item(1, "FRM_ALL_YES")};

    fill_two(Cmb_CodeLenght, code_length_items_);
    fill_two(Cmb_PriceCheckDigit, no_yes_items_);
    fill_two(Cmb_NewsPaper, no_yes_items_);
    // Digits in price run 0 to 8, digits in flag 0 to 3, and FC numbers 0 to 4.
    fill_numbers(Cmb_DigitsOfPrice, 8);
    fill_numbers(Cmb_DigitsOfFlag, 3);
    fill_numbers(Cmb_NumberOfFc, 4);
    // Also gives the selector its items, 1 to 10.
    carica_griglia();
    // A failure to show format 1 marks the load as incomplete.
    if (!Carica_IBS(1)) load_incomplete();
}

void FrmInstoreBarcodeSetting::carica_griglia() {
    try {
        Cmb_InstoreBarcodeSettingNumber.clear();
        for (int n = 1; n <= kFormats; ++n) Cmb_InstoreBarcodeSettingNumber.add_item(std::to_string(n));
        fill_record_grid(FG_InstoreBarcode, kColumns, kFormats, [this](int n, int col) -> std::string {
            const InstoreBarcodeFormat& f = format(n);
            switch (col) {
                // The two BCD bytes as digits.
                case 1: return bcds_to_number(f.FlagCode, 2);
                case 2: return std::to_string(f.DigitsOfFlag);
                case 3: return std::to_string(f.DigitsOfPrice);
                case 4: return std::to_string(f.NumberOfFc);
                // A nonzero byte shows item 1, so a stored 2 shows SHORT or YES.
                case 5: return two_item(code_length_items_, f.CodeLength);
                case 6: return two_item(no_yes_items_, f.PriceCheckDigit);
                case 7: return two_item(no_yes_items_, f.Newspaper);
                default: return {};
            }
        });
    } catch (...) {
        // An error leaves the grid as far as it was filled and adds one log line.
        log_error(kCaricaGriglia, std::current_exception());
    }
}

bool FrmInstoreBarcodeSetting::Carica_IBS(int n, bool show_number) {
    try {
        // The range check comes first, so an invalid n changes no control.
        if (n < 1 || n > kFormats) throw std::out_of_range("Subscript out of range");
        // show_number is false for the selector's own change, which keeps the text as the user
        // typed it.
        if (show_number) Cmb_InstoreBarcodeSettingNumber.set_text(std::to_string(n));
        // evidenzia_record is given shown_ with n; shown_ is what the save's refuse_other_record
        // compares against.
        evidenzia_record(FG_InstoreBarcode, shown_, n);
        const InstoreBarcodeFormat& f = format(n);
        Cmb_DigitsOfFlag.set_text(std::to_string(f.DigitsOfFlag));
        Cmb_DigitsOfPrice.set_text(std::to_string(f.DigitsOfPrice));
        Cmb_NumberOfFc.set_text(std::to_string(f.NumberOfFc));
        Cmb_CodeLenght.set_text(two_item(code_length_items_, f.CodeLength));
        Cmb_PriceCheckDigit.set_text(two_item(no_yes_items_, f.PriceCheckDigit));
        Cmb_NewsPaper.set_text(two_item(no_yes_items_, f.Newspaper));
        E_FlagCode.set_text(bcds_to_number(f.FlagCode, 2));
        return true;
    } catch (...) {
        log_error(kCaricaIbs, std::current_exception());
        return false;
    }
}

void FrmInstoreBarcodeSetting::salva_step() {
    // The selector's whole text must be a format from 1 to 10, and the save is refused when it is
    // not the one on show.
    const int n = read_list(Cmb_InstoreBarcodeSettingNumber, record_number, kFormats);
    refuse_other_record(Cmb_InstoreBarcodeSettingNumber, n, shown_);
    // Kept for write_file, which moves on from this format.
    saved_ = n;
    InstoreBarcodeFormat& f = format(n);
    // The number before the "." of the item text: "1. SHORT" stores 1.
    f.CodeLength = read_list(Cmb_CodeLenght, ottieni_numero, ".");
    f.PriceCheckDigit = read_list(Cmb_PriceCheckDigit, ottieni_numero, ".");
    // These three list texts must each be a whole number no greater than 255.
    f.DigitsOfFlag = read_list(Cmb_DigitsOfFlag, text_to_byte);
    f.DigitsOfPrice = read_list(Cmb_DigitsOfPrice, text_to_byte);
    f.NumberOfFc = read_list(Cmb_NumberOfFc, text_to_byte);
    f.Newspaper = read_list(Cmb_NewsPaper, ottieni_numero, ".");
    // The leading digits, as the box reads them (a pasted blank in front aside); a code above the
    // box's limit is not cut to its last four digits.
    const long long code = typed_number(E_FlagCode.text());
    refuse_above(E_FlagCode, code, kFlagCodeLimit);
    // Written as two BCD bytes.
    number_to_bcds(f.FlagCode, 2, static_cast<std::int64_t>(code));
}

void FrmInstoreBarcodeSetting::write_file() {
    // The file, then the grid and the next format (formats 9 and 10 stay on show).
    const int n = saved_;
    EditorWindow::write_file();
    carica_griglia();
    // Saving 8 moves to 9; saving 9 or 10 leaves that format on show.
    const int next = n + 1 < kFormats ? n + 1 : n;
    Cmb_InstoreBarcodeSettingNumber.set_text(std::to_string(next));
    Carica_IBS(next);
}

forms::layout::Node FrmInstoreBarcodeSetting::layout() {
    using namespace forms::layout;
    return column({
        grid(4, {L_InstoreBarcodeSettingNumber, Cmb_InstoreBarcodeSettingNumber, L_Instore, E_FlagCode,
                 L_DigitsOfFlag, Cmb_DigitsOfFlag, L_DigitsOfPrice, Cmb_DigitsOfPrice,
                 L_NumberOfFc, Cmb_NumberOfFc, L_CodeLenght, Cmb_CodeLenght,
                 L_PriceCheckDigit, Cmb_PriceCheckDigit, L_NewPaper, Cmb_NewsPaper}),
        sized(FG_InstoreBarcode, 800, 230).grow(),
        buttons_row(),
    });
}

// Sample formats for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmInstoreBarcodeSetting, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    for (int n = 1; n <= kFormats; ++n) {
        InstoreBarcodeFormat& f = format(n);
        // Flag codes run from 20 for format 1 to 29 for format 10.
        number_to_bcds(f.FlagCode, 2, static_cast<std::int64_t>(19 + n));
        f.DigitsOfFlag = 2;
        // Digits in price cycle 5, 6, 4, starting from format 1.
        f.DigitsOfPrice = static_cast<std::uint8_t>(4 + n % 3);
        f.NumberOfFc = static_cast<std::uint8_t>(n % 5);
        f.CodeLength = static_cast<std::uint8_t>(n % 2);
        // Every third format gets a price check digit, and only format 10 is a newspaper format.
        f.PriceCheckDigit = static_cast<std::uint8_t>(n % 3 == 0);
        f.Newspaper = static_cast<std::uint8_t>(n == 10);
    }
});

}  // namespace tavolex
