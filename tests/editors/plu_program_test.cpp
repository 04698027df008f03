// The PLU window driven through the headless forms layer, with the stand-in register for sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "editors/items/plu_program.h"
#include "editors/items/plu_table.h"
#include "image/conversions.h"
#include "image/messages.h"
#include "image/plu.h"
#include "image/program_image.h"
#include "platform/forms/forms.h"
#include "platform/os/locale.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"
#include "tests/editors/dept_editor_fixture.h"

namespace tavolex {
namespace {

using testing::exists;
using testing::read_file;
using testing::write_file;

class PluWindowTest : public testing::ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        settings().DecimalPos = 2;
        os::set_decimal_separator_override('.');
        for (PluRecord& r : program_image().PluTable) clear_plu_record(r);  // as a load leaves free places
    }

    static PluRecord& plu(int n) { return program_image().PluTable.at(static_cast<std::size_t>(n - 1)); }
    static std::uint64_t code_of(int n) { return plu_code_value(plu(n).Code); }
    // PLU n in use with a code, a 16-character name (so that showing it marks nothing) and prices.
    static void put(int n, std::int64_t code, std::int64_t price1 = 0, const char* name = "ITEM NAME FULL16") {
        PluRecord& r = plu(n);
        clear_plu_record(r);
        number_to_bcds(r.Code, 8, code);
        set_fixed_text(r.Name, name);
        r.PluBits = 1;
        number_to_bcds(r.Price1, 4, price1);
        if (program_image().PluCount < n) program_image().PluCount = static_cast<std::uint16_t>(n);
    }
    static void put_codes(const std::vector<std::int64_t>& codes) {
        for (std::size_t k = 0; k < codes.size(); ++k) put(static_cast<int>(k) + 1, codes[k]);
    }
    static std::string memory_bytes() {
        const ProgramImage& img = program_image();
        const auto b = plu_file_bytes(img.PluCount, img.PluLists, {img.PluTable.data(), img.PluCount});
        return std::string(b.begin(), b.end());
    }
    void save_memory_to_file() { write_file(dati() + "PRG_PLU.BIN", memory_bytes()); }
    std::string plu_file() const { return read_file(dati() + "PRG_PLU.BIN"); }

    FrmPrgPlu& open() {
        auto& w = forms::window<FrmPrgPlu>();
        w.show();
        return w;
    }
    static void show_plu(FrmPrgPlu& w, int n) { w.Fg_Plu.click_cell(n, 1); }
    bool logged(const std::string& start) const {
        for (const std::string& l : log_lines())
            if (l.compare(0, start.size(), start) == 0) return true;
        return false;
    }
};

TEST_F(PluWindowTest, OpensFromTheProgrammingMenuWithPlu1AndARowForEveryNumber) {
    put(1, 1001, 150, "COFFEE");
    plu(1).LinkDept = 0x12;
    plu(1).Tax = 1;
    plu(1).TakeOutTax = 2;
    number_to_bcds(plu(1).StockCount, 6, std::int64_t{125000});
    auto& menu = forms::window<FrmProgramMode>();
    menu.show();
    menu.C_PluProgram.click();
    auto& w = forms::window<FrmPrgPlu>();
    ASSERT_TRUE(w.visible());
    EXPECT_FALSE(menu.visible());
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program PLUs");

    ASSERT_EQ(w.Fg_Plu.rows(), 3001);
    ASSERT_EQ(w.Fg_Plu.cols(), 10);
    auto row = [&](int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 10; ++c) cells.push_back(w.Fg_Plu.text_matrix(r, c));
        return cells;
    };
    EXPECT_EQ(row(0), (std::vector<std::string>{"", "PLU #", "PLU Name", "Status", "Dept", "Tax", "T.O.Tax", "Price 1",
                                                 "Price 2", "Stock"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "1001", "COFFEE          ", "normal", "12", "tax1 taxable",
                                                 "tax2 taxable", "1.50", "0.00", "12.5"}));
    EXPECT_EQ(row(3000), (std::vector<std::string>{"3000", "0", "                ", "open", "0", "non taxable",
                                                    "non taxable", "0.00", "0.00", "0"}));
    EXPECT_EQ(w.Fg_Plu.col_width(2), 2500);
    for (int c = 1; c < 10; ++c) EXPECT_EQ(w.Fg_Plu.cell_back_color(1, c), forms::colors::cyan);
    EXPECT_NE(w.Fg_Plu.cell_back_color(1, 0), forms::colors::cyan);
    EXPECT_EQ(w.Cmb_PluNumber.list_count(), 3000);

    EXPECT_EQ(w.Cmb_PluNumber.text(), "1");
    EXPECT_EQ(w.E_FreeCode.text(), "1001");
    EXPECT_EQ(w.E_Name.text(), "COFFEE          ");
    EXPECT_EQ(w.Cmb_Status.text(), "1. NORMAL");
    EXPECT_EQ(w.Cmb_LinkDept.text(), "12");
    EXPECT_EQ(w.Cmb_Tax.text(), "1. TAX1 TAXABLE");
    EXPECT_EQ(w.Cmb_TakeOutTax.text(), "2. TAX2 TAXABLE");
    EXPECT_EQ(w.E_Price1.text(), "1.50");
    EXPECT_EQ(w.E_StockCount.text(), "12.5");
    EXPECT_EQ(w.Cmb_PluListLink.text(), "0");
    EXPECT_EQ(w.Cmb_StockUsed.text(), "0. NOT USED");
    EXPECT_FALSE(w.plu_modified(0));  // the short name loaded into the box marks nothing at load

    w.C_Annulla.click();
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(menu.visible());
}

TEST_F(PluWindowTest, LanguageTextsReachCaptionsItemsAndGridLabels) {
    set_lang_text("FRM_PRG_PLU_TITLE", "PLU programmieren");
    set_lang_text("FRM_PRG_PLU_CMB_STATUS_1_MSG", "NORMAL ARTIKEL");
    set_lang_text("FRM_PRG_PLU_COL_STATUS_MSG", "Art");
    set_lang_text("FRM_PRG_PLU_C_ERASE", "PLU loeschen");
    put(1, 5);
    auto& w = open();
    EXPECT_EQ(w.caption(), "PLU programmieren");
    EXPECT_EQ(w.C_Erase.caption(), "PLU loeschen");
    EXPECT_EQ(w.Cmb_Status.text(), "1. NORMAL ARTIKEL");
    EXPECT_EQ(w.Fg_Plu.text_matrix(0, 3), "Art");
    EXPECT_EQ(w.Fg_Plu.text_matrix(1, 3), "normal artikel");
    EXPECT_EQ(w.L_Name.caption(), "PLU Name:");  // no text: the design caption stays
}

