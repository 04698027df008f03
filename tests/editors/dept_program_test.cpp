#include "editors/items/dept_program.h"

#include "image/conversions.h"
#include "image/settings.h"

#include "tests/editors/dept_editor_fixture.h"

#include <tuple>

namespace tavolex::testing {
namespace {

struct DeptBytes {
    std::string name;
    std::uint8_t status = 0, price_type = 0, changed = 0, group = 0, tax = 0, take_out = 0;
    std::int64_t price = 0;
};

class DeptTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        settings().DecimalPos = 2;
        for (int n = 1; n <= 99; ++n) put(n, {"DEPT " + std::to_string(n), 0, 1, 0, 1, 1, 0, 100 * n});
        // Department 1: bit 2 set (never touched), HDLO 3, single, negative; group 10; price 12.50.
        put(1, {"BREAD", 0x37, 0xF6, 0, 16, 2, 3, 1250});
        put(2, {"MILK", 0x40, 0x01, 1, 5, 0, 4, 5});
        save_image();
    }

    void put(int n, const DeptBytes& d) {
        DeptRecord& r = image().Dept[static_cast<std::size_t>(n - 1)];
        set_fixed_text(r.Name, d.name);
        r.StatusBits = d.status;
        r.PriceType = d.price_type;
        r.Changed = d.changed;
        r.DeptGroup = d.group;
        r.Tax = d.tax;
        r.TakeOutTax = d.take_out;
        number_to_bcds(r.Price, 4, d.price);
    }
    // Department n's 22 bytes in the file.
    std::string file_record(int n) const { return file_bytes().substr(329 + 22 * static_cast<std::size_t>(n - 1), 22); }
    std::string record_bytes(int n) { return image_bytes().substr(329 + 22 * static_cast<std::size_t>(n - 1), 22); }

    FrmDepartmentProgram& open() {
        auto& w = forms::window<FrmDepartmentProgram>();
        w.show();
        return w;
    }
    // Chooses department n in the selector's list.
    static void choose(FrmDepartmentProgram& w, int n) { w.Cmb_DepartmentNumber.choose(n - 1); }
};

TEST_F(DeptTest, OpensOnDepartmentOneWithTheGridOfTheImage) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Department Program");
    EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "1");
    EXPECT_EQ(w.Cmb_DepartmentNumber.list_count(), 99);
    EXPECT_EQ(w.E_DeptName.text(), "BREAD       ");
    EXPECT_EQ(w.Cmb_Status1.text(), "1. NEGATIVE");
    EXPECT_EQ(w.Cmb_Status2.text(), "1. SINGLE");
    EXPECT_EQ(w.Cmb_Halo.text(), "3. (0 - 99.99)");
    EXPECT_EQ(w.Cmb_PriceType.text(), "2. PRESET");
    EXPECT_EQ(w.E_DeptGroupNumber.text(), "10");
    EXPECT_EQ(w.Cmb_Tax.text(), "2. TAX2 TAXABLE");
    EXPECT_EQ(w.Cmb_TakeOutTax.text(), "3. TAX3 TAXABLE");
    EXPECT_EQ(w.E_Price.text(), "12.50");
    EXPECT_EQ(w.Cmb_PriceType.items(), (std::vector<std::string>{"0. OPEN", "1. NORMAL", "2. PRESET"}));
    EXPECT_FALSE(w.modified(1));

    const auto& g = w.Fg_Department;
    ASSERT_EQ(g.rows(), 100);
    ASSERT_EQ(g.cols(), 9);
    const std::vector<std::string> header{"Dept", "Name", "Status 1", "Status 2", "Group", "Tax", "Take Out Tax", "HDLO", "Price"};
    const std::vector<std::string> row1{"1", "BREAD       ", "NEGATIVE", "SINGLE", "10", "TAX2 TAXABLE", "TAX3 TAXABLE", "(0 - 99.99)", "12.50"};
    const std::vector<std::string> row2{"2", "MILK        ", "POSITIVE", "NORMAL", "5", "NON TAXABLE", "TAX4 TAXABLE", "(0 - 999.99)", "0.05"};
    const int widths[] = {600, 1600, 1140, 1100, 650, 1500, 1500, 1870, 1400};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(g.text_matrix(0, c), header[c]);
        EXPECT_EQ(g.text_matrix(1, c), row1[c]);
        EXPECT_EQ(g.text_matrix(2, c), row2[c]);
        EXPECT_EQ(g.col_width(c), widths[c]);
    }
    for (int c = 1; c < 9; ++c) EXPECT_EQ(g.cell_back_color(1, c), forms::colors::cyan) << c;
    EXPECT_NE(g.cell_back_color(1, 0), forms::colors::cyan);
}

