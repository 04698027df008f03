/*
 * Edits the departments of the program image: the selector names one department, whose fields are
 * shown in list and text boxes, while a grid lists every department. Each change or click handler
 * compares its control with the stored record, found by selected_record, and mark_if sets that
 * department's DeptModified mark when they differ. salva_step copies the controls back into the
 * record, stores the mark in Changed and clears it, and write_file then refreshes the grid and
 * moves on to the next department. shown_ holds the department on show so that a save whose
 * selector names another one is refused, and saved_ carries the saved number from salva_step to
 * write_file.
 */
#include "editors/items/dept_program.h"

#include "editors/items/dept_common.h"
#include "editors/items/plu_table.h"
#include "image/messages.h"
#include "image/charset.h"
#include "image/conversions.h"
#include "image/log.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

#include <stdexcept>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(dept_program, {
    {"FRM_DEPARTMENT_PROGRAM_TITLE", "Department Program"},
    {"FRM_DEPARTMENT_PROGRAM_L_DEPARTMENT_NUMBER", "Department Number:"},
    {"FRM_DEPARTMENT_PROGRAM_L_DEPT_NAME", "Department Name:"},
    {"FRM_DEPARTMENT_PROGRAM_L_STATUS1", "Status 1"},
    {"FRM_DEPARTMENT_PROGRAM_L_STATUS2", "Status 2"},
    {"FRM_DEPARTMENT_PROGRAM_L_DEPT_GROUP_NUMBER", "Dept Group Number"},
    {"FRM_DEPARTMENT_PROGRAM_L_DEPT_GROUP_MAX", "(Max Value 10)"},
    {"FRM_DEPARTMENT_PROGRAM_L_PRICE", "Price :"},
    {"FRM_DEPARTMENT_PROGRAM_L_PRICE_MAX", "(Max Value 9999999)"},
    {"FRM_DEPARTMENT_PROGRAM_L_TAX", "TAX"},
    {"FRM_DEPARTMENT_PROGRAM_L_TAKE_OUT_TAX", "Take Out Tax"},
    {"FRM_DEPARTMENT_PROGRAM_L_HALO", "HDLO"},
    {"FRM_DEPT_PRICE_TYPE_MSG", "Price Type"},
    {"FRM_ALL_POSITIVE", "POSITIVE"},
    {"FRM_ALL_NEGATIVE", "NEGATIVE"},
    {"FRM_ALL_NORMAL", "NORMAL"},
    {"FRM_ALL_SINGLE", "SINGLE"},
    {"FRM_ALL_NO_LIMIT", "NO LIMIT"},
    {"FRM_ALL_1DIGITS", "(0 - 0.99)"},
    {"FRM_ALL_2DIGITS", "(0 - 9.99)"},
    {"FRM_ALL_3DIGITS", "(0 - 99.99)"},
    {"FRM_ALL_4DIGITS", "(0 - 999.99)"},
    {"FRM_ALL_OPEN", "OPEN"},
    {"FRM_ALL_PRESET", "PRESET"},
    {"FRM_ALL_TAX_0_MSG", "NON TAXABLE"},
    {"FRM_ALL_TAX_1_MSG", "TAX1 TAXABLE"},
    {"FRM_ALL_TAX_2_MSG", "TAX2 TAXABLE"},
    {"FRM_ALL_TAX_3_MSG", "TAX3 TAXABLE"},
    {"FRM_ALL_TAX_4_MSG", "TAX4 TAXABLE"},
    {"FRM_DEPT_COL_DEPT_MSG", "Dept"},
    {"FRM_DEPT_COL_NAME_MSG", "Name"},
    {"FRM_DEPT_COL_STATUS1_MSG", "Status 1"},
    {"FRM_DEPT_COL_STATUS2_MSG", "Status 2"},
    {"FRM_DEPT_COL_DEPT_GROUP_NUMBER_MSG", "Group"},
    {"FRM_DEPT_COL_TAX_MSG", "Tax"},
    {"FRM_DEPT_COL_TAKEOUTTAX_MSG", "Take Out Tax"},
    {"FRM_DEPT_COL_HDLO_MSG", "HDLO"},
    {"FRM_DEPT_COL_PRICE_MSG", "Price"},
});

