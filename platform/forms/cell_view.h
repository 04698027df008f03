// A display-only table of one-character cells drawn as one control: the receipt previews and the
// keyboard pictures. Each cell has its text, fore and back colour, weight, visibility and an
// optional tooltip; a click reports the cell.
//
//     forms::CellView T_Preview{*this, "T_Preview", 25, 24};
//     forms::Cell a;  a.text = "A";  a.bold = true;
//     T_Preview.set_cell(0, 3, a);
//     T_Preview.on_cell_click = [this](int row, int col) { ... };
//
// Only a change of a cell is announced to the backend (Prop::Cells, with last_changed_row/col
// naming the cell, or -1 when many changed), so redrawing a whole row with what it already shows
// costs nothing on the screen.
#pragma once

#include "platform/forms/controls.h"

#include <string>
#include <vector>

namespace tavolex::forms {

struct Cell {
    std::string text;
    Color fore = colors::black;
    Color back = colors::white;
    bool bold = false;
    bool visible = true;
    std::string tool_tip;  // empty: the control's own tooltip
    bool operator==(const Cell&) const = default;
};

class CellView : public Control {
public:
    CellView(Form& f, std::string name, int rows, int cols, int index = -1);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Cells beyond the new size are dropped; new ones are blank.
    void set_size(int rows, int cols);

    // Throw Error outside the table.
    const Cell& cell(int r, int c) const;
    void set_cell(int r, int c, Cell cell);
    // One row's texts as shown, one character per cell ('' cells as blanks): for tests and logs.
    std::string row_text(int r) const;

    // Least cell size in pixels (the backend uses at least the size of a character of its font).
    int cell_width() const { return cell_width_; }
    int cell_height() const { return cell_height_; }
    void set_cell_size(int width, int height);

    // User: clicks cell (r, c) (focus first); raises CellClick.
    void click_cell(int r, int c);
    Event<int, int> on_cell_click;

    int last_changed_row() const { return last_row_; }
    int last_changed_col() const { return last_col_; }

    void save_design() override;
    void restore_design() override;

private:
    std::size_t at(int r, int c) const;
    int rows_, cols_;
    std::vector<Cell> cells_, cells_design_;
    int rows_design_ = 0, cols_design_ = 0;
    int cell_width_ = 0, cell_height_ = 0;
    int last_row_ = -1, last_col_ = -1;
};

}  // namespace tavolex::forms
