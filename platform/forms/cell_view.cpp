/*
 * Keeps the cell table row-major in one vector of rows × cols cells and checks every index through
 * at(). Each change reaches the form through changed(Prop::Cells). After a single-cell change,
 * last_row_ and last_col_ name that cell; after a resize or a restore they are -1.
 */
#include "platform/forms/cell_view.h"

namespace tavolex::forms {

CellView::CellView(Form& f, std::string name, int rows, int cols, int index)
    : Control(f, Kind::CellView, std::move(name), index),
      rows_(rows),
      cols_(cols),
      cells_(static_cast<std::size_t>(rows * cols)) {}

std::size_t CellView::at(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        throw Error("Cell out of range: " + std::to_string(r) + "," + std::to_string(c));
    // Row-major layout: in a 25 × 24 table, cell (2,3) sits at 2*24+3 = 51.
    return static_cast<std::size_t>(r * cols_ + c);
}

void CellView::set_size(int rows, int cols) {
    if (rows < 0 || cols < 0) throw Error("Invalid cell table size");
    // Copies the overlapping corner into a new vector. at() still checks against the old size,
    // because rows_ and cols_ are updated only after the copy.
    std::vector<Cell> next(static_cast<std::size_t>(rows * cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            next[static_cast<std::size_t>(r * cols + c)] = cells_[at(r, c)];
    rows_ = rows;
    cols_ = cols;
    cells_ = std::move(next);
    last_row_ = last_col_ = -1;
    changed(Prop::Cells);
}

const Cell& CellView::cell(int r, int c) const { return cells_[at(r, c)]; }

void CellView::set_cell(int r, int c, Cell cell) {
    Cell& target = cells_[at(r, c)];
    // An equal cell changes nothing and announces nothing.
    if (target == cell) return;
    target = std::move(cell);
    last_row_ = r;
    last_col_ = c;
    changed(Prop::Cells);
}

std::string CellView::row_text(int r) const {
    std::string s;
    for (int c = 0; c < cols_; ++c) {
        const std::string& t = cell(r, c).text;
        s += t.empty() ? std::string(" ") : t;
    }
    return s;
}

void CellView::set_cell_size(int width, int height) {
    cell_width_ = width;
    cell_height_ = height;
}

void CellView::click_cell(int r, int c) {
    // Called only for its range check, which throws before any focus move or event.
    at(r, c);
    if (!begin_user_action()) return;
    on_cell_click(r, c);
}

void CellView::save_design() {
    Control::save_design();
    cells_design_ = cells_;
    rows_design_ = rows_;
    cols_design_ = cols_;
}

void CellView::restore_design() {
    Control::restore_design();
    // A change is announced only when the cells or the row count differ from the design copy.
    const bool differs = cells_ != cells_design_ || rows_ != rows_design_;
    cells_ = cells_design_;
    rows_ = rows_design_;
    cols_ = cols_design_;
    if (differs) {
        last_row_ = last_col_ = -1;
        changed(Prop::Cells);
    }
}

}  // namespace tavolex::forms