TEST_F(PluWindowTest, SaveWritesTheEditedPluAndNothingElse) {
    put_codes({100, 200, 300});
    number_to_bcds(program_image().PluLists[4][19], 8, std::int64_t{777});
    plu(3).Changed = 1;
    save_memory_to_file();
    auto& w = open();
    show_plu(w, 2);
    w.E_Name.set_focus();
    w.E_Name.user_replace_text("TEA");
    w.Cmb_Tax.choose(3);
    w.Cmb_TakeOutTax.choose(4);
    w.Cmb_LinkDept.choose(41);  // "42"
    w.Cmb_Status.choose(2);
    w.E_Price2.set_focus();
    w.E_Price2.type("995");
    w.E_StockCount.set_focus();
    w.E_StockCount.user_replace_text("-3");
    w.C_Salva.click();

    PluRecord expected = plu(2);  // what the test expects, built field by field
    clear_plu_record(expected);
    number_to_bcds(expected.Code, 8, std::int64_t{200});
    set_fixed_text(expected.Name, "TEA");
    expected.PluBits = 2 | 0x80;
    expected.LinkDept = 0x42;
    expected.Tax = 3;
    expected.TakeOutTax = 4;
    number_to_bcds(expected.Price2, 4, std::int64_t{995});
    number_to_bcds(expected.StockCount, 6, std::int64_t{100000030000});
    expected.Changed = 1;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&plu(2)), 44),
              std::string(reinterpret_cast<const char*>(&expected), 44));
    EXPECT_EQ(bcds_to_number(plu(2).StockCount, 6), "100000030000");
    EXPECT_TRUE(plu_file() == memory_bytes());
    EXPECT_EQ(plu_file().size(), 802u + 3 * 44);
    EXPECT_EQ(plu(3).Changed, 1);  // other records keep their bytes
    EXPECT_EQ(bcds_to_number(program_image().PluLists[4][19], 8), "777");
    EXPECT_EQ(w.Cmb_PluNumber.text(), "3");
    EXPECT_EQ(w.plu_on_show(), 3);
    EXPECT_EQ(w.Fg_Plu.text_matrix(2, 2), "TEA             ");
}

TEST_F(PluWindowTest, NextPluAfterASaveFollowsTheCodeAsText) {
    struct Case {
        const char* new_code;
        int selector;
        std::vector<std::uint64_t> codes;
    };
    const Case cases[] = {
        {"700", 5, {100, 200, 300, 400, 650, 700, 750, 850}},
        {"300", 6, {100, 200, 300, 300, 400, 650, 750, 850}},
        {"60", 5, {60, 100, 200, 300, 400, 650, 750, 850}},  // "60" sorts after "500"
        {"500", 6, {100, 200, 300, 400, 500, 650, 750, 850}},
    };
    for (const Case& c : cases) {
        forms::reset_windows();
        reset_program_image();
        put_codes({100, 200, 300, 400, 500, 650, 750, 850});
        auto& w = open();
        show_plu(w, 5);
        w.E_FreeCode.set_focus();
        w.E_FreeCode.user_replace_text(c.new_code);
        w.C_Salva.click();
        EXPECT_EQ(w.Cmb_PluNumber.text(), std::to_string(c.selector)) << c.new_code;
        EXPECT_EQ(w.plu_on_show(), c.selector) << c.new_code;
        std::vector<std::uint64_t> codes;
        for (int n = 1; n <= 8; ++n) codes.push_back(code_of(n));
        EXPECT_EQ(codes, c.codes) << c.new_code;
        EXPECT_EQ(program_image().PluCount, 8);
    }
    auto& w = forms::window<FrmPrgPlu>();
    show_plu(w, 3000);
    w.C_Salva.click();
    EXPECT_EQ(w.Cmb_PluNumber.text(), "3000");
    EXPECT_EQ(w.Fg_Plu.top_row(), 2999);
}

TEST_F(PluWindowTest, SelectorTakesDigitsUpToMaxPluAndTheGridPicksAPlu) {
    put_codes({1, 2, 3});
    auto& w = open();
    w.Cmb_PluNumber.set_focus();
    w.Cmb_PluNumber.user_replace_text("");
    std::vector<int> shown;
    for (char key : std::string("5x000")) {
        w.Cmb_PluNumber.type_key(key);
        shown.push_back(w.plu_on_show());
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 5, 50, 500, 3000}));
    EXPECT_EQ(w.Cmb_PluNumber.text(), "3000");
    EXPECT_EQ(w.Fg_Plu.top_row(), 3000);
    EXPECT_EQ(w.Fg_Plu.cell_back_color(5, 1), forms::colors::white);
    EXPECT_EQ(w.Fg_Plu.cell_back_color(3000, 1), forms::colors::cyan);

    show_plu(w, 2);
    EXPECT_EQ(w.Cmb_PluNumber.text(), "2");
    EXPECT_EQ(w.E_FreeCode.text(), "2");
    EXPECT_EQ(w.Fg_Plu.top_row(), 3000);  // a grid click does not scroll
}

// A number pasted into the selector shows its PLU at once, read as typed digits are (a number
// above 3000 is 3000), so the save stores what is on show into the PLU it names. Before, "3" pasted
// while PLU 1 was on show saved PLU 1's values into record 3, and PLU 103 was gone.
TEST_F(PluWindowTest, ANumberPastedIntoTheSelectorShowsItsPlu) {
    put_codes({101, 102, 103, 104, 105});
    save_memory_to_file();
    auto& w = open();
    w.Cmb_PluNumber.set_focus();
    w.Cmb_PluNumber.user_replace_text("3");
    EXPECT_EQ(w.plu_on_show(), 3);
    EXPECT_EQ(w.E_FreeCode.text(), "103");
    EXPECT_EQ(w.Fg_Plu.top_row(), 3);
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(code_of(n), static_cast<std::uint64_t>(100 + n)) << n;
    EXPECT_EQ(w.plu_on_show(), 4);

    w.Cmb_PluNumber.user_replace_text("5000");
    EXPECT_EQ(w.Cmb_PluNumber.text(), "3000");
    EXPECT_EQ(w.plu_on_show(), 3000);
    w.Cmb_PluNumber.user_replace_text(" 2 ");
    EXPECT_EQ(w.plu_on_show(), 2);
    EXPECT_EQ(w.E_FreeCode.text(), "102");
}

