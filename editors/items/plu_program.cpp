/*
 * The PLU editor shows one record of the program image's PLU table in its boxes and lists, and
 * every record up to the model's limit in the grid. load_step fills texts, grid and lists and then
 * shows PLU 1. Each control's change or click handler compares the box with the stored record and
 * sets that record's PluModified flag, which the save copies into the record's Changed byte.
 * salva_step checks every box before writing the record, updates the pop-up PLU lists and re-sorts
 * the table; write_file then saves and shows the next PLU. The save refuses a selector number
 * other than shown_, the PLU on show. CSV export and import go through the same table.
 */
#include "editors/items/plu_program.h"

#include "editors/items/dept_common.h"
#include "editors/items/plu_table.h"
#include "image/charset.h"
#include "image/conversions.h"
#include "image/log.h"
#include "image/messages.h"
#include "image/plu.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "link/transfers.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

#include <algorithm>
#include <cctype>

namespace tavolex {

// The English pairs give the captions the constructor sets; load_step's applica_lingua then
// replaces them with the chosen language's texts.
TAVOLEX_ENGLISH_TEXTS(plu_program, {
    {"FRM_PRG_PLU_TITLE", "Program PLUs"},
    {"FRM_PRG_PLU_L_PLU_NUMBER", "Number:"},
    {"FRM_PRG_PLU_L_FREECODE", "PLU :"},
    {"MSG_MAX_9999999999999", "(Max Value 9999999999999)"},
    {"FRM_PRG_PLU_L_NAME", "PLU Name:"},
    {"FRM_PRG_PLU_L_STATUS", "Type"},
    {"FRM_PRG_PLU_L_PRICE1", "Price 1"},
    {"FRM_PRG_PLU_L_PRICE2", "Price 2"},
    {"FRM_PRG_PLU_L_TAX", "TAX"},
    {"FRM_PRG_PLU_L_TAKE_OUT_TAX", "Take Out Tax"},
    {"FRM_PRG_PLU_L_LINK_DEPT", "Link Dept:"},
    {"FRM_PRG_PLU_L_STOCK_COUNT", "Stock Count"},
    {"FRM_PRG_PLU_L_STOCK_USED", "Stock USED:"},
    {"FRM_PRG_PLU_PLU_LIST_LINK", "PLU list Link:"},
    {"FRM_PRG_PLU_C_ERASE", "Erase PLU"},
    {"FRM_PRG_PLU_C_EXPORT", "Export"},
    {"FRM_PRG_PLU_C_IMPORT", "Import"},
    {"FRM_PRG_PLU_IMPORT_KO_MSG", "The PLU file was not imported:"},
    {"PLU_LIST_LINK_FULL_MSG", "Plu List Full. PLU not put in the List"},
    {"FRM_PRG_PLU_CMB_STATUS_0_MSG", "OPEN"},
    {"FRM_PRG_PLU_CMB_STATUS_1_MSG", "NORMAL"},
    {"FRM_PRG_PLU_CMB_STATUS_2_MSG", "PRESET"},
    {"FRM_ALL_TAX_0_MSG", "NON TAXABLE"},
    {"FRM_ALL_TAX_1_MSG", "TAX1 TAXABLE"},
    {"FRM_ALL_TAX_2_MSG", "TAX2 TAXABLE"},
    {"FRM_ALL_TAX_3_MSG", "TAX3 TAXABLE"},
    {"FRM_ALL_TAX_4_MSG", "TAX4 TAXABLE"},
    {"FRM_PRG_PLU_COL_FREECODE_MSG", "PLU #"},
    {"FRM_PRG_PLU_COL_NAME_MSG", "PLU Name"},
    {"FRM_PRG_PLU_COL_STATUS_MSG", "Status"},
    {"FRM_PRG_PLU_COL_LINK_DEPT_MSG", "Dept"},
    {"FRM_PRG_PLU_COL_TAX_MSG", "Tax"},
    {"FRM_PRG_PLU_COL_TAKE_OUT_TAX_MSG", "T.O.Tax"},
    {"FRM_PRG_PLU_COL_PRICE1_MSG", "Price 1"},
    {"FRM_PRG_PLU_COL_PRICE2_MSG", "Price 2"},
    {"FRM_PRG_PLU_COL_STOCK_MSG", "Stock"},
    {"FRM_PRG_PLU_EXPORT_KO_MSG", "The PLU file was not exported because it could not be written:"},
});

namespace {

// apply_texts stores this default when the language has no text for the key, so the list-full
// message is never shown blank.
constexpr char kListFullKey[] = "PLU_LIST_LINK_FULL_MSG";
constexpr char kListFullDefault[] = "Plu List Full. PLU not put in the List";
constexpr char kDeptHeaderKey[] = "FRM_PRG_PLU_COL_LINK_DEPT_MSG";
constexpr char kDeptHeaderDefault[] = "Dept";
// load_step hands the filter and title to the file dialog used by both export and import.
constexpr char kCsvFilter[] = "File CSV(*.csv)|*.csv";
constexpr char kCsvTitle[] = "PLU CSV file";
constexpr char kImportRefusedKey[] = "FRM_PRG_PLU_IMPORT_KO_MSG";
constexpr char kExportFailedKey[] = "FRM_PRG_PLU_EXPORT_KO_MSG";

// Each entry is a language key, a default header and a column width. The position is the grid
// column index that Carica_Griglia's cell callback receives: 1 is the code and 9 is the stock.
constexpr GridColumn kColumns[] = {
    {"FRM_PRG_PLU_COL_N_MSG", "", 520},
    {"FRM_PRG_PLU_COL_FREECODE_MSG", "PLU #", 1490},
    {"FRM_PRG_PLU_COL_NAME_MSG", "PLU Name", 2500},
    {"FRM_PRG_PLU_COL_STATUS_MSG", "Status", 1400},
    {kDeptHeaderKey, kDeptHeaderDefault, 530},
    {"FRM_PRG_PLU_COL_TAX_MSG", "Tax", 1000},
    {"FRM_PRG_PLU_COL_TAKE_OUT_TAX_MSG", "T.O.Tax", 1000},
    {"FRM_PRG_PLU_COL_PRICE1_MSG", "Price 1", 1000},
    {"FRM_PRG_PLU_COL_PRICE2_MSG", "Price 2", 1000},
    {"FRM_PRG_PLU_COL_STOCK_MSG", "Stock", 1000},
};
// The code column's cell is the first computed for each row, and salva_step reads it to pick the
// next PLU.
constexpr int kColCode = 1;
// salva_step applies this limit only to a price that differs from the one already stored.
constexpr long long kPriceLimit = 9999999;  // the price boxes' limit, in minor units

// Clamping keeps a MaxPlu larger than the table, or a negative one, from reaching past the table.
// For example, MaxPlu = -5 gives 0 records and an empty selector.
int max_plu() { return std::clamp(settings().MaxPlu, 0, static_cast<int>(kPluTableSize)); }

// These are the records in use up to the model's limit: the span that sorting, the stock-used bit,
// list tidying and the import's code set work on.
std::span<PluRecord> plu_table() {
    return std::span<PluRecord>(program_image().PluTable.data(), static_cast<std::size_t>(max_plu()));
}

// Indexes are zero-based, so PLU number n is plu(n - 1) throughout.
PluRecord& plu(int index) { return program_image().PluTable.at(static_cast<std::size_t>(index)); }

// The texts the controls show for a record's fields.
std::string code_text(const PluRecord& r) { return bcds_to_number(r.Code, 8); }
// Characters are converted from the register's set on reading; salva_step converts back with
// sostituzione_to_ecr.
std::string name_text(const PluRecord& r) { return sostituzione_from_ecr(fixed_text(r.Name)); }
// The four BCD bytes are read as digits and then given DecimalPos decimals for display.
std::string price_text(const Bytes<4>& p) { return format_decimals(bcds_to_number(p, 4), settings().DecimalPos); }
std::string stock_text(const PluRecord& r) { return bcds_to_signed_text(r.StockCount, 6); }
// This converts the stored digits to a number, so salva_step can compare it with the minor units
// typed in the box.
std::uint64_t bcd_price(const Bytes<4>& p) { return std::stoull(bcds_to_number(p, 4)); }
// The status is the two low bits of PluBits: 0 open, 1 normal, 2 preset, matching the index of the
// item in status_items_. A value of 3 has no item.
int status_of(const PluRecord& r) { return r.PluBits & 3; }

// The item's label for the grid: the text after its first blank, in lower case.
std::string grid_label(const std::string& item) {
    // For example, "1. TAX1 TAXABLE" becomes "tax1 taxable".
    std::string t = text_after_space(item);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// `now` without the `c` characters that the edit from `before` brought in: the edited part is what
// lies between the start and the end that both texts share.
std::string without_added(std::string_view before, std::string_view now, char c) {
    // Worked example: before "AB" and now "A;xB". The head stops at 1 because 'B' differs from
    // ';'. The tail matches the final 'B' and stops at 1. The edited part ";x" loses its ';',
    // which gives "AxB".
    std::size_t head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    // The tail is bounded by what is left after the head, so the shared start and end never
    // overlap and the subtractions below cannot wrap.
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    std::string edited(now.substr(head, now.size() - head - tail));
    // Only the edited part is filtered, so a ';' already present in the untouched start or end
    // stays.
    std::erase(edited, c);
    return std::string(now.substr(0, head)) + edited + std::string(now.substr(now.size() - tail));
}

// The department number of a packed-BCD byte; -1 for a byte that is not one.
int dept_number(std::uint8_t b) {
    // A packed-BCD byte holds the tens in the high nibble and the units in the low one. For
    // example, 0x12 gives 12, and 0x1A gives -1 because its low nibble is not a digit.
    if ((b >> 4) > 9 || (b & 0x0F) > 9) return -1;
    return (b >> 4) * 10 + (b & 0x0F);
}

// Pop-up list entries: the first one holding value, or -1.
int find_entry(const PopUpPluList& list, std::uint64_t value) {
    // Called with value 0, this finds the first free entry, as check_list_link and salva_step use
    // it.
    for (std::size_t k = 0; k < list.size(); ++k)
        if (plu_code_value(list[k]) == value) return static_cast<int>(k);
    return -1;
}

}  // namespace

// The constructor gives every caption its English text and wires the handlers. Most handlers end
// in mark_if, which compares a box with the record the selector names.
FrmPrgPlu::FrmPrgPlu()
    : EditorWindow("FrmPrgPlu", english_text("FRM_PRG_PLU_TITLE"), parent_window<FrmProgramMode>(),
                   {"FrmPrgPlu form_load: ", "FrmPrgPlu Salva: "}) {
    L_PluNumber.set_caption(english_text("FRM_PRG_PLU_L_PLU_NUMBER"));
    L_FreeCode.set_caption(english_text("FRM_PRG_PLU_L_FREECODE"));
    L_PriceMax.set_caption(english_text("MSG_MAX_9999999999999"));
    L_Name.set_caption(english_text("FRM_PRG_PLU_L_NAME"));
    L_Status.set_caption(english_text("FRM_PRG_PLU_L_STATUS"));
    L_Price1.set_caption(english_text("FRM_PRG_PLU_L_PRICE1"));
    L_Price2.set_caption(english_text("FRM_PRG_PLU_L_PRICE2"));
    L_Tax.set_caption(english_text("FRM_PRG_PLU_L_TAX"));
    L_TakeOutTax.set_caption(english_text("FRM_PRG_PLU_L_TAKE_OUT_TAX"));
    L_LinkDept.set_caption(english_text("FRM_PRG_PLU_L_LINK_DEPT"));
    L_StockCount.set_caption(english_text("FRM_PRG_PLU_L_STOCK_COUNT"));
    L_StockUsed.set_caption(english_text("FRM_PRG_PLU_L_STOCK_USED"));
    L_PluListLink.set_caption(english_text("FRM_PRG_PLU_PLU_LIST_LINK"));
    C_Erase.set_caption(english_text("FRM_PRG_PLU_C_ERASE"));
    C_Export.set_caption(english_text("FRM_PRG_PLU_C_EXPORT"));
    C_Import.set_caption(english_text("FRM_PRG_PLU_C_IMPORT"));

    Cmb_PluNumber.on_key_press = [this](int& key) {
        // Set on key press, so on_change ignores the changes a typed key makes; the key up shows
        // the PLU instead.
        key_typed_ = true;
        solo_numeri(key);
    };
    Cmb_PluNumber.on_key_up = [this](int) {
        // A typed number above the limit is capped at the limit first. For example, 99999 with a
        // limit of 200 becomes "200", and selector_click then shows PLU 200.
        key_typed_ = false;
        skip_on_error([this] {
            if (typed_number(Cmb_PluNumber.text()) > max_plu()) Cmb_PluNumber.set_text(std::to_string(max_plu()));
        });
        selector_click();
    };
    // A number pasted, cut or deleted shows its PLU at once, as a typed one does at its key up, so
    // that the save never stores the PLU on show into another; a text that names none leaves the
    // PLU on show, for the save to refuse.
    Cmb_PluNumber.on_change = [this] {
        // Text set by the code, or changed by a key still being typed, is left to its own path.
        if (!Cmb_PluNumber.text_by_user() || key_typed_) return;
        show_typed_record(Cmb_PluNumber, max_plu(), shown_, [this](int) { selector_click(); });
    };
    Cmb_PluNumber.on_click = [this] { selector_click(); };
    Fg_Plu.on_click = [this] {
        skip_on_error([this] {
            // The grid row is the PLU number. The selector is set first, so the mark_if calls that
            // Carica_Plu's set_text triggers compare the boxes with the new record and not with
            // the previous one.
            Cmb_PluNumber.set_text(std::to_string(Fg_Plu.row()));
            Carica_Plu(Fg_Plu.row());
        });
    };

    // Lists that take no typed key, and no pasted text either.
    for (forms::ComboBox* c : {&Cmb_Status, &Cmb_LinkDept, &Cmb_TakeOutTax}) {
        // With keys zeroed and items-only set, these lists only ever hold one of their own items.
        c->on_key_press = [](int& key) { key = 0; };
        c->set_items_only(true);
    }
    Cmb_Status.on_click = [this] {
        const int n = selector_number();
        // Each list click marks the PLU when its chosen value differs from the stored field.
        // Without a valid selector number nothing is compared.
        if (n > 0) mark_if(voce_numerata::valore(Cmb_Status) != status_of(plu(n - 1)));
    };
    Cmb_LinkDept.on_click = [this] {
        const int n = selector_number();
        if (n > 0) mark_if(leading_number(Cmb_LinkDept.text()) != dept_number(plu(n - 1).LinkDept));
    };
    Cmb_Tax.on_click = [this] {
        const int n = selector_number();
        if (n > 0) mark_if(ottieni_numero(Cmb_Tax.text(), ".") != plu(n - 1).Tax);
    };
    Cmb_TakeOutTax.on_click = [this] {
        const int n = selector_number();
        if (n > 0) mark_if(ottieni_numero(Cmb_TakeOutTax.text(), ".") != plu(n - 1).TakeOutTax);
    };
    Cmb_PluListLink.on_click = [this] { check_list_link(); };

    E_FreeCode.on_key_press = [](int& key) { solo_numeri(key); };
    // Besides the key filter, the box is set numeric.
    E_FreeCode.set_numeric(true);
    E_FreeCode.on_change = [this] {
        skip_on_error([this] {
            if (leading_number(E_FreeCode.text()) > static_cast<long long>(kMaxPluCodeTyped)) {
                show_critical(shared_messages().MsgValueTooHigh);
                std::string t = E_FreeCode.text();
                t.pop_back();
                E_FreeCode.set_text(t);  // Change again: a text still too long repeats this
                return;
            }
            const int n = selector_number();
            // An empty box marks nothing; salva_step reads an empty code as 0.
            if (n > 0) mark_if(!E_FreeCode.text().empty() && E_FreeCode.text() != code_text(plu(n - 1)));
        });
    };

    E_Name.on_got_focus = [this] {
        skip_on_error([this] {
            std::string t = E_Name.text();
            // When the name is all blanks, find_last_not_of returns npos, npos + 1 wraps to 0, and
            // the whole text is erased, so the caret lands at the start.
            t.erase(t.find_last_not_of(' ') + 1);
            E_Name.set_text(t);
            E_Name.set_sel_start(static_cast<int>(t.size()));
        });
    };
    E_Name.on_lost_focus = [this] {
        skip_on_error([this] {
            std::string t = E_Name.text();
            // Padding to 16, the width set by set_max_length in fill_lists, shows the name as the
            // fixed field holds it.
            if (t.size() < 16) t.append(16 - t.size(), ' ');
            E_Name.set_text(t);
        });
    };
    // A ";" would end the name's field in the CSV export and shift the fields after it: the box
    // takes none, typed or pasted. One that a name from the register already holds stays.
    E_Name.on_key_press = [](int& key) {
        // This stops a typed ';'; a pasted one is removed in on_change.
        if (key == ';') key = 0;
    };
    E_Name.on_change = [this] {
        // While Carica_Plu shows a stored name, showing_plu_ is true, so the register's own
        // semicolons are kept.
        if (!showing_plu_) {
            const std::string kept = without_added(name_before_, E_Name.text(), ';');
            if (kept != E_Name.text()) {
                // The caret moves back by the number of characters removed and never goes below 0.
                const int caret = E_Name.sel_start() - static_cast<int>(E_Name.text().size() - kept.size());
                E_Name.set_text(kept);  // Change again, with the text the box keeps
                E_Name.set_sel_start(std::max(caret, 0));
                return;
            }
        }
        // name_before_ is updated only from accepted text, so the next edit is compared against
        // what the box really keeps.
        name_before_ = E_Name.text();
        const int n = selector_number();
        if (n > 0) mark_if(E_Name.text() != without_blanks_around(name_text(plu(n - 1))));
    };

    // A member pointer lets one setup serve both prices. Each box's change handler compares it
    // with its own field of the record on show.
    auto price_box = [this](forms::TextBox& box, Bytes<4> PluRecord::*field) {
        NumericBox spec(kPriceLimit, [](const std::string& d) { return format_decimals(d, settings().DecimalPos); });
        // Enter in a price box moves focus to the save button.
        spec.enter_focus = &C_Salva;
        spec.on_change = [this, &box, field] {
            const int n = selector_number();
            if (n > 0) mark_if(!box.text().empty() && box.text() != price_text(plu(n - 1).*field));
        };
        campo_numerico(box, spec);
        // For editing the box shows the price in minor units as plain digits ("0.05" becomes "5").
        box.on_got_focus = [&box] {
            skip_on_error([&box] {
                const auto units = price_minor_units(box.text(), settings().DecimalPos);
                // Text that is not a price is left as it is, and a zero price shows as an empty
                // box.
                if (units) box.set_text(*units == 0 ? std::string() : std::to_string(*units));
            });
        };
    };
    price_box(E_Price1, &PluRecord::Price1);
    price_box(E_Price2, &PluRecord::Price2);

    // The stock box takes any text; a magnitude the signed field cannot hold is refused. It is
    // drawn wide enough for the largest it takes (in ten-thousandths), negative.
    E_StockCount.set_limit_texts([] { return std::vector<std::string>{"-" + scale_decimal(std::to_string(kStockLimit - 1), -4)}; });
    // The check reads the leading number in ten-thousandths, so "1.5" has a magnitude of 15000. A
    // magnitude at or above kStockLimit loses its last character, and the re-fired change checks
    // again.
    E_StockCount.on_change = [this] {
        skip_on_error([this] {
            auto v = leading_scaled_number(E_StockCount.text(), 4);
            if (v && v->magnitude >= kStockLimit) {
                show_critical(shared_messages().MsgValueTooHigh);
                std::string t = E_StockCount.text();
                t.pop_back();
                E_StockCount.set_text(t);
                return;
            }
            const int n = selector_number();
            if (n > 0) mark_if(E_StockCount.text() != stock_text(plu(n - 1)));
        });
    };

    C_Erase.on_click = [this] { erase(); };
    C_Export.on_click = [this] { export_csv(); };
    C_Import.on_click = [this] { import_csv(); };
}

bool FrmPrgPlu::plu_modified(int i) const {
    // Out-of-range indexes, negative or past the flag array, give false instead of indexing.
    return i >= 0 && static_cast<std::size_t>(i) < PluModified.size() && PluModified[static_cast<std::size_t>(i)];
}

// ---- Load ----

void FrmPrgPlu::apply_texts() {
    // The list items are rebuilt for the current language. Carica_Griglia and Carica_Plu index
    // them by stored value, so this must run before either.
    applica_lingua_pulsanti();
    applica_lingua({{L_PluNumber, "FRM_PRG_PLU_L_PLU_NUMBER"},
                    {L_Name, "FRM_PRG_PLU_L_NAME"},
                    {L_FreeCode, "FRM_PRG_PLU_L_FREECODE"},
                    {L_Status, "FRM_PRG_PLU_L_STATUS"},
                    {L_Price1, "FRM_PRG_PLU_L_PRICE1"},
                    {L_Price2, "FRM_PRG_PLU_L_PRICE2"},
                    {L_Tax, "FRM_PRG_PLU_L_TAX"},
                    {L_TakeOutTax, "FRM_PRG_PLU_L_TAKE_OUT_TAX"},
                    {L_LinkDept, "FRM_PRG_PLU_L_LINK_DEPT"},
                    {L_StockCount, "FRM_PRG_PLU_L_STOCK_COUNT"},
                    {L_StockUsed, "FRM_PRG_PLU_L_STOCK_USED"},
                    {L_PluListLink, "FRM_PRG_PLU_PLU_LIST_LINK"},
                    {L_PriceMax, "MSG_MAX_9999999999999"},
                    {C_Erase, "FRM_PRG_PLU_C_ERASE"},
                    {C_Export, "FRM_PRG_PLU_C_EXPORT"},
                    {C_Import, "FRM_PRG_PLU_C_IMPORT"}},
                   "FRM_PRG_PLU_TITLE");
    // Each item's position equals the value stored in the record, which is why Carica_Plu can set
    // list indexes straight from the fields.
    status_items_ = {voce_lingua(0, "FRM_PRG_PLU_CMB_STATUS_0_MSG", "0. OPEN"),
                     voce_lingua(1, "FRM_PRG_PLU_CMB_STATUS_1_MSG", "1. NORMAL"),
                     voce_lingua(2, "FRM_PRG_PLU_CMB_STATUS_2_MSG", "2. PRESET")};
    tax_items_ = {voce_lingua(0, "FRM_ALL_TAX_0_MSG", "0. NON TAXABLE"), voce_lingua(1, "FRM_ALL_TAX_1_MSG", "1. TAX1 TAXABLE"),
                  voce_lingua(2, "FRM_ALL_TAX_2_MSG", "2. TAX2 TAXABLE"), voce_lingua(3, "FRM_ALL_TAX_3_MSG", "3. TAX3 TAXABLE"),
                  voce_lingua(4, "FRM_ALL_TAX_4_MSG", "4. TAX4 TAXABLE")};
    stock_used_items_ = {voce_lingua(0, "FRM_ALL_NO", "0. NOT USED"), voce_lingua(1, "FRM_ALL_YES", "1. USED")};
    // Only an empty text is replaced, so a translated text is kept.
    if (LangText(kListFullKey).empty()) set_lang_text(kListFullKey, kListFullDefault);
}

void FrmPrgPlu::fill_lists() {
    auto fill = [](forms::ComboBox& list, auto&& items) {
        list.clear();
        for (const auto& it : items) list.add_item(it);
    };
    fill(Cmb_Status, status_items_);
    Cmb_LinkDept.clear();
    // Departments are listed from 1 to 99. Carica_Plu sets this list by text, so a stored value
    // outside these still shows.
    for (int d = 1; d <= 99; ++d) Cmb_LinkDept.add_item(std::to_string(d));
    fill(Cmb_Tax, tax_items_);
    fill(Cmb_TakeOutTax, tax_items_);
    E_Price1.set_text("0");
    E_Price2.set_text("0");
    E_Name.set_max_length(16);
    E_FreeCode.set_max_length(13);
    Cmb_PluListLink.clear();
    // Item 0 means no list, so an item's index equals the list number stored in PluListLink.
    for (int l = 0; l <= static_cast<int>(kPluListCount); ++l) Cmb_PluListLink.add_item(std::to_string(l));
    fill(Cmb_StockUsed, stock_used_items_);
}

void FrmPrgPlu::load_step() {
    apply_texts();
    // Carica_Griglia clears the selector's items, so the selector text "1" is set after it.
    Carica_Griglia();
    Cmb_PluNumber.set_text("1");
    fill_lists();
    // A false return means PLU 1 could not be shown; the window reports the load as incomplete
    // instead of failing.
    if (!Carica_Plu(1)) load_incomplete();
    PluModified.fill(false);  // the loading of PLU 1 marked nothing the user did
    // The dialog settings are given here, before export or import can open it.
    Comm_Percorso.filter = kCsvFilter;
    Comm_Percorso.title = kCsvTitle;
}

// This rebuilds the selector's items from 1 to max_plu and every grid row, after loading, sorting
// and importing.
void FrmPrgPlu::Carica_Griglia() {
    try {
        Fg_Plu.set_top_row(1);
        Cmb_PluNumber.clear();
        const int count = max_plu();
        for (int n = 1; n <= count; ++n) Cmb_PluNumber.add_item(std::to_string(n));
        // Each row's texts are worked out once, at its first cell.
        std::array<std::string, 10> row_texts;
        // The callback relies on each row's code column being asked before columns 2 to 9. Column
        // 0 reads row_texts[0], which nothing sets.
        tavolex::Carica_Griglia(Fg_Plu, kColumns, count, [&](int row, int col) -> std::string {
            if (col == kColCode) {
                const PluRecord& r = plu(row - 1);
                const int status = status_of(r);
                row_texts[1] = code_text(r);
                row_texts[2] = name_text(r);
                // A status of 3 and a tax above 4 have no item: their cells keep what they had.
                row_texts[3] = status <= 2 ? grid_label(status_items_[static_cast<std::size_t>(status)])
                                           : Fg_Plu.text_matrix(row, 3);
                // The department cell uses link_dept_text, as the department list in Carica_Plu
                // does.
                row_texts[4] = link_dept_text(r.LinkDept);
                row_texts[5] = r.Tax <= 4 ? grid_label(tax_items_[r.Tax]) : Fg_Plu.text_matrix(row, 5);
                row_texts[6] = r.TakeOutTax <= 4 ? grid_label(tax_items_[r.TakeOutTax]) : Fg_Plu.text_matrix(row, 6);
                row_texts[7] = price_text(r.Price1);
                row_texts[8] = price_text(r.Price2);
                row_texts[9] = stock_text(r);
            }
            return row_texts[static_cast<std::size_t>(col)];
        });
    } catch (...) {
        // An error is logged, and the grid keeps the rows filled before it.
        log_error("FrmPrgPlu Carica_Griglia: ", std::current_exception());
    }
}

bool FrmPrgPlu::Carica_Plu(int n) {
    try {
        // A number outside 1 to max_plu changes nothing and still counts as success.
        // selector_click relies on this when it passes max_plu + 1.
        if (n < 1 || n > max_plu()) return true;
        const int i = n - 1;
        PluRecord& r = plu(i);
        // Records at or past PluCount are unused places. Their status bits are written into the
        // image here, before the user saves.
        if (i >= program_image().PluCount) {
            // A free place is offered as a NORMAL PLU.
            byte_bit_change(r.PluBits, 0, true);
            byte_bit_change(r.PluBits, 1, false);
        }
        // The grid row is coloured, and n is handed along with shown_, the number the save later
        // checks the selector against.
        evidenzia_record(Fg_Plu, shown_, n);
        E_FreeCode.set_text(code_text(r));
        {
            showing_plu_ = true;
            struct Done {
                bool& flag;
                ~Done() { flag = false; }
            } done{showing_plu_};
            E_Name.set_text(name_text(r));
        }
        E_StockCount.set_text(stock_text(r));
        // A stored value without an item shows no item, so that the save cannot copy the
        // previous PLU's choice into this one.
        const int status = status_of(r);
        // The taxes and the list link below follow the same rule: a value without an item sets
        // index -1.
        Cmb_Status.set_list_index(status <= 2 ? status : -1);
        Cmb_LinkDept.set_text(link_dept_text(r.LinkDept));
        Cmb_Tax.set_list_index(r.Tax <= 4 ? r.Tax : -1);
        Cmb_TakeOutTax.set_list_index(r.TakeOutTax <= 4 ? r.TakeOutTax : -1);
        E_Price1.set_text(price_text(r.Price1));
        E_Price2.set_text(price_text(r.Price2));
        Cmb_PluListLink.set_list_index(r.PluListLink <= kPluListCount ? r.PluListLink : -1);
        // Bit 5 of PluBits is the stock-used flag, which salva_step writes to every record.
        Cmb_StockUsed.set_list_index(byte_bit_tst(r.PluBits, 5) ? 1 : 0);
        return true;
    } catch (...) {
        // Any failure reports false; load_step turns that into an incomplete load.
        return false;
    }
}

// ---- Events ----

int FrmPrgPlu::selector_number() const {
    // The result 0 means no valid PLU. Every mark_if and list check treats it as nothing to
    // compare.
    const long long n = typed_number(Cmb_PluNumber.text());
    return n >= 1 && n <= max_plu() ? static_cast<int>(n) : 0;
}

// The save takes the selector's text as the number it names whole (with or without a point, as
// any list), not its leading digits as loading does: a pasted "12,5," is no PLU number.
int FrmPrgPlu::saved_plu_number() const {
    const std::string t = named_item(Cmb_PluNumber);
    try {
        return record_number(t, max_plu());
    } catch (const std::exception&) {
        // A blank selector and a text that names no PLU get different messages.
        if (t.find_first_not_of(' ') == std::string::npos) throw BoxTextError(Cmb_PluNumber, "no PLU number chosen");
        throw BoxTextError(Cmb_PluNumber, "not a PLU number from 1 to " + std::to_string(max_plu()) + ": " + t);
    }
}

void FrmPrgPlu::mark_if(bool differs) {
    const int n = selector_number();
    // The flag stays set until salva_step writes the record or the load clears all flags.
    if (n > 0 && differs) PluModified[static_cast<std::size_t>(n - 1)] = true;
}

void FrmPrgPlu::selector_click() {
    skip_on_error([this] {
        // The number is capped at max_plu + 1 before narrowing to int, so a huge typed value
        // cannot overflow. Carica_Plu leaves a number past the limit unshown.
        const int n = static_cast<int>(std::min<long long>(typed_number(Cmb_PluNumber.text()), max_plu() + 1));
        Carica_Plu(n);
        if (n >= 1 && n <= max_plu()) Fg_Plu.set_top_row(n);
    });
}

// Moving the PLU to another pop-up list needs a free entry (code 0) in that list. For example,
// choosing list 2 when all its entries hold codes shows the message and sets the list back to "0".
// Keeping the current list needs no free entry, because the code already has its place.
void FrmPrgPlu::check_list_link() {
    skip_on_error([this] {
        const int n = selector_number();
        if (n == 0) return;
        const PluRecord& r = plu(n - 1);
        const long long l = leading_number(Cmb_PluListLink.text());
        if (l > 0 && l <= static_cast<long long>(kPluListCount) && l != r.PluListLink) {
            if (find_entry(program_image().PluLists[static_cast<std::size_t>(l - 1)], 0) < 0) {
                show_message(LangText(kListFullKey), os::MsgIcon::Exclamation);
                Cmb_PluListLink.set_text("0");
            }
        }
        mark_if(leading_number(Cmb_PluListLink.text()) != r.PluListLink);
    });
}

void FrmPrgPlu::erase() {
    skip_on_error([this] {
        // The boxes are set to an empty PLU: code 0, normal status and no tax. Nothing is stored
        // until the save, where code 0 also clears list links.
        E_FreeCode.set_text("0");
        E_Name.set_text("");
        E_Price1.set_text("0");
        E_Price2.set_text("0");
        E_StockCount.set_text("0");
        Cmb_LinkDept.set_text("0");
        Cmb_Status.set_list_index(1);
        Cmb_TakeOutTax.set_list_index(0);
        Cmb_Tax.set_list_index(0);
        mark_if(true);
    });
}

// ---- Save ----

void FrmPrgPlu::salva_step() {
    // Every field is checked before anything changes, so a refused save leaves the table and
    // the pop-up lists as they were.
    const int n = saved_plu_number();
    // This stops a number changed without showing its PLU from storing the boxes of the PLU on
    // show into another record.
    refuse_other_record(Cmb_PluNumber, n, shown_);
    const long long list = read_list(Cmb_PluListLink, leading_number);
    // Item 0 is no list, so only numbers above the count are refused here.
    if (list > static_cast<long long>(kPluListCount))
        throw BoxTextError(Cmb_PluListLink, "no pop-up list " + Cmb_PluListLink.text());
    const std::string code_box(without_blanks_around(E_FreeCode.text()));
    // A blank code box is read as 0, the code of an erased PLU; other text must be a whole number.
    const auto code = code_box.empty() ? std::optional<std::uint64_t>(0) : whole_number(code_box);
    if (!code || *code > kMaxPluCodeTyped) throw BoxTextError(E_FreeCode, "code is not a number: " + E_FreeCode.text());
    const int dp = settings().DecimalPos;
    // A price above the boxes' limit that the PLU already held (read from the register or a CSV
    // file) goes back as it was.
    const auto price1 = price_minor_units(E_Price1.text(), dp);
    if (!price1) throw BoxTextError(E_Price1, "price 1 is not a price: " + E_Price1.text());
    // An unchanged price skips the limit check, so a larger price read from the register or a file
    // survives a save.
    if (*price1 != bcd_price(plu(n - 1).Price1)) refuse_above(E_Price1, static_cast<long long>(*price1), kPriceLimit);
    const auto price2 = price_minor_units(E_Price2.text(), dp);
    if (!price2) throw BoxTextError(E_Price2, "price 2 is not a price: " + E_Price2.text());
    if (*price2 != bcd_price(plu(n - 1).Price2)) refuse_above(E_Price2, static_cast<long long>(*price2), kPriceLimit);
    if (!stock_text_fits(E_StockCount.text()))
        throw BoxTextError(E_StockCount, "stock is not a number below 10000000: " + E_StockCount.text());
    const auto dept = link_dept_byte(Cmb_LinkDept.text());
    if (!dept) throw BoxTextError(Cmb_LinkDept, "department is not a department: " + Cmb_LinkDept.text());
    const std::uint8_t tax = read_list(Cmb_Tax, ottieni_numero, ".");
    // Any item above 0 counts as used.
    const bool stock_used = read_list(Cmb_StockUsed, ottieni_numero, ".") > 0;

    // Next PLU: a code that sorts further down (as text) leaves its number to the record that
    // followed it.
    const std::string& grid_code = Fg_Plu.text_matrix(n, kColCode);
    // Example: PLU 5 shows grid code "1001" and the user types "2001". Because "2001" > "1001" and
    // the grid code is not "0", next stays 5, since the sort moves this record down and the
    // following one takes number 5. The comparison is on text, so "9" sorts after "10".
    const int next = E_FreeCode.text() > grid_code && grid_code != "0" ? n : std::min(n + 1, max_plu());

    const int i = n - 1;
    PluRecord& r = plu(i);
    // The old code is kept to find its entry in the pop-up lists before r.Code is overwritten.
    const std::uint64_t old_code = plu_code_value(r.Code);
    Bytes<8> new_code{};
    number_to_bcds(new_code, 8, static_cast<std::int64_t>(*code));
    auto& lists = program_image().PluLists;

    // Pop-up lists: the old code leaves the list it was in, the new code takes a free entry
    // (or, staying in the same list, the old code's entry).
    if (list != r.PluListLink) {
        // A stored link outside 1 to kPluListCount, or an old code of 0, has no entry to clear.
        if (r.PluListLink >= 1 && r.PluListLink <= kPluListCount && old_code != 0) {
            auto& from = lists[r.PluListLink - 1u];
            // Clearing the entry to zero bytes makes it a free entry that find_entry(…, 0) will
            // find.
            if (int k = find_entry(from, old_code); k >= 0) from[static_cast<std::size_t>(k)] = {};
        }
        // Code 0 never enters a list. When no free entry exists, the code is left out;
        // check_list_link has warned the user at the choice.
        if (list > 0 && *code != 0) {
            auto& to = lists[static_cast<std::size_t>(list - 1)];
            if (int k = find_entry(to, 0); k >= 0) to[static_cast<std::size_t>(k)] = new_code;
        }
    } else if (list > 0 && *code != old_code && old_code != 0) {
        auto& in = lists[static_cast<std::size_t>(list - 1)];
        if (int k = find_entry(in, old_code); k >= 0) in[static_cast<std::size_t>(k)] = new_code;
    }

    signed_text_to_bcds(E_StockCount.text(), r.StockCount, 6);
    r.Code = new_code;
    set_fixed_text(r.Name, sostituzione_to_ecr(E_Name.text()));
    const int status = voce_numerata::valore(Cmb_Status);
    // A status value above 2 leaves the two status bits as they were.
    if (status <= 2) {
        byte_bit_change(r.PluBits, 0, status == 1);
        byte_bit_change(r.PluBits, 1, status == 2);
    }
    r.LinkDept = *dept;
    r.Tax = tax;
    r.TakeOutTax = ottieni_numero(Cmb_TakeOutTax.text(), ".");
    r.Price1 = {};
    number_to_bcds(r.Price1, 4, static_cast<std::int64_t>(*price1));
    // Bits 6 and 7 tell whether price 1 and price 2 are non-zero.
    byte_bit_change(r.PluBits, 6, *price1 > 0);
    r.Price2 = {};
    number_to_bcds(r.Price2, 4, static_cast<std::int64_t>(*price2));
    byte_bit_change(r.PluBits, 7, *price2 > 0);
    // Changed records whether the user altered this PLU since it was last loaded or saved.
    r.Changed = PluModified[static_cast<std::size_t>(i)] ? 1 : 0;
    r.PluListLink = static_cast<std::uint8_t>(list);
    // The stock-used choice is applied to every record in use, not only to this one.
    for (PluRecord& each : plu_table()) byte_bit_change(each.PluBits, 5, stock_used);
    // An erased PLU leaves no list link behind for the next PLU saved in its place.
    if (*code == 0) tidy_plu_list_links(plu_table(), lists, {old_code});
    // The flag is cleared before sorting, because sort_plu_records reorders the records the flags
    // were indexed by.
    PluModified[static_cast<std::size_t>(i)] = false;
    next_plu_ = next;
    // PluCount is set by the sort, and the grid is refilled from the sorted table.
    sort_plu_table(i);
}

void FrmPrgPlu::write_file() {
    // The next PLU chosen by salva_step is shown after the file is written. The grid scrolls one
    // row above it when m > 2, so the row is not at the top edge.
    Save_PrgPlu();
    const int m = next_plu_;
    Cmb_PluNumber.set_text(std::to_string(m));
    Carica_Plu(m);
    skip_on_error([this, m] { Fg_Plu.set_top_row(m > 2 ? m - 1 : m); });
}

bool FrmPrgPlu::send() { return Send_PrgPluToEcr(); }

void FrmPrgPlu::sort_plu_table(int i) {
    skip_on_error([this, i] {
        set_mouse_pointer(forms::MousePointer::Hourglass);
        // The count returned by sort_plu_records becomes PluCount, the number of records in use.
        program_image().PluCount = static_cast<std::uint16_t>(sort_plu_records(plu_table(), i));
        Carica_Griglia();
        set_mouse_pointer(forms::MousePointer::Default);
    });
}

// ---- CSV ----

bool FrmPrgPlu::choose_csv_path(bool save) {
    // The dialog opens on the last path used.
    Comm_Percorso.file_name = last_csv_path_;
    const bool chosen = save ? Comm_Percorso.show_save() : Comm_Percorso.show_open();
    // Cancel cancels the operation (it does not go on with the last path).
    if (!chosen || Comm_Percorso.file_name.empty()) return false;
    last_csv_path_ = Comm_Percorso.file_name;
    return true;
}

void FrmPrgPlu::export_csv() {
    // A file not written is logged and shown with its path and the reason, so the user does not
    // take it for done. The path is the file system's (UTF-8), shown as the dialog showed it.
    auto failed = [this](const std::string& error) {
        memo_log("FrmPrgPlu Errore: " + error);
        // The path is converted from UTF-8 to CP1252 only for the message.
        show_critical(lang_or_english(kExportFailedKey) + "\r" + os::utf8_to_cp1252(last_csv_path_) + "\r" + error);
    };
    try {
        if (!choose_csv_path(true)) return;
        // The department header follows the user's language, and lines end in CR LF.
        std::string text = plu_csv_header(lang_or(kDeptHeaderKey, kDeptHeaderDefault)) + "\r\n";
        // Only records in use are exported, capped at the model's limit.
        const int count = std::min<int>(program_image().PluCount, max_plu());
        for (int i = 0; i < count; ++i) text += plu_csv_line(plu(i), i) + "\r\n";
        std::string error;
        // The atomic write reports failure through error, which is shown with the path.
        if (!os::write_file_atomic(last_csv_path_, text, &error)) failed(error);
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

void FrmPrgPlu::import_csv() {
    // A refused file is logged and shown with the same reason, so the user does not take it for
    // done; the sentence before the reason is in the user's language.
    auto refuse = [](const std::string& error) {
        memo_log("Frm_PrgPlu_Import " + error);
        show_critical(with_trailing_blank(lang_or_english(kImportRefusedKey)) + error);
    };
    try {
        if (!choose_csv_path(false)) return;
        std::string data, error;
        if (!os::read_whole_file(last_csv_path_, data, &error)) return refuse(error);
        // The whole file is read and checked before the table changes.
        auto rows = read_plu_csv(plu_csv_text(data), max_plu(), error);
        if (!rows) return refuse(error);
        // The codes are collected before the rows overwrite the records, so the tidy step below
        // can drop links whose PLU left the table.
        const std::set<std::uint64_t> codes_before = plu_codes(plu_table());
        for (std::size_t k = 0; k < rows->size(); ++k) {
            // Rows fill records from the first one in file order. Each is marked modified so the
            // save sends it as changed.
            store_plu_csv_values((*rows)[k], plu(static_cast<int>(k)));
            PluModified[k] = true;
        }
        // The file has no list links: a line must not inherit the link of the PLU it replaced.
        tidy_plu_list_links(plu_table(), program_image().PluLists, codes_before);
        // Records past the file's rows keep their bytes but lie beyond PluCount.
        program_image().PluCount = static_cast<std::uint16_t>(rows->size());
        Carica_Griglia();
        // After an import the grid and the boxes return to PLU 1.
        Fg_Plu.set_row(1);
        Cmb_PluNumber.set_text("1");
        Carica_Plu(1);
    } catch (const std::exception& e) {
        refuse(e.what());
    }
}

// ---- Layout ----

forms::layout::Node FrmPrgPlu::layout() {
    using namespace forms::layout;
    // The layout has two grids of label and control pairs, left and right, below the PLU grid.
    Node left = grid(2, {L_PluNumber, Cmb_PluNumber, L_FreeCode, row({E_FreeCode, L_PriceMax}), L_Name, E_Name,
                         L_Status, Cmb_Status, L_Price1, E_Price1, L_Price2, E_Price2, L_StockCount, E_StockCount});
    Node right = grid(2, {L_Tax, Cmb_Tax, L_TakeOutTax, Cmb_TakeOutTax, L_LinkDept, Cmb_LinkDept, L_StockUsed,
                          Cmb_StockUsed, L_PluListLink, Cmb_PluListLink});
    return column({
        sized(Fg_Plu, 900, 320).grow(),
        row({left, space(24), right, space(24), C_Erase, stretch()}),
        row({sized(I_Help, 32, 32), C_Annulla, C_Salva, C_Export, C_Import, C_Invia_Ecr, stretch()}),
    });
}

// This fills a sample table for the screenshot program, and the language screenshots call it as
// well.
void prepare_plu_sample(const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    settings().MaxPlu = static_cast<int>(kPluTableSize);
    // With two decimals, a stored price of 150 shows as a price with two decimal places.
    settings().DecimalPos = 2;
    struct Sample {
        const char* name;
        std::int64_t code, price1, stock;
        std::uint8_t dept, tax, list;
    };
    // Departments are packed BCD, so 0x12 is department 12 for dept_number. A list value of 1 puts
    // the code in the first pop-up list.
    const Sample samples[] = {{"COFFEE", 1001, 150, 125000, 0x01, 1, 1},     {"CAPPUCCINO", 1002, 180, 80000, 0x01, 1, 1},
                              {"CROISSANT", 2001, 120, 240000, 0x02, 1, 1},   {"ORANGE JUICE", 3005, 350, 0, 0x03, 2, 0},
                              {"WATER 0.5L", 3010, 100, 480000, 0x03, 2, 0},  {"SANDWICH", 4100, 450, 60000, 0x12, 1, 0}};
    ProgramImage& img = program_image();
    for (std::size_t k = 0; k < std::size(samples); ++k) {
        PluRecord& r = img.PluTable[k];
        clear_plu_record(r);
        number_to_bcds(r.Code, 8, samples[k].code);
        set_fixed_text(r.Name, samples[k].name);
        // Bit 0 gives NORMAL status, and 0x40 is bit 6, the non-zero price 1 flag that salva_step
        // also sets.
        r.PluBits = 1 | 0x40;
        r.LinkDept = samples[k].dept;
        r.Tax = samples[k].tax;
        r.TakeOutTax = samples[k].tax;
        number_to_bcds(r.Price1, 4, samples[k].price1);
        number_to_bcds(r.StockCount, 6, samples[k].stock);
        r.PluListLink = samples[k].list;
        // Each listed code takes the list entry with the same index as its record, so entries 0 to
        // 2 of list 1 are filled.
        if (samples[k].list > 0) number_to_bcds(img.PluLists[0][k], 8, samples[k].code);
    }
    // Six records are in use, so the grid and the export see exactly the samples.
    img.PluCount = static_cast<std::uint16_t>(std::size(samples));
}

// The window is registered with the same sample setup.
TAVOLEX_REGISTER_WINDOW(FrmPrgPlu, prepare_plu_sample);

}  // namespace tavolex
