// Draws the program's pictures into a folder: the window corner picture, the maker logo, the eight
// language flags, the two model buttons, the help picture and the two keyboards. Plain shapes, pixel by pixel, so
// that no display is needed.
#include "editors/keyboard/key_maps.h"

#include <wx/image.h>
#include <wx/init.h>
#include <wx/palette.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Rgb {
    unsigned char r, g, b;
};

// Each picture uses only a few of these flat colours, which keeps every GIF within the 256 colours
// its palette allows.
constexpr Rgb kWhite{255, 255, 255}, kRed{200, 16, 46}, kBlue{1, 33, 105}, kNavy{20, 40, 90},
    kYellow{255, 196, 0}, kBlack{0, 0, 0}, kGold{255, 206, 0}, kGreen{0, 102, 0}, kGrey{170, 174, 180},
    kDark{40, 44, 52}, kLcd{90, 200, 120}, kSky{0, 120, 200}, kKey{235, 235, 240};

wxImage canvas(int w, int h, Rgb c) {
    wxImage img(w, h);
    img.SetRGB(wxRect(0, 0, w, h), c.r, c.g, c.b);
    return img;
}

// The rectangle is clipped to the image, so a shape that falls partly outside is drawn only where
// it overlaps, and one fully outside is skipped.
void fill(wxImage& img, int x, int y, int w, int h, Rgb c) {
    wxRect r = wxRect(x, y, w, h).Intersect(wxRect(0, 0, img.GetWidth(), img.GetHeight()));
    if (!r.IsEmpty()) img.SetRGB(r, c.r, c.g, c.b);
}

// Calls the test once for every pixel, row by row, which means width times height calls for each
// shape.
void each_pixel(wxImage& img, const std::function<bool(int, int)>& inside, Rgb c) {
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (inside(x, y)) img.SetRGB(x, y, c.r, c.g, c.b);
}

// Three equal stripes, across (horizontal) or down (vertical).
wxImage stripes(bool horizontal, Rgb a, Rgb b, Rgb c, int w = 40, int h = 26) {
    // With integer division and h = 26, each outer stripe is 8 rows, and the middle one takes the
    // remaining 10 rows, from y 8 to 17. For a vertical picture with w = 40, the stripes are 13,
    // 14 and 13 columns.
    wxImage img = canvas(w, h, a);
    if (horizontal) {
        fill(img, 0, h / 3, w, h - 2 * (h / 3), b);
        fill(img, 0, h - h / 3, w, h / 3, c);
    } else {
        fill(img, w / 3, 0, w - 2 * (w / 3), h, b);
        fill(img, w - w / 3, 0, w / 3, h, c);
    }
    return img;
}

// An 8-wide border band lies behind a 4-wide cross centred in it. The vertical band spans x 10 to
// 17 with the cross at 12 to 15, and the horizontal band spans y 9 to 16 with the cross at 11 to
// 14.
wxImage nordic(Rgb field, Rgb border, Rgb cross) {
    wxImage img = canvas(40, 26, field);
    fill(img, 10, 0, 8, 26, border);
    fill(img, 0, 9, 40, 8, border);
    fill(img, 12, 0, 4, 26, cross);
    fill(img, 0, 11, 40, 4, cross);
    return img;
}

wxImage union_flag() {
    wxImage img = canvas(40, 26, kBlue);
    // A pixel counts as near a diagonal when it lies within width of y = a*x or of y = 26 - a*x,
    // where a = 26/40.
    auto near_diagonal = [](int x, int y, int width) {
        const double a = 26.0 / 40.0;
        return std::abs(y - a * x) < width || std::abs(y - (26 - a * x)) < width;
    };
    // Order matters because later drawing covers earlier drawing. The wide white diagonals come
    // first, then the thin red ones, and the straight white and red cross last.
    each_pixel(img, [&](int x, int y) { return near_diagonal(x, y, 3); }, kWhite);
    each_pixel(img, [&](int x, int y) { return near_diagonal(x, y, 1); }, kRed);
    fill(img, 16, 0, 8, 26, kWhite);
    fill(img, 0, 9, 40, 8, kWhite);
    fill(img, 18, 0, 4, 26, kRed);
    fill(img, 0, 11, 40, 4, kRed);
    return img;
}

