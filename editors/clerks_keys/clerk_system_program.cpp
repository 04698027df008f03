/*
 * Edits the clerk records of the program image: each has a name, a three-digit password and eight
 * flag bits in ClerkBits. A grid lists every clerk with one column per field. Choosing a number in
 * the combo, or clicking a grid row, calls Carica_Clerk, which fills the boxes and records which
 * clerk and name were loaded. salva_step parses the number with clerk_number and builds a changed
 * copy of the record, writing it back only after every box reads cleanly. Once the file is
 * written, write_file redraws the grid and moves on to the next clerk. Each bit list holds two
 * items, and item 1 means the bit is set.
 */
#include "editors/clerks_keys/clerk_system_program.h"

#include "editors/clerks_keys/password_box.h"
#include "image/charset.h"
#include "image/conversions.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

#include <stdexcept>
#include <vector>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(clerk_system_program, {
    {"FRM_CLERK_SYSTEM_PROGRAM_TITLE", "Program Clerk System"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_CLERK_NUMBER", "Clerk Number:"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_DEPT_NAME", "Clerk Name:"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_VOID", "Void"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_REFUND", "Refund"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_DISCOUNT", "Discount"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_COUPON", "Coupon"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_PASSWORD", "Password:"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_PSW_MAX", "(Max 999)"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_EXTRA_INVOICE", "Extra Invoice"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_PAID_OUT", "Paid Out"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_NEGATIVE_DEPT_PLU", "Negative Dept && PLU"},
    {"FRM_CLERK_SYSTEM_PROGRAM_L_MODE", "Mode"},
    {"FRM_CLERK_SYSTEM_PROGRAM_CMB_MODE_0_MSG", "NORMAL"},
    {"FRM_CLERK_SYSTEM_PROGRAM_CMB_MODE_1_MSG", "TRAINING"},
    {"FRM_CLERK_SYSTEM_COL_TITOLO_MSG", "Clerk"},
    {"FRM_CLERK_SYSTEM_COL_NAME_MSG", "Name"},
    {"FRM_CLERK_SYSTEM_COL_PASSWORD_MSG", "Pdw"},
    {"FRM_CLERK_SYSTEM_COL_VOID_MSG", "Void"},
    {"FRM_CLERK_SYSTEM_COL_REFUND_MSG", "Refund"},
    {"FRM_CLERK_SYSTEM_COL_DISCOUNT_MSG", "Discount"},
    {"FRM_CLERK_SYSTEM_COL_COUPON_MSG", "Coupon"},
    {"FRM_ALL_ENABLE", "ENABLE"},
    {"FRM_ALL_DISABLE", "DISABLE"},
});