namespace {

// An int copy of kDeptCount, compared with the long long numbers read from the selector's text.
constexpr int kDepts = static_cast<int>(kDeptCount);
constexpr char kCaricaDepartment[] = "FrmDepartmentProgram Carica_Department: ";
constexpr char kCaricaGriglia[] = "FrmDepartmentProgram Carica_Griglia: ";
// The highest group number a user may give; the group box also accepts 16, the stored form of
// group 10.
constexpr int kGroupLimit = 10;
constexpr int kGroupTenByte = 16;  // group 10 is stored as the BCD byte 0x10
// The largest price, in minor units, that the price box and a changed price in the save accept.
constexpr long long kPriceLimit = 9999999;

// Nine columns with widths in twips; the cell function in Carica_Griglia answers columns 1 to 8 in
// this order and gives an empty text for column 0.
constexpr ColumnSpec kColumns[] = {
    {"FRM_DEPT_COL_DEPT_MSG", 600},        {"FRM_DEPT_COL_NAME_MSG", 1600},
    {"FRM_DEPT_COL_STATUS1_MSG", 1140},    {"FRM_DEPT_COL_STATUS2_MSG", 1100},
    {"FRM_DEPT_COL_DEPT_GROUP_NUMBER_MSG", 650}, {"FRM_DEPT_COL_TAX_MSG", 1500},
    {"FRM_DEPT_COL_TAKEOUTTAX_MSG", 1500}, {"FRM_DEPT_COL_HDLO_MSG", 1870},
    {"FRM_DEPT_COL_PRICE_MSG", 1400},
};

// Item i is numbered i, so an item's index equals the stored code it stands for: status 1 items
// become "0. " and "1. " followed by the POSITIVE and NEGATIVE texts.
template <std::size_t N>
void make_items(std::array<std::string, N>& items, const std::array<std::string_view, N>& keys) {
    for (std::size_t i = 0; i < N; ++i) items[i] = numbered_item(static_cast<int>(i), keys[i]);
}

template <std::size_t N>
void fill_list(forms::ComboBox& list, const std::array<std::string, N>& items) {
    list.clear();
    for (const std::string& it : items) list.add_item(it);
}

// The HDLO code is the high four bits of StatusBits: 0x31 gives 3. The result can be up to 15,
// while the HDLO list has five items.
int hdlo_code(const DeptRecord& d) { return d.StatusBits >> 4; }
// The low two bits of PriceType give 0 to 3, but the price type list holds only 0 to 2.
int price_type(const DeptRecord& d) { return d.PriceType & 3; }
std::string name_text(const DeptRecord& d) { return sostituzione_from_ecr(fixed_text(d.Name)); }
// Byte 16 reads as "10"; every other byte reads as its own decimal value.
std::string group_text(const DeptRecord& d) {
    return d.DeptGroup == kGroupTenByte ? std::to_string(kGroupLimit) : std::to_string(d.DeptGroup);
}
// The four BCD bytes as digits of minor units, formatted with DecimalPos decimals.
std::string price_text(const DeptRecord& d) {
    return format_decimals(bcds_to_number(d.Price, 4), settings().DecimalPos);
}
// Department n is element n - 1, read only; salva_step indexes the array itself to write.
const DeptRecord& dept(int n) { return program_image().PrgModeImage.Dept.at(static_cast<std::size_t>(n - 1)); }

// Every key to nothing: the list discards what is typed.
void discard_keys(forms::ComboBox& list) {
    list.on_key_press = [](int& key) { key = 0; };
}

}  // namespace