TEST_F(DeptTest, SaveWritesOnlyTheRecordOnShowAndMovesOn) {
    const std::string before = image_bytes();
    auto& w = open();
    w.C_Salva.click();

    // No edit: Changed 0, bit 3 set, every other byte as it was, in memory and in the file.
    std::string expected = before;
    expected[329 + 12] = static_cast<char>(0x37 | 0x08);
    EXPECT_EQ(first_difference(file_bytes(), expected), -1);
    EXPECT_EQ(first_difference(image_bytes(), expected), -1);
    EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "2");
    EXPECT_EQ(w.E_DeptName.text(), "MILK        ");
    EXPECT_EQ(w.Fg_Department.cell_back_color(1, 3), forms::colors::white);
    EXPECT_EQ(w.Fg_Department.cell_back_color(2, 3), forms::colors::cyan);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(DeptTest, BadPriceLeavesNoHalfSavedDepartment) {
    // The name and the option bits come before the price in the save: none of them may stay.
    const std::string before = image_bytes();
    auto& w = open();
    w.E_DeptName.user_replace_text("ROLLS");
    w.Cmb_Status1.choose(0);
    w.E_Price.set_text("12,5x");  // pasted text
    w.C_Salva.click();
    EXPECT_EQ(log_lines().back().rfind("FrmDepartmentProgram Salva: ", 0), 0u) << log_lines().back();
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "1");
    EXPECT_EQ(w.E_DeptName.text(), "ROLLS");
    expect_shown_once(box_refused("Price", "12,5x"));
}

TEST_F(DeptTest, PastedPriceThatIsNotANumberStaysAndFailsTheSave) {
    const std::string before = image_bytes();
    auto& w = open();
    w.E_Price.set_focus();
    w.E_Price.user_replace_text("1x2");
    w.C_Salva.click();
    EXPECT_EQ(w.E_Price.text(), "1x2");
    ASSERT_FALSE(log_lines().empty());
    EXPECT_EQ(log_lines().back().rfind("FrmDepartmentProgram Salva: ", 0), 0u) << log_lines().back();
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
    EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "1");
}