namespace {

constexpr int kClerks = static_cast<int>(kClerkCount);
constexpr int kNameLength = 24;
// Passwords are kept as numbers from 0 to 999 and shown as three digits.
constexpr long long kPasswordLimit = 999;
constexpr int kPasswordDigits = 3;
// Index into kColumns of the E.Invoice column, which is hidden together with its box when
// ModelIndex is 0.
constexpr int kExtraInvoiceColumn = 7;
constexpr char kCaricaClerk[] = "FrmClerkSystemProgram Carica_Clerk: ";
constexpr char kCaricaGriglia[] = "FrmClerkSystemProgram Carica_Griglia: ";
constexpr char kNegativeDeptPluKey[] = "FRM_CLERK_SYSTEM_PROGRAM_L_NEGATIVE_DEPT_PLU";

// Grid columns 3 to 10 and the bit each shows.
constexpr int kColumnBit[11] = {-1, -1, -1, 0, 1, 2, 5, 6, 3, 4, 7};

// The last four columns have no key and always show their fixed English header.
struct Column {
    std::string_view key;      // empty: a fixed English header
    std::string_view english;  // used when key is empty
    int width_twips;
};
constexpr Column kColumns[11] = {
    {"FRM_CLERK_SYSTEM_COL_TITOLO_MSG", "", 570},  {"FRM_CLERK_SYSTEM_COL_NAME_MSG", "", 3330},
    {"FRM_CLERK_SYSTEM_COL_PASSWORD_MSG", "", 540}, {"FRM_CLERK_SYSTEM_COL_VOID_MSG", "", 1170},
    {"FRM_CLERK_SYSTEM_COL_REFUND_MSG", "", 1070},  {"FRM_CLERK_SYSTEM_COL_DISCOUNT_MSG", "", 905},
    {"FRM_CLERK_SYSTEM_COL_COUPON_MSG", "", 890},   {"", "E.Invoice", 910},
    {"", "Paid Out", 900},                          {"", "N. Dep&PLU", 1275},
    {"", "Mode", 770},
};

// Clerks are numbered from 1 while the array starts at 0. The at() call throws on a number outside
// the array.
ClerkRecord& clerk(int n) { return program_image().PrgModeImage.Clerk.at(static_cast<std::size_t>(n - 1)); }

std::string name_text(const ClerkRecord& c) { return sostituzione_from_ecr(fixed_text(c.Name)); }
// The password is two BCD bytes shown with leading zeros, so 21 shows as "021".
std::string password_text(const ClerkRecord& c) { return zero_padded(bcds_to_number(c.Password, 2), kPasswordDigits); }

std::string without_trailing_blanks(std::string s) {
    // For an all-blank name, find_last_not_of gives npos and npos + 1 wraps to 0, so everything is
    // erased. "ANNA    " gives "ANNA".
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A label's doubled ampersand shows as one.
std::string label_text(std::string_view caption) {
    std::string s;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        s += caption[i];
        // "Negative Dept && PLU" becomes "Negative Dept & PLU"; a single ampersand is kept as it
        // is.
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') ++i;
    }
    return s;
}

// Lower case in the Western code page, accented capitals included.
std::string lower_case(std::string s) {
    for (char& ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        // 0xD7 lies inside the accented-capital range but is not a letter, so it is left alone.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            ch = static_cast<char>(c + 0x20);
        } else if (c == 0x8A || c == 0x8C || c == 0x8E) {
            ch = static_cast<char>(c + 0x10);
        } else if (c == 0x9F) {
            ch = static_cast<char>(0xFF);
        }
    }
    return s;
}

std::string item(int value, std::string_view key) {
    // The fallback is the value, a dot, a blank and the English text, as in "0. ENABLE".
    return ShellWindow::voce_lingua(value, key, std::to_string(value) + ". " + english_text(key));
}

}  // namespace

// Parses a clerk number from combo text. "Type mismatch" is thrown for anything but digits between
// blanks, and "Subscript out of range" for a number outside 1 to kClerks.
int clerk_number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        throw std::invalid_argument("Type mismatch");
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    // After the zeros are stripped, more than two digits count as 0. A long string is therefore
    // rejected as out of range and never reaches stoi. "007" gives 7, "000" gives 0 and "123"
    // gives 0, and both of those throw.
    const int n = text.size() > 2 ? 0 : std::stoi(std::string(text));
    if (n < 1 || n > kClerks) throw std::out_of_range("Subscript out of range");
    return n;
}

