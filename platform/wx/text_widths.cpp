#include "platform/wx/text_widths.h"

#include "platform/wx/services.h"

#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/window.h>

#include <map>

namespace tavolex::wx {

TextWidths::TextWidths(wxWindow* w, const wxFont& font) {
    static std::map<wxString, std::vector<int>> advances;  // by the font's description
    std::vector<int>& advance = advances[font.GetNativeFontInfoDesc()];
    if (advance.empty()) {
        wxClientDC dc(w);
        dc.SetFont(font);
        advance.assign(256, 0);
        for (int ch = 32; ch < 256; ++ch) advance[ch] = dc.GetTextExtent(to_wx(std::string(1, static_cast<char>(ch)))).x;
    }
    advance_ = &advance;
}

int TextWidths::of(const std::string& text) const {
    int w = 0;
    for (unsigned char ch : text) w += (*advance_)[ch];
    return w;
}

}  // namespace tavolex::wx
