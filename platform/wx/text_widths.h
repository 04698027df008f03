// How wide texts are drawn, without asking the toolkit for each text: a grid's 30000 cells and a
// list's 3000 items are measured as sums of their characters' advances, each character of the
// code page measured once per font for the whole run.
#pragma once

#include <string>
#include <vector>

class wxFont;
class wxWindow;

namespace tavolex::wx {

class TextWidths {
public:
    // Measures with w's screen; the font's advances are kept for later uses of the same font.
    TextWidths(wxWindow* w, const wxFont& font);
    // The width in pixels of a text in the register's code page (kerning aside).
    int of(const std::string& text) const;

private:
    const std::vector<int>* advance_;
};

}  // namespace tavolex::wx