FrmClerkSystemProgram::FrmClerkSystemProgram()
    : EditorWindow("FrmClerkSystemProgram", english_text("FRM_CLERK_SYSTEM_PROGRAM_TITLE"),
                   parent_window<FrmProgramMode>(),
                   {"FrmClerkSystemProgram Form_Load: ", "FrmClerkSystemProgram Salva: "}) {
    L_ClerkNumber.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_CLERK_NUMBER"));
    L_DeptName.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_DEPT_NAME"));
    L_Password.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_PASSWORD"));
    L_PswMax.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_PSW_MAX"));
    L_Void.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_VOID"));
    L_Refund.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_REFUND"));
    L_Discount.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_DISCOUNT"));
    L_PaidOut.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_PAID_OUT"));
    // The caption's doubled ampersand is reduced here as well; the other captions are set as
    // written.
    L_NegativeDeptPlu.set_caption(label_text(english_text(kNegativeDeptPluKey)));
    L_Coupon.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_COUPON"));
    L_ExtraInvoice.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_EXTRA_INVOICE"));
    L_Mode.set_caption(english_text("FRM_CLERK_SYSTEM_PROGRAM_L_MODE"));

    // Only an item of the list can be chosen: no key, and no pasted text either.
    Cmb_ClerkNumber.on_key_press = [](int& key) { key = 0; };
    Cmb_ClerkNumber.set_items_only(true);
    Cmb_ClerkNumber.on_click = [this] {
        // clerk_number throws on a bad number, so the load runs inside skip_on_error.
        skip_on_error([this] { Carica_Clerk(clerk_number(Cmb_ClerkNumber.text())); });
    };
    // A row outside the clerks (the header row) selects nothing.
    Fg_Clerk.on_click = [this] {
        const int n = Fg_Clerk.row();
        // Row 0 is the header, so grid row n is clerk n.
        if (n < 1 || n > kClerks) return;
        Cmb_ClerkNumber.set_text(std::to_string(n));
        Carica_Clerk(n);
    };

    password_box(E_Password, kPasswordLimit, kPasswordDigits);
}

// The index is the bit number in ClerkBits; for example, bit 3 is Paid Out and bit 7 is Mode.
forms::ComboBox& FrmClerkSystemProgram::bit_list(int bit) {
    forms::ComboBox* lists[8] = {&Cmb_Void,  &Cmb_Refund, &Cmb_Discount,     &Cmb_PaidOut,
                                 &Cmb_NegativeDeptPlu, &Cmb_Coupon, &Cmb_ExtraInvoice, &Cmb_Mode};
    return *lists[bit];
}

void FrmClerkSystemProgram::load_step() {
    applica_lingua({{L_ClerkNumber, "FRM_CLERK_SYSTEM_PROGRAM_L_CLERK_NUMBER"},
                    {L_DeptName, "FRM_CLERK_SYSTEM_PROGRAM_L_DEPT_NAME"},
                    {L_Void, "FRM_CLERK_SYSTEM_PROGRAM_L_VOID"},
                    {L_Refund, "FRM_CLERK_SYSTEM_PROGRAM_L_REFUND"},
                    {L_Discount, "FRM_CLERK_SYSTEM_PROGRAM_L_DISCOUNT"},
                    {L_Coupon, "FRM_CLERK_SYSTEM_PROGRAM_L_COUPON"},
                    {L_Password, "FRM_CLERK_SYSTEM_PROGRAM_L_PASSWORD"},
                    {L_PswMax, "FRM_CLERK_SYSTEM_PROGRAM_L_PSW_MAX"},
                    {L_ExtraInvoice, "FRM_CLERK_SYSTEM_PROGRAM_L_EXTRA_INVOICE"},
                    {L_PaidOut, "FRM_CLERK_SYSTEM_PROGRAM_L_PAID_OUT"},
                    {L_Mode, "FRM_CLERK_SYSTEM_PROGRAM_L_MODE"}},
                   "FRM_CLERK_SYSTEM_PROGRAM_TITLE");
    // applica_lingua does not get this label. A non-empty translation replaces the caption here,
    // with its doubled ampersand reduced; an empty one keeps the English.
    if (const std::string& t = LangText(kNegativeDeptPluKey); !t.empty()) L_NegativeDeptPlu.set_caption(label_text(t));
    applica_lingua_pulsanti();
    // For bits 0 to 6, item 1 is DISABLE, so a set bit means the operation is disabled.
    for (int bit = 0; bit < 7; ++bit) bit_items_[static_cast<std::size_t>(bit)] = {item(0, "FRM_ALL_ENABLE"), item(1, "FRM_ALL_DISABLE")};
    bit_items_[7] = {item(0, "FRM_CLERK_SYSTEM_PROGRAM_CMB_MODE_0_MSG"), item(1, "FRM_CLERK_SYSTEM_PROGRAM_CMB_MODE_1_MSG")};

    if (settings().ModelIndex == 0) {
        L_ExtraInvoice.set_visible(false);
        Cmb_ExtraInvoice.set_visible(false);
    }
    // bit_items_ must be filled first, because the grid's flag cells read them. The grid also
    // refills the number combo, so the combo's text can only be set after it.
    Carica_Griglia();
    Cmb_ClerkNumber.set_text("1");
    for (int bit : {0, 1, 2, 3, 4, 5, 6, 7}) {
        forms::ComboBox& list = bit_list(bit);
        list.clear();
        list.add_item(bit_items_[static_cast<std::size_t>(bit)][0]);
        list.add_item(bit_items_[static_cast<std::size_t>(bit)][1]);
    }
    E_Name.set_max_length(kNameLength);
    // The lists are filled and the name length is set before the first clerk is loaded into them.
    Carica_Clerk(1);
}