// The save reads the selector's text whole, blanks around it aside: a pasted text that is not a
// PLU number refuses the save before anything changes, whether its leading digits show a PLU
// (a pasted "12,5," shows PLU 12) or name none (the PLU on show stays).
TEST_F(PluWindowTest, ASaveReadsTheSelectorsTextWhole) {
    put_codes({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200});
    save_memory_to_file();
    const std::string before = memory_bytes();
    auto& w = open();
    const std::pair<const char*, int> cases[] = {{"12,5,", 12}, {"12 5", 12}, {"12a", 12}, {"-12", 1}, {"+12", 1},
                                                 {"0", 1},      {"", 1},      {" ", 1}};
    for (const auto& [text, shown] : cases) {
        show_plu(w, 1);
        w.E_Price1.set_focus();
        w.E_Price1.user_replace_text("9");
        expect_save_refused_at(w.Cmb_PluNumber, text, "Number", w.C_Salva);
        EXPECT_TRUE(memory_bytes() == before) << text;
        EXPECT_TRUE(plu_file() == before) << text;
        EXPECT_EQ(w.plu_on_show(), shown) << text;
        EXPECT_EQ(w.Cmb_PluNumber.text(), text);
    }

    for (const char* named : {" 0001 ", "1."}) {
        ui.shown.clear();
        show_plu(w, 1);
        w.E_Price1.set_focus();
        w.E_Price1.user_replace_text("9");
        w.Cmb_PluNumber.set_focus();
        w.Cmb_PluNumber.user_replace_text(named);
        w.C_Salva.click();
        EXPECT_TRUE(ui.shown.empty()) << named;
        EXPECT_EQ(bcds_to_number(plu(1).Price1, 4), "9") << named;
        EXPECT_EQ(plu_file(), memory_bytes()) << named;
        EXPECT_EQ(w.plu_on_show(), 2) << named;
        put(1, 100);
    }
}

// A price above the boxes' limit that the PLU already held (from the register or a CSV file)
// goes back as it was when the user leaves it alone; a new one is refused.
TEST_F(PluWindowTest, AStoredPriceAboveTheLimitGoesBackAsItWas) {
    put(1, 100, 12345678);
    auto& w = open();
    EXPECT_EQ(w.E_Price1.text(), "123456.78");
    w.E_Name.user_replace_text("RENAMED");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(bcds_to_number(plu(1).Price1, 4), "12345678");
    show_plu(w, 1);
    w.E_Price1.set_focus();  // the box's own check cuts the digits it shows
    w.E_Price1.user_replace_text("123456.79");
    ui.shown.clear();
    w.C_Salva.click();
    expect_shown_once(box_refused("Price 1", "123456.79"));
    EXPECT_EQ(bcds_to_number(plu(1).Price1, 4), "12345678");
}

TEST_F(PluWindowTest, PriceBoxesShowMinorUnitsWhileEditedAndKeepTheirLimit) {
    put(1, 10, 1250);
    auto& w = open();
    EXPECT_EQ(w.E_Price1.text(), "12.50");
    w.E_Price1.set_focus();
    EXPECT_EQ(w.E_Price1.text(), "1250");
    EXPECT_TRUE(w.plu_modified(0));  // the box's text changed away from "12.50"
    w.E_Price1.user_replace_text("");
    w.E_Price1.type("12345678");
    EXPECT_EQ(w.E_Price1.text(), "1234567");
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Value insert to high!"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    const std::string file_before = plu_file();
    w.E_Price1.type_key(forms::keys::enter);
    EXPECT_EQ(w.focused(), &w.C_Salva);
    EXPECT_EQ(w.E_Price1.text(), "12345.67");
    EXPECT_TRUE(plu_file() == file_before);  // Enter saved nothing
    w.E_Price2.set_focus();
    EXPECT_EQ(w.E_Price2.text(), "");
    w.E_Price2.type("a");
    EXPECT_EQ(w.E_Price2.text(), "");
    w.C_Salva.click();
    EXPECT_EQ(bcds_to_number(plu(1).Price1, 4), "1234567");
    EXPECT_EQ(plu(1).PluBits & 0xC0, 0x40);

    show_plu(w, 1);
    w.E_Price1.set_focus();
    w.E_Price1.user_replace_text("");
    w.E_Price2.set_focus();
    EXPECT_EQ(w.E_Price1.text(), "0.00");
    w.E_Price2.type("1");
    w.C_Salva.click();
    EXPECT_EQ(plu(1).PluBits & 0xC0, 0x80);
    EXPECT_EQ(bcds_to_number(plu(1).Price2, 4), "1");
}

// Pasted price text that is not a price stays through both focus steps and refuses the save.
TEST_F(PluWindowTest, PastedPriceThatIsNotAPriceStaysAndRefusesTheSave) {
    put(1, 10, 1250);
    auto& w = open();
    const std::string file_before = plu_file();
    w.E_Price1.set_focus();
    w.E_Price1.user_replace_text("1x2");
    w.E_Price2.set_focus();
    w.E_Price1.set_focus();
    EXPECT_EQ(w.E_Price1.text(), "1x2");
    w.C_Salva.click();
    EXPECT_EQ(w.E_Price1.text(), "1x2");
    EXPECT_EQ(bcds_to_number(plu(1).Price1, 4), "1250");
    EXPECT_TRUE(plu_file() == file_before);
    EXPECT_EQ(w.Cmb_PluNumber.text(), "1");
}