FrmDepartmentProgram::FrmDepartmentProgram()
    : EditorWindow("FrmDepartmentProgram", english_text("FRM_DEPARTMENT_PROGRAM_TITLE"),
                   parent_window<FrmProgramMode>(),
                   {"FrmDepartmentProgram form_load: ", "FrmDepartmentProgram Salva: "}) {
    L_DepartmentNumber.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_DEPARTMENT_NUMBER"));
    L_DeptName.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_DEPT_NAME"));
    L_Status1.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_STATUS1"));
    L_Status2.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_STATUS2"));
    L_Halo.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_HALO"));
    L_PriceType.set_caption(english_text("FRM_DEPT_PRICE_TYPE_MSG"));
    L_DeptGroupNumber.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_DEPT_GROUP_NUMBER"));
    L_DeptGroupMax.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_DEPT_GROUP_MAX"));
    L_Tax.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_TAX"));
    L_TakeOutTax.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_TAKE_OUT_TAX"));
    L_Price.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_PRICE"));
    L_PriceMax.set_caption(english_text("FRM_DEPARTMENT_PROGRAM_L_PRICE_MAX"));

    // key_typed_ is set before solo_numeri filters the key, so the change that the key causes is
    // left to the key-up handler.
    Cmb_DepartmentNumber.on_key_press = [this](int& key) {
        key_typed_ = true;
        solo_numeri(key);
    };
    // A number above 99 is cut to 99 before select_from_selector shows it: typing "150" shows
    // department 99.
    Cmb_DepartmentNumber.on_key_up = [this](int) {
        key_typed_ = false;
        skip_on_error([this] {
            if (typed_number(Cmb_DepartmentNumber.text()) > kDepts) Cmb_DepartmentNumber.set_text(std::to_string(kDepts));
        });
        select_from_selector();
    };
    // A number pasted, cut or deleted shows its department at once, as a typed one does at its key
    // up, so that the save never stores the department on show into another; a text that names
    // none leaves the department on show, for the save to refuse.
    Cmb_DepartmentNumber.on_change = [this] {
        // Changes made by code, and those a typed key makes before its key up, are handled
        // elsewhere.
        if (!Cmb_DepartmentNumber.text_by_user() || key_typed_) return;
        show_typed_record(Cmb_DepartmentNumber, kDepts, shown_, [this](int) { select_from_selector(); });
    };
    Cmb_DepartmentNumber.on_click = [this] { select_from_selector(); };
    // The grid's row number is the department number: row 5 puts "5" in the selector and shows
    // department 5.
    Fg_Department.on_click = [this] {
        const int n = Fg_Department.row();
        Cmb_DepartmentNumber.set_text(std::to_string(n));
        Carica_Department(n);
    };

    // Cmb_PriceType is left out: its text is typed, and the save reads it by number.
    for (forms::ComboBox* list : {&Cmb_Status1, &Cmb_Status2, &Cmb_Halo, &Cmb_Tax, &Cmb_TakeOutTax}) discard_keys(*list);
    // The chosen item's value (0 or 1) is compared with bit 0 of the stored StatusBits;
    // Cmb_Status2 below does the same with bit 1.
    Cmb_Status1.on_click = [this] {
        if (auto* d = selected_record()) mark_if(voce_numerata::valore(Cmb_Status1) != (byte_bit_tst(d->StatusBits, 0) ? 1 : 0));
    };
    Cmb_Status2.on_click = [this] {
        if (auto* d = selected_record()) mark_if(voce_numerata::valore(Cmb_Status2) != (byte_bit_tst(d->StatusBits, 1) ? 1 : 0));
    };
    Cmb_Halo.on_click = [this] {
        if (auto* d = selected_record()) mark_if(voce_numerata::valore(Cmb_Halo) != hdlo_code(*d));
    };
    Cmb_PriceType.on_click = [this] {
        // The item's number is read from its text up to the ".", so "2. PRESET" compares 2 with
        // the stored low two bits.
        if (auto* d = selected_record()) mark_if(ottieni_numero(Cmb_PriceType.text(), ".") != price_type(*d));
    };
    Cmb_Tax.on_click = [this] {
        if (auto* d = selected_record()) mark_if(voce_numerata::valore(Cmb_Tax) != d->Tax);
    };
    Cmb_TakeOutTax.on_click = [this] {
        if (auto* d = selected_record()) mark_if(voce_numerata::valore(Cmb_TakeOutTax) != d->TakeOutTax);
    };

    E_DeptName.on_got_focus = [this] {
        skip_on_error([this] {
            std::string t = E_DeptName.text();
            // For a name of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the
            // whole text is erased.
            t.erase(t.find_last_not_of(' ') + 1);
            E_DeptName.set_text(t);
            // The caret goes to the end of the trimmed name.
            E_DeptName.set_sel_start(static_cast<int>(t.size()));
        });
    };
    E_DeptName.on_change = [this] {
        // The box is compared with the name as name_text shows it, so the same name typed back
        // does not mark the department.
        if (auto* d = selected_record()) mark_if(E_DeptName.text() != name_text(*d));
    };

    wire_group_box();

    // The limit bounds what the box takes; the function formats its digits with DecimalPos
    // decimals for display.
    NumericBox price(kPriceLimit, [](const std::string& digits) { return format_decimals(digits, settings().DecimalPos); });
    price.on_change = [this] {
        const std::string& t = E_Price.text();
        // An empty box never marks; otherwise the text is compared with the stored price as
        // price_text formats it.
        if (auto* d = selected_record()) mark_if(!t.empty() && t != price_text(*d));
    };
    campo_numerico(E_Price, price);
    // For editing the box shows the price in minor units as plain digits ("0.05" becomes "5").
    E_Price.on_got_focus = [this] {
        skip_on_error([this] {
            // With DecimalPos 2, "1.50" becomes "150" and the box shows 150; a price of zero
            // leaves the box empty for typing.
            const std::string units = minor_units(E_Price.text(), settings().DecimalPos);
            const long long v = leading_number(units);
            E_Price.set_text(v == 0 ? std::string() : std::to_string(v));
        });
    };
}

