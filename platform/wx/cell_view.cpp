#include "platform/wx/cell_view.h"

#include "platform/os/codepage.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

namespace tavolex::wx {

namespace {

wxColour colour_of(forms::Color c, const wxColour& fallback) {
    if (c == forms::colors::system_default) return fallback;
    return wxColour(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

constexpr int kBorder = 1;

}  // namespace

CellViewWindow::CellViewWindow(wxWindow* parent, forms::CellView& view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), view_(view) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCanFocus(false);
    normal_ = wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
    bold_ = normal_.Bold();
    measure();
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        int r = 0, c = 0;
        if (on_cell_click && cell_at(e.GetPosition(), r, c)) on_cell_click(r, c);
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        e.Skip();
        int r = 0, c = 0;
        std::string tip = view_.tool_tip();
        if (cell_at(e.GetPosition(), r, c) && !view_.cell(r, c).tool_tip.empty()) tip = view_.cell(r, c).tool_tip;
        const wxString wanted = wxString::FromUTF8(os::cp1252_to_utf8(tip));
        if (wanted == tip_) return;
        tip_ = wanted;
        if (tip_.empty())
            UnsetToolTip();
        else
            SetToolTip(tip_);
    });
}

void CellViewWindow::measure() {
    wxClientDC dc(this);
    dc.SetFont(bold_);
    const wxSize w = dc.GetTextExtent("W");
    cell_ = wxSize(std::max(w.x + 4, view_.cell_width()), std::max(w.y + 4, view_.cell_height()));
}

wxSize CellViewWindow::DoGetBestSize() const {
    return wxSize(view_.cols() * cell_.x + kBorder, view_.rows() * cell_.y + kBorder);
}

wxRect CellViewWindow::cell_rect(int row, int col) const {
    return wxRect(col * cell_.x, row * cell_.y, cell_.x + kBorder, cell_.y + kBorder);
}

bool CellViewWindow::cell_at(const wxPoint& p, int& row, int& col) const {
    if (p.x < 0 || p.y < 0) return false;
    row = p.y / cell_.y;
    col = p.x / cell_.x;
    return row < view_.rows() && col < view_.cols();
}

void CellViewWindow::cells_changed(int row, int col) {
    if (row < 0 || col < 0 || row >= view_.rows() || col >= view_.cols()) {
        InvalidateBestSize();
        Refresh(false);
        return;
    }
    RefreshRect(cell_rect(row, col), false);
}

void CellViewWindow::paint() {
    wxAutoBufferedPaintDC dc(this);
    const wxColour background = GetParent()->GetBackgroundColour();
    const wxColour text_default = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour grid_line = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxRect update = GetUpdateRegion().GetBox();
    dc.SetBackground(wxBrush(background));
    dc.SetBrush(wxBrush(background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(update);
    const int first_row = std::max(0, update.GetTop() / cell_.y);
    const int last_row = std::min(view_.rows() - 1, update.GetBottom() / cell_.y);
    const int first_col = std::max(0, update.GetLeft() / cell_.x);
    const int last_col = std::min(view_.cols() - 1, update.GetRight() / cell_.x);
    for (int r = first_row; r <= last_row; ++r)
        for (int c = first_col; c <= last_col; ++c) {
            const forms::Cell& cell = view_.cell(r, c);
            if (!cell.visible) continue;
            const wxRect rect = cell_rect(r, c);
            dc.SetPen(wxPen(grid_line));
            dc.SetBrush(wxBrush(colour_of(cell.back, *wxWHITE)));
            dc.DrawRectangle(rect);
            if (cell.text.empty()) continue;
            dc.SetFont(cell.bold ? bold_ : normal_);
            dc.SetTextForeground(colour_of(cell.fore, text_default));
            const wxString text = wxString::FromUTF8(os::cp1252_to_utf8(cell.text));
            const wxSize extent = dc.GetTextExtent(text);
            dc.DrawText(text, rect.x + (rect.width - extent.x) / 2, rect.y + (rect.height - extent.y) / 2);
        }
}

}  // namespace tavolex::wx