// A save stopped by a box's text says so once: the box by its label and its text, in the words
// of the language loaded. The log line is as it was, nothing is written, and the box keeps the
// text for the user to correct.
TEST_F(PluWindowTest, ASaveStoppedByABoxNamesTheBoxAndItsText) {
    put_codes({100, 200});
    save_memory_to_file();
    const std::string before = memory_bytes();
    auto& w = open();
    struct Case {
        forms::TextBox* box;
        const char* text;
        const char* label;
        const char* log;
    };
    const Case cases[] = {
        {&w.E_Price1, "1a2", "Price 1", "price 1 is not a price: 1a2"},
        {&w.E_Price1, "3,75", "Price 1", "price 1 is not a price: 3,75"},  // the decimal sign is the point
        {&w.E_Price2, "-5", "Price 2", "price 2 is not a price: -5"},
        {&w.E_FreeCode, "45b6", "PLU", "code is not a number: 45b6"},
        {&w.E_StockCount, "", "Stock Count", "stock is not a number below 10000000: "},
        {&w.E_StockCount, "12 kg", "Stock Count", "stock is not a number below 10000000: 12 kg"},
        // Above the box's limit, with the blank in front that hides it from the box's own check.
        {&w.E_Price1, " 123456.78", "Price 1", "value 12345678 above the limit 9999999:  123456.78"},
        {&w.E_Price2, " 100000.00 ", "Price 2", "value 10000000 above the limit 9999999:  100000.00 "},
    };
    for (const Case& c : cases) {
        show_plu(w, 1);
        expect_save_refused_at(*c.box, c.text, c.label, w.C_Salva);
        EXPECT_EQ(log_lines().back(), std::string("FrmPrgPlu Salva: ") + c.log);
        EXPECT_TRUE(memory_bytes() == before) << c.text;
        EXPECT_TRUE(plu_file() == before) << c.text;
        EXPECT_EQ(w.plu_on_show(), 1);
        EXPECT_EQ(c.box->text(), c.text);
    }

    // In the language loaded: its sentence and the label as the window shows it.
    set_lang_text("FRM_ALL_SAVE_BOX_KO_MSG", "Nicht gespeichert: Feld korrigieren.");
    set_lang_text("FRM_PRG_PLU_L_PRICE1", "Preis 1");
    w.C_Annulla.click();
    open();
    ui.shown.clear();
    w.E_Price1.set_focus();
    w.E_Price1.user_replace_text("1a2");
    w.C_Salva.click();
    expect_shown_once("Nicht gespeichert: Feld korrigieren.\r\rPreis 1: \"1a2\"");
}

TEST_F(PluWindowTest, PriceBoxShowsPlainMinorUnitsWithoutLeadingZerosWhileEdited) {
    struct Case {
        int decimals;
        std::int64_t stored;
        const char* shown;
        const char* edited;
    };
    const Case cases[] = {{2, 5, "0.05", "5"}, {2, 50, "0.50", "50"}, {3, 1, "0.001", "1"}, {2, 1250, "12.50", "1250"}};
    for (const Case& c : cases) {
        settings().DecimalPos = c.decimals;
        put(1, 10, c.stored);
        forms::reset_windows();
        auto& w = open();
        EXPECT_EQ(w.E_Price1.text(), c.shown) << c.stored;
        w.E_Price1.set_focus();
        EXPECT_EQ(w.E_Price1.text(), c.edited) << c.stored;
        w.E_Price2.set_focus();
        EXPECT_EQ(w.E_Price1.text(), c.shown) << c.stored;
        w.C_Salva.click();
        EXPECT_EQ(bcds_to_number(plu(1).Price1, 4), std::to_string(c.stored));
    }
}

TEST_F(PluWindowTest, StockShowsTheLocaleSeparatorAndRefusesWhatTheFieldCannotHold) {
    put(1, 10);
    number_to_bcds(plu(1).StockCount, 6, std::int64_t{25000});
    os::set_decimal_separator_override(',');
    auto& w = open();
    EXPECT_EQ(w.E_StockCount.text(), "2,5");
    EXPECT_EQ(w.Fg_Plu.text_matrix(1, 9), "2,5");
    w.E_StockCount.set_focus();
    w.E_StockCount.user_replace_text("-");
    w.E_StockCount.type("12345678");
    EXPECT_EQ(w.E_StockCount.text(), "-1234567");
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Value insert to high!"});
    w.E_StockCount.user_replace_text("-1234567,25");
    w.C_Salva.click();
    EXPECT_EQ(bcds_to_number(plu(1).StockCount, 6), "112345672500");
    EXPECT_EQ(w.Fg_Plu.text_matrix(1, 9), "-1234567,25");
}

TEST_F(PluWindowTest, StockUsedGoesIntoEveryRecord) {
    put_codes({1, 2});
    auto& w = open();
    w.Cmb_StockUsed.choose(1);
    w.C_Salva.click();
    for (int n : {1, 2, 1500, 3000}) EXPECT_TRUE(plu(n).PluBits & 0x20) << n;
    w.Cmb_StockUsed.choose(0);
    w.C_Salva.click();
    for (int n : {1, 2, 1500, 3000}) EXPECT_FALSE(plu(n).PluBits & 0x20) << n;
}