void FrmDepartmentProgram::wire_group_box() {
    E_DeptGroupNumber.on_change = [this] {
        skip_on_error([this] {
            const long long v = leading_number(E_DeptGroupNumber.text());
            // A value above 10 other than 16 is refused and its last character removed: "165"
            // becomes "16", which is then shown as "10", since 16 is group 10's byte.
            if (v > kGroupLimit && v != kGroupTenByte) {
                show_critical(shared_messages().MsgValueTooHigh);
                std::string t = E_DeptGroupNumber.text();
                t.pop_back();
                E_DeptGroupNumber.set_text(t);
                if (leading_number(E_DeptGroupNumber.text()) == kGroupTenByte) E_DeptGroupNumber.set_text("10");
            }
            const std::string& t = E_DeptGroupNumber.text();
            // An empty box never marks; any other text is compared by its leading number with the
            // stored byte.
            if (auto* d = selected_record()) mark_if(!t.empty() && leading_number(t) != d->DeptGroup);
        });
    };
    E_DeptGroupNumber.on_got_focus = [this] {
        skip_on_error([this] {
            // Pasted text that is not a number stays, for the save to refuse.
            const std::string& t = E_DeptGroupNumber.text();
            // A text of digits worth 0, such as "0" or "00", is emptied so that typing starts from
            // nothing.
            if (t.find_first_not_of("0123456789") == std::string::npos && leading_number(t) == 0)
                E_DeptGroupNumber.set_text("");
        });
    };
    // Only digit keys reach the box, alongside set_numeric; pasted text can still hold anything
    // else.
    E_DeptGroupNumber.on_key_press = [](int& key) { solo_numeri(key); };
    E_DeptGroupNumber.set_numeric(true);
    // Sizes the box for numbers up to 10.
    wide_for_limit(E_DeptGroupNumber, kGroupLimit);
}

