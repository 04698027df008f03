// Declarative layout of a window: rows, columns, grids of cells, frames, tab pages and pictures
// with controls placed over them. The backend turns it into real layout; nothing is positioned
// by pixel arithmetic except controls laid over a picture.
//
//     column({
//         row({L_Name, E_Name}),                       // a Control converts to a Node
//         grid(2, {L_Tax, Cmb_Tax, L_Price, E_Price}), // cells left to right, 2 per row
//         frame(F_Lcd, column({L_Wait, Cmb_Wait})),    // children of the frame
//         tabs(Tab_Print, {page0, page1, page2}),      // one node per page
//         overlay(Image1, {at(L_key[1], 10, 20, 40, 30)}),  // pixels over the picture
//         sized(Fg_Department, 600, 300).grow(),       // at least 600x300 px, takes spare room
//         row({stretch(), C_Annulla, C_Salva}),
//     })
//
// Frames and tab pages are the containers of what they hold: disabling a frame makes its
// controls inert; option buttons in the same container form one group. check_layout() lists
// the faults of a layout (a control missing or placed twice); every window test should call it.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace tavolex::forms {
class Control;
class Form;
class Frame;
class TabStrip;
template <class T>
class ControlArray;
}  // namespace tavolex::forms

namespace tavolex::forms::layout {

enum class NodeKind { Row, Column, Grid, Item, Frame, Tabs, Overlay, Space, Stretch };

struct Node {
    NodeKind kind = NodeKind::Column;
    std::vector<Node> children;
    Control* control = nullptr;  // Item, Frame, Tabs, Overlay
    int columns = 0;             // Grid
    int width = 0, height = 0;   // Item: least size in pixels (0: natural); Space: pixels
    int x = 0, y = 0;            // a child of an Overlay: position over the picture
    bool grows = false;

    Node() = default;
    Node(Control& c);  // NOLINT(google-explicit-constructor): lets rows list controls directly
    Node& grow() {
        grows = true;
        return *this;
    }
};

Node row(std::vector<Node> children);
Node column(std::vector<Node> children);
Node grid(int columns, std::vector<Node> cells);
// The same grid filled column by column: `items` read, and gone through by Tab, in their order.
Node grid_by_columns(int columns, std::vector<Node> items);
Node sized(Control& c, int width, int height);
Node frame(Frame& f, Node content);
Node tabs(TabStrip& t, std::vector<Node> pages);
Node overlay(Control& picture, std::vector<Node> placed);
Node at(Control& c, int x, int y, int width, int height);
Node space(int pixels);
Node stretch();
// The elements of a control array, in index order.
template <class T>
std::vector<Node> items(const ControlArray<T>& a) {
    std::vector<Node> v;
    a.for_each([&](T& c) { v.emplace_back(c); });
    return v;
}

// The order in which Tab goes through the window, as the user reads it: down each column, then the
// next column to the right; a grid's cells column by column; a frame's and a tab page's controls
// together, where the frame or the strip stands; controls the layout leaves out last, in
// declaration order. Every control is listed, also those that take no focus.
std::vector<Control*> tab_order(Form& f);

// Problems of the form's layout: controls missing from it, placed twice, or of another window.
std::vector<std::string> check_layout(Form& f);

// The label that names each text box and list, as assistive technology reads it: the last label
// placed before the box (left of it in a row or grid, above it in a column) with no other
// control the user can reach in between, inside the same frame or tab page.
std::map<Control*, Control*> naming_labels(Form& f);

}  // namespace tavolex::forms::layout