TEST_F(DeptTest, FailedFileWriteIsShownAndTheDepartmentStaysOnShow) {
    auto& w = open();
    std::filesystem::remove(dati() + "PRG_MODE.BIN");
    std::filesystem::create_directory(dati() + "PRG_MODE.BIN");
    w.E_DeptName.user_replace_text("ROLLS");
    w.C_Salva.click();
    EXPECT_EQ(texts_shown(), (std::vector<std::string>{save_not_written_message()}));
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    // The user can still see the edit and save it again once the disk takes it.
    EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "1");
    EXPECT_EQ(w.E_DeptName.text(), "ROLLS");
    std::filesystem::remove(dati() + "PRG_MODE.BIN");
    w.C_Salva.click();
    EXPECT_EQ(file_record(1).substr(0, 5), "ROLLS");
    EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "2");
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(DeptTest, EditedFieldsAreStoredAndForeignBitsKept) {
    auto& w = open();
    w.E_DeptName.user_replace_text("ROLLS");
    w.Cmb_Status1.choose(0);
    w.Cmb_Status2.choose(0);
    w.Cmb_Halo.choose(4);
    w.Cmb_PriceType.choose(1);
    w.E_DeptGroupNumber.set_focus();
    w.E_DeptGroupNumber.user_replace_text("7");
    w.Cmb_Tax.choose(4);
    w.Cmb_Tax.type("1");  // the option lists discard typed keys
    w.Cmb_TakeOutTax.choose(0);
    w.E_Price.set_focus();
    EXPECT_EQ(w.E_Price.text(), "1250");
    w.E_Price.user_replace_text("99999");
    w.C_Salva.click();

    const DeptRecord& d = image().Dept[0];
    EXPECT_EQ(fixed_text(d.Name), "ROLLS       ");
    EXPECT_EQ(d.StatusBits, 0x4C);  // HDLO 4, bit 3 set, bit 2 kept, status bits cleared
    EXPECT_EQ(d.PriceType, 0xF5);   // bits 2-7 kept
    EXPECT_EQ(d.Changed, 1);
    EXPECT_EQ(d.DeptGroup, 7);
    EXPECT_EQ(d.Tax, 4);
    EXPECT_EQ(d.TakeOutTax, 0);
    EXPECT_EQ(bcds_to_number(d.Price, 4), "99999");
    EXPECT_EQ(file_record(1), record_bytes(1));
    // The grid shows the saved department.
    EXPECT_EQ(w.Fg_Department.text_matrix(1, 8), "999.99");
    EXPECT_EQ(w.Fg_Department.text_matrix(1, 7), "(0 - 999.99)");
}

TEST_F(DeptTest, SaveMovesToTheNextDepartmentBelowTheLast) {
    auto& w = open();
    for (auto [saved, shown] : {std::pair{97, 98}, std::pair{98, 98}, std::pair{99, 99}}) {
        choose(w, saved);
        w.C_Salva.click();
        EXPECT_EQ(w.Cmb_DepartmentNumber.text(), std::to_string(shown)) << saved;
        EXPECT_EQ(w.shown_department(), shown) << saved;
        EXPECT_EQ(image().Dept[static_cast<std::size_t>(saved - 1)].StatusBits & 0x08, 0x08) << saved;
    }
}

TEST_F(DeptTest, TypedSelectorIsCappedAtTheLastDepartmentAndScrolls) {
    auto& w = open();
    w.Cmb_DepartmentNumber.user_replace_text("");
    w.Cmb_DepartmentNumber.type("15x0");
    EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "99");
    EXPECT_EQ(w.E_DeptName.text(), "DEPT 99     ");
    EXPECT_EQ(w.Fg_Department.top_row(), 99);
    EXPECT_EQ(w.Fg_Department.cell_back_color(99, 1), forms::colors::cyan);
    EXPECT_EQ(w.Fg_Department.cell_back_color(1, 1), forms::colors::white);

    // A grid click loads without scrolling.
    w.Fg_Department.click_cell(2, 3);
    EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "2");
    EXPECT_EQ(w.E_DeptName.text(), "MILK        ");
    EXPECT_EQ(w.Fg_Department.top_row(), 99);

    // An empty selector loads nothing, and saving then fails without writing.
    w.Cmb_DepartmentNumber.set_sel_start(1);
    w.Cmb_DepartmentNumber.type_key(forms::keys::backspace);
    EXPECT_EQ(w.E_DeptName.text(), "MILK        ");
    EXPECT_EQ(w.Fg_Department.cell_back_color(2, 1), forms::colors::cyan);
    const std::string before = file_bytes();
    w.C_Salva.click();
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"FrmDepartmentProgram Carica_Department: Subscript out of range",
                                                     "FrmDepartmentProgram Salva: Type mismatch"}));
    expect_shown_once(box_refused("Department Number", ""));
}

