#include "platform/wx/typed_list.h"

#include "platform/wx/cell_view.h"
#include "platform/wx/services.h"
#include "platform/wx/text_widths.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace tavolex::wx {

namespace {
constexpr int kPadding = 4;      // left and right of an item's text
constexpr int kRowSpacing = 8;   // above and below it together
constexpr int kBorder = 2;       // of the drop-down, both sides together
constexpr int kMostHeight = 400; // of the rows shown at once, in pixels (then the list scrolls)

// The key being handled, given to the key bindings of a GTK text box (the caret, Delete, selecting,
// the clipboard) as the box takes it from the keyboard; false when it has none for it. GTK is
// reached at run time (the build has no GTK headers).
bool box_takes_key(wxWindow* box, const wxKeyEvent& key) {
    using current_fn = void* (*)();
    using type_fn = int (*)(const void* event);
    using keyval_fn = int (*)(const void* event, unsigned* keyval);
    using free_fn = void (*)(void* event);
    using activate_fn = int (*)(void* object, void* event);
    static const auto current = reinterpret_cast<current_fn>(dlsym(RTLD_DEFAULT, "gtk_get_current_event"));
    static const auto type_of = reinterpret_cast<type_fn>(dlsym(RTLD_DEFAULT, "gdk_event_get_event_type"));
    static const auto keyval_of = reinterpret_cast<keyval_fn>(dlsym(RTLD_DEFAULT, "gdk_event_get_keyval"));
    static const auto release = reinterpret_cast<free_fn>(dlsym(RTLD_DEFAULT, "gdk_event_free"));
    static const auto activate = reinterpret_cast<activate_fn>(dlsym(RTLD_DEFAULT, "gtk_bindings_activate_event"));
    if (!current || !type_of || !keyval_of || !release || !activate || !box || !box->GetHandle()) return false;
    void* event = current();
    if (!event) return false;
    constexpr int kKeyPress = 8;  // GDK_KEY_PRESS
    unsigned keyval = 0;
    const bool taken = type_of(event) == kKeyPress && keyval_of(event, &keyval) && keyval == key.GetRawKeyCode() &&
                       activate(box->GetHandle(), event);
    release(event);
    return taken;
}

// The keys of the box that an open list has no use for: the arrows left and right, Delete and
// Insert, Shift+Home and Shift+End (Home and End move the highlight), Ctrl+Backspace and Ctrl with a
// letter (Ctrl+A, the clipboard). Typed characters and Backspace go through the box's key filter.
bool box_key(const wxKeyEvent& e) {
    if (e.AltDown()) return false;
    switch (e.GetKeyCode()) {
        case WXK_LEFT:
        case WXK_RIGHT:
        case WXK_DELETE:
        case WXK_INSERT:
        case WXK_NUMPAD_LEFT:
        case WXK_NUMPAD_RIGHT:
        case WXK_NUMPAD_DELETE:
        case WXK_NUMPAD_INSERT: return true;
        case WXK_HOME:
        case WXK_END:
        case WXK_NUMPAD_HOME:
        case WXK_NUMPAD_END: return e.ShiftDown();
        case WXK_BACK: return e.ControlDown();
        default: return e.ControlDown() && e.GetKeyCode() >= 'A' && e.GetKeyCode() <= 'Z';
    }
}
}  // namespace

// Created when the list first drops down; draws the rows in sight from the owner's items.
class TypedList::DropDown : public wxVListBox, public wxComboPopup {
public:
    explicit DropDown(TypedList& owner) : owner_(owner) {}