// Rebuilds every option list from the current language texts; the lists must exist before
// fill_list, Carica_Griglia and Carica_Department read them.
void FrmDepartmentProgram::apply_language() {
    applica_lingua({{L_DepartmentNumber, "FRM_DEPARTMENT_PROGRAM_L_DEPARTMENT_NUMBER"},
                    {L_DeptName, "FRM_DEPARTMENT_PROGRAM_L_DEPT_NAME"},
                    {L_Status1, "FRM_DEPARTMENT_PROGRAM_L_STATUS1"},
                    {L_Status2, "FRM_DEPARTMENT_PROGRAM_L_STATUS2"},
                    {L_DeptGroupNumber, "FRM_DEPARTMENT_PROGRAM_L_DEPT_GROUP_NUMBER"},
                    {L_DeptGroupMax, "FRM_DEPARTMENT_PROGRAM_L_DEPT_GROUP_MAX"},
                    {L_Price, "FRM_DEPARTMENT_PROGRAM_L_PRICE"},
                    {L_PriceMax, "FRM_DEPARTMENT_PROGRAM_L_PRICE_MAX"},
                    {L_Tax, "FRM_DEPARTMENT_PROGRAM_L_TAX"},
                    {L_TakeOutTax, "FRM_DEPARTMENT_PROGRAM_L_TAKE_OUT_TAX"},
                    {L_Halo, "FRM_DEPARTMENT_PROGRAM_L_HALO"},
                    {L_PriceType, "FRM_DEPT_PRICE_TYPE_MSG"}},
                   "FRM_DEPARTMENT_PROGRAM_TITLE");
    applica_lingua_pulsanti();
    make_items(status1_items_, {"FRM_ALL_POSITIVE", "FRM_ALL_NEGATIVE"});
    make_items(status2_items_, {"FRM_ALL_NORMAL", "FRM_ALL_SINGLE"});
    make_items(halo_items_, {"FRM_ALL_NO_LIMIT", "FRM_ALL_1DIGITS", "FRM_ALL_2DIGITS", "FRM_ALL_3DIGITS",
                             "FRM_ALL_4DIGITS"});
    make_items(price_type_items_, {"FRM_ALL_OPEN", "FRM_ALL_NORMAL", "FRM_ALL_PRESET"});
    make_items(tax_items_, {"FRM_ALL_TAX_0_MSG", "FRM_ALL_TAX_1_MSG", "FRM_ALL_TAX_2_MSG", "FRM_ALL_TAX_3_MSG",
                            "FRM_ALL_TAX_4_MSG"});
}

// The order matters: the option lists come first, Carica_Griglia then gives the selector its
// items, and the marks are cleared last, after the boxes filled while loading have run their
// change handlers.
void FrmDepartmentProgram::load_step() {
    apply_language();
    E_DeptName.set_max_length(12);
    Carica_Griglia();
    Cmb_DepartmentNumber.set_text("1");
    fill_list(Cmb_Status1, status1_items_);
    fill_list(Cmb_Status2, status2_items_);
    fill_list(Cmb_Halo, halo_items_);
    fill_list(Cmb_PriceType, price_type_items_);
    fill_list(Cmb_Tax, tax_items_);
    fill_list(Cmb_TakeOutTax, tax_items_);
    // Both boxes start at "0" before the first department is shown.
    E_DeptGroupNumber.set_text("0");
    E_Price.set_text("0");
    // A failure to show department 1 marks the load as incomplete.
    if (!Carica_Department(static_cast<int>(leading_number(Cmb_DepartmentNumber.text())))) load_incomplete();
    DeptModified.fill(false);
}

void FrmDepartmentProgram::Carica_Griglia() {
    try {
        // The selector's items are rebuilt on every refill: 1 to 99.
        Cmb_DepartmentNumber.clear();
        for (int n = 1; n <= kDepts; ++n) Cmb_DepartmentNumber.add_item(std::to_string(n));
        // A tax or HDLO code outside the lists keeps the cell as it was.
        auto label = [this](const auto& items, int value, int row, int col) {
            if (value < 0 || value >= static_cast<int>(items.size())) return Fg_Department.text_matrix(row, col);
            return text_after_space(items[static_cast<std::size_t>(value)]);
        };
        fill_record_grid(Fg_Department, kColumns, kDepts, [&](int n, int col) -> std::string {
            const DeptRecord& d = dept(n);
            switch (col) {
                case 1: return name_text(d);
                // Each status bit is 0 or 1, so these two cells always find their item.
                case 2: return label(status1_items_, d.StatusBits & 1, n, col);
                case 3: return label(status2_items_, (d.StatusBits >> 1) & 1, n, col);
                case 4: return group_text(d);
                case 5: return label(tax_items_, d.Tax, n, col);
                case 6: return label(tax_items_, d.TakeOutTax, n, col);
                // HDLO codes 5 to 15 have no item and keep their cell.
                case 7: return label(halo_items_, hdlo_code(d), n, col);
                case 8: return price_text(d);
                default: return {};
            }
        });
    } catch (...) {
        // An error leaves the grid as far as it was filled and adds one log line.
        log_error(kCaricaGriglia, std::current_exception());
    }
}