// A number pasted into the selector shows its department at once, read as a typed one (a number
// above 99 is 99), so the save stores what is on show into the department it names; a text that
// names none leaves the department on show, and the save refuses it. Before, "3" pasted while
// department 1 was on show saved department 1 over department 3.
TEST_F(DeptTest, ANumberPastedIntoTheSelectorShowsItsDepartment) {
    put(3, {"FRUIT", 0, 1, 0, 4, 1, 0, 777});
    save_image();
    auto& w = open();
    w.Cmb_DepartmentNumber.set_focus();
    w.Cmb_DepartmentNumber.user_replace_text("3");
    EXPECT_EQ(w.shown_department(), 3);
    EXPECT_EQ(w.E_DeptName.text(), "FRUIT       ");
    EXPECT_EQ(w.Fg_Department.top_row(), 3);
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(fixed_text(image().Dept[0].Name), "BREAD       ");
    EXPECT_EQ(fixed_text(image().Dept[2].Name), "FRUIT       ");
    EXPECT_EQ(image().Dept[2].DeptGroup, 4);
    EXPECT_EQ(w.shown_department(), 4);

    for (const auto& [pasted, left, shown] : {std::tuple{" 12 ", " 12 ", 12}, std::tuple{"150", "99", 99}}) {
        w.Cmb_DepartmentNumber.user_replace_text(pasted);
        EXPECT_EQ(w.Cmb_DepartmentNumber.text(), left) << pasted;
        EXPECT_EQ(w.shown_department(), shown) << pasted;
        EXPECT_EQ(w.E_DeptName.text(), "DEPT " + std::to_string(shown) + (shown < 10 ? "      " : "     ")) << pasted;
    }
    for (const char* none : {"abc", "", "0"}) {
        const std::string before = file_bytes();
        w.Cmb_DepartmentNumber.user_replace_text(none);
        EXPECT_EQ(w.shown_department(), 99) << none;
        expect_save_refused_at(w.Cmb_DepartmentNumber, none, "Department Number", w.C_Salva);
        EXPECT_EQ(first_difference(file_bytes(), before), -1) << none;
    }
    EXPECT_EQ(log_lines().size(), 3u);  // the three refusals; nothing was loaded for them

    // The save reads the text whole, as any list: "5." names department 5; "5x" shows department 5
    // by its leading digits but names none.
    w.Cmb_DepartmentNumber.user_replace_text("5x");
    EXPECT_EQ(w.shown_department(), 5);
    expect_save_refused_at(w.Cmb_DepartmentNumber, "5x", "Department Number", w.C_Salva);
    ui.shown.clear();
    w.Cmb_DepartmentNumber.user_replace_text("5.");
    w.E_DeptName.user_replace_text("FIVE");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(fixed_text(image().Dept[4].Name), "FIVE        ");
    EXPECT_EQ(w.shown_department(), 6);
}

// A price or group that the box's own check did not see (blanks pasted in front hide the leading
// digits it reads) is refused by the save rather than stored cut or above the box's limit.
TEST_F(DeptTest, APriceOrGroupAboveTheBoxsLimitIsRefusedNotCut) {
    struct Case {
        forms::TextBox* (*box)(FrmDepartmentProgram&);
        const char* pasted;
        const char* label;
    };
    auto price = [](FrmDepartmentProgram& w) { return &w.E_Price; };
    auto group = [](FrmDepartmentProgram& w) { return &w.E_DeptGroupNumber; };
    const Case refused[] = {{price, " 123456789 ", "Price"},     {price, " 99999999 ", "Price"},
                            {price, " 100000.00", "Price"},       {price, " 99999.995", "Price"},
                            {group, " 12 ", "Dept Group Number"}, {group, " 11", "Dept Group Number"},
                            {group, " 255 ", "Dept Group Number"}};
    auto& w = open();
    const std::string before = file_bytes();
    for (const Case& c : refused) {
        choose(w, 3);
        expect_save_refused_at(*c.box(w), c.pasted, c.label, w.C_Salva);
        EXPECT_EQ(first_difference(file_bytes(), before), -1) << c.pasted;
        EXPECT_EQ(first_difference(image_bytes(), before), -1) << c.pasted;
        EXPECT_EQ(w.shown_department(), 3) << c.pasted;
    }
    // A price above the limit that the department already held (read from the register) goes back
    // as it was when the user leaves it alone.
    put(4, {"BIG", 0, 1, 0, 1, 1, 0, 12345678});
    ui.shown.clear();
    choose(w, 4);
    EXPECT_EQ(w.E_Price.text(), "123456.78");
    w.E_DeptName.user_replace_text("BIGGER");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(bcds_to_number(image().Dept[3].Price, 4), "12345678");
    EXPECT_EQ(fixed_text(image().Dept[3].Name), "BIGGER      ");

    // Up to the limit the value is stored whole, and 16 still stands for group 10.
    const std::tuple<forms::TextBox* (*)(FrmDepartmentProgram&), const char*, std::int64_t, std::uint8_t> stored[] = {
        {price, " 99999.99 ", 9999999, 0}, {price, "99999.994", 9999999, 0}, {group, " 10 ", -1, 16}, {group, " 16", -1, 16}};
    for (const auto& [box, pasted, units, group_byte] : stored) {
        ui.shown.clear();
        choose(w, 3);
        box(w)->set_focus();
        box(w)->user_replace_text(pasted);
        w.C_Salva.click();
        EXPECT_TRUE(ui.shown.empty()) << pasted;
        if (units >= 0) EXPECT_EQ(bcds_to_number(image().Dept[2].Price, 4), std::to_string(units)) << pasted;
        else EXPECT_EQ(image().Dept[2].DeptGroup, group_byte) << pasted;
    }
}