    bool Create(wxWindow* parent) override {
        if (!wxVListBox::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxWANTS_CHARS)) return false;
        SetFont(owner_.GetFont());
        SetItemCount(owner_.items_.size());
        // The row under the pointer is the one Enter or a click picks.
        Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
            e.Skip();
            const int row = VirtualHitTest(e.GetPosition().y);
            if (row != wxNOT_FOUND && row != GetSelection()) SetSelection(row);
        });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
            e.Skip();
            pressed_ = true;
        });
        // Only a press made on the list: the release of the click that dropped it down is not a pick.
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
            const int row = VirtualHitTest(e.GetPosition().y);
            if (std::exchange(pressed_, false) && row != wxNOT_FOUND) pick(row);
        });
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            if (relaying_) return;  // handed on to the box, which gives the open list what it does not take
            if (owner_.IsKeyPopupToggle(e)) return Dismiss();
            // Tab closes the list without a pick and goes on to the next control, as from the box.
            if (e.GetKeyCode() == WXK_TAB && !e.ControlDown() && !e.AltDown()) {
                Dismiss();
                owner_.Navigate(e.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
                return;
            }
            if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) {
                if (GetSelection() != wxNOT_FOUND) return pick(GetSelection());
                // Nothing highlighted: the box takes Enter as with the list closed.
                Dismiss();
                return type_into_box(e);
            }
            if (!e.HasAnyModifiers()) {
                switch (e.GetKeyCode()) {
                    case WXK_PAGEDOWN:
                    case WXK_NUMPAD_PAGEDOWN: return page(1);
                    case WXK_PAGEUP:
                    case WXK_NUMPAD_PAGEUP: return page(-1);
                }
            }
            if (box_key(e) && box_takes_key(owner_.GetTextCtrl(), e)) return follow_text();
            e.Skip();  // the arrows, Home and End move the highlight; a typed key comes as a character
        });
        Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
            const wxChar uc = e.GetUnicodeKey();
            if (relaying_ || e.ControlDown() || e.AltDown() || (uc != WXK_BACK && (uc < 32 || uc == WXK_DELETE))) return;
            type_into_box(e);
        });
        return true;
    }
    bool LazyCreate() override { return true; }
    wxWindow* GetControl() override { return this; }
    // The box keeps its text when the list closes: a pick goes through the owner's event.
    wxString GetStringValue() const override { return owner_.GetValue(); }

    void OnPopup() override {
        pressed_ = false;
        const int shown = owner_.shown_item();
        if (shown != wxNOT_FOUND) ScrollToRow(shown);
        SetSelection(shown);
    }
    // Sized before it shows: as many rows as the screen has room for, up to a few hundred pixels.
    wxSize GetAdjustedSize(int min_width, int pref_height, int max_height) override {
        if (GetFont() != owner_.GetFont()) {
            SetFont(owner_.GetFont());
            RefreshAll();  // rows as high as the new font's
        }
        const int room = std::min(pref_height > 0 ? pref_height : kMostHeight, max_height) - kBorder;
        const int count = static_cast<int>(GetItemCount());
        const int rows = std::clamp(room / row_height(), 1, std::max(count, 1));
        int width = owner_.widest() + 2 * kPadding + kBorder;
        if (rows < count) width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
        return wxSize(std::max(min_width, width), rows * row_height() + kBorder);
    }
    // The list closed: Up, Down, Page Up and Page Down pick from the box. The wheel comes here as
    // Up and Down too: over a list the user has not entered it is the window's.
    void OnComboKeyEvent(wxKeyEvent& e) override {
        const int count = static_cast<int>(owner_.items_.size());
        if (e.AltDown() || e.ControlDown() || count == 0 || !owner_.has_focus()) return e.Skip();
        const int shown = owner_.shown_item();
        int to = shown;
        switch (e.GetKeyCode()) {
            case WXK_DOWN:
            case WXK_NUMPAD_DOWN: to = shown == wxNOT_FOUND ? 0 : shown + 1; break;
            case WXK_UP:
            case WXK_NUMPAD_UP: to = shown == wxNOT_FOUND ? count - 1 : shown - 1; break;
            case WXK_PAGEUP:
            case WXK_NUMPAD_PAGEUP: to = 0; break;
            case WXK_PAGEDOWN:
            case WXK_NUMPAD_PAGEDOWN: to = count - 1; break;
            default: return e.Skip();
        }
        if (to != shown && to >= 0 && to < count) owner_.pick(to);
    }
    void items_changed() {
        SetItemCount(owner_.items_.size());
        Refresh();
    }
    // The highlight on the item that begins with what the box shows.
    void follow_text() {
        const int row = owner_.item_beginning_with_text();
        if (row != GetSelection()) SetSelection(row);
    }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXTEXT));
        dc.DrawText(to_wx(owner_.items_[n]), rect.x + kPadding, rect.y + (rect.height - dc.GetCharHeight()) / 2);
    }
    wxCoord OnMeasureItem(size_t) const override { return row_height(); }

private:
    int row_height() const { return GetCharHeight() + kRowSpacing; }
    void pick(int row) {
        Dismiss();
        owner_.pick(row);
    }
    // A key typed while the list is open goes through the box's own handling, as with the list
    // closed (the key going down, where the box notes what it is typed over, then the character);
    // the highlight then follows what the box shows.
    void type_into_box(const wxKeyEvent& key) {
        // The box passes on to the open list what it does not take: it stops here.
        const bool was = std::exchange(relaying_, true);
        for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR}) {
            wxKeyEvent typed(key);
            typed.SetEventType(type);
            typed.SetEventObject(&owner_);
            typed.SetId(owner_.GetId());
            owner_.GetEventHandler()->ProcessEvent(typed);
        }
        relaying_ = was;
        follow_text();
    }
    // A page of rows further or back, at most to the last or the first row.
    void page(int direction) {
        const int count = static_cast<int>(GetItemCount());
        if (count == 0) return;
        const int rows = std::max(1, (GetClientSize().y + row_height() / 2) / row_height());  // a border's pixel short
        const int first = static_cast<int>(GetVisibleRowsBegin());
        const int from = GetSelection();
        int to = 0;
        if (from == wxNOT_FOUND)
            to = direction > 0 ? first + rows - 1 : first;
        else
            to = from + direction * rows;
        SetSelection(std::clamp(to, 0, count - 1));
    }
    TypedList& owner_;
    bool pressed_ = false;
    bool relaying_ = false;
};