TEST_F(PluWindowTest, PopUpListLinksFollowThePluAndAFullListIsRefused) {
    put(1, 1001);
    auto& lists = program_image().PluLists;
    for (auto& entry : lists[1]) number_to_bcds(entry, 8, std::int64_t{9});
    number_to_bcds(lists[2][0], 8, std::int64_t{55});
    auto& w = open();
    auto entries = [&](int l) {
        std::vector<std::uint64_t> v;
        for (const auto& e : lists[static_cast<std::size_t>(l - 1)])
            if (plu_code_value(e) != 0) v.push_back(plu_code_value(e));
        return v;
    };

    w.Cmb_PluListLink.choose(2);
    ASSERT_EQ(texts_shown(), std::vector<std::string>{"Plu List Full. PLU not put in the List"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Exclamation);
    EXPECT_EQ(w.Cmb_PluListLink.text(), "0");
    EXPECT_FALSE(w.plu_modified(0));

    w.Cmb_PluListLink.choose(3);
    EXPECT_TRUE(w.plu_modified(0));
    w.C_Salva.click();
    EXPECT_EQ(entries(3), (std::vector<std::uint64_t>{55, 1001}));
    EXPECT_EQ(plu(1).PluListLink, 3);

    show_plu(w, 1);
    w.Cmb_PluListLink.choose(4);
    w.C_Salva.click();
    EXPECT_EQ(entries(3), std::vector<std::uint64_t>{55});
    EXPECT_EQ(entries(4), std::vector<std::uint64_t>{1001});

    // A new code takes the old one's entry in the same list.
    show_plu(w, 1);
    w.E_FreeCode.set_focus();
    w.E_FreeCode.user_replace_text("1002");
    w.C_Salva.click();
    EXPECT_EQ(entries(4), std::vector<std::uint64_t>{1002});

    // An erased PLU leaves its list.
    show_plu(w, 1);
    w.C_Erase.click();
    w.C_Salva.click();
    EXPECT_TRUE(entries(4).empty());
    EXPECT_EQ(program_image().PluCount, 0);
    EXPECT_EQ(entries(3), std::vector<std::uint64_t>{55});
    // The freed record keeps no link: a new PLU saved in its place is in no list.
    EXPECT_EQ(plu(1).PluListLink, 0);
    show_plu(w, 1);
    EXPECT_EQ(w.Cmb_PluListLink.text(), "0");
    w.E_FreeCode.set_focus();
    w.E_FreeCode.user_replace_text("3003");
    w.C_Salva.click();
    EXPECT_EQ(plu(1).PluListLink, 0);
    EXPECT_TRUE(entries(4).empty());
}

TEST_F(PluWindowTest, ARefusedSaveChangesNeitherTheListsNorTheTable) {
    put_codes({100, 200});
    save_memory_to_file();
    const std::string before = memory_bytes();
    auto& w = open();
    w.Cmb_PluListLink.choose(3);
    w.E_Name.set_focus();
    w.E_Name.user_replace_text("NEW NAME");
    struct Bad {
        forms::TextBox* box;
        const char* text;
        const char* log_start;
    };
    const Bad bads[] = {
        {&w.E_StockCount, "", "FrmPrgPlu Salva: stock is not a number"},
        {&w.E_StockCount, "2.5kg", "FrmPrgPlu Salva: stock is not a number"},
        {&w.E_FreeCode, "12a", "FrmPrgPlu Salva: code is not a number"},
    };
    for (const Bad& b : bads) {
        show_plu(w, 1);
        w.Cmb_PluListLink.choose(3);
        b.box->set_focus();
        b.box->user_replace_text(b.text);
        w.Cmb_PluListLink.set_focus();  // no box's lost-focus step runs on the save's click
        w.C_Salva.click();
        EXPECT_TRUE(logged(b.log_start)) << b.text;
        EXPECT_TRUE(memory_bytes() == before) << b.text;
        EXPECT_TRUE(plu_file() == before) << b.text;
        EXPECT_EQ(w.plu_on_show(), 1) << b.text;
    }
    w.E_FreeCode.set_focus();
    w.E_FreeCode.user_replace_text("100");
    w.C_Salva.click();
    int held = 0;
    for (const auto& e : program_image().PluLists[2]) held += plu_code_value(e) == 100;
    EXPECT_EQ(held, 1);
    EXPECT_EQ(plu(1).PluListLink, 3);

    // A selector that holds no PLU number refuses the save as well.
    w.Cmb_PluNumber.set_text("");
    w.C_Salva.click();
    EXPECT_TRUE(logged("FrmPrgPlu Salva: no PLU number chosen"));
}

TEST_F(PluWindowTest, OnlyARealChangeMarksThePluAndTheSaveWritesTheMark) {
    put_codes({100, 200});
    plu(1).Changed = 1;
    auto& w = open();
    w.Cmb_Status.choose(1);  // the item it already has
    w.Cmb_Tax.choose(0);
    EXPECT_FALSE(w.plu_modified(0));
    w.C_Salva.click();
    EXPECT_EQ(plu(1).Changed, 0);

    show_plu(w, 1);
    w.Cmb_Status.choose(2);
    EXPECT_TRUE(w.plu_modified(0));
    w.C_Salva.click();
    EXPECT_EQ(plu(1).Changed, 1);
    EXPECT_FALSE(w.plu_modified(0));
}

// The lists that take no typed key take no pasted text either; the lists that take typed text
// read it as the item it names, and refuse a text that names none. Before, "abc" pasted into
// "Type" stored status OPEN, and "3" typed into "TAX" stored tax 0.
TEST_F(PluWindowTest, TypedTextListsAndListsThatTakeNoKey) {
    put_codes({100, 200});
    auto& w = open();
    for (forms::ComboBox* list : {&w.Cmb_Status, &w.Cmb_LinkDept, &w.Cmb_TakeOutTax}) {
        const std::string shown = list->text();
        list->set_focus();
        list->type("2");
        list->user_replace_text("abc");
        list->user_replace_text("");
        EXPECT_EQ(list->text(), shown) << list->name();
    }
    w.Cmb_Tax.set_focus();
    w.Cmb_Tax.user_replace_text("");
    w.Cmb_Tax.type("3");
    w.Cmb_TakeOutTax.choose(3);
    w.Cmb_StockUsed.user_replace_text("1");
    w.Cmb_PluListLink.user_replace_text(" 2. ");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(plu(1).Tax, 3);
    EXPECT_EQ(plu(1).TakeOutTax, 3);
    EXPECT_EQ(plu(1).PluBits & 3, 1);
    EXPECT_EQ(plu(1).PluListLink, 2);
    for (int n : {1, 2, 3000}) EXPECT_TRUE(plu(n).PluBits & 0x20) << n;

    const std::string before = memory_bytes();
    const std::tuple<forms::ComboBox*, const char*, const char*> refused[] = {
        {&w.Cmb_Tax, "abc", "TAX"},           {&w.Cmb_Tax, "9.", "TAX"},
        {&w.Cmb_StockUsed, "2", "Stock USED"}, {&w.Cmb_PluListLink, "1a2", "PLU list Link"},
        {&w.Cmb_PluListLink, "6", "PLU list Link"}};
    for (const auto& [list, text, label] : refused) {
        show_plu(w, 2);
        expect_save_refused_at(*list, text, label, w.C_Salva);
        EXPECT_TRUE(memory_bytes() == before) << text;
        EXPECT_EQ(w.plu_on_show(), 2) << text;
    }
}

TEST_F(PluWindowTest, AStoredValueWithoutAnItemShowsNoItem) {
    put_codes({100, 200});
    plu(1).Tax = 2;
    plu(1).PluListLink = 0;
    plu(2).Tax = 7;
    plu(2).PluBits = 3;
    plu(2).PluListLink = 9;
    auto& w = open();
    show_plu(w, 2);
    EXPECT_EQ(w.Cmb_Tax.list_index(), -1);
    EXPECT_EQ(w.Cmb_Tax.text(), "");
    EXPECT_EQ(w.Cmb_Status.text(), "");
    EXPECT_EQ(w.Cmb_PluListLink.text(), "");
    EXPECT_EQ(w.Fg_Plu.text_matrix(2, 5), "");
    w.C_Salva.click();
    EXPECT_EQ(plu(2).Tax, 0);  // not PLU 1's tax 2
    EXPECT_EQ(plu(2).PluBits & 3, 0);
    EXPECT_EQ(plu(2).PluListLink, 0);
}

TEST_F(PluWindowTest, EraseAndFreePlacesAndTheCodeLimit) {
    put_codes({100, 200, 300});
    auto& w = open();
    show_plu(w, 2);
    w.Cmb_Status.choose(2);
    w.C_Erase.click();
    EXPECT_EQ(w.E_FreeCode.text(), "0");
    EXPECT_EQ(w.E_Name.text(), "");
    EXPECT_EQ(w.Cmb_Status.text(), "1. NORMAL");
    EXPECT_EQ(w.Cmb_Tax.text(), "0. NON TAXABLE");
    EXPECT_EQ(w.Cmb_PluNumber.text(), "2");
    EXPECT_EQ(code_of(2), 200u);  // the table changes at the save
    w.C_Salva.click();
    EXPECT_EQ(program_image().PluCount, 2);
    EXPECT_EQ(code_of(2), 300u);
    EXPECT_EQ(code_of(3), 0u);
    EXPECT_EQ(plu(3).PluBits & 3, 1);
    EXPECT_EQ(plu_file().size(), 802u + 2 * 44);

    // A free place shows as NORMAL; given a code it joins the PLUs in use.
    plu(10).PluBits = 0;
    show_plu(w, 10);
    EXPECT_EQ(plu(10).PluBits & 3, 1);
    EXPECT_EQ(w.Cmb_Status.text(), "1. NORMAL");
    w.E_FreeCode.set_focus();
    w.E_FreeCode.user_replace_text("");
    ui.shown.clear();
    w.E_FreeCode.type("99999999999999");  // typing stops at 13 digits
    EXPECT_EQ(w.E_FreeCode.text(), "9999999999999");
    EXPECT_TRUE(texts_shown().empty());
    w.C_Salva.click();
    EXPECT_EQ(program_image().PluCount, 3);
    EXPECT_EQ(code_of(3), 9999999999999u);
    EXPECT_EQ(w.Fg_Plu.text_matrix(3, 1), "9999999999999");

    // A 16-digit code read from a file is cut back digit by digit when it is shown.
    number_to_bcds(plu(3).Code, 8, std::int64_t{1234567890123456});
    show_plu(w, 3);
    EXPECT_EQ(w.E_FreeCode.text(), "1234567890123");
    EXPECT_EQ(texts_shown(), std::vector<std::string>(3, "Value insert to high!"));
}

TEST_F(PluWindowTest, SendToEcrSendsThePluFileAsLastSaved) {
    put_codes({100, 200});
    auto& w = open();
    w.Cmb_Status.choose(2);
    w.C_Salva.click();
    const std::string saved = plu_file();
    show_plu(w, 1);
    w.E_FreeCode.set_focus();
    w.E_FreeCode.user_replace_text("150");  // not saved: not sent
    ui.shown.clear();
    w.C_Invia_Ecr.click();
    EXPECT_TRUE(texts_shown().empty());
    EXPECT_EQ(folder->in_register("PRG_PLU.BIN"), saved);
    EXPECT_FALSE(folder->in_register("PRG_MODE.BIN"));
    EXPECT_EQ(plu(1).Changed, 0);  // a good transfer clears the markers
    EXPECT_EQ(code_of(1), 100u);

    folder->queue_vorova("ok");  // the release text
    folder->queue_vorova("fail 2050");
    w.C_Invia_Ecr.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Programmation sending Failed"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_TRUE(w.C_Annulla.enabled() && w.C_Invia_Ecr.enabled() && w.C_Salva.enabled());
    EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(PluWindowTest, CsvExportAndImportRoundTrip) {
    put(1, 1001, 150, "COFFEE");
    plu(1).LinkDept = 0x12;
    plu(1).Tax = 1;
    number_to_bcds(plu(1).StockCount, 6, std::int64_t{100000025000});
    put(2, 2002, 0, "TEA");
    plu(2).PluBits = 3;
    set_lang_text("FRM_PRG_PLU_L_PLU_NUMBER", "Number:");
    set_lang_text("FRM_PRG_PLU_L_STOCK_COUNT", "Stock Count");
    const std::string path = root() + "plu.csv";
    write_file(path, "old contents that the export replaces");
    auto& w = open();
    ui.next_files.push_back(path);
    w.C_Export.click();
    ASSERT_EQ(ui.file_dialogs.size(), 1u);
    EXPECT_EQ(ui.file_dialogs[0].kind, os::FileDialogKind::Save);
    EXPECT_EQ(ui.file_dialogs[0].filter, "File CSV(*.csv)|*.csv");
    const std::string exported = read_file(path);
    EXPECT_EQ(exported,
              "Number:;;;Dept;;;;;;Stock Count\r\n"
              "0;COFFEE          ;1001;12;150;0;1;1;0;-2.5;\r\n"
              "1;TEA             ;2002;0;0;0;3;0;0;0;\r\n");
    EXPECT_EQ(w.last_csv_path(), path);

    // Change the table, then read the file back: the fields it holds return.
    const std::string saved_file = plu_file();
    put(1, 5000, 999, "OTHER");
    plu(1).PluBits = 0x20 | 2;
    plu(1).PluListLink = 4;
    put(3, 3003);
    ui.next_files.push_back(path);
    w.C_Import.click();
    EXPECT_EQ(ui.file_dialogs.back().file_name, path);  // the last path is the dialog's preset
    EXPECT_EQ(program_image().PluCount, 2);
    EXPECT_EQ(code_of(1), 1001u);
    EXPECT_EQ(fixed_text(plu(1).Name), "COFFEE          ");
    EXPECT_EQ(plu(1).PluBits, 0x20 | 1 | 0x40);  // stock used stays, status and price bits read
    EXPECT_EQ(plu(1).PluListLink, 0);  // list 4 does not hold 1001: no link is inherited
    EXPECT_EQ(plu(1).LinkDept, 0x12);
    EXPECT_EQ(bcds_to_number(plu(1).StockCount, 6), "100000025000");
    EXPECT_EQ(plu(2).PluBits & 3, 3);
    EXPECT_EQ(code_of(3), 3003u);  // beyond the file's lines: kept
    EXPECT_TRUE(w.plu_modified(0) && w.plu_modified(1));
    EXPECT_FALSE(w.plu_modified(2));
    EXPECT_EQ(w.Fg_Plu.text_matrix(1, 1), "1001");
    EXPECT_EQ(w.Cmb_PluNumber.text(), "1");
    EXPECT_EQ(w.E_Name.text(), "COFFEE          ");
    EXPECT_TRUE(plu_file() == saved_file);  // nothing is saved
    EXPECT_TRUE(ui.shown.empty());           // a good import shows nothing
}

TEST_F(PluWindowTest, ASemicolonNeverEntersANameAndAStoredOneExportsAsAComma) {
    put(1, 12, 250, "PIZZA;7");  // as the register may send it
    plu(1).LinkDept = 0x01;
    put(2, 20);
    auto& w = open();
    EXPECT_EQ(w.E_Name.text(), "PIZZA;7         ");  // shown as stored

    const std::string path = root() + "plu.csv";
    ui.next_files.push_back(path);
    w.C_Export.click();
    ui.next_files.push_back(path);
    w.C_Import.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(code_of(1), 12u);
    EXPECT_EQ(fixed_text(plu(1).Name), "PIZZA,7         ");
    EXPECT_EQ(plu(1).LinkDept, 0x01);
    EXPECT_EQ(bcds_to_number(plu(1).Price1, 4), "250");
    EXPECT_EQ(bcds_to_number(plu(1).Price2, 4), "0");
    EXPECT_EQ(code_of(2), 20u);

    // Typed or pasted, the box keeps everything but the ";".
    show_plu(w, 2);
    w.E_Name.set_text("");
    w.E_Name.type("A;B");
    EXPECT_EQ(w.E_Name.text(), "AB");
    w.E_Name.set_sel_start(1);
    w.E_Name.user_replace_text("A;X;;YB", 6);  // ";X;;Y" pasted after the "A"
    EXPECT_EQ(w.E_Name.text(), "AXYB");
    EXPECT_EQ(w.E_Name.sel_start(), 3);
    w.C_Salva.click();
    EXPECT_EQ(fixed_text(plu(2).Name), "AXYB            ");
}

TEST_F(PluWindowTest, RefusedImportIsShownOnceWithItsLineAndReason) {
    put_codes({100, 200, 300});
    auto& w = open();
    const std::string before = memory_bytes();
    const std::string path = root() + "plu.csv";
    struct Case {
        std::string file, reason;
    };
    const Case cases[] = {
        // What a spreadsheet writes in an English locale.
        {"Number,Name,Code\r\n0,COFFEE,1001,1,150,0,1,1,1,0,\r\n1,TEA,1002,1,150,0,1,1,1,0,\r\n",
         "line 2: no \";\" between the fields (fields must be separated by \";\")"},
        {"h\r\n0;COFFEE;1001;1;150;0;1;1;1;0;\r\n1;TEA;1002;1;1.50;0;1;1;1;0;\r\n",
         "line 3: price 1 is not a whole number of minor units of up to 8 digits: '1.50'"},
        // Nothing to import: the old PLUs must not leave the table at the next save or send.
        {"PLU;Name;Code\r\n", "line 1: no line holds a PLU code"},
        {"h\r\n0;;0;0;0;0;1;0;0;0;\r\n1;;0;0;0;0;1;0;0;0;\r\n", "line 3: no line holds a PLU code"},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        write_file(path, c.file);
        ui.next_files.push_back(path);
        w.C_Import.click();
        EXPECT_EQ(log_lines().back(), "Frm_PrgPlu_Import " + c.reason);
        ASSERT_EQ(ui.shown.size(), 1u) << c.reason;
        EXPECT_EQ(ui.shown[0].text, "The PLU file was not imported: " + c.reason);
        EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
        EXPECT_TRUE(memory_bytes() == before) << c.reason;
        EXPECT_EQ(program_image().PluCount, 3);
    }

    // The sentence in the language loaded, the reason as it is.
    set_lang_text("FRM_PRG_PLU_IMPORT_KO_MSG", "Die PLU-Datei wurde nicht importiert:");
    ui.shown.clear();
    ui.next_files.push_back(path);
    w.C_Import.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Die PLU-Datei wurde nicht importiert: " + cases[3].reason});
}

TEST_F(PluWindowTest, OwnExportWithFreePlacesImportsAgainWithoutLoss) {
    put_codes({100, 0, 300, 400});  // a free place among the PLUs in use
    auto& w = open();
    const std::string path = root() + "plu.csv";
    ui.next_files.push_back(path);
    w.C_Export.click();
    // Read into an empty table, as into a new programming.
    for (PluRecord& r : program_image().PluTable) clear_plu_record(r);
    program_image().PluCount = 0;
    ui.next_files.push_back(path);
    w.C_Import.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(program_image().PluCount, 3);
    // Saving a later PLU sorts and writes every imported PLU.
    show_plu(w, 3);
    w.C_Salva.click();
    EXPECT_EQ(program_image().PluCount, 3);
    EXPECT_EQ(plu_file().size(), 802u + 3 * 44);
    EXPECT_EQ(code_of(1), 100u);
    EXPECT_EQ(code_of(2), 300u);
    EXPECT_EQ(code_of(3), 400u);
}

TEST_F(PluWindowTest, ImportedLinesInheritNoListLinks) {
    put_codes({1001, 2002, 3003});
    auto& lists = program_image().PluLists;
    plu(1).PluListLink = 1;
    number_to_bcds(lists[0][0], 8, std::int64_t{1001});
    plu(2).PluListLink = 2;
    number_to_bcds(lists[1][0], 8, std::int64_t{2002});
    number_to_bcds(lists[1][1], 8, std::int64_t{9999});  // typed in the list window: no PLU has it
    auto& w = open();
    const std::string path = root() + "plu.csv";
    // UTF-8 from a spreadsheet, with a byte-order mark: the accents arrive.
    write_file(path, "\xEF\xBB\xBFh\r\n0;CR\xC3\x88ME BR\xC3\x9BL\xC3\x89" "E;5005;1;150;0;1;1;1;0;\r\n"
                     "1;TEA;2002;1;150;0;1;1;1;0;\r\n");
    ui.next_files.push_back(path);
    w.C_Import.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(program_image().PluCount, 2);
    EXPECT_EQ(w.E_Name.text(), "CR\xC8ME BR\xDBL\xC9" "E    ");
    EXPECT_EQ(plu(1).PluListLink, 0);           // list 1 does not hold 5005
    EXPECT_EQ(plu_code_value(lists[0][0]), 0u);  // 1001 left the table
    EXPECT_EQ(plu(2).PluListLink, 2);           // 2002 stays in list 2
    EXPECT_EQ(plu_code_value(lists[1][0]), 2002u);
    EXPECT_EQ(plu_code_value(lists[1][1]), 9999u);
    EXPECT_EQ(code_of(3), 3003u);  // old PLUs after the imported ones stay, to come back at the save
}

TEST_F(PluWindowTest, FailedPluFileWriteIsShownOnce) {
    put_codes({100, 200});
    auto& w = open();
    std::filesystem::remove(dati() + "PRG_PLU.BIN");
    std::filesystem::create_directory(dati() + "PRG_PLU.BIN");
    w.C_Salva.click();
    EXPECT_EQ(texts_shown(), (std::vector<std::string>{save_not_written_message()}));
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_TRUE(logged("Superati 3 tentativi di Scrittura PRG_PLU_FILE : "));
    std::filesystem::remove(dati() + "PRG_PLU.BIN");
    w.C_Salva.click();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(plu_file().size(), 802u + 2 * 44);

    // In the language loaded.
    set_lang_text("FRM_ALL_SAVE_FILE_KO_MSG", "Nicht gespeichert: Datei nicht geschrieben.");
    std::filesystem::remove(dati() + "PRG_PLU.BIN");
    std::filesystem::create_directory(dati() + "PRG_PLU.BIN");
    ui.shown.clear();
    w.C_Salva.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Nicht gespeichert: Datei nicht geschrieben."});
}

// The user must not take an export that wrote nothing for done: one critical message names the
// file and the system's reason, in the user's language where the language file has the words.
TEST_F(PluWindowTest, AnExportThatDoesNotReachItsFileSaysSo) {
    for (int n = 1; n <= 200; ++n) put(n, 1000 + n);
    auto& w = open();
    const std::string kept = "the export before";
    struct Case {
        std::string path, reason;
        std::function<void()> prepare;
        rlim_t disk = RLIM_INFINITY;
    };
    const Case cases[] = {
        {root() + "no such folder/plu.csv", "2 No such file or directory", [] {}},
        {root() + "taken/plu.csv", "21 Is a directory",
         [this] { std::filesystem::create_directories(root() + "taken/plu.csv"); }},
        // A disk that fills: the last export stays whole.
        {root() + "full/plu.csv", "27 File too large", [this, &kept] { write_file(root() + "full/plu.csv", kept); },
         4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ui.shown.clear();
        c.prepare();
        ui.next_files.push_back(c.path);
        {
            testing::FileSizeLimit disk(c.disk);
            w.C_Export.click();
        }
        EXPECT_EQ(texts_shown(), std::vector<std::string>{"The PLU file was not exported because it could not be "
                                                          "written:\r" + c.path + "\r" + c.reason});
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
        EXPECT_EQ(log_lines().back(), "FrmPrgPlu Errore: " + c.reason);
    }
    EXPECT_EQ(read_file(root() + "full/plu.csv"), kept);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root() + "full"), {}), 1);  // no temporary left

    set_lang_text("FRM_PRG_PLU_EXPORT_KO_MSG", "Die PLU-Datei wurde nicht exportiert, weil sie nicht gespeichert werden konnte:");
    ui.shown.clear();
    ui.next_files.push_back(root() + "no such folder/plu.csv");
    w.C_Export.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Die PLU-Datei wurde nicht exportiert, weil sie nicht gespeichert "
                                                      "werden konnte:\r" + root() + "no such folder/plu.csv\r2 No such "
                                                      "file or directory"});

    // The file dialog names the file as the file system does (UTF-8); the message shows it in
    // the program's code page, as the user saw it in the dialog.
    ui.shown.clear();
    ui.next_files.push_back(root() + "Donn\xC3\xA9" "es/plu.csv");
    w.C_Export.click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.substr(ui.shown[0].text.find('\r') + 1),
              root() + "Donn\xE9" "es/plu.csv\r2 No such file or directory");
}