// The price type list also takes typed text: it is read as the item it names.
TEST_F(DeptTest, ATypedPriceTypeIsReadAsTheItemItNames) {
    auto& w = open();
    for (const auto& [typed, stored] : {std::pair{"2", 2}, std::pair{"0.", 0}, std::pair{" 1. NORMAL ", 1}}) {
        choose(w, 3);
        w.Cmb_PriceType.set_focus();
        w.Cmb_PriceType.user_replace_text(typed);
        w.C_Salva.click();
        EXPECT_EQ(image().Dept[2].PriceType & 3, stored) << typed;
    }
    for (const char* typed : {"3", "9.", "x"}) {
        choose(w, 3);
        expect_save_refused_at(w.Cmb_PriceType, typed, "Price Type", w.C_Salva);
    }
}

TEST_F(DeptTest, GroupBoxTakesUpToTenAndSixteenForTen) {
    struct Case {
        const char* typed;
        const char* left;
        int messages;
        std::uint8_t stored;
    };
    const Case cases[] = {{"16", "16", 0, 16}, {"10", "10", 0, 16}, {"11", "1", 1, 1}, {"160", "10", 1, 16}, {"", "", 0, 0}};
    auto& w = open();
    for (const Case& c : cases) {
        ui.shown.clear();
        choose(w, 3);
        w.E_DeptGroupNumber.set_focus();
        w.E_DeptGroupNumber.user_replace_text("");
        w.E_DeptGroupNumber.type(c.typed);
        EXPECT_EQ(too_high_shown(), c.messages) << c.typed;
        EXPECT_EQ(w.E_DeptGroupNumber.text(), c.left) << c.typed;
        w.C_Salva.click();  // the box has no lost-focus step: an empty box stays empty
        EXPECT_EQ(image().Dept[2].DeptGroup, c.stored) << c.typed;
    }
}

// Pasted group text that is not a number stays through the focus steps and fails the save whole,
// which the save says, naming the box.
TEST_F(DeptTest, PastedGroupThatIsNotANumberStaysAndFailsTheSave) {
    const std::string before = image_bytes();
    auto& w = open();
    for (const char* pasted : {"1x2", "x5", "1-0", "7 7"}) {
        SCOPED_TRACE(pasted);
        ui.shown.clear();
        w.E_DeptName.user_replace_text("ROLLS");  // stored before the group
        w.E_DeptGroupNumber.set_focus();
        w.E_DeptGroupNumber.user_replace_text(pasted);
        w.E_Price.set_focus();
        w.E_DeptGroupNumber.set_focus();
        EXPECT_EQ(w.E_DeptGroupNumber.text(), pasted);
        w.C_Salva.click();
        EXPECT_EQ(w.E_DeptGroupNumber.text(), pasted);
        ASSERT_FALSE(log_lines().empty());
        EXPECT_EQ(log_lines().back(), "FrmDepartmentProgram Salva: Type mismatch");
        EXPECT_EQ(first_difference(image_bytes(), before), -1);
        EXPECT_EQ(first_difference(file_bytes(), before), -1);
        EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "1");
        expect_shown_once(box_refused("Dept Group Number", pasted));
    }
}