TypedList::TypedList(wxWindow* parent)
    : wxComboCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER) {
    drop_down_ = new DropDown(*this);
    SetPopupControl(drop_down_);
    SetButtonPosition(button_width());
    // A paste from another program reaches the box after its key: the highlight follows then.
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();
        if (!IsPopupShown()) return;
        CallAfter([this] {
            if (IsPopupShown()) drop_down_->follow_text();
        });
    });
}

// About as wide as GTK's own button beside a typed list's box.
int TypedList::button_width() const { return 2 * GetCharHeight(); }

bool TypedList::set_items(const std::vector<std::string>& items) {
    if (items == items_) return false;
    items_ = items;
    items_given_ += items_.size();
    widest_ = -1;
    InvalidateBestSize();
    if (drop_down_->IsCreated()) drop_down_->items_changed();
    return true;
}

int TypedList::shown_item() const {
    const std::string shown = from_wx(GetValue());
    const auto it = std::find(items_.begin(), items_.end(), shown);
    return it == items_.end() ? wxNOT_FOUND : static_cast<int>(it - items_.begin());
}

int TypedList::item_beginning_with_text() const {
    const int shown = shown_item();
    const std::string text = from_wx(GetValue());
    if (shown != wxNOT_FOUND || text.empty()) return shown;
    const auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const std::string& item) {
        return item.size() >= text.size() && std::equal(text.begin(), text.end(), item.begin(), same);
    });
    return it == items_.end() ? wxNOT_FOUND : static_cast<int>(it - items_.begin());
}

bool TypedList::has_focus() const {
    const wxWindow* focus = FindFocus();
    return focus && (focus == this || focus == GetTextCtrl());
}

wxVListBox* TypedList::drop_down() const { return drop_down_->IsCreated() ? drop_down_ : nullptr; }

bool TypedList::SetFont(const wxFont& font) {
    widest_ = -1;
    const bool changed = wxComboCtrl::SetFont(font);
    SetButtonPosition(button_width());
    return changed;
}

int TypedList::widest() const {
    if (widest_ < 0) {
        const TextWidths widths(const_cast<TypedList*>(this), GetFont());
        widest_ = 0;
        for (const std::string& item : items_) widest_ = std::max(widest_, widths.of(item));
    }
    return widest_;
}

// As wide as the longest item, as GTK's list was: the box beside the button has room for it.
wxSize TypedList::DoGetBestSize() const {
    wxSize best = wxComboCtrl::DoGetBestSize();
    if (GetTextCtrl()) best.x = GetTextCtrl()->GetSizeFromTextSize(widest()).x + button_width();
    return best;
}

void TypedList::DrawButton(wxDC& dc, const wxRect& rect, int flags) {
    if (flags & Button_PaintBackground) {
        dc.SetBrush(backdrop_of(this));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
    }
    int state = m_btnState;
    if (IsPopupShown()) state |= wxCONTROL_PRESSED;
    if (!IsEnabled()) state |= wxCONTROL_DISABLED;
    // The button reaches under the box, which covers its rounded side: the two look as one.
    constexpr int kUnderTheBox = 8;
    wxRect button = rect;
    button.x -= kUnderTheBox;
    button.width += kUnderTheBox;
    wxRendererNative::Get().DrawPushButton(this, dc, button, state);
    // A filled arrow pointing down, as GTK draws it.
    const int half = std::max(3, GetCharHeight() / 4);
    const wxPoint tip(rect.x + rect.width / 2, rect.y + (rect.height + half) / 2);
    const wxPoint arrow[] = {tip, wxPoint(tip.x - half, tip.y - half), wxPoint(tip.x + half, tip.y - half)};
    const wxColour ink = wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT);
    dc.SetBrush(ink);
    dc.SetPen(ink);
    dc.DrawPolygon(3, arrow);
}

void TypedList::pick(int item) {
    wxCommandEvent e(wxEVT_COMBOBOX, GetId());
    e.SetEventObject(this);
    e.SetInt(item);
    e.SetString(to_wx(items_[static_cast<std::size_t>(item)]));
    ProcessWindowEvent(e);
}

}  // namespace tavolex::wx