TEST_F(PluWindowTest, CsvCancelAndBadFilesChangeNothing) {
    put_codes({100, 200});
    auto& w = open();
    const std::string path = root() + "plu.csv";
    ui.next_files.push_back(std::nullopt);
    w.C_Export.click();
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(w.last_csv_path(), "");
    EXPECT_TRUE(ui.shown.empty());  // a cancelled dialog is no failure

    const std::string before = memory_bytes();
    write_file(path, "header\r\n0;A;1;1;100;0;1;1;1;1;\r\n1;B;2;1;100;0;1;1;1;x;\r\n");
    ui.next_files.push_back(path);
    w.C_Import.click();
    EXPECT_TRUE(logged("Frm_PrgPlu_Import line 3: stock is not a number"));
    EXPECT_TRUE(memory_bytes() == before);
    EXPECT_FALSE(w.plu_modified(0));

    ui.next_files.push_back(std::nullopt);  // cancelled: not the last path again
    write_file(path, "header\r\n0;A;1;1;100;0;1;1;1;1;\r\n");
    w.C_Import.click();
    EXPECT_TRUE(memory_bytes() == before);

    // A table without PLUs exports its header alone.
    program_image().PluCount = 0;
    ui.next_files.push_back(path);
    w.C_Export.click();
    EXPECT_EQ(read_file(path), ";;;Dept;;;;;;\r\n");

    ui.next_files.push_back(root() + "no such folder/plu.csv");
    w.C_Import.click();
    EXPECT_TRUE(logged("Frm_PrgPlu_Import "));
    ui.next_files.push_back(root() + "no such folder/plu.csv");
    w.C_Export.click();
    EXPECT_TRUE(logged("FrmPrgPlu Errore: "));
}

}  // namespace
}  // namespace tavolex