// The corner picture: a navy band with a sky-blue wedge.
wxImage corner_logo() {
    wxImage img = canvas(120, 48, kNavy);
    // The wedge is the area where x + 2y < 70: it is 70 pixels wide on the top row and narrows to
    // nothing by y 35.
    each_pixel(img, [](int x, int y) { return x + 2 * y < 70; }, kSky);
    // Two white bars form a T: a 28 by 6 top bar at y 12 and a 6-wide stem at x 91 reaching down
    // to y 37.
    fill(img, 80, 12, 28, 6, kWhite);
    fill(img, 91, 12, 6, 26, kWhite);
    return img;
}

wxImage maker_logo() {
    wxImage img = canvas(120, 40, kWhite);
    // Five bars, 12 pixels apart, each 5 pixels taller than the last. All of them end at y 36,
    // because 30 - 5i + 6 + 5i = 36.
    for (int i = 0; i < 5; ++i) fill(img, 8 + i * 12, 30 - i * 5, 8, 6 + i * 5, kSky);
    fill(img, 70, 17, 42, 6, kNavy);
    return img;
}

// A cash register seen from the front; more keys for the larger model.
wxImage register_picture(int key_cols) {
    wxImage img = canvas(180, 120, kWhite);
    fill(img, 20, 10, 140, 100, kGrey);
    fill(img, 30, 18, 120, 20, kDark);
    fill(img, 36, 23, 60, 10, kLcd);
    const int rows = 4;
    const int key = 10, gap = 4;
    // Centres the key block within the 140-pixel body. With 9 columns the block is 126 wide and
    // starts at x 27; with 6 columns it is 80 wide and starts at x 50.
    const int width = key_cols * key + (key_cols - 1) * gap;
    const int left = 20 + (140 - width) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < key_cols; ++c) fill(img, left + c * (key + gap), 48 + r * (key + gap), key, key, kKey);
    fill(img, 20, 104, 140, 6, kDark);
    return img;
}

