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

// The least width of a single-line text box that shows `chars` characters whole: that many "N"
// (of "0" in a box of digits) in the box's font, plus what the toolkit draws around the text (its
// padding and frame, as the toolkit itself measures them). Kept per font: each window's boxes
// cost nothing after the first. 0 for no characters.
int box_width_for(wxWindow* box, int chars, bool digits);

}  // namespace tavolex::wx