void FrmClerkSystemProgram::Carica_Griglia() {
    try {
        Cmb_ClerkNumber.clear();
        for (int n = 1; n <= kClerks; ++n) Cmb_ClerkNumber.add_item(std::to_string(n));
        // The name kv40 is kept as it stands and means only that ModelIndex is 0.
        const bool kv40 = settings().ModelIndex == 0;
        std::vector<std::string> english;
        for (const Column& c : kColumns) english.push_back(c.key.empty() ? std::string(c.english) : english_text(c.key));
        std::vector<GridColumn> columns;
        for (std::size_t i = 0; i < std::size(kColumns); ++i) {
            const bool hidden = kv40 && static_cast<int>(i) == kExtraInvoiceColumn;
            // A hidden column gets an empty header and zero width.
            columns.push_back({kColumns[i].key, hidden ? std::string_view() : std::string_view(english[i]),
                               hidden ? 0 : kColumns[i].width_twips});
        }
        tavolex::Carica_Griglia(Fg_Clerk, columns, kClerks, [this](int n, int col) -> std::string {
            const ClerkRecord& c = clerk(n);
            if (col == 1) return name_text(c);
            if (col == 2) return password_text(c);
            // kColumnBit maps columns 3 to 10 to their bits.
            const int bit = kColumnBit[col];
            const auto& items = bit_items_[static_cast<std::size_t>(bit)];
            // ClerkBits 0x01 puts item 1 of bit 0 in the Void column. Passed through
            // text_after_space, then lower-cased, it shows as "disable" with the English texts.
            return lower_case(text_after_space(items[byte_bit_tst(c.ClerkBits, bit) ? 1 : 0]));
        });
    } catch (...) {
        log_error(kCaricaGriglia, std::current_exception());
    }
}

void FrmClerkSystemProgram::Carica_Clerk(int n) {
    try {
        if (n < 1 || n > kClerks) throw std::out_of_range("Subscript out of range");
        evidenzia_record(Fg_Clerk, shown_, n);
        const ClerkRecord& c = clerk(n);
        // loaded_ stays 0 until the name is in the box and recorded. If that step throws, the next
        // save treats the name as changed and writes it.
        loaded_ = 0;
        E_Name.set_text(without_trailing_blanks(name_text(c)));
        loaded_name_ = E_Name.text();
        loaded_ = n;
        for (int bit = 0; bit < 8; ++bit) {
            const auto& items = bit_items_[static_cast<std::size_t>(bit)];
            voce_numerata::carica_bit(bit_list(bit), items[0], items[1], c.ClerkBits, bit);
        }
        E_Password.set_text(password_text(c));
    } catch (...) {
        log_error(kCaricaClerk, std::current_exception());
    }
}