// The checks that give a bare "Type mismatch" in the log name their box in the message.
TEST_F(DeptTest, ASaveStoppedByABoxNamesTheBoxAndItsText) {
    const std::string before = image_bytes();
    auto& w = open();
    struct Case {
        forms::TextBox* box;
        const char* text;
        const char* label;
    };
    const Case cases[] = {{&w.E_Price, "12,50", "Price"},  // the decimal sign is the point
                          {&w.E_DeptGroupNumber, "2x", "Dept Group Number"}};
    for (const Case& c : cases) {
        choose(w, 1);
        expect_save_refused_at(*c.box, c.text, c.label, w.C_Salva);
        EXPECT_EQ(log_lines().back(), "FrmDepartmentProgram Salva: Type mismatch");
        EXPECT_EQ(first_difference(image_bytes(), before), -1) << c.text;
        EXPECT_EQ(first_difference(file_bytes(), before), -1) << c.text;
        EXPECT_EQ(w.Cmb_DepartmentNumber.text(), "1");
    }
}

TEST_F(DeptTest, StoredGroupAboveTenIsCutWhenLoaded) {
    image().Dept[2].DeptGroup = 17;
    auto& w = open();
    choose(w, 3);
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_DeptGroupNumber.text(), "1");
    choose(w, 3);
    w.C_Salva.click();
    EXPECT_EQ(image().Dept[2].DeptGroup, 1);
}

TEST_F(DeptTest, PriceBoxLimitAndDisplay) {
    auto& w = open();
    w.E_Price.set_focus();
    w.E_Price.user_replace_text("");
    w.E_Price.type("12345678");
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_Price.text(), "1234567");
    w.E_DeptName.set_focus();
    EXPECT_EQ(w.E_Price.text(), "12345.67");
    w.E_Price.set_focus();
    w.E_Price.user_replace_text("");
    w.E_DeptName.set_focus();
    EXPECT_EQ(w.E_Price.text(), "0.00");

    // A comma locale shows and reads the comma.
    os::set_decimal_separator_override(',');
    choose(w, 1);
    EXPECT_EQ(w.E_Price.text(), "12,50");
    w.C_Salva.click();
    EXPECT_EQ(bcds_to_number(image().Dept[0].Price, 4), "1250");
}

TEST_F(DeptTest, EightDigitPriceWithoutDecimalsIsCutWhenLoaded) {
    settings().DecimalPos = 0;
    put(4, {"BIG", 0, 1, 0, 1, 1, 0, 12345678});
    auto& w = open();
    choose(w, 4);
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_Price.text(), "1234567");
    choose(w, 4);
    w.C_Salva.click();
    EXPECT_EQ(bcds_to_number(image().Dept[3].Price, 4), "1234567");
}

TEST_F(DeptTest, ValueOutsideTheListShowsNoItemAndSavesZero) {
    put(5, {"ODD", 0x90, 0x03, 0, 1, 7, 9, 100});
    auto& w = open();  // department 1 shows tax 2, take-out 3, HDLO 3, preset
    choose(w, 5);
    for (const forms::ComboBox* list : {&w.Cmb_Tax, &w.Cmb_TakeOutTax, &w.Cmb_Halo, &w.Cmb_PriceType}) {
        EXPECT_EQ(list->list_index(), -1) << list->name();
        EXPECT_EQ(list->text(), "") << list->name();
    }
    for (int c : {5, 6, 7}) EXPECT_EQ(w.Fg_Department.text_matrix(5, c), "") << c;
    w.C_Salva.click();
    const DeptRecord& d = image().Dept[4];
    EXPECT_EQ(d.Tax, 0);
    EXPECT_EQ(d.TakeOutTax, 0);
    EXPECT_EQ(d.StatusBits, 0x08);
    EXPECT_EQ(d.PriceType, 0x00);
}