bool FrmDepartmentProgram::Carica_Department(int n) {
    try {
        // The range check comes first, so an invalid n changes no control and the previous
        // department stays on show.
        if (n < 1 || n > kDepts) throw std::out_of_range("Subscript out of range");
        // evidenzia_record is given shown_ with n; shown_ is what the save's refuse_other_record
        // compares against.
        evidenzia_record(Fg_Department, shown_, n);
        const DeptRecord& d = dept(n);
        E_DeptName.set_text(name_text(d));
        // Item 0 or item 1 is chosen by bit 0 of StatusBits; the next line uses bit 1.
        voce_numerata::carica_bit(Cmb_Status1, status1_items_[0], status1_items_[1], d.StatusBits, 0);
        voce_numerata::carica_bit(Cmb_Status2, status2_items_[0], status2_items_[1], d.StatusBits, 1);
        // A code outside a list's items shows no item rather than the previous department's.
        voce_numerata::carica_byte(Cmb_Halo, halo_items_, static_cast<std::uint8_t>(hdlo_code(d)));
        E_DeptGroupNumber.set_text(group_text(d));
        voce_numerata::carica_byte(Cmb_Tax, tax_items_, d.Tax);
        voce_numerata::carica_byte(Cmb_TakeOutTax, tax_items_, d.TakeOutTax);
        E_Price.set_text(price_text(d));
        // Price type 3 is outside the three items.
        voce_numerata::carica_byte(Cmb_PriceType, price_type_items_, static_cast<std::uint8_t>(price_type(d)));
        return true;
    } catch (...) {
        log_error(kCaricaDepartment, std::current_exception());
        return false;
    }
}

void FrmDepartmentProgram::select_from_selector() {
    // A number above 99 becomes 0, which Carica_Department rejects and logs; numbers below 1 are
    // rejected the same way.
    const long long n = typed_number(Cmb_DepartmentNumber.text());
    Carica_Department(n > kDepts ? 0 : static_cast<int>(n));
    // The grid scrolls only for a valid department, with its row at the top.
    if (n >= 1 && n <= kDepts) skip_on_error([&] { Fg_Department.set_top_row(static_cast<int>(n)); });
}

const DeptRecord* FrmDepartmentProgram::selected_record() const {
    const long long n = typed_number(Cmb_DepartmentNumber.text());
    // Outside 1..99 there is no record, so the change handlers compare nothing and mark nothing.
    if (n < 1 || n > kDepts) return nullptr;
    return &dept(static_cast<int>(n));
}

void FrmDepartmentProgram::mark_if(bool differs) {
    const long long n = typed_number(Cmb_DepartmentNumber.text());
    // The mark goes to the department the selector names at that moment, and only when it is
    // valid.
    if (differs && n >= 1 && n <= kDepts) DeptModified[static_cast<std::size_t>(n - 1)] = true;
}

void FrmDepartmentProgram::salva_step() {
    // The selector's whole text must be a department from 1 to 99, and the save is refused when it
    // is not the one on show.
    const int n = read_list(Cmb_DepartmentNumber, record_number, kDepts);
    refuse_other_record(Cmb_DepartmentNumber, n, shown_);
    // Kept for write_file, which moves on from this department.
    saved_ = n;
    DeptRecord& d = program_image().PrgModeImage.Dept[static_cast<std::size_t>(n - 1)];
    set_fixed_text(d.Name, sostituzione_to_ecr(E_DeptName.text()));
    voce_numerata::salva_bit(Cmb_Status1, d.StatusBits, 0);
    voce_numerata::salva_bit(Cmb_Status2, d.StatusBits, 1);
    // Bit 3 of StatusBits is set on every save.
    byte_bit_change(d.StatusBits, 3, true);
    const int halo = voce_numerata::valore(Cmb_Halo);
    // Codes 0 to 4 go into the high four bits, keeping the low four: StatusBits 0x09 with code 2
    // becomes 0x29. A value outside 0..4 keeps the stored code.
    if (halo >= 0 && halo <= 4) d.StatusBits = static_cast<std::uint8_t>((d.StatusBits & 0x0F) | (halo << 4));
    const int type = read_list(Cmb_PriceType, ottieni_numero, ".");
    // Types 0 to 2 replace the low two bits and keep the rest; any other value keeps the stored
    // type.
    if (type >= 0 && type <= 2) d.PriceType = static_cast<std::uint8_t>((d.PriceType & ~3) | type);
    // An empty box is group 0; any other text must be a whole number up to 10, or 16, the byte
    // that stands for 10. The box's own check reads leading digits, which blanks pasted in front
    // hide from it.
    const std::uint8_t group = E_DeptGroupNumber.text().empty() ? 0 : read_box(E_DeptGroupNumber, text_to_byte);
    if (group != kGroupTenByte) refuse_above(E_DeptGroupNumber, group, kGroupLimit);
    // Group 10 is written as 16; a typed 16 stays 16.
    d.DeptGroup = group == kGroupLimit ? static_cast<std::uint8_t>(kGroupTenByte) : group;
    voce_numerata::salva_byte(Cmb_Tax, d.Tax);
    voce_numerata::salva_byte(Cmb_TakeOutTax, d.TakeOutTax);
    // The price in minor units, rounded as the field stores it, up to the box's limit.
    const auto price = scaled_number(read_box(E_Price, minor_units, settings().DecimalPos), 0);
    if (!price) throw BoxTextError(E_Price, "Overflow");
    // A price above the limit that the department already held goes back as it was.
    if (price->magnitude != std::stoull(bcds_to_number(d.Price, 4)))
        refuse_above(E_Price, static_cast<long long>(price->magnitude), kPriceLimit);
    // The price is written as four BCD bytes in minor units.
    number_to_bcds(d.Price, 4, static_cast<std::int64_t>(price->magnitude));
    // Changed takes the window's mark, which is then cleared for the next edit of this department.
    d.Changed = DeptModified[static_cast<std::size_t>(n - 1)] ? 1 : 0;
    DeptModified[static_cast<std::size_t>(n - 1)] = false;
}