void FrmClerkSystemProgram::salva_step() {
    // clerk_number also parses the saved clerk, so text typed outside 1 to kClerks stops the save
    // with its exception.
    const int k = read_box(Cmb_ClerkNumber, clerk_number);
    // A copy; the image changes only at the final assignment, so any throw before it leaves the
    // stored clerk unchanged.
    ClerkRecord r = clerk(k);
    // A name left as it was loaded keeps its stored bytes (characters without a PC equivalent).
    if (k != loaded_ || E_Name.text() != loaded_name_) set_fixed_text(r.Name, sostituzione_to_ecr(E_Name.text()));
    for (int bit = 0; bit < 8; ++bit) {
        const forms::ComboBox& list = bit_list(bit);
        if (list.list_index() < 0) throw BoxTextError(list, "Invalid property value");
        voce_numerata::salva_bit(list, r.ClerkBits, bit);
    }
    // read_box checks the password against kPasswordLimit before it is packed into two BCD bytes.
    number_to_bcds(r.Password, 2, read_box(E_Password, password_value, kPasswordLimit));
    clerk(k) = r;
    // Kept for salva_step_done and for write_file's choice of the next clerk.
    saved_ = k;
}

// The clerk stays on show when the file write fails: its stored name is now the box's text.
void FrmClerkSystemProgram::salva_step_done() {
    // With loaded_ and loaded_name_ matching the box, saving the same clerk again rewrites the
    // name only if it is edited.
    loaded_ = saved_;
    loaded_name_ = E_Name.text();
}

void FrmClerkSystemProgram::write_file() {
    // The file, then the grid and the next clerk (14 and 15 stay where they are).
    EditorWindow::write_file();
    Carica_Griglia();
    // Saving clerk 3 moves the form on to clerk 4.
    const int next = saved_ + 1 < kClerks ? saved_ + 1 : saved_;
    // Set after Carica_Griglia, which clears and refills the number combo.
    Cmb_ClerkNumber.set_text(std::to_string(next));
    Carica_Clerk(next);
}

forms::layout::Node FrmClerkSystemProgram::layout() {
    using namespace forms::layout;
    return column({
        grid(4, {L_ClerkNumber, Cmb_ClerkNumber, L_DeptName, E_Name,
                 L_Password, row({E_Password, L_PswMax}), L_Void, Cmb_Void,
                 L_Refund, Cmb_Refund, L_Discount, Cmb_Discount,
                 L_Coupon, Cmb_Coupon, L_PaidOut, Cmb_PaidOut,
                 L_NegativeDeptPlu, Cmb_NegativeDeptPlu, L_Mode, Cmb_Mode,
                 L_ExtraInvoice, Cmb_ExtraInvoice}),
        sized(Fg_Clerk, 840, 330).grow(),
        buttons_row(),
    });
}

// Sample clerks for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmClerkSystemProgram, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // Clerks past the sixth are named "CLERK n".
    const char* names[] = {"ANNA", "MARCO", "LUCIA", "PETER", "SOFIA", "JAN"};
    for (int n = 1; n <= kClerks; ++n) {
        ClerkRecord& c = clerk(n);
        set_fixed_text(c.Name, n <= static_cast<int>(std::size(names)) ? names[n - 1] : "CLERK " + std::to_string(n));
        // Clerk 1 gets no bits. Clerk 2 gets 74, which is 0x4A, setting bits 1, 3 and 6: Refund
        // and Paid Out disabled, and Extra Invoice disabled too.
        c.ClerkBits = static_cast<std::uint8_t>(n == 1 ? 0 : (n * 37) & 0xFF);
        // Clerk 2 gets password 14, which shows as "014".
        number_to_bcds(c.Password, 2, static_cast<std::int64_t>(n * 7 % 1000));
    }
});

}  // namespace tavolex