// A blue disc with a white question mark.
wxImage help_picture() {
    wxImage img = canvas(32, 32, kWhite);
    // A disc of radius 15 centred at 15.5, 15.5 fits the 32 by 32 picture.
    each_pixel(img, [](int x, int y) { return (x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 15 * 15; }, kSky);
    // The 5 by 7 glyph is drawn at scale 3, covering x 9 to 23 and y 5 to 25.
    static const char* glyph[] = {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "};
    for (int gy = 0; gy < 7; ++gy)
        for (int gx = 0; gx < 5; ++gx)
            if (glyph[gy][gx] == '#') fill(img, 9 + gx * 3, 5 + gy * 3, 3, 3, kWhite);
    return img;
}

// A model's keyboard, cell by cell from its key map: a cap for each programmable key (its label is
// laid over it at run time), the digit keys with their digit, a blank cap for a cell without a
// key function, nothing for the top-left cell.
wxImage keyboard_picture(int model) {
    namespace kb = tavolex::keyboard;
    constexpr Rgb kBody{70, 74, 82}, kBorder{120, 124, 130}, kDigitCap{200, 204, 212}, kBlankCap{150, 154, 160};
    constexpr Rgb kCap{kb::kKeyCapColor[0], kb::kKeyCapColor[1], kb::kKeyCapColor[2]};
    static const char* digits[9][7] = {
        {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
        {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
        {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
        {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
        {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
        {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},
        {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
        {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
        {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},
    };
    // Cells are chosen by the value of kb::cell. A positive value gets a programmable cap, a
    // negative value gets a digit cap with glyph row -cell - 1, and zero gets a blank cap.
    const kb::KeyboardShape shape = kb::kShapes[model];
    wxImage img = canvas(kb::picture_width(model), kb::picture_height(model), kBody);
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.columns; ++c) {
            if (r == 0 && c == 0) continue;
            const int x = c * kb::kCellWidth, y = r * kb::kCellHeight;
            const int cell = kb::cell(model, r, c);
            const Rgb cap = cell > 0 ? kCap : cell < 0 ? kDigitCap : kBlankCap;
            // Each cell keeps a 1-pixel margin of body colour, then a 1-pixel border, then the
            // cap; the second fill is inset by one pixel on every side.
            fill(img, x + 1, y + 1, kb::kCellWidth - 2, kb::kCellHeight - 2, kBorder);
            fill(img, x + 2, y + 2, kb::kCellWidth - 4, kb::kCellHeight - 4, cap);
            if (cell >= 0) continue;
            const int scale = 3;
            // The glyph is 15 by 21 pixels at scale 3 and is centred in the cell using integer
            // division.
            const int gx0 = x + (kb::kCellWidth - 5 * scale) / 2, gy0 = y + (kb::kCellHeight - 7 * scale) / 2;
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (digits[-cell - 1][gy][gx] == '#') fill(img, gx0 + gx * scale, gy0 + gy * scale, scale, scale, kBlack);
        }
    return img;
}

// Works on a copy, so the palette is never set on the caller's image. JPEG and BMP are saved as
// they are.
bool save(const wxImage& img, const std::string& path, wxBitmapType type) {
    wxImage copy = img;
    if (type == wxBITMAP_TYPE_GIF) {
        // A GIF needs a palette; these pictures have a handful of flat colours.
        std::vector<unsigned char> r, g, b;
        std::set<unsigned long> seen;
        const unsigned char* d = copy.GetData();
        // Pixel data is RGB triplets, so d moves 3 bytes per pixel. The key packs each colour into
        // 24 bits, and palette entries keep the order in which colours first appear.
        for (long i = 0; i < static_cast<long>(copy.GetWidth()) * copy.GetHeight(); ++i, d += 3) {
            const unsigned long key = (static_cast<unsigned long>(d[0]) << 16) | (d[1] << 8) | d[2];
            if (!seen.insert(key).second) continue;
            // A 257th distinct colour makes the save return false without writing anything.
            if (seen.size() > 256) return false;
            r.push_back(d[0]);
            g.push_back(d[1]);
            b.push_back(d[2]);
        }
        copy.SetPalette(wxPalette(static_cast<int>(r.size()), r.data(), g.data(), b.data()));
    }
    return copy.SaveFile(wxString::FromUTF8(path), type);
}

}  // namespace

// The folder argument is joined to each file name as a string, so it must end in '/'. The wx
// initializer and the image handlers must be set up before drawing or saving. Every picture is
// drawn before any is saved; a failed save is reported, the rest are still written, and the exit
// code is 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <folder ending in />\n");
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk()) return 1;
    wxInitAllImageHandlers();
    const std::string dir = argv[1];
    struct Out {
        const char* name;
        wxImage image;
        wxBitmapType type;
    };
    // The corner picture is drawn twice, once for its GIF file and once for its JPEG file.
    const Out outputs[] = {
        {"Logo_Angolo.gif", corner_logo(), wxBITMAP_TYPE_GIF},
        {"Logo_Angolo.jpg", corner_logo(), wxBITMAP_TYPE_JPEG},
        {"kestrano.bmp", maker_logo(), wxBITMAP_TYPE_BMP},
        {"UK.gif", union_flag(), wxBITMAP_TYPE_GIF},
        {"Spain.gif", stripes(true, kRed, kYellow, kRed), wxBITMAP_TYPE_GIF},
        {"France.gif", stripes(false, kBlue, kWhite, kRed), wxBITMAP_TYPE_GIF},
        {"Germany.gif", stripes(true, kBlack, kRed, kGold), wxBITMAP_TYPE_GIF},
        {"Netherlands.gif", stripes(true, kRed, kWhite, kBlue), wxBITMAP_TYPE_GIF},
        {"Portugal.gif", stripes(false, kGreen, kRed, kRed), wxBITMAP_TYPE_GIF},
        {"Denmark.gif", nordic(kRed, kWhite, kWhite), wxBITMAP_TYPE_GIF},
        {"Norway.gif", nordic(kRed, kWhite, kBlue), wxBITMAP_TYPE_GIF},
        {"ZORUZ40.gif", register_picture(6), wxBITMAP_TYPE_GIF},
        {"ECRKV60.gif", register_picture(9), wxBITMAP_TYPE_GIF},
        {"Help.gif", help_picture(), wxBITMAP_TYPE_GIF},
        {"KeyboardKV40.gif", keyboard_picture(0), wxBITMAP_TYPE_GIF},
        {"KeyboardKV60.gif", keyboard_picture(1), wxBITMAP_TYPE_GIF},
    };
    int failures = 0;
    for (const Out& o : outputs) {
        if (!save(o.image, dir + o.name, o.type)) {
            std::fprintf(stderr, "make_pictures: cannot write %s%s\n", dir.c_str(), o.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
