/*
 * Paints a grid of cells from a forms::CellView model in one window, each cell sized to fit a bold
 * fixed-pitch "W" or the model's cell size, whichever is larger. A paint clears the damaged area
 * to the backdrop colour, fills runs of same-coloured visible cells, strokes every shared grid
 * line once, and then copies each character from a picture cached by text, weight and colours.
 * cells_changed turns a model change into a repaint of one cell, or of everything plus a fresh
 * best size. Mouse motion prefers a cell's own tool tip over the model's, and a left release
 * reports the cell under the pointer through on_cell_click.
 */
#include "platform/wx/cell_view.h"

#include "platform/os/codepage.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/notebook.h>
#include <wx/settings.h>

#include <algorithm>
#include <dlfcn.h>
#include <optional>

namespace tavolex::wx {

namespace {

// The model keeps red in the low byte, green in the next and blue in the third, so 0x0000FF gives
// pure red; system_default keeps the caller's fallback colour.
wxColour colour_of(forms::Color c, const wxColour& fallback) {
    if (c == forms::colors::system_default) return fallback;
    return wxColour(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

constexpr int kBorder = 1;

// A picture drawn off the screen gets the screen's font options (hinting, antialiasing), so that
// its text looks as text drawn on the window does. Reached at run time: no GTK headers.
void draw_text_as_the_screen(wxDC& dc) {
    using screen_fn = void* (*)();
    using options_fn = const void* (*)(void* screen);
    using set_fn = void (*)(void* cairo, const void* options);
    // RTLD_DEFAULT searches the libraries already loaded, and the statics look each symbol up once
    // per run.
    static const auto screen = reinterpret_cast<screen_fn>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    static const auto options = reinterpret_cast<options_fn>(dlsym(RTLD_DEFAULT, "gdk_screen_get_font_options"));
    static const auto set = reinterpret_cast<set_fn>(dlsym(RTLD_DEFAULT, "cairo_set_font_options"));
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // Any missing symbol, graphics context or screen options leaves the memory DC with its own
    // font options; the text is still drawn.
    if (!screen || !options || !set || !gc || !screen() || !options(screen())) return;
    set(gc->GetNativeContext(), options(screen()));
}

}  // namespace

CellViewWindow::CellViewWindow(wxWindow* parent, forms::CellView& view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), view_(view) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCanFocus(false);
    // bold_ must exist before measure(), which sizes the cells from the bold face.
    normal_ = wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
    bold_ = normal_.Bold();
    measure();
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        int r = 0, c = 0;
        // The click is reported only when cell_at finds a cell inside the model.
        if (on_cell_click && cell_at(e.GetPosition(), r, c)) on_cell_click(r, c);
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        // Skip lets the toolkit's own motion handling, tool tips included, still run.
        e.Skip();
        int r = 0, c = 0;
        std::string tip = view_.tool_tip();
        if (cell_at(e.GetPosition(), r, c) && !view_.cell(r, c).tool_tip.empty()) tip = view_.cell(r, c).tool_tip;
        const wxString wanted = wxString::FromUTF8(os::cp1252_to_utf8(tip));
        // The tool tip is changed only when the wanted text differs, so motion between cells
        // sharing a tip makes no toolkit call.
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
    // Four pixels more than a bold "W" each way, or the model's size if larger: a "W" of 8x15 with
    // a model of 10x16 gives 12x19.
    cell_ = wxSize(std::max(w.x + 4, view_.cell_width()), std::max(w.y + 4, view_.cell_height()));
}

wxSize CellViewWindow::DoGetBestSize() const {
    // Neighbouring cells share their lines, so one extra pixel closes the last column and row: 3
    // columns of 12 give 37.
    return wxSize(view_.cols() * cell_.x + kBorder, view_.rows() * cell_.y + kBorder);
}

wxRect CellViewWindow::cell_rect(int row, int col) const {
    // One pixel wider and taller than the pitch, so the rectangle covers the line on its right and
    // bottom that it shares with the next cell.
    return wxRect(col * cell_.x, row * cell_.y, cell_.x + kBorder, cell_.y + kBorder);
}

bool CellViewWindow::cell_at(const wxPoint& p, int& row, int& col) const {
    // Negative points are refused first because integer division truncates toward zero: -5 / 12
    // would otherwise give row 0.
    if (p.x < 0 || p.y < 0) return false;
    row = p.y / cell_.y;
    col = p.x / cell_.x;
    return row < view_.rows() && col < view_.cols();
}

wxColour backdrop_of(const wxWindow* w) {
    // The first ancestor below the top-level window with its own background colour wins; a tab
    // page, whose parent is a notebook, gives the system window colour.
    for (const wxWindow* p = w->GetParent(); p && !p->IsTopLevel(); p = p->GetParent()) {
        if (p->UseBgCol()) return p->GetBackgroundColour();
        if (dynamic_cast<const wxNotebook*>(p->GetParent())) return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    }
    return w->GetParent()->GetBackgroundColour();
}

void CellViewWindow::cells_changed(int row, int col) {
    // An index outside the model, such as -1, may mean the row or column counts changed, so the
    // best size is dropped and the whole window repainted.
    if (row < 0 || col < 0 || row >= view_.rows() || col >= view_.cols()) {
        InvalidateBestSize();
        Refresh(false);
        return;
    }
    RefreshRect(cell_rect(row, col), false);
}

void CellViewWindow::paint() {
    wxAutoBufferedPaintDC dc(this);
    const wxColour background = backdrop_of(this);
    const wxColour text_default = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour grid_line = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxRect update = GetUpdateRegion().GetBox();
    dc.SetBackground(wxBrush(background));
    dc.SetBrush(wxBrush(background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Hidden cells are never filled later, so they keep this backdrop colour.
    dc.DrawRectangle(update);
    const int first_row = std::max(0, update.GetTop() / cell_.y);
    // GetBottom is inclusive: an update from y 20 to 39 with a pitch of 19 covers rows 1 and 2.
    // With no rows the last row is -1 and the loops do nothing.
    const int last_row = std::min(view_.rows() - 1, update.GetBottom() / cell_.y);
    const int first_col = std::max(0, update.GetLeft() / cell_.x);
    const int last_col = std::min(view_.cols() - 1, update.GetRight() / cell_.x);
    // Three passes, each setting its brush or pen only when it changes (that costs more than the
    // drawing): the backgrounds, one rectangle for each run of neighbouring cells of a colour; the
    // lines around the cells, one path; the characters, each copied from a picture of it drawn
    // once (drawing a text costs far more than copying a picture).
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    for (int r = first_row; r <= last_row; ++r)
        for (int c = first_col; c <= last_col;) {
            const forms::Cell& cell = view_.cell(r, c);
            int end = c + 1;
            while (end <= last_col && view_.cell(r, end).visible == cell.visible && view_.cell(r, end).back == cell.back) ++end;
            if (cell.visible) {
                dc.SetBrush(wxBrush(colour_of(cell.back, *wxWHITE)));
                // The run is filled without the border pixel; the lines drawn next cover its
                // edges.
                dc.DrawRectangle(c * cell_.x, r * cell_.y, (end - c) * cell_.x, cell_.y);
            }
            c = end;
        }
    // A line runs along each border of a shown cell, drawn once where neighbouring cells share it.
    wxPen line(grid_line);
    line.SetCap(wxCAP_PROJECTING);  // the ends of two lines meet as the corner of a rectangle
    dc.SetPen(line);
    const auto shown = [this](int r, int c) {
        // Cells outside the model count as hidden, so an edge cell gets its outer line from its
        // own side only.
        return r >= 0 && c >= 0 && r < view_.rows() && c < view_.cols() && view_.cell(r, c).visible;
    };
    // With a graphics context every segment joins one path stroked once; without one each segment
    // is drawn on the DC straight away.
    wxGraphicsPath lines = gc ? gc->CreatePath() : wxGraphicsPath();
    const auto add_line = [&](int x0, int y0, int x1, int y1) {
        if (gc) {
            lines.MoveToPoint(x0, y0);
            lines.AddLineToPoint(x1, y1);
        } else {
            dc.DrawLine(x0, y0, x1, y1);
        }
    };
    // Consecutive columns where the cell above or below the border is shown join into one segment:
    // if only row r-1 shows columns 0 to 2, one line runs from x 0 to 3 pitches.
    for (int r = first_row; r <= last_row + 1; ++r)  // the border above row r
        for (int c = first_col; c <= last_col;) {
            int end = c;
            while (end <= last_col && (shown(r - 1, end) || shown(r, end))) ++end;
            if (end > c) add_line(c * cell_.x, r * cell_.y, end * cell_.x, r * cell_.y);
            // A column with neither side shown leaves end at c, so c + 1 keeps the loop moving.
            c = std::max(end, c + 1);
        }
    // The same joining down each vertical border, with the cells to its left and right.
    for (int c = first_col; c <= last_col + 1; ++c)  // the border left of column c
        for (int r = first_row; r <= last_row;) {
            int end = r;
            while (end <= last_row && (shown(end, c - 1) || shown(end, c))) ++end;
            if (end > r) add_line(c * cell_.x, r * cell_.y, c * cell_.x, end * cell_.y);
            r = std::max(end, r + 1);
        }
    if (gc) {
        gc->SetPen(line);
        gc->StrokePath(lines);
    }
    for (int r = first_row; r <= last_row; ++r)
        for (int c = first_col; c <= last_col; ++c) {
            const forms::Cell& cell = view_.cell(r, c);
            if (!cell.visible || cell.text.empty()) continue;
            // The pitch plus one, less a border on each side: 12 + 1 - 2 leaves 11 pixels inside
            // the lines.
            const wxRect inside = cell_rect(r, c).Deflate(kBorder);
            if (gc) {
                gc->DrawBitmap(glyph(cell, text_default), inside.x, inside.y, inside.width, inside.height);
            } else {
                // Without a graphics context the picture is rebuilt for every cell on every paint.
                dc.DrawBitmap(glyph_picture(cell, text_default), inside.GetTopLeft());
            }
        }
}

wxBitmap CellViewWindow::glyph_picture(const forms::Cell& cell, const wxColour& text_default) const {
    // Every cell has the same size, so cell (0, 0) gives the picture's size.
    const wxRect inside = cell_rect(0, 0).Deflate(kBorder);
    wxBitmap picture(inside.GetSize());
    wxMemoryDC dc(picture);
    draw_text_as_the_screen(dc);
    // The cell's own background fills the whole picture, which covers the cell inside its lines.
    dc.SetBackground(wxBrush(colour_of(cell.back, *wxWHITE)));
    dc.Clear();
    dc.SetFont(cell.bold ? bold_ : normal_);
    dc.SetTextForeground(colour_of(cell.fore, text_default));
    const wxString text = wxString::FromUTF8(os::cp1252_to_utf8(cell.text));
    const wxSize extent = dc.GetTextExtent(text);
    // Centres the text within the cell and its lines, then moves one border back because the
    // picture starts one pixel inside: pitch 12 and width 8 give (13 - 8) / 2 - 1 = 1.
    dc.DrawText(text, (cell_.x + kBorder - extent.x) / 2 - kBorder, (cell_.y + kBorder - extent.y) / 2 - kBorder);
    // Deselecting the bitmap before returning ends the DC's hold on it.
    dc.SelectObject(wxNullBitmap);
    return picture;
}

const wxGraphicsBitmap& CellViewWindow::glyph(const forms::Cell& cell, const wxColour& text_default) {
    GlyphKey key{cell.text, cell.bold, cell.fore, cell.back};
    auto it = glyphs_.find(key);
    // The returned reference stays valid across later inserts because std::map never moves its
    // nodes.
    if (it == glyphs_.end())
        it = glyphs_.emplace(std::move(key), wxGraphicsRenderer::GetDefaultRenderer()->CreateBitmap(glyph_picture(cell, text_default))).first;
    return it->second;
}

}  // namespace tavolex::wx
