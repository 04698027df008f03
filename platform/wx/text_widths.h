// How wide texts are drawn, without asking the toolkit for each text: a grid's 30000 cells and a
// list's 3000 items are measured as sums of their characters' advances, each character of the
// code page measured once per font for the whole run.
#pragma once

#include <string>
#include <vector>

class wxFont;
class wxWindow;

namespace tavolex::forms {
class TextBox;
}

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
// The same for texts of the register's code page, each shown whole: the widest of them in the
// box's font plus the toolkit's margins. 0 for no texts.
int box_width_for(wxWindow* box, const std::vector<std::string>& texts);
// What a single-line box needs by both rules: as many characters as it holds (its MaxLength or
// forms::TextBox::shown_length()) and each of its limit texts. 0 for a box of several lines.
int box_width_for(wxWindow* w, const forms::TextBox& box);

}  // namespace tavolex::wx
