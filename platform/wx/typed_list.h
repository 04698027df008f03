// The widget of a list that also takes typed text (a record selector, an option list that takes a
// typed value): a text box with a button that drops its items down.
//
// The drop-down is a list that draws only the rows it shows. The items stay our own strings, so a
// list of 3000 PLU numbers gives the toolkit nothing per item, and nothing at all until it first
// drops down (GTK's combo box built and measured a menu item for each number: a third of a second
// to open the PLU window, four seconds to drop the list down).
//
// Keys: Alt+Down or F4 drops the list down; there Up, Down, Home and End move the highlight,
// Page Up and Page Down move it a page at most to the first or the last item, Enter or a click
// picks, Escape or Alt+Up closes it without a pick, and so does Tab, which then goes on to the next
// control. A key typed into the open list, and the box's caret and editing keys (Left, Right,
// Delete, Shift+Home, Shift+End, Ctrl+A, the clipboard), act on the box as with the list closed,
// and the highlight follows the box's text; Enter with nothing highlighted closes the list and goes
// to the box. With the list closed, Down and Up pick the item after or before the one the box
// shows (the first or the last when the box shows none), Page Up and Page Down the first and the
// last, as GTK's list did. Every other key is the text box's. The wheel steps through the items of
// a closed list only while the keyboard is in it; over any other it goes on to the window. A pick
// is a wxEVT_COMBOBOX whose int is the item.
#pragma once

#include <wx/combo.h>

#include <cstddef>
#include <string>
#include <vector>

class wxVListBox;

namespace tavolex::wx {

class TypedList : public wxComboCtrl {
public:
    explicit TypedList(wxWindow* parent);
    // The items, in the register's code page; false when they are the ones already held.
    bool set_items(const std::vector<std::string>& items);
    const std::vector<std::string>& items() const { return items_; }
    // The item whose text the box shows; -1 when it shows none.
    int shown_item() const;
    // That item, else the first that begins with the box's text, upper and lower case alike; -1
    // when none does or the box is empty.
    int item_beginning_with_text() const;
    // Whether the keyboard is in the box.
    bool has_focus() const;
    // The drop-down list once the list has first dropped down; nullptr before.
    wxVListBox* drop_down() const;
    // How many items the widget was given over its life, all new lists together (for checks).
    std::size_t items_given() const { return items_given_; }
    bool SetFont(const wxFont& font) override;

protected:
    wxSize DoGetBestSize() const override;
    // The button joined to the box, with GTK's arrow, as GTK's own typed list and the pick-only
    // lists have it.
    void DrawButton(wxDC& dc, const wxRect& rect, int flags) override;

private:
    class DropDown;
    int widest() const;
    int button_width() const;
    void pick(int item);
    DropDown* drop_down_ = nullptr;  // owned by the control
    std::vector<std::string> items_;
    mutable int widest_ = -1;  // of the items' texts; -1 until measured
    std::size_t items_given_ = 0;
};

}  // namespace tavolex::wx
