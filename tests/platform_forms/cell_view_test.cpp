/*
 * Tests a 2 x 3 cell view on a window whose backend counts cell changes. A set cell is announced
 * only when its content differs, and the notice carries that cell's row and column. A click
 * reaches the handler only while the view is visible, and each load brings back the designed size
 * and empty cells. SetUp installs the counting backend, and TearDown drops every window before
 * removing the backend, so no test sees another's windows.
 */
#include "platform/forms/cell_view.h"

#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "tests/platform_forms/cell_form.h"

namespace tavolex::forms {
namespace {

using testing::CellForm;

// Counts the backend's notices of changed cells.
class CountingBackend : public Backend {
public:
    void form_loaded(Form&) override {}
    void form_unloaded(Form&) override {}
    void form_visibility(Form&) override {}
    void run_modal(Form&) override {}
    void form_changed(Form&, Prop) override {}
    // The coordinates are read from the view at the moment of the notice, so each pair is the cell
    // changed by that one set; notices for any other property are ignored.
    void control_changed(Control& c, Prop p) override {
        if (p == Prop::Cells) notices.push_back({static_cast<CellView&>(c).last_changed_row(),
                                                 static_cast<CellView&>(c).last_changed_col()});
    }
    void focus_changed(Form&) override {}
    std::vector<std::pair<int, int>> notices;
};

// With the defaults a cell is white, not bold and has no tool tip, so cell("X") differs from an
// empty Cell only in its text.
Cell cell(std::string text, Color back = colors::white, bool bold = false, std::string tip = {}) {
    Cell c;
    c.text = std::move(text);
    c.back = back;
    c.bold = bold;
    c.tool_tip = std::move(tip);
    return c;
}

class CellViewTest : public ::testing::Test {
protected:
    void SetUp() override { set_backend(&backend); }
    void TearDown() override {
        reset_windows();
        set_backend(nullptr);
    }
    CountingBackend backend;
};

TEST_F(CellViewTest, OnlyARealChangeIsAnnouncedWithItsCell) {
    auto& f = window<CellForm>();
    f.show();
    // Drops whatever notices the load produced, so only the two sets below are counted.
    backend.notices.clear();
    f.T_Cells.set_cell(1, 2, cell("A", colors::red, true, "key 7"));
    // The second set repeats text, colour, boldness and tip exactly, so it adds no notice and the
    // list stays {{1, 2}}.
    f.T_Cells.set_cell(1, 2, cell("A", colors::red, true, "key 7"));
    EXPECT_EQ(backend.notices, (std::vector<std::pair<int, int>>{{1, 2}}));
    // Row 1 has two empty cells before column 2, which leave two blanks ahead of "A" in the row's
    // text.
    EXPECT_EQ(f.T_Cells.row_text(1), "  A");
    EXPECT_EQ(f.T_Cells.cell(1, 2).tool_tip, "key 7");
    // Valid indexes are rows 0..1 and columns 0..2, so row 2 and column 3 are each one past the
    // end and throw.
    EXPECT_THROW(f.T_Cells.set_cell(2, 0, Cell()), Error);
    EXPECT_THROW((void)f.T_Cells.cell(0, 3), Error);
}

TEST_F(CellViewTest, ClickReportsTheCellWhileReachable) {
    auto& f = window<CellForm>();
    std::vector<std::pair<int, int>> clicks;
    f.T_Cells.on_cell_click = [&](int r, int c) { clicks.push_back({r, c}); };
    f.show();
    f.T_Cells.click_cell(0, 1);
    // Once the view is hidden, the click at (1, 1) is not reported, and only (0, 1) reaches the
    // handler.
    f.T_Cells.set_visible(false);
    f.T_Cells.click_cell(1, 1);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(CellViewTest, EveryLoadStartsFromTheDesignCells) {
    auto& f = window<CellForm>();
    f.show();
    f.T_Cells.set_cell(0, 0, cell("X"));
    // Growing to 3 x 4 keeps the cell already set at (0, 0) during this load.
    f.T_Cells.set_size(3, 4);
    EXPECT_EQ(f.T_Cells.cell(0, 0).text, "X");
    f.unload();
    // The new load starts from the design again: 2 x 3 with empty text, whatever the last load
    // set.
    f.show();
    EXPECT_EQ(f.T_Cells.rows(), 2);
    EXPECT_EQ(f.T_Cells.cols(), 3);
    EXPECT_EQ(f.T_Cells.cell(0, 0).text, "");
}

}  // namespace
}  // namespace tavolex::forms