TEST_F(DeptTest, ModifiedMarkFollowsRealEdits) {
    auto& w = open();
    // Choosing the item the department already has is no edit; the other one is.
    choose(w, 2);
    w.Cmb_Status1.choose(0);
    EXPECT_FALSE(w.modified(2));
    w.Cmb_Status1.choose(1);
    EXPECT_TRUE(w.modified(2));
    // Loading another department drops the edit but keeps the mark until that department's save.
    choose(w, 3);
    choose(w, 2);
    EXPECT_EQ(w.Cmb_Status1.text(), "0. POSITIVE");
    w.C_Salva.click();
    EXPECT_EQ(image().Dept[1].Changed, 1);
    EXPECT_FALSE(w.modified(2));

    // A name shorter than 12 characters is trimmed on focus, which marks it.
    choose(w, 3);
    w.E_DeptName.set_focus();
    EXPECT_EQ(w.E_DeptName.text(), "DEPT 3");
    EXPECT_EQ(w.E_DeptName.sel_start(), 6);
    EXPECT_TRUE(w.modified(3));

    // Showing a department of group 10 marks it; the load step's own department 1 is not.
    EXPECT_FALSE(w.modified(1));
    choose(w, 1);
    EXPECT_TRUE(w.modified(1));
    w.unload();
    w.show();
    EXPECT_FALSE(w.modified(1));
    EXPECT_FALSE(w.modified(3));
}

TEST_F(DeptTest, LanguageTextsReplaceCaptionsItemsAndHeaders) {
    set_lang_text("FRM_ALL_OPEN", "OUVERT");
    set_lang_text("FRM_DEPARTMENT_PROGRAM_TITLE", "Rayons");
    set_lang_text("FRM_DEPT_COL_TAX_MSG", "TVA");
    set_lang_text("FRM_ALL_TAX_2_MSG", "TVA2");
    auto& w = open();
    EXPECT_EQ(w.caption(), "Rayons");
    EXPECT_EQ(w.Cmb_PriceType.items(), (std::vector<std::string>{"0. OUVERT", "1. NORMAL", "2. PRESET"}));
    EXPECT_EQ(w.Fg_Department.text_matrix(0, 5), "TVA");
    EXPECT_EQ(w.Fg_Department.text_matrix(1, 5), "TVA2");
    w.C_Salva.click();
    EXPECT_EQ(image().Dept[0].Tax, 2);
}

TEST_F(DeptTest, ClosingDropsEditsAndShowsTheMenu) {
    auto& w = open();
    w.E_DeptName.user_replace_text("CHANGED");
    w.C_Annulla.click();
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(forms::window<FrmProgramMode>().visible());
    w.show();
    EXPECT_EQ(w.E_DeptName.text(), "BREAD       ");
    // The department on show survives the unload: its row is whitened in the new grid.
    choose(w, 4);
    w.unload();
    w.show();
    EXPECT_EQ(w.Fg_Department.cell_back_color(4, 1), forms::colors::white);
    EXPECT_EQ(w.Fg_Department.cell_back_color(1, 1), forms::colors::cyan);
}

TEST_F(DeptTest, SendToEcrSendsWhatWasLastSaved) {
    auto& w = open();
    w.C_Salva.click();
    const std::string saved = file_bytes();
    w.E_DeptName.user_replace_text("NOT SAVED");
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_EQ(texts_shown(), std::vector<std::string>{});
    EXPECT_TRUE(w.C_Salva.enabled());
}

TEST_F(DeptTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmDepartmentProgram>(); }

}  // namespace
}  // namespace tavolex::testing
