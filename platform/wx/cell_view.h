// The painted window of a forms::CellView: every cell drawn by one control in a fixed-pitch font,
// so that hundreds of preview cells cost one native window. Only changed cells are repainted.
#pragma once

#include "platform/forms/cell_view.h"

#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include <compare>
#include <functional>
#include <map>
#include <string>

namespace tavolex::wx {

// What a window we draw ourselves stands on: a tab page is drawn in the theme's base colour
// (white), not in the window's, so a label there must not paint a grey box around its text.
wxColour backdrop_of(const wxWindow* w);

class CellViewWindow : public wxWindow {
public:
    CellViewWindow(wxWindow* parent, forms::CellView& view);

    // The model changed: cell (row, col), or everything when row is -1.
    void cells_changed(int row, int col);
    // A click on a cell (row, col).
    std::function<void(int, int)> on_cell_click;
    // Display only: Tab passes over it, as over a label.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void paint();
    void measure();
    // The picture of a cell's character on its background, inside the cell's lines.
    wxBitmap glyph_picture(const forms::Cell& cell, const wxColour& text_default) const;
    const wxGraphicsBitmap& glyph(const forms::Cell& cell, const wxColour& text_default);
    wxRect cell_rect(int row, int col) const;
    bool cell_at(const wxPoint& p, int& row, int& col) const;

    forms::CellView& view_;
    wxFont normal_, bold_;
    wxSize cell_{10, 16};
    struct GlyphKey {
        std::string text;
        bool bold;
        forms::Color fore, back;
        auto operator<=>(const GlyphKey&) const = default;
    };
    std::map<GlyphKey, wxGraphicsBitmap> glyphs_;
    wxString tip_;
};

}  // namespace tavolex::wx