void FrmDepartmentProgram::write_file() {
    // The file, then the grid and the next department (the last ones stay where they are).
    const int n = saved_;
    EditorWindow::write_file();
    Carica_Griglia();
    // Saving 97 moves to 98; saving 98 or 99 leaves that department on show.
    const int next = n + 1 < kDepts ? n + 1 : n;
    Cmb_DepartmentNumber.set_text(std::to_string(next));
    Carica_Department(next);
}

forms::layout::Node FrmDepartmentProgram::layout() {
    using namespace forms::layout;
    return column({
        grid(4, {L_DepartmentNumber, Cmb_DepartmentNumber, L_DeptName, E_DeptName,
                 L_Status1, Cmb_Status1, L_Status2, Cmb_Status2,
                 L_Halo, Cmb_Halo, L_PriceType, Cmb_PriceType,
                 L_Tax, Cmb_Tax, L_TakeOutTax, Cmb_TakeOutTax,
                 L_DeptGroupNumber, row({E_DeptGroupNumber, L_DeptGroupMax}),
                 L_Price, row({E_Price, L_PriceMax})}),
        sized(Fg_Department, 860, 320).grow(),
        buttons_row(),
    });
}

// Sample departments for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmDepartmentProgram, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // Two decimals, so the sample prices show with two decimals.
    settings().DecimalPos = 2;
    PrgModeRecord& img = program_image().PrgModeImage;
    const char* names[] = {"BREAD", "MILK", "FRUIT", "VEGETABLES", "MEAT", "FISH", "DRINKS", "SWEETS"};
    for (std::size_t i = 0; i < kDeptCount; ++i) {
        DeptRecord& d = img.Dept[i];
        set_fixed_text(d.Name, i < std::size(names) ? names[i] : "DEPT " + std::to_string(i + 1));
        // HDLO codes cycle 0 to 4 in the high four bits, and every seventh department gets status
        // 1 bit 0.
        d.StatusBits = static_cast<std::uint8_t>(((i % 5) << 4) | (i % 7 == 6 ? 1 : 0));
        d.PriceType = static_cast<std::uint8_t>(i % 3);
        // Groups cycle 1 to 10, with group 10 stored as 16.
        d.DeptGroup = static_cast<std::uint8_t>(i % 10 + 1 == 10 ? 16 : i % 10 + 1);
        d.Tax = static_cast<std::uint8_t>(i % 5);
        d.TakeOutTax = static_cast<std::uint8_t>((i + 1) % 5);
        // Department 1 costs 150 minor units, department 2 costs 300, and so on.
        number_to_bcds(d.Price, 4, static_cast<std::int64_t>(150 * (i + 1)));
    }
});

}  // namespace tavolex
