/*
 * Measures how wide texts and single-line boxes are without asking the toolkit for each text.
 * TextWidths fills a 256-entry table of character advances once per font description and sums one
 * entry per byte. box_width_for builds sample strings or takes the widest of given texts, measures
 * each once per font and text through entry_width_for, and adds the entry's GTK margins, measured
 * once per font. Every cache is a function-local static that lasts for the whole run.
 */
#include "platform/wx/text_widths.h"

#include "platform/forms/controls.h"
#include "platform/wx/services.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <utility>

namespace tavolex::wx {

TextWidths::TextWidths(wxWindow* w, const wxFont& font) {
    static std::map<wxString, std::vector<int>> advances;  // by the font's description
    // Keyed by the font's description, so equal fonts in different windows share one table;
    // advance_ keeps pointing at it because map nodes never move.
    std::vector<int>& advance = advances[font.GetNativeFontInfoDesc()];
    if (advance.empty()) {
        wxClientDC dc(w);
        dc.SetFont(font);
        advance.assign(256, 0);
        // Bytes below 32 keep 0 and add nothing; each byte goes through to_wx, so its advance is
        // that of the character it stands for in the code page.
        for (int ch = 32; ch < 256; ++ch) advance[ch] = dc.GetTextExtent(to_wx(std::string(1, static_cast<char>(ch)))).x;
    }
    advance_ = &advance;
}

int TextWidths::of(const std::string& text) const {
    int w = 0;
    // unsigned char makes bytes above 127 index 128 to 255 instead of going negative.
    for (unsigned char ch : text) w += (*advance_)[ch];
    return w;
}

namespace {

// What GTK puts around an entry's text: the entry's own width for a text of no characters (no
// size request of ours in the way). GTK is reached at run time (the build has no GTK headers).
int entry_margins(wxWindow* box) {
    using get_chars_fn = int (*)(void* entry);
    using set_chars_fn = void (*)(void* entry, int chars);
    using get_request_fn = void (*)(void* widget, int* width, int* height);
    using set_request_fn = void (*)(void* widget, int width, int height);
    using preferred_fn = void (*)(void* widget, int* least, int* natural);
    static const auto get_chars = reinterpret_cast<get_chars_fn>(dlsym(RTLD_DEFAULT, "gtk_entry_get_width_chars"));
    static const auto set_chars = reinterpret_cast<set_chars_fn>(dlsym(RTLD_DEFAULT, "gtk_entry_set_width_chars"));
    static const auto get_request = reinterpret_cast<get_request_fn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_size_request"));
    static const auto set_request = reinterpret_cast<set_request_fn>(dlsym(RTLD_DEFAULT, "gtk_widget_set_size_request"));
    static const auto preferred = reinterpret_cast<preferred_fn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    void* entry = box->GetHandle();
    // Without a native handle or any of the symbols, the toolkit's own size for a text of zero
    // width is used.
    if (!entry || !get_chars || !set_chars || !get_request || !set_request || !preferred) {
        auto* control = dynamic_cast<wxControl*>(box);
        return control ? control->GetSizeFromTextSize(0).x : 0;
    }
    // Saves the entry's width in characters and its size request, clears both so GTK reports its
    // minimum for an empty entry, then puts both back.
    const int chars = get_chars(entry);
    int width = 0, height = 0;
    get_request(entry, &width, &height);
    set_request(entry, -1, -1);
    set_chars(entry, 0);
    int least = 0, natural = 0;
    preferred(entry, &least, &natural);
    set_chars(entry, chars);
    set_request(entry, width, height);
    return least;
}

// The text's width in the box's font plus what GTK puts around it, each kept per font.
int entry_width_for(wxWindow* box, const wxString& text) {
    const wxFont font = box->GetFont();
    const wxString desc = font.GetNativeFontInfoDesc();
    static std::map<std::pair<wxString, wxString>, int> texts;
    static std::map<wxString, int> margins;
    // try_emplace inserts 0 and reports whether the pair is new, so each text is measured once per
    // font.
    auto [width, new_text] = texts.try_emplace({desc, text}, 0);
    if (new_text) {
        wxClientDC dc(box);
        dc.SetFont(font);
        width->second = dc.GetTextExtent(text).x;
    }
    auto [margin, new_margin] = margins.try_emplace(desc, 0);
    if (new_margin) margin->second = entry_margins(box);
    return width->second + margin->second;
}

}  // namespace

int box_width_for(wxWindow* box, int chars, bool digits) {
    if (chars <= 0) return 0;
    // The sample is `chars` copies of "0" or "N": 5 digits measure "00000".
    return entry_width_for(box, wxString(digits ? '0' : 'N', static_cast<std::size_t>(chars)));
}

int box_width_for(wxWindow* box, const std::vector<std::string>& texts) {
    int width = 0;
    for (const std::string& text : texts)
        if (!text.empty()) width = std::max(width, entry_width_for(box, to_wx(text)));
    return width;
}

int box_width_for(wxWindow* w, const forms::TextBox& box) {
    if (box.multi_line()) return 0;
    // The larger of the width by character count and the width by limit texts.
    return std::max(box_width_for(w, box.shown_length(), box.numeric()), box_width_for(w, box.limit_texts()));
}

}  // namespace tavolex::wx
