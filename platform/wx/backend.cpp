#include "platform/wx/backend.h"

#include "platform/forms/forms.h"
#include "platform/os/codepage.h"
#include "platform/wx/accessibility.h"
#include "platform/wx/cell_view.h"
#include "platform/wx/services.h"
#include "platform/wx/text_widths.h"
#include "platform/wx/typed_list.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tavolex::wx {

using forms::Control;
using forms::Form;
using forms::Kind;
using forms::Prop;

wxString to_wx(const std::string& s) { return wxString::FromUTF8(os::cp1252_to_utf8(s)); }
std::string from_wx(const wxString& s) { return os::utf8_to_cp1252(std::string(s.utf8_str())); }

namespace {

wxColour to_colour(forms::Color c) {
    if (c == forms::colors::system_default) return wxNullColour;
    return wxColour(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

wxBitmap load_bitmap(const std::string& path) {
    if (path.empty()) return wxNullBitmap;
    wxImage img;
    if (!img.LoadFile(wxString::FromUTF8(path))) return wxNullBitmap;
    return wxBitmap(img);
}

class FormWindow;

// A tab page the notebook has not given its room yet (never shown, or shown before its controls
// grew) is laid out at least at what its controls need, as the notebook will give it: GTK
// complains of a control given less room than it needs to be drawn.
void lay_out_page(wxWindow* page) {
    if (wxSizer* s = page->GetSizer()) {
        const wxSize room = page->GetSize(), need = s->GetMinSize();
        if (room.x < need.x || room.y < need.y) page->SetSize(wxSize(std::max(room.x, need.x), std::max(room.y, need.y)));
    }
    page->Layout();
}

// The work area of the screen that shows w (the first screen when none does).
wxRect work_area_of(wxWindow* w) {
    const int display = wxDisplay::GetFromWindow(w);
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

// Best sizes of native controls by how they look (see Measured).
using MeasureCache = std::map<std::string, wxSize>;

// Keeps one control and its widget in step.
class Adapter {
public:
    Adapter(FormWindow& fw, Control& c) : fw_(fw), c_(c) { c.peer = this; }
    virtual ~Adapter() = default;
    wxWindow* widget() const { return w_; }
    Control& control() const { return c_; }
    // Puts the whole model state on the widget.
    virtual void sync_all();
    virtual void sync(Prop p);
    void detach() { c_.peer = nullptr; }
    void attach() { c_.peer = this; }
    virtual void stop() {}  // the form was unloaded
    virtual void release() {}  // the control goes away before its widget does
    virtual void window_shown() {}  // the window was not shown before
    virtual void window_hidden() {}  // the window was hidden or unloaded
    // Assistive technology reads the control by this name (its label's caption).
    virtual void named(const std::string& name) { set_accessible_name(w_, name); }

protected:
    bool quiet() const;  // true while the model is being copied to the widgets
    // The user moved the focus to the widget: the model's focus steps.
    virtual void focus_step() { c_.form().move_focus(&c_); }
    // What the widget shows of the common properties (a fresh widget: the defaults).
    struct Shown {
        bool visible = true, enabled = true;
        forms::Color fore = forms::colors::system_default, back = forms::colors::system_default;
        forms::Font font;
        std::string tool_tip;
    } shown_;
    void bind_focus();
    void focus_arrived();  // the widget took the focus
    // GTK takes the keyboard from a widget it disables (a button disabled while it sends): enabled
    // again, the control, or the one inside it, that the model still has focused takes it back.
    void regain_focus();
    FormWindow& fw_;
    Control& c_;
    wxWindow* w_ = nullptr;
};

class FormWindow : public wxFrame {
public:
    explicit FormWindow(Form& f);
    // The widgets go first: a grid reads its table (held by its adapter) while it is destroyed.
    ~FormWindow() override {
        DestroyChildren();
        adapters.clear();
    }
    Form& form;
    wxScrolledWindow* root = nullptr;  // scrolls only when the window would not fit the screen
    wxSizerItem* picture_room = nullptr;  // keeps the controls off the window picture
    int scroll_rate = 0;
    std::vector<std::unique_ptr<Adapter>> adapters;
    int syncing = 0;
    bool dead = false;
    wxBitmap picture;
    bool busy = false;
    wxGUIEventLoop* modal_loop = nullptr;
    std::set<wxWindow*> focus_requests;
    bool layout_pending = false;
    int paints = 0;  // of the window's background: the screenshot waits for a fresh one
    MeasureCache measured;

    void build();
    void sync_form(Prop p);
    void relayout_later() {
        if (layout_pending) return;
        layout_pending = true;
        CallAfter([this] {
            if (layout_pending && !dead) fit(false);  // unless a show fitted it meanwhile
        });
    }
    // Sizes the window to what its visible controls need, its title included, within the
    // screen's work area (beyond it the window scrolls). exact: also shrink (a new show).
    void fit(bool exact);
    // Controls given a size by the layout still get what their text needs.
    std::map<wxWindow*, wxSize> declared;
    void size_to_text(wxWindow* w);
    // A text box at least `width` wide, else as wide as the layout gave it.
    std::map<wxWindow*, int> box_widths;  // as the layout gave them (0: the box's natural width)
    void widen_box(wxWindow* w, int width);
    // Grids and the size the layout gives them; on a small screen they give up rows first.
    std::map<wxWindow*, wxSize> grids;
    // Each text box and list is named by its label (see forms::layout::naming_labels).
    std::map<Control*, Control*> named_by;
    void name_by_label(Control& label);
    // Gives the model's focused control the keyboard (again: also when wx holds it there already).
    void focus_model_control(bool again = false);
    bool page_key(const wxKeyEvent& e);  // true: the key changed a tab page
    // sync_all of the adapters from `first` on; a tab page built meanwhile adds its own.
    void sync_adapters(std::size_t first) {
        for (std::size_t i = first; i < adapters.size(); ++i) adapters[i]->sync_all();
    }
    // Builds a tab page left for later, when it first comes to the front.
    void build_pending_page(wxNotebook* nb, int page);
    // Tab goes through each parent's widgets in the order they stand in its list of children,
    // which is the order they were made in (a grid's cells row by row): put them in the model's
    // tab order.
    void order_tabs();
    // Brings a window kept from an earlier load back to the model's state.
    void revive() {
        dead = false;
        wxWindowUpdateLocker lock(this);
        for (auto& a : adapters) a->attach();
        sync_adapters(0);
        sync_form(Prop::Caption);
        sync_form(Prop::Picture);
    }
    void kill() {
        dead = true;
        for (auto& a : adapters) {
            a->detach();
            a->stop();
        }
        if (busy) wxEndBusyCursor();
        busy = false;
        if (modal_loop && modal_loop->IsRunning()) modal_loop->Exit();
    }

private:
    void build_node(const forms::layout::Node& n, wxWindow* parent, wxSizer* into, bool in_row);
    wxWindow* make_widget(Control& c, wxWindow* parent);
    void defer(const forms::layout::Node& n);
    std::set<Control*> built_;
    // Tab pages not in front are built when first shown: a window of many pages opens faster.
    struct PendingPage {
        forms::layout::Node node;
        wxPanel* panel;
        wxSizer* sizer;
    };
    std::map<std::pair<wxNotebook*, int>, PendingPage> pending_;
    std::set<Control*> deferred_;  // on pending pages
};

struct Syncing {
    explicit Syncing(FormWindow& fw) : fw_(fw) { ++fw_.syncing; }
    ~Syncing() { --fw_.syncing; }
    FormWindow& fw_;
};

bool Adapter::quiet() const { return fw_.syncing > 0 || fw_.dead; }

void Adapter::bind_focus() {
    w_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        focus_arrived();
    });
}

void Adapter::focus_arrived() {
    if (quiet()) return;
    // Our own request arriving late; requests still pending then were overtaken by the user.
    bool requested = fw_.focus_requests.count(w_) > 0;
    fw_.focus_requests.clear();
    if (requested) return;
    if (c_.reachable()) focus_step();
}

void Adapter::regain_focus() {
    bool inside = false;
    for (const Control* k = c_.form().focused(); k && !inside; k = k->container()) inside = k == &c_;
    if (!inside || !fw_.IsShown()) return;
    if (wxWindow* now = wxWindow::FindFocus(); now && wxGetTopLevelParent(now) == &fw_) return;
    fw_.focus_model_control(true);
}

void Adapter::sync_all() {
    // Styling a GTK widget is costly: only what differs from what the widget already shows.
    sync(Prop::Caption);
    if (shown_.visible != c_.visible()) sync(Prop::Visible);
    if (shown_.enabled != c_.enabled()) sync(Prop::Enabled);
    if (shown_.fore != c_.fore_color()) sync(Prop::ForeColor);
    if (shown_.back != c_.back_color()) sync(Prop::BackColor);
    if (!(shown_.font == c_.font())) sync(Prop::Font);
    if (shown_.tool_tip != c_.tool_tip()) sync(Prop::ToolTip);
}

void Adapter::sync(Prop p) {
    if (!w_) return;
    Syncing s(fw_);
    switch (p) {
        case Prop::Visible:
            shown_.visible = c_.visible();
            if (w_->IsShown() != c_.visible()) {
                w_->Show(c_.visible());
                fw_.relayout_later();
                // A tab page keeps its size when the window is laid out again: it lays out itself.
                if (wxWindow* page = w_->GetParent(); page && page != fw_.root)
                    page->CallAfter([page] { lay_out_page(page); });
            }
            break;
        case Prop::Enabled:
            shown_.enabled = c_.enabled();
            w_->Enable(c_.enabled());
            if (c_.enabled()) regain_focus();
            break;
        case Prop::ForeColor:
            shown_.fore = c_.fore_color();
            w_->SetForegroundColour(to_colour(c_.fore_color()));
            w_->Refresh();
            break;
        case Prop::BackColor:
            shown_.back = c_.back_color();
            w_->SetBackgroundColour(to_colour(c_.back_color()));
            w_->Refresh();
            break;
        case Prop::Font: {
            shown_.font = c_.font();
            wxFont f = *wxNORMAL_FONT;
            if (c_.font().size > 0) f.SetPointSize(c_.font().size);
            if (c_.font().bold) f.MakeBold();
            w_->SetFont(f);
            w_->InvalidateBestSize();
            fw_.size_to_text(w_);
            fw_.relayout_later();
            break;
        }
        case Prop::ToolTip:
            shown_.tool_tip = c_.tool_tip();
            if (!c_.tool_tip().empty()) {
                w_->SetToolTip(to_wx(c_.tool_tip()));
            } else {
                w_->UnsetToolTip();
            }
            break;
        case Prop::Caption: {
            wxString label = to_wx(c_.caption());
            if (w_->GetLabel() == label) break;
            w_->SetLabel(label);
            w_->InvalidateBestSize();
            fw_.size_to_text(w_);
            fw_.relayout_later();
            break;
        }
        default: break;
    }
}

// ---- native controls measured once per look ----

// GTK measures a control (working out its style on the way) when it is created and again when its
// contents change, and most of a big window's first show went on that. Controls that look alike
// in one window measure alike, so each look is measured once and the size is kept per window.

template <class W>
class Measured : public W {
public:
    explicit Measured(MeasureCache& cache) : cache_(cache) {}

protected:
    wxSize DoGetBestSize() const override {
        std::string key;
        if (!look(key)) return W::DoGetBestSize();
        key += '|';
        key += typeid(W).name();
        key += '|' + std::to_string(this->GetWindowStyleFlag());
        key += this->IsEnabled() ? "|on" : "|off";
        key += this->IsShownOnScreen() ? "|shown" : "|hidden";
        if (this->m_hasFont) key += '|' + std::string(this->m_font.GetNativeFontInfoDesc().utf8_str());
        if (this->m_hasFgCol) key += "|fg" + std::to_string(this->m_foregroundColour.GetRGBA());
        if (this->m_hasBgCol) key += "|bg" + std::to_string(this->m_backgroundColour.GetRGBA());
        for (const wxWindow* p = this->GetParent(); p; p = p->GetParent()) {
            key += '<';
            key += typeid(*p).name();
        }
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        wxSize best = W::DoGetBestSize();
        cache_.emplace(std::move(key), best);
        return best;
    }

private:
    // What the control shows that its size depends on; false when it is not to be kept.
    bool look(std::string& key) const;
    static void add(std::string& key, const wxString& text) {
        std::string s(text.utf8_str());
        key += std::to_string(s.size()) + ':' + s;
    }
    MeasureCache& cache_;
};

template <>
bool Measured<wxButton>::look(std::string& key) const {
    if (GetBitmap().IsOk()) return false;
    add(key, GetLabel());
    return true;
}
template <>
bool Measured<wxCheckBox>::look(std::string& key) const {
    add(key, GetLabel());
    return true;
}
template <>
bool Measured<wxRadioButton>::look(std::string& key) const {
    add(key, GetLabel());
    return true;
}
template <>
bool Measured<wxTextCtrl>::look(std::string&) const {
    return IsSingleLine();  // a multi-line box grows with its lines
}
template <>
bool Measured<wxChoice>::look(std::string& key) const {
    for (unsigned i = 0; i < GetCount(); ++i) add(key, GetString(i));
    return true;
}

// Created in two steps, so that measuring at creation already goes through the cache.
template <class W, class... Args>
W* make_measured(MeasureCache& cache, Args&&... args) {
    auto* w = new Measured<W>(cache);
    w->Create(std::forward<Args>(args)...);
    return w;
}

// ---- custom-drawn widgets: labels (clickable), pictures, shapes ----

// Labels, pictures and shapes never hold the focus: Tab and Shift+Tab pass over them to the next
// control, whose focus step then runs as it does for a click.
// Labels, pictures and shapes paint no background of their own (unless given a colour): GTK draws
// what they stand on first, the window's or a tab page's ground, whose colours wx does not know.
class Unfocusable : public wxWindow {
public:
    explicit Unfocusable(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetCanFocus(false);
    }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

// A tab page gives Tab to its controls and never takes it itself: an empty page (the report
// chains' tabs show their chain in a frame below) was a stop where nothing showed the keyboard.
class TabPage : public wxPanel {
public:
    explicit TabPage(wxWindow* parent) : wxPanel(parent) { m_container.DisableSelfFocus(); }
};

class LabelWindow : public Unfocusable {
public:
    LabelWindow(wxWindow* parent) : Unfocusable(parent) {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (UseBgCol()) {
                dc.SetBackground(wxBrush(GetBackgroundColour()));
                dc.Clear();
            }
            dc.SetFont(GetFont());
            dc.SetTextForeground(GetForegroundColour());
            dc.DrawLabel(text_, GetClientRect(), wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
        });
    }
    void SetLabel(const wxString& s) override {
        text_ = s;
        Refresh();
    }
    wxString GetLabel() const override { return text_; }

protected:
    wxSize DoGetBestSize() const override {
        wxClientDC dc(const_cast<LabelWindow*>(this));
        dc.SetFont(GetFont());
        wxCoord w = 0, h = 0;
        dc.GetMultiLineTextExtent(text_.empty() ? wxString(" ") : text_, &w, &h);
        return wxSize(w + 4, h + 4);
    }

private:
    wxString text_;
};

class PictureWindow : public Unfocusable {
public:
    PictureWindow(wxWindow* parent) : Unfocusable(parent) {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0, true);
        });
    }
    wxBitmap bitmap;
    wxSize extent{0, 0};  // of controls laid over it

protected:
    wxSize DoGetBestSize() const override {
        wxSize s = bitmap.IsOk() ? bitmap.GetSize() : wxSize(16, 16);
        return wxSize(std::max(s.x, extent.x), std::max(s.y, extent.y));
    }
};

class ShapeWindow : public Unfocusable {
public:
    ShapeWindow(wxWindow* parent) : Unfocusable(parent) {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(UseBgCol() ? wxBrush(GetBackgroundColour()) : *wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(GetClientRect());
        });
    }

protected:
    wxSize DoGetBestSize() const override { return wxSize(20, 20); }
};

// ---- adapters per kind ----

class ButtonAdapter : public Adapter {
public:
    ButtonAdapter(FormWindow& fw, forms::Button& b, wxWindow* parent) : Adapter(fw, b), b_(b) {
        w_ = make_measured<wxButton>(fw.measured, parent, wxID_ANY, to_wx(b.caption()));
        w_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            if (!quiet()) b_.click();
        });
        bind_focus();
    }
    void sync(Prop p) override {
        if (p == Prop::Picture) {
            Syncing s(fw_);
            auto* button = static_cast<wxButton*>(w_);
            button->SetBitmap(load_bitmap(b_.picture()));
            button->SetBitmapPosition(wxTOP);  // the caption under the picture
            fw_.size_to_text(w_);
            fw_.relayout_later();
            return;
        }
        Adapter::sync(p);
    }
    void sync_all() override {
        Adapter::sync_all();
        if (!b_.picture().empty()) sync(Prop::Picture);
    }

private:
    forms::Button& b_;
};

class LabelAdapter : public Adapter {
public:
    LabelAdapter(FormWindow& fw, forms::Label& l, wxWindow* parent) : Adapter(fw, l), l_(l) {
        w_ = new LabelWindow(parent);
        w_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
            if (!quiet()) l_.click();
        });
        w_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
            if (!quiet() && l_.reachable()) l_.on_dbl_click();
        });
    }
    void sync(Prop p) override {
        Adapter::sync(p);
        if (p == Prop::Caption) fw_.name_by_label(l_);  // a drawn label is read by its caption
    }

private:
    forms::Label& l_;
};

// Display-only cells painted by one window (platform/wx/cell_view.h).
class CellViewAdapter : public Adapter {
public:
    CellViewAdapter(FormWindow& fw, forms::CellView& v, wxWindow* parent) : Adapter(fw, v), v_(v) {
        auto* w = new CellViewWindow(parent, v);
        w->on_cell_click = [this](int r, int c) {
            if (!quiet()) v_.click_cell(r, c);
        };
        w_ = w;
    }
    void sync(Prop p) override {
        if (p == Prop::Cells) return static_cast<CellViewWindow*>(w_)->cells_changed(v_.last_changed_row(), v_.last_changed_col());
        if (p != Prop::Caption) Adapter::sync(p);
    }
    void sync_all() override {
        Adapter::sync_all();
        static_cast<CellViewWindow*>(w_)->cells_changed(-1, -1);
    }

private:
    forms::CellView& v_;
};

class FrameAdapter : public Adapter {
public:
    FrameAdapter(FormWindow& fw, Control& c, wxStaticBox* box) : Adapter(fw, c) { w_ = box; }
};

class ShapeAdapter : public Adapter {
public:
    ShapeAdapter(FormWindow& fw, Control& c, wxWindow* parent) : Adapter(fw, c) { w_ = new ShapeWindow(parent); }
};

class ImageAdapter : public Adapter {
public:
    ImageAdapter(FormWindow& fw, forms::Image& i, wxWindow* parent) : Adapter(fw, i), i_(i) {
        w_ = new PictureWindow(parent);
        w_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
            if (!quiet()) i_.click();
        });
        w_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
            if (!quiet() && i_.reachable()) i_.on_dbl_click();
        });
    }
    void sync(Prop p) override {
        if (p == Prop::Picture) {
            auto* pw = static_cast<PictureWindow*>(w_);
            pw->bitmap = load_bitmap(i_.picture());
            pw->InvalidateBestSize();
            pw->Refresh();
            fw_.relayout_later();
            return;
        }
        if (p == Prop::Caption) return;
        Adapter::sync(p);
    }
    void sync_all() override {
        Adapter::sync_all();
        sync(Prop::Picture);
    }

private:
    forms::Image& i_;
};

// GTK is reached at run time for what wx does not offer (the build has no GTK headers).
struct GtkParts {
    using callback_fn = void (*)(void* widget, void* data);
    void (*forall)(void* container, callback_fn callback, void* data) = nullptr;
    unsigned long (*container_type)() = nullptr;
    int (*is_a)(void* instance, unsigned long type) = nullptr;
    int (*can_focus)(void* widget) = nullptr;
    unsigned long (*connect)(void* instance, const char* signal, void* handler, void* data, void* destroy, int flags) = nullptr;
    // Of a pick-only list: its drop-down, whether the keyboard is in it, and a notch of the wheel it
    // does not take.
    void (*popup)(void* combo) = nullptr;
    void (*stop_emission)(void* instance, const char* signal) = nullptr;
    void* (*toplevel)(void* widget) = nullptr;
    unsigned long (*window_type)() = nullptr;
    void* (*window_focus)(void* window) = nullptr;
    int (*is_ancestor)(void* widget, void* ancestor) = nullptr;
    void (*realize)(void* widget) = nullptr;
    // Properties of objects and of the toolkit's settings; the one-line entry's type.
    void (*set)(void* object, const char* property, ...) = nullptr;
    void (*get_property)(void* object, const char* property, ...) = nullptr;
    void* (*settings)() = nullptr;
    unsigned long (*entry_type)() = nullptr;
    // A gesture that sees a window's presses first (the double-click guard).
    void* (*multi_press)(void* widget) = nullptr;
    void (*set_button)(void* gesture, unsigned button) = nullptr;
    unsigned (*current_button)(void* gesture) = nullptr;
    void (*set_phase)(void* controller, int phase) = nullptr;
    int (*set_state)(void* gesture, int state) = nullptr;
    void (*unref)(void* object) = nullptr;
    GtkParts() {
        can_focus = reinterpret_cast<decltype(can_focus)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_can_focus"));
        connect = reinterpret_cast<decltype(connect)>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
        forall = reinterpret_cast<decltype(forall)>(dlsym(RTLD_DEFAULT, "gtk_container_forall"));
        container_type = reinterpret_cast<decltype(container_type)>(dlsym(RTLD_DEFAULT, "gtk_container_get_type"));
        is_a = reinterpret_cast<decltype(is_a)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
        popup = reinterpret_cast<decltype(popup)>(dlsym(RTLD_DEFAULT, "gtk_combo_box_popup"));
        stop_emission = reinterpret_cast<decltype(stop_emission)>(dlsym(RTLD_DEFAULT, "g_signal_stop_emission_by_name"));
        toplevel = reinterpret_cast<decltype(toplevel)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_toplevel"));
        window_type = reinterpret_cast<decltype(window_type)>(dlsym(RTLD_DEFAULT, "gtk_window_get_type"));
        window_focus = reinterpret_cast<decltype(window_focus)>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
        is_ancestor = reinterpret_cast<decltype(is_ancestor)>(dlsym(RTLD_DEFAULT, "gtk_widget_is_ancestor"));
        realize = reinterpret_cast<decltype(realize)>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
        set = reinterpret_cast<decltype(set)>(dlsym(RTLD_DEFAULT, "g_object_set"));
        get_property = reinterpret_cast<decltype(get_property)>(dlsym(RTLD_DEFAULT, "g_object_get"));
        settings = reinterpret_cast<decltype(settings)>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
        entry_type = reinterpret_cast<decltype(entry_type)>(dlsym(RTLD_DEFAULT, "gtk_entry_get_type"));
        multi_press = reinterpret_cast<decltype(multi_press)>(dlsym(RTLD_DEFAULT, "gtk_gesture_multi_press_new"));
        set_button = reinterpret_cast<decltype(set_button)>(dlsym(RTLD_DEFAULT, "gtk_gesture_single_set_button"));
        current_button = reinterpret_cast<decltype(current_button)>(dlsym(RTLD_DEFAULT, "gtk_gesture_single_get_current_button"));
        set_phase = reinterpret_cast<decltype(set_phase)>(dlsym(RTLD_DEFAULT, "gtk_event_controller_set_propagation_phase"));
        set_state = reinterpret_cast<decltype(set_state)>(dlsym(RTLD_DEFAULT, "gtk_gesture_set_state"));
        unref = reinterpret_cast<decltype(unref)>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    }
    bool gesture_ok() const { return multi_press && set_button && current_button && set_phase && set_state && unref && connect; }
    bool ok() const { return forall && container_type && is_a && can_focus && connect; }
    bool wheel_ok() const { return connect && is_a && stop_emission && toplevel && window_type && window_focus && is_ancestor; }
    // Whether the keyboard focus of the widget's window is in the widget or inside it.
    bool has_focus(void* widget) const {
        void* window = toplevel(widget);
        if (!window || !is_a(window, window_type())) return false;
        void* focus = window_focus(window);
        return focus && (focus == widget || is_ancestor(focus, widget));
    }
    static const GtkParts& get() {
        static const GtkParts parts;
        return parts;
    }
};

// A box of one line takes a pasted text of several lines as its first line, as the boxes the
// windows were made for do (GTK keeps the line breaks, and a number copied from a spreadsheet cell
// then reads as no number). The toolkit is reached at run time.
void paste_first_line_only(wxWindow* box) {
    const GtkParts& gtk = GtkParts::get();
    void* entry = box ? box->GetHandle() : nullptr;
    if (gtk.entry_type && gtk.is_a && gtk.set && entry && gtk.is_a(entry, gtk.entry_type()))
        gtk.set(entry, "truncate-multiline", 1, nullptr);
}

// Text boxes and typed-text lists: every typed key goes through the model (KeyPress may drop or
// change it); what the model then holds is put back on the widget.
template <class W>
class TextAdapterBase : public Adapter {
public:
    TextAdapterBase(FormWindow& fw, forms::EditableText& t) : Adapter(fw, t), t_(t) {}

protected:
    W* entry() const { return static_cast<W*>(w_); }
    void bind_text_events() {
        // GTK gives a typed character to the box through its input method, which removes the
        // selection before the character reaches us: the selection the user typed over is the one
        // the box shows when the key goes down.
        w_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            e.Skip();
            if (quiet()) return;
            put_back_caret();
            entry()->GetSelection(&key_from_, &key_to_);
            key_down_ = true;
        });
        w_->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
            e.Skip();
            key_down_ = false;
        });
        w_->Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
            // Text the model puts on the widget while a key is handled arrives here as typed
            // characters too: it goes into the widget as it is.
            if (quiet()) return e.Skip();
            const bool key_down = std::exchange(key_down_, false);
            int code = e.GetKeyCode();
            wxChar uc = e.GetUnicodeKey();
            if (code == WXK_TAB || e.ControlDown() || e.AltDown() || uc == WXK_NONE || (uc < 32 && uc != 8 && uc != 13 && uc != 27)) {
                e.Skip();  // navigation, clipboard and caret keys stay with the widget
                return;
            }
            std::string byte = os::utf8_to_cp1252(std::string(wxString(uc).utf8_str()), '\0');
            if (byte.size() != 1 || byte[0] == '\0') return;
            long from = key_from_, to = key_to_;
            if (!key_down) entry()->GetSelection(&from, &to);
            t_.note_selection(static_cast<int>(from), static_cast<int>(to - from));
            t_.type_key(static_cast<unsigned char>(byte[0]));
            // The widget may already have dropped the selection: it shows the model's text again.
            sync_text();
        });
        w_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            e.Skip();
            if (quiet()) return;
            std::string now = from_wx(entry()->GetValue());
            if (now != t_.text()) {
                t_.user_replace_text(now, static_cast<int>(entry()->GetInsertionPoint()));
                sync(Prop::Text);
            }
        });
        bind_focus();
    }
    // GTK selects the whole text of a box entered by Tab once the box's focus step has run: a caret
    // that the step placed is put back when GTK is done, or at the next key, whichever comes first.
    // A box entered by a press of the mouse is left to the pointer (see bind_pointer).
    void focus_step() override {
        const unsigned before = caret_moves_;
        Adapter::focus_step();
        if (caret_moves_ == before || pressed_) return;
        caret_pending_ = true;
        w_->CallAfter([this] { put_back_caret(); });
    }
    // As on every desktop, a press of the mouse that gives the box the focus runs the focus step
    // first (GTK's handling of the press gives the focus), then the pointer places the caret or the
    // selection: a click, a drag, a double click on a word. The model takes what the pointer placed
    // once GTK is done with the release.
    void bind_pointer() {
        const auto press = [this](wxMouseEvent& e) {
            e.Skip();
            pressed_ = true;
            caret_pending_ = false;
            w_->CallAfter([this] { pressed_ = false; });  // the press is handled, focus step and all
        };
        for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN})
            w_->Bind(type, press);
        w_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
            e.Skip();
            w_->CallAfter([this] {
                if (quiet()) return;
                long from = 0, to = 0;
                entry()->GetSelection(&from, &to);
                t_.note_selection(static_cast<int>(from), static_cast<int>(to - from));
            });
        });
    }
    // A window shown without a focused control gets one from GTK, which selects a box's text on
    // the way: each box shows its model's selection again (the model's focus comes next).
    void window_shown() override { sync_selection(); }
    void put_back_caret() {
        if (!std::exchange(caret_pending_, false) || fw_.dead) return;
        sync_selection();
    }
    void sync_text() {
        Syncing s(fw_);
        wxString v = to_wx(t_.text());
        if (entry()->GetValue() != v) entry()->ChangeValue(v);
        sync_selection();
    }
    // The model placed the caret or the selection.
    void sync_caret() {
        ++caret_moves_;
        sync_selection();
    }
    void sync_selection() {
        Syncing s(fw_);
        long from = t_.sel_start();
        entry()->SetSelection(from, from + t_.sel_length());
    }
    forms::EditableText& t_;

private:
    bool key_down_ = false;
    long key_from_ = 0, key_to_ = 0;
    unsigned caret_moves_ = 0;
    bool caret_pending_ = false;
    bool pressed_ = false;  // a press of the mouse is being handled
};

class TextBoxAdapter : public TextAdapterBase<wxTextCtrl> {
public:
    TextBoxAdapter(FormWindow& fw, forms::TextBox& t, wxWindow* parent) : TextAdapterBase(fw, t), box_(t) {
        long style = t.multi_line() ? wxTE_MULTILINE : wxTE_PROCESS_ENTER;
        w_ = make_measured<wxTextCtrl>(fw.measured, parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
        if (!t.multi_line()) paste_first_line_only(w_);
        bind_text_events();
        bind_pointer();
    }
    void sync(Prop p) override {
        switch (p) {
            case Prop::Text: sync_text(); break;
            case Prop::Selection: sync_caret(); break;
            case Prop::Locked: {
                Syncing s(fw_);
                entry()->SetEditable(!t_.locked());
                break;
            }
            case Prop::MaxLength: sync_width(); break;
            case Prop::Font:
                Adapter::sync(p);
                sync_width();
                break;
            case Prop::Caption: break;
            default: Adapter::sync(p);
        }
    }
    void sync_all() override {
        Adapter::sync_all();
        sync(Prop::Text);
        sync(Prop::Locked);
        sync_width();
    }

private:
    // Wide enough for as many characters as the box holds and for the texts of its value limit,
    // whatever width the layout gave it.
    void sync_width() {
        if (box_.multi_line()) return;
        fw_.widen_box(w_, box_width_for(w_, box_));
    }
    forms::TextBox& box_;
};

// The items a pick-only list's widget holds: a list given the same items again is not filled
// again. GTK adds a menu item to the drop-down for each item it is given and lays the menu out
// again each time, so the items go into its list with the menu detached, which then builds it
// once. GTK is reached at run time (no GTK headers); wx keeps nothing of its own per item of these
// lists (no client data), so filling GTK's list directly leaves the two in step.
class ShownItems {
public:
    void show(wxControlWithItems& list, const std::vector<std::string>& items) {
        if (items == items_) return;
        items_ = items;
        using model_fn = void* (*)(void* combo);
        using set_model_fn = void (*)(void* combo, void* model);
        using ref_fn = void* (*)(void* object);
        using unref_fn = void (*)(void* object);
        using insert_fn = void (*)(void* store, void* iter, int position, ...);
        static const auto model_of = reinterpret_cast<model_fn>(dlsym(RTLD_DEFAULT, "gtk_combo_box_get_model"));
        static const auto set_model = reinterpret_cast<set_model_fn>(dlsym(RTLD_DEFAULT, "gtk_combo_box_set_model"));
        static const auto ref = reinterpret_cast<ref_fn>(dlsym(RTLD_DEFAULT, "g_object_ref"));
        static const auto unref = reinterpret_cast<unref_fn>(dlsym(RTLD_DEFAULT, "g_object_unref"));
        static const auto insert = reinterpret_cast<insert_fn>(dlsym(RTLD_DEFAULT, "gtk_list_store_insert_with_values"));
        list.Clear();
        void* model = model_of && list.GetHandle() ? model_of(list.GetHandle()) : nullptr;
        if (!model || !set_model || !ref || !unref || !insert) {
            wxArrayString a;
            for (const auto& it : items_) a.Add(to_wx(it));
            list.Set(a);
            return;
        }
        constexpr int kTextColumn = 0;  // of GTK's text-only list
        ref(model);
        set_model(list.GetHandle(), nullptr);
        for (const auto& it : items_) insert(model, nullptr, -1, kTextColumn, os::cp1252_to_utf8(it).c_str(), -1);
        set_model(list.GetHandle(), model);
        unref(model);
        list.InvalidateBestSize();
    }

private:
    std::vector<std::string> items_;
};


// A typed list: its items are given to the widget whole, and only the rows in sight of its
// drop-down are ever drawn (platform/wx/typed_list.h).
class TypedComboAdapter : public TextAdapterBase<TypedList> {
public:
    TypedComboAdapter(FormWindow& fw, forms::ComboBox& c, wxWindow* parent) : TextAdapterBase(fw, c), c_(c) {
        w_ = new TypedList(parent);
        paste_first_line_only(entry()->GetTextCtrl());
        // A list that takes only its items offers no paste, cut or delete in its box either.
        if (c.items_only()) entry()->SetEditable(false);
        set_accessible_role(w_, "combo box");
        bind_text_events();
        w_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            if (!quiet()) c_.choose(e.GetInt());
            sync(Prop::ListIndex);
        });
    }
    // The box inside is what takes the focus, and what assistive technology then reads.
    void named(const std::string& name) override {
        Adapter::named(name);
        set_accessible_name(entry()->GetTextCtrl(), name);
    }
    void sync(Prop p) override {
        switch (p) {
            case Prop::Text: sync_text(); break;
            case Prop::Selection: sync_caret(); break;
            case Prop::Items: {
                Syncing s(fw_);
                if (entry()->set_items(c_.items())) fw_.relayout_later();  // as wide as the longest item
                entry()->ChangeValue(to_wx(c_.text()));
                break;
            }
            case Prop::ListIndex: sync_text(); break;
            case Prop::Caption: break;
            default: Adapter::sync(p);
        }
    }
    void sync_all() override {
        Adapter::sync_all();
        sync(Prop::Items);
        sync(Prop::Text);
    }
    // The drop-down is a window of its own: it would stay on the screen over a window gone.
    void window_hidden() override { entry()->Dismiss(); }

private:
    forms::ComboBox& c_;
};

class PickComboAdapter : public Adapter {
public:
    PickComboAdapter(FormWindow& fw, forms::ComboBox& c, wxWindow* parent) : Adapter(fw, c), c_(c) {
        w_ = make_measured<wxChoice>(fw.measured, parent, wxID_ANY);
        w_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
            if (!quiet()) c_.choose(choice()->GetSelection());
            sync(Prop::ListIndex);
        });
        w_->Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
            wxChar uc = e.GetUnicodeKey();
            if (quiet() || uc == WXK_NONE || uc < 32) {
                e.Skip();
                return;
            }
            std::string byte = os::utf8_to_cp1252(std::string(wxString(uc).utf8_str()), '\0');
            if (byte.size() == 1 && byte[0] != '\0') c_.type_key(static_cast<unsigned char>(byte[0]));
        });
        // F4 drops the list down, as Alt+Down does (GTK knows only the latter).
        w_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            const GtkParts& gtk = GtkParts::get();
            if (e.GetKeyCode() != WXK_F4 || e.HasAnyModifiers() || !gtk.popup || !w_->GetHandle()) return e.Skip();
            gtk.popup(w_->GetHandle());
        });
        bind_focus();
        watch_inner_focus();
        watch_wheel();
    }
    void sync(Prop p) override {
        Syncing s(fw_);
        switch (p) {
            case Prop::Items: {
                shown_items_.show(*choice(), c_.items());
                choice()->SetSelection(c_.list_index());
                fw_.relayout_later();
                break;
            }
            case Prop::ListIndex:
            case Prop::Text: choice()->SetSelection(c_.list_index()); break;
            case Prop::Caption:
            case Prop::Selection: break;
            default: Adapter::sync(p);
        }
    }
    void sync_all() override {
        Adapter::sync_all();
        sync(Prop::Items);
    }

private:
    // Tab gives the focus to the list's button inside, which wx does not report: the model's focus
    // steps run when GTK says so.
    void watch_inner_focus() {
        const GtkParts& gtk = GtkParts::get();
        if (!gtk.ok() || !w_->GetHandle()) return;
        struct Walk {
            const GtkParts& gtk;
            PickComboAdapter* adapter;
            static void connect(void* widget, void* data) {
                auto* walk = static_cast<Walk*>(data);
                if (walk->gtk.can_focus(widget))
                    walk->gtk.connect(widget, "focus-in-event", reinterpret_cast<void*>(&PickComboAdapter::inner_focus_in),
                                      walk->adapter, nullptr, 0);
                if (walk->gtk.is_a(widget, walk->gtk.container_type())) walk->gtk.forall(widget, &Walk::connect, walk);
            }
        } walk{gtk, this};
        gtk.forall(w_->GetHandle(), &Walk::connect, &walk);
    }
    static int inner_focus_in(void*, void*, void* adapter) {
        static_cast<PickComboAdapter*>(adapter)->focus_arrived();
        return 0;  // GTK goes on with the event
    }
    // GTK's list steps to the next or the previous item at each notch of the wheel over it, focused
    // or not: only a list the user has entered does; over any other the wheel goes on to the window.
    void watch_wheel() {
        const GtkParts& gtk = GtkParts::get();
        if (gtk.wheel_ok() && w_->GetHandle())
            gtk.connect(w_->GetHandle(), "scroll-event", reinterpret_cast<void*>(&PickComboAdapter::wheel_over), nullptr, nullptr, 0);
    }
    static int wheel_over(void* combo, void*, void*) {
        const GtkParts& gtk = GtkParts::get();
        if (!gtk.has_focus(combo)) gtk.stop_emission(combo, "scroll-event");
        return 0;  // not handled here: a list that stopped leaves it to what lies under it
    }
    wxChoice* choice() const { return static_cast<wxChoice*>(w_); }
    forms::ComboBox& c_;
    ShownItems shown_items_;
};

class CheckAdapter : public Adapter {
public:
    CheckAdapter(FormWindow& fw, forms::CheckBox& c, wxWindow* parent) : Adapter(fw, c), c_(c) {
        w_ = make_measured<wxCheckBox>(fw.measured, parent, wxID_ANY, to_wx(c.caption()), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        w_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            if (!quiet()) c_.click();
            sync(Prop::Value);
        });
        bind_focus();
    }
    void sync(Prop p) override {
        if (p != Prop::Value) return Adapter::sync(p);
        Syncing s(fw_);
        static const wxCheckBoxState states[] = {wxCHK_UNCHECKED, wxCHK_CHECKED, wxCHK_UNDETERMINED};
        static_cast<wxCheckBox*>(w_)->Set3StateValue(states[c_.value()]);
    }
    void sync_all() override {
        Adapter::sync_all();
        sync(Prop::Value);
    }

private:
    forms::CheckBox& c_;
};

class OptionAdapter : public Adapter {
public:
    OptionAdapter(FormWindow& fw, forms::OptionButton& o, wxWindow* parent) : Adapter(fw, o), o_(o) {
        // Groups are the model's (by container): each radio button gets a group of its own with a
        // hidden partner that holds the group's choice while the button is clear.
        none_ = make_measured<wxRadioButton>(fw.measured, parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        none_->Hide();
        w_ = make_measured<wxRadioButton>(fw.measured, parent, wxID_ANY, to_wx(o.caption()));
        w_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
            if (!quiet()) o_.click();
            sync(Prop::Value);
        });
        bind_focus();
    }
    void sync(Prop p) override {
        if (p != Prop::Value) return Adapter::sync(p);
        Syncing s(fw_);
        if (o_.value()) {
            static_cast<wxRadioButton*>(w_)->SetValue(true);
        } else {
            none_->SetValue(true);
        }
    }
    void sync_all() override {
        Adapter::sync_all();
        sync(Prop::Value);
    }

private:
    forms::OptionButton& o_;
    wxRadioButton* none_ = nullptr;
};

// The grid's texts stay in the model; wx asks for the cells it draws.
class GridTable : public wxGridTableBase {
public:
    explicit GridTable(forms::Grid& g) : g_(g) {}
    int fr() const { return g_.fixed_rows() > 0 ? 1 : 0; }
    int fc() const { return g_.fixed_cols() > 0 ? 1 : 0; }
    int GetNumberRows() override { return g_.rows() - fr(); }
    int GetNumberCols() override { return g_.cols() - fc(); }
    bool IsEmptyCell(int r, int c) override { return g_.text_matrix(r + fr(), c + fc()).empty(); }
    wxString GetValue(int r, int c) override { return to_wx(g_.text_matrix(r + fr(), c + fc())); }
    void SetValue(int, int, const wxString&) override {}
    wxString GetColLabelValue(int c) override { return fr() ? to_wx(g_.text_matrix(0, c + fc())) : wxString(); }
    wxString GetRowLabelValue(int r) override { return fc() ? to_wx(g_.text_matrix(r + fr(), 0)) : wxString(); }
    // The cell above the row numbers: column 0's header.
    wxString GetCornerLabelValue() const override { return fr() && fc() ? to_wx(g_.text_matrix(0, 0)) : wxString(); }
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int r, int c, wxGridCellAttr::wxAttrKind) override {
        forms::Color back = g_.cell_back_color(r + fr(), c + fc());
        forms::Color fore = g_.cell_fore_color(r + fr(), c + fc());
        if (back == forms::colors::system_default && fore == forms::colors::system_default) return nullptr;
        auto* a = new wxGridCellAttr;
        if (back != forms::colors::system_default) a->SetBackgroundColour(to_colour(back));
        if (fore != forms::colors::system_default) a->SetTextColour(to_colour(fore));
        return a;
    }

private:
    forms::Grid& g_;
};

class FormsGrid : public wxGrid {
public:
    using wxGrid::wxGrid;
    using wxGrid::ClearAttrCache;
};

class GridAdapter : public Adapter {
public:
    GridAdapter(FormWindow& fw, forms::Grid& g, wxWindow* parent) : Adapter(fw, g), g_(g), table_(g) {
        grid_ = new FormsGrid(parent, wxID_ANY);
        w_ = grid_;
        grid_->SetTable(&table_, false, wxGrid::wxGridSelectCells);
        rows_ = table_.GetNumberRows();
        cols_ = table_.GetNumberCols();
        grid_->EnableEditing(false);
        grid_->DisableDragRowSize();
        grid_->SetDefaultRowSize(20, true);
        grid_->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
            if (!quiet()) g_.click_cell(e.GetRow() + table_.fr(), e.GetCol() + table_.fc());
            sync(Prop::CurrentCell);
        });
        grid_->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
            e.Skip();
            if (quiet()) return;
            Syncing s(fw_);  // keyboard moves: the current cell follows, no event
            g_.set_row(e.GetRow() + table_.fr());
            g_.set_col(e.GetCol() + table_.fc());
        });
        // Read-only: Tab and Shift+Tab go on to the next control at once, as from a list.
        grid_->Bind(wxEVT_GRID_TABBING, [this](wxGridEvent& e) {
            grid_->Navigate(e.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        });
        // A click on a row's number picks that row, as a click on its first cell would.
        grid_->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& e) {
            if (quiet() || e.GetRow() < 0) return;
            g_.click_cell(e.GetRow() + table_.fr(), 0);
            sync(Prop::CurrentCell);
        });
        bind_focus();
        grid_->GetGridWindow()->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
            e.Skip();
            if (quiet()) return;
            bool requested = fw_.focus_requests.count(w_) > 0;
            fw_.focus_requests.clear();
            if (!requested && g_.reachable()) g_.form().move_focus(&g_);
        });
    }
    ~GridAdapter() override {
        if (!fw_.dead && grid_) grid_->SetTable(nullptr);
    }
    // The real window is destroyed later than the form object: until then the grid must not ask
    // the (gone) model for cells, e.g. for a mouse moving over it.
    void release() override {
        if (grid_) grid_->SetTable(nullptr);
    }
    void sync(Prop p) override {
        Syncing s(fw_);
        switch (p) {
            case Prop::GridShape: reshape(); break;
            case Prop::Cells: refresh_later(); break;
            case Prop::ColWidth: widths(); break;
            case Prop::CurrentCell: {
                int r = g_.row() - table_.fr(), c = g_.col() - table_.fc();
                if (r >= 0 && c >= 0 && r < rows_ && c < cols_) grid_->SetGridCursor(r, c);
                break;
            }
            case Prop::TopRow: {
                int r = g_.top_row() - table_.fr();
                if (r >= 0 && r < rows_) {
                    int unit = grid_->GetScrollLineY();
                    grid_->Scroll(-1, unit > 0 ? grid_->CellToRect(r, 0).GetTop() / unit : 0);
                }
                break;
            }
            case Prop::Caption: break;
            default: Adapter::sync(p);
        }
    }
    void sync_all() override {
        Adapter::sync_all();
        reshape();
        widths();
        sync(Prop::CurrentCell);
    }

private:
    void reshape() {
        int rows = table_.GetNumberRows(), cols = table_.GetNumberCols();
        grid_->BeginBatch();
        if (rows > rows_) {
            wxGridTableMessage m(&table_, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - rows_);
            grid_->ProcessTableMessage(m);
        } else if (rows < rows_) {
            wxGridTableMessage m(&table_, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, rows_ - rows);
            grid_->ProcessTableMessage(m);
        }
        if (cols > cols_) {
            wxGridTableMessage m(&table_, wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols - cols_);
            grid_->ProcessTableMessage(m);
        } else if (cols < cols_) {
            wxGridTableMessage m(&table_, wxGRIDTABLE_NOTIFY_COLS_DELETED, cols, cols_ - cols);
            grid_->ProcessTableMessage(m);
        }
        rows_ = rows;
        cols_ = cols;
        grid_->SetColLabelSize(table_.fr() ? 22 : 0);
        if (!table_.fc()) grid_->SetRowLabelSize(0);
        grid_->EndBatch();
        widths();
        refresh_later();
    }
    void widths() {
        int fc = table_.fc();
        // One measuring context for every header of this pass (this runs after each change of cells).
        wxClientDC dc(grid_);
        dc.SetFont(grid_->GetLabelFont());
        auto fit_header = [&dc](int size, const wxString& header) {
            return header.empty() ? size : std::max(size, dc.GetTextExtent(header).x + 8);
        };
        if (fc) {
            int w = g_.col_width(0);
            // The corner holds column 0's header and the row numbers lie below it (four digits in the
            // PLU grid): wide enough for them, whatever the column's width.
            int size = fit_header(w >= 0 ? forms::twips_to_pixels(w) : 50, table_.GetCornerLabelValue());
            if (size > 0) {
                const TextWidths numbers(grid_, grid_->GetLabelFont());
                for (int r = table_.fr(); r < g_.rows(); ++r) size = std::max(size, numbers.of(g_.text_matrix(r, 0)) + 8);
            }
            if (grid_->GetRowLabelSize() != size) {
                grid_->SetRowLabelSize(size);
                fw_.relayout_later();  // the grid may need more room beside its columns
            }
        }
        const std::vector<int> widest = widest_cells();
        for (int c = 0; c < cols_; ++c) {
            int w = g_.col_width(c + fc);
            const int size = w >= 0 ? forms::twips_to_pixels(w) : grid_->GetDefaultColSize();
            // A shown column is wide enough for its header and its texts (longer in some languages);
            // a hidden one stays hidden.
            const int wanted = size > 0 ? std::max(fit_header(size, table_.GetColLabelValue(c)), widest[c] + 8) : size;
            if (grid_->GetColSize(c) != wanted) {
                grid_->SetColSize(c, wanted);
                fw_.relayout_later();  // the grid may need more room for its columns
            }
        }
    }
    // How wide each column's longest text is drawn (the PLU grid's 30000 cells are looked at after
    // each change).
    std::vector<int> widest_cells() {
        const TextWidths widths(grid_, grid_->GetDefaultCellFont());
        std::vector<int> widest(static_cast<std::size_t>(cols_), 0);
        for (int r = table_.fr(); r < g_.rows(); ++r)
            for (int c = 0; c < cols_; ++c) widest[c] = std::max(widest[c], widths.of(g_.text_matrix(r, c + table_.fc())));
        return widest;
    }
    void refresh_later() {
        if (refresh_pending_) return;
        refresh_pending_ = true;
        grid_->CallAfter([this] {
            refresh_pending_ = false;
            if (fw_.dead) return;
            widths();  // a header may have changed
            grid_->ClearAttrCache();
            grid_->ForceRefresh();
        });
    }
    forms::Grid& g_;
    GridTable table_;
    FormsGrid* grid_ = nullptr;
    int rows_ = 0, cols_ = 0;
    bool refresh_pending_ = false;
};

// A GTK notebook scrolls its tabs when it is narrower than they are, hiding some behind arrows.
// This one does not scroll and asks to be as wide as all its tabs, so the window makes room.
// GTK is reached at run time (the build has no GTK headers).
class TabNotebook : public wxNotebook {
public:
    explicit TabNotebook(wxWindow* parent) : wxNotebook(parent, wxID_ANY) {
        using set_fn = void (*)(void* notebook, int scrollable);
        static const auto set = reinterpret_cast<set_fn>(dlsym(RTLD_DEFAULT, "gtk_notebook_set_scrollable"));
        if (set && GetHandle()) set(GetHandle(), 0);
    }
    void captions_changed() {
        strip_ = wxSize(-1, -1);
        InvalidateBestSize();
        SetSize(GetSize());  // at least as big as the new strip
    }

protected:
    wxSize DoGetBestSize() const override {
        wxSize best = wxNotebook::DoGetBestSize();
        best.IncTo(strip());
        return best;
    }
    // GTK lays the tabs out within whatever the notebook is given and complains when that is less
    // than they need: a page laid out before it has its own size would give a notebook on it too
    // little, so it never gets less than its strip.
    void DoSetSize(int x, int y, int width, int height, int flags) override {
        const wxSize least = strip();
        if (width >= 0) width = std::max(width, least.x);
        if (height >= 0) height = std::max(height, least.y);
        wxNotebook::DoSetSize(x, y, width, height, flags);
    }

private:
    // Measured from the captions: asking GTK would measure every control on the pages as well,
    // which costs more than building them. Around a caption (never narrower than the theme's
    // narrowest tab) lie the theme's tab padding and border; around the tabs, the strip's own;
    // each with a little to spare.
    wxSize strip() const {
        if (strip_.x < 0) {
            constexpr int kNarrowestCaption = 32, kTabRoom = 28, kStripRoom = 48, kTabHeightRoom = 26;
            strip_ = wxSize(kStripRoom, GetCharHeight() + kTabHeightRoom);
            for (std::size_t t = 0; t < GetPageCount(); ++t)
                strip_.x += std::max(GetTextExtent(GetPageText(t)).x, kNarrowestCaption) + kTabRoom;
        }
        return strip_;
    }
    mutable wxSize strip_{-1, -1};
};

class TabsAdapter : public Adapter {
public:
    TabsAdapter(FormWindow& fw, forms::TabStrip& t, TabNotebook* nb) : Adapter(fw, t), t_(t) {
        w_ = nb;
        nb->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
            if (quiet()) return;
            e.Veto();  // the model decides which page shows
            int page = e.GetSelection();
            // GTK drops a page change made while it is switching pages: the model's page is shown
            // once GTK is done.
            switching_ = true;
            if (page >= 0) t_.click_tab(page);
            switching_ = false;
            w_->CallAfter([this] {
                if (!fw_.dead) sync(Prop::Tab);
            });
        });
        nb->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
            e.Skip();
            if (!quiet() && t_.reachable()) t_.on_dbl_click();
        });
        bind_focus();
    }
    void sync(Prop p) override {
        Syncing s(fw_);
        auto* nb = static_cast<TabNotebook*>(w_);
        switch (p) {
            case Prop::Tab:
                if (!switching_ && t_.tab() < static_cast<int>(nb->GetPageCount())) {
                    fw_.build_pending_page(nb, t_.tab());
                    nb->ChangeSelection(t_.tab());
                    fw_.focus_model_control();  // wx gave the page the focus; the model's stays
                }
                break;
            case Prop::TabCaption:
            case Prop::Caption:
            case Prop::TabCount: {
                bool changed = false;  // a window shown again mostly keeps its captions
                for (size_t i = 0; i < nb->GetPageCount() && static_cast<int>(i) < t_.tabs(); ++i) {
                    const wxString caption = to_wx(t_.tab_caption(static_cast<int>(i)));
                    if (nb->GetPageText(i) == caption) continue;
                    nb->SetPageText(i, caption);
                    changed = true;
                }
                if (!changed) break;
                nb->captions_changed();  // longer captions need a wider strip
                fw_.relayout_later();
                break;
            }
            default: Adapter::sync(p);
        }
    }
    void sync_all() override {
        Adapter::sync_all();
        sync(Prop::TabCaption);
        sync(Prop::Tab);
    }

private:
    forms::TabStrip& t_;
    bool switching_ = false;  // a click is changing the page
};

class TimerAdapter : public Adapter, public wxTimer {
public:
    TimerAdapter(FormWindow& fw, forms::Timer& t) : Adapter(fw, t), t_(t) {}
    ~TimerAdapter() override { Stop(); }
    void Notify() override {
        if (!fw_.dead) t_.tick();
    }
    void sync(Prop p) override {
        if (p != Prop::Timer && p != Prop::Visible) return;
        if (t_.running() && !fw_.dead) {
            Start(t_.interval());
        } else {
            Stop();
        }
    }
    void sync_all() override { sync(Prop::Timer); }
    void stop() override { Stop(); }

private:
    forms::Timer& t_;
};

// ---- the form's window ----

FormWindow::FormWindow(Form& f)
    : wxFrame(nullptr, wxID_ANY, to_wx(f.caption()), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE & ~(wxMAXIMIZE_BOX)),
      form(f) {
    root = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    root->SetScrollRate(0, 0);
    root->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        ++paints;
        wxPaintDC dc(root);
        root->DoPrepareDC(dc);
        if (picture.IsOk()) dc.DrawBitmap(picture, 0, 0, true);
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (dead || !page_key(e)) e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (dead || !e.CanVeto()) {
            e.Skip();
            return;
        }
        if (busy) {  // a close box clicked during a transfer
            e.Veto();
            return;
        }
        e.Veto();
        form.close();  // the close box unloads the window
    });
}

// The innermost tab strip around a control (the control itself when it is one).
forms::TabStrip* strip_around(Control* c) {
    for (; c; c = c->container())
        if (c->kind() == Kind::TabStrip) return static_cast<forms::TabStrip*>(c);
    return nullptr;
}

// Ctrl+Tab and Ctrl+Shift+Tab show the next and the previous page of the strip that Ctrl+PageDown
// and Ctrl+PageUp change from the same focus (GTK gives those to the innermost strip around the
// focus), as a click on its tab does; from outside every strip, all four change the window's own.
bool FormWindow::page_key(const wxKeyEvent& e) {
    const int mods = e.GetModifiers();
    int step = 0;
    switch (e.GetKeyCode()) {
        case WXK_TAB:
            if (mods == wxMOD_CONTROL) step = 1;
            if (mods == (wxMOD_CONTROL | wxMOD_SHIFT)) step = -1;
            break;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            if (mods == wxMOD_CONTROL) step = 1;
            break;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            if (mods == wxMOD_CONTROL) step = -1;
            break;
        default: break;
    }
    if (step == 0) return false;
    // A list dropped down (a window of its own) keeps the keyboard, as GTK's own drop-downs do: no
    // page changes under it.
    auto* from = dynamic_cast<wxWindow*>(e.GetEventObject());
    if (from && wxGetTopLevelParent(from) != this) return false;
    forms::TabStrip* strip = strip_around(form.focused());
    if (strip && e.GetKeyCode() != WXK_TAB) return false;  // GTK changes the page itself
    for (auto it = form.controls().begin(); !strip && it != form.controls().end(); ++it)
        if ((*it)->kind() == Kind::TabStrip && !strip_around((*it)->container()) && (*it)->reachable())
            strip = static_cast<forms::TabStrip*>(*it);
    if (!strip || strip->tabs() <= 0) return false;  // a window without pages: Ctrl+Tab moves the focus
    strip->click_tab((strip->tab() + step + strip->tabs()) % strip->tabs());
    return true;
}

void FormWindow::name_by_label(Control& label) {
    const std::string name(to_wx(label.caption()).utf8_str());
    if (label.peer) set_accessible_name(static_cast<Adapter*>(label.peer)->widget(), name, true);
    for (const auto& [box, by] : named_by)
        if (by == &label && box->peer) static_cast<Adapter*>(box->peer)->named(name);
}

void FormWindow::build() {
    // not shown yet: nothing to freeze
    named_by = forms::layout::naming_labels(form);
    auto* top = new wxBoxSizer(wxVERTICAL);
    build_node(form.build_layout(), root, top, false);
    for (Control* c : form.controls())  // whatever the layout left out still gets a widget
        if (!built_.count(c) && !deferred_.count(c) && c->kind() != Kind::FileDialog) {
            wxWindow* w = make_widget(*c, root);
            if (w) top->Add(w, 0, wxALL, 3);
        }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    picture_room = outer->Add(0, 0);
    outer->Add(top, 1, wxEXPAND | wxALL, 6);
    root->SetSizer(outer);
    order_tabs();
    sync_adapters(0);
    sync_form(Prop::Caption);
    sync_form(Prop::Picture);
}

void FormWindow::order_tabs() {
    std::map<wxWindow*, wxWindow*> last;  // by parent, the widget placed last
    for (Control* c : forms::layout::tab_order(form)) {
        wxWindow* w = c->peer ? static_cast<Adapter*>(c->peer)->widget() : nullptr;
        if (!w || !w->GetParent()) continue;
        wxWindow*& before = last[w->GetParent()];
        if (before) w->MoveAfterInTabOrder(before);
        before = w;
    }
}

void FormWindow::size_to_text(wxWindow* w) {
    auto it = declared.find(w);
    if (it == declared.end()) return;
    w->SetMinSize(wxDefaultSize);
    w->InvalidateBestSize();
    wxSize need = w->GetBestSize();
    need.IncTo(it->second);
    w->SetMinSize(need);
}

void FormWindow::widen_box(wxWindow* w, int width) {
    auto laid = box_widths.find(w);
    if (laid == box_widths.end()) {
        if (width <= 0) return;  // the layout's width stands
        laid = box_widths.emplace(w, std::max(w->GetMinSize().x, 0)).first;  // declared, if anything
    }
    const int least = std::max(laid->second > 0 ? laid->second : w->GetBestSize().x, width);
    if (w->GetMinSize().x == least) return;
    w->SetMinSize(wxSize(least, w->GetMinSize().y));
    relayout_later();
}

// A grid's declared size, widened where its columns (grown to their headers in a language of
// longer words) no longer fit beside its row numbers and scroll bar.
wxSize room_for_columns(wxWindow* w, wxSize declared) {
    auto* grid = dynamic_cast<wxGrid*>(w);
    if (!grid) return declared;
    int width = grid->GetRowLabelSize() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid) + 4;
    for (int c = 0; c < grid->GetNumberCols(); ++c) width += grid->GetColSize(c);
    declared.x = std::max(declared.x, width);
    return declared;
}

void FormWindow::fit(bool exact) {
    layout_pending = false;
    wxSizer* sizer = root->GetSizer();
    if (!sizer) return;
    const wxRect work = work_area_of(this);
    wxSize frame = GetSize() - GetClientSize();  // the window manager's border and title bar
    if (frame.y <= 0) frame = wxSize(8, 40);
    wxSize room(work.width - frame.x, work.height - frame.y);
    int title = 0;
    {
        wxClientDC dc(this);
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
        title = dc.GetTextExtent(GetTitle()).x + 120;  // the title and the title bar's buttons
    }
    for (auto& [grid, size] : grids) grid->SetMinSize(room_for_columns(grid, size));
    wxSize need = sizer->CalcMin();
    // Too big: the grids show fewer rows and columns (they scroll themselves) before the window
    // scrolls.
    wxSize excess = need - room;
    for (auto& [grid, size] : grids) {
        if (!grid->IsShown()) continue;
        wxSize give(std::clamp(excess.x, 0, size.x - std::min(size.x, 300)), std::clamp(excess.y, 0, size.y - std::min(size.y, 120)));
        grid->SetMinSize(room_for_columns(grid, size) - give);
        excess -= give;
    }
    need = sizer->CalcMin();
    need.x = std::max(need.x, title);
    wxSize client = need;
    client.DecTo(room);
    // Each call below makes GTK work out the window again: only what changed.
    int rate = client != need ? 10 : 0;
    if (rate != scroll_rate) {
        scroll_rate = rate;
        root->SetScrollRate(rate, rate);
    }
    if (root->GetVirtualSize() != need) root->SetVirtualSize(need);
    wxSize least(std::min(need.x, room.x), std::min(need.y, room.y));
    if (GetMinClientSize() != least) SetMinClientSize(least);
    if (!exact) client.IncTo(GetClientSize());
    client.DecTo(room);
    if (client != GetClientSize()) SetClientSize(client);
    if (root->GetSize() != GetClientSize()) root->SetSize(GetClientSize());
    root->Layout();
    // A tab page lays itself out only when its own size changes: a text that grew on a page that
    // kept its size would stay cut.
    std::function<void(wxWindow*)> lay_out_pages = [&](wxWindow* w) {
        for (wxWindow* c : w->GetChildren()) {
            if (auto* nb = dynamic_cast<wxBookCtrlBase*>(c))
                for (size_t i = 0; i < nb->GetPageCount(); ++i) lay_out_page(nb->GetPage(i));
            lay_out_pages(c);
        }
    };
    lay_out_pages(root);
}

void FormWindow::build_node(const forms::layout::Node& n, wxWindow* parent, wxSizer* into, bool in_row) {
    using forms::layout::NodeKind;
    const int nested_flags = in_row ? static_cast<int>(wxALIGN_CENTER_VERTICAL) : static_cast<int>(wxEXPAND);
    auto flags_for = [&](bool expand) { return wxALL | (expand ? static_cast<int>(wxEXPAND) : nested_flags); };
    int item_flags = flags_for(n.grows);
    int prop = n.grows ? 1 : 0;
    switch (n.kind) {
        case NodeKind::Row:
        case NodeKind::Column: {
            bool row = n.kind == NodeKind::Row;
            auto* s = new wxBoxSizer(row ? wxHORIZONTAL : wxVERTICAL);
            for (const auto& c : n.children) build_node(c, parent, s, row);
            // Columns side by side start at the same top, as lists of buttons or options do.
            into->Add(s, prop, in_row && !row ? static_cast<int>(wxALIGN_TOP) : nested_flags);
            break;
        }
        case NodeKind::Grid: {
            auto* s = new wxFlexGridSizer(n.columns, 2, 6);
            for (const auto& c : n.children) build_node(c, parent, s, true);
            into->Add(s, prop, nested_flags);
            break;
        }
        case NodeKind::Item: {
            wxWindow* w = make_widget(*n.control, parent);
            if (!w) break;
            if (n.width > 0 || n.height > 0) {
                wxSize best = w->GetBestSize();
                w->SetInitialSize(wxSize(n.width > 0 ? n.width : best.x, n.height > 0 ? n.height : best.y));
                if (n.control->kind() == Kind::Grid) grids[w] = w->GetMinSize();
                switch (n.control->kind()) {
                    case Kind::Button:
                    case Kind::Label:
                    case Kind::CheckBox:
                    case Kind::OptionButton:
                        declared[w] = wxSize(n.width, n.height);
                        size_to_text(w);
                        break;
                    default: break;
                }
            } else if (n.control->kind() == Kind::Grid) {
                w->SetInitialSize(wxSize(480, 240));  // a grid's best size would hold every row
                grids[w] = w->GetMinSize();
            }
            into->Add(w, prop, item_flags, 3);
            break;
        }
        case NodeKind::Frame: {
            auto* s = new wxStaticBoxSizer(wxVERTICAL, parent, to_wx(n.control->caption()));
            built_.insert(n.control);
            adapters.push_back(std::make_unique<FrameAdapter>(*this, *n.control, s->GetStaticBox()));
            for (const auto& c : n.children) build_node(c, s->GetStaticBox(), s, false);
            into->Add(s, prop, flags_for(true), 3);
            break;
        }
        case NodeKind::Tabs: {
            auto* nb = new TabNotebook(parent);
            built_.insert(n.control);
            auto& t = static_cast<forms::TabStrip&>(*n.control);
            for (int i = 0; i < t.tabs(); ++i) {
                auto* page = new TabPage(nb);
                auto* s = new wxBoxSizer(wxVERTICAL);
                if (i < static_cast<int>(n.children.size())) {
                    if (i == t.tab()) {
                        build_node(n.children[i], page, s, false);
                    } else {
                        pending_[{nb, i}] = PendingPage{n.children[i], page, s};
                        defer(n.children[i]);
                    }
                }
                page->SetSizer(s);
                nb->AddPage(page, to_wx(t.tab_caption(i)));
            }
            nb->captions_changed();
            adapters.push_back(std::make_unique<TabsAdapter>(*this, t, nb));
            into->Add(nb, prop, flags_for(true), 3);
            break;
        }
        case NodeKind::Overlay: {
            wxWindow* pic = make_widget(*n.control, parent);
            if (!pic) break;
            wxSize extent(0, 0);
            for (const auto& c : n.children) {
                if (!c.control) continue;
                wxWindow* w = make_widget(*c.control, pic);
                if (!w) continue;
                wxSize best = w->GetBestSize();
                w->SetSize(c.x, c.y, c.width > 0 ? c.width : best.x, c.height > 0 ? c.height : best.y);
                extent.x = std::max(extent.x, c.x + w->GetSize().x);
                extent.y = std::max(extent.y, c.y + w->GetSize().y);
            }
            if (auto* pw = dynamic_cast<PictureWindow*>(pic)) {
                pw->extent = extent;
                pw->InvalidateBestSize();
            }
            into->Add(pic, prop, item_flags, 3);
            break;
        }
        case NodeKind::Space: into->AddSpacer(n.width); break;
        case NodeKind::Stretch: into->AddStretchSpacer(1); break;
    }
}

void FormWindow::defer(const forms::layout::Node& n) {
    if (n.control) deferred_.insert(n.control);
    for (const auto& c : n.children) defer(c);
}

void FormWindow::build_pending_page(wxNotebook* nb, int page) {
    auto it = pending_.find({nb, page});
    if (it == pending_.end()) return;
    PendingPage p = std::move(it->second);
    pending_.erase(it);
    wxWindowUpdateLocker lock(this);
    const std::size_t first = adapters.size();
    build_node(p.node, p.panel, p.sizer, false);
    order_tabs();
    sync_adapters(first);
    // The window grows when the new page needs more room than it has (within the work area).
    fit(false);
    lay_out_page(p.panel);
}

wxWindow* FormWindow::make_widget(Control& c, wxWindow* parent) {
    if (built_.count(&c)) return nullptr;
    built_.insert(&c);
    std::unique_ptr<Adapter> a;
    switch (c.kind()) {
        case Kind::Button: a = std::make_unique<ButtonAdapter>(*this, static_cast<forms::Button&>(c), parent); break;
        case Kind::Label: a = std::make_unique<LabelAdapter>(*this, static_cast<forms::Label&>(c), parent); break;
        case Kind::TextBox: a = std::make_unique<TextBoxAdapter>(*this, static_cast<forms::TextBox&>(c), parent); break;
        case Kind::ComboBox: {
            auto& cb = static_cast<forms::ComboBox&>(c);
            if (cb.style() == forms::ComboStyle::TypedText)
                a = std::make_unique<TypedComboAdapter>(*this, cb, parent);
            else
                a = std::make_unique<PickComboAdapter>(*this, cb, parent);
            break;
        }
        case Kind::CheckBox: a = std::make_unique<CheckAdapter>(*this, static_cast<forms::CheckBox&>(c), parent); break;
        case Kind::OptionButton: a = std::make_unique<OptionAdapter>(*this, static_cast<forms::OptionButton&>(c), parent); break;
        case Kind::Image: a = std::make_unique<ImageAdapter>(*this, static_cast<forms::Image&>(c), parent); break;
        case Kind::Shape: a = std::make_unique<ShapeAdapter>(*this, c, parent); break;
        case Kind::Grid: a = std::make_unique<GridAdapter>(*this, static_cast<forms::Grid&>(c), parent); break;
        case Kind::Timer: a = std::make_unique<TimerAdapter>(*this, static_cast<forms::Timer&>(c)); break;
        case Kind::Frame: {
            auto* box = new wxStaticBox(parent, wxID_ANY, to_wx(c.caption()));
            a = std::make_unique<FrameAdapter>(*this, c, box);
            break;
        }
        case Kind::TabStrip: {
            auto* nb = new TabNotebook(parent);
            auto& t = static_cast<forms::TabStrip&>(c);
            for (int i = 0; i < t.tabs(); ++i) nb->AddPage(new TabPage(nb), to_wx(t.tab_caption(i)));
            nb->captions_changed();
            a = std::make_unique<TabsAdapter>(*this, t, nb);
            break;
        }
        case Kind::FileDialog: return nullptr;
        case Kind::CellView: a = std::make_unique<CellViewAdapter>(*this, static_cast<forms::CellView&>(c), parent); break;
    }
    wxWindow* w = a->widget();
    adapters.push_back(std::move(a));
    return w;
}

void FormWindow::sync_form(Prop p) {
    switch (p) {
        case Prop::Caption:
            SetTitle(to_wx(form.caption()));
            relayout_later();
            break;
        case Prop::Picture:
            picture = load_bitmap(form.picture());
            if (picture_room) picture_room->AssignSpacer(picture.IsOk() ? picture.GetSize() : wxSize(0, 0));
            root->Refresh();
            relayout_later();
            break;
        case Prop::MousePointer: {
            bool want = form.mouse_pointer() == forms::MousePointer::Hourglass;
            if (want != busy) {
                if (want) {
                    busy = true;
                    wxBeginBusyCursor();
                    Update();  // the pointer shows before whatever blocks next
                } else {
                    // Clicks and keys that came while the window was busy are dropped here (see
                    // BusyInput), not run once the window takes input again.
                    Update();
                    dispatch_events();
                    busy = false;
                    wxEndBusyCursor();
                }
            }
            break;
        }
        default: break;
    }
}

void FormWindow::focus_model_control(bool again) {
    Control* c = form.focused();
    if (!c || !c->peer || !IsShown()) return;
    wxWindow* w = static_cast<Adapter*>(c->peer)->widget();
    if (!w || (wxWindow::FindFocus() == w && !again)) return;
    Syncing s(*this);
    focus_requests.insert(w);
    w->SetFocus();
}

FormWindow* window_for(Form& f) { return static_cast<FormWindow*>(f.peer); }

// GTK is reached at run time for what wx does not offer (the build has no GTK headers).
// GTK itself centres the window on its owner when it is mapped.
void set_transient_for(wxWindow* w, wxWindow* owner) {
    using set_fn = void (*)(void* window, void* parent);
    using position_fn = void (*)(void* window, int position);
    static const auto set = reinterpret_cast<set_fn>(dlsym(RTLD_DEFAULT, "gtk_window_set_transient_for"));
    static const auto position = reinterpret_cast<position_fn>(dlsym(RTLD_DEFAULT, "gtk_window_set_position"));
    constexpr int kCenterOnParent = 4;  // GTK_WIN_POS_CENTER_ON_PARENT
    if (!set || !w->GetHandle() || !owner->GetHandle()) return;
    set(w->GetHandle(), owner->GetHandle());
    if (position) position(w->GetHandle(), kCenterOnParent);
}

// Centred on `around`, inside the work area.
wxPoint centred_on(const wxRect& around, wxSize size, const wxRect& work) {
    wxPoint at(around.x + (around.width - size.x) / 2, around.y + (around.height - size.y) / 2);
    at.x = std::max(work.x, std::min(at.x, work.GetRight() + 1 - size.x));
    at.y = std::max(work.y, std::min(at.y, work.GetBottom() + 1 - size.y));
    return at;
}

// Drops the user's input to a window that shows the hourglass: a blocking step does not see it
// and it does not run once the step is over.
class BusyInput : public wxEventFilter {
public:
    int FilterEvent(wxEvent& e) override {
        if (e.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT) return Event_Skip;
        auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
        auto* fw = w ? dynamic_cast<FormWindow*>(wxGetTopLevelParent(w)) : nullptr;
        return fw && fw->busy ? Event_Processed : Event_Skip;
    }
};

// A window of ours takes no mouse press as a click for the toolkit's double-click time after it
// showed: windows replace each other in one place, and the second click of a double click would
// act on the window that the first one opened. (A press queued on the window that the first click
// hid meanwhile is dropped by GTK.) The release and the double click that belong to a dropped
// press go with it. Message boxes and file dialogs are not ours: the toolkit's ways stand there.
class FreshWindowClicks : public wxEventFilter {
public:
    FreshWindowClicks() { wxEvtHandler::AddFilter(this); }
    ~FreshWindowClicks() override { wxEvtHandler::RemoveFilter(this); }
    // A modal box (a modal window, a message box, the file dialog) closed: the windows it lay over
    // are in use again as if shown again, or the second click on the box's button would act on
    // what lies under the button.
    void box_closed() {
        const Clock::time_point now = Clock::now();
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* fw = dynamic_cast<FormWindow*>(w); fw && fw->IsShown()) shown_at_[fw] = now;
    }
    int FilterEvent(wxEvent& e) override {
        const wxEventType type = e.GetEventType();
        if (type == wxEVT_SHOW) {
            shown(e);
            return Event_Skip;
        }
        if (type == wxEVT_DESTROY) {
            forget(e.GetEventObject());
            return Event_Skip;
        }
        auto* m = dynamic_cast<wxMouseEvent*>(&e);
        if (!m || m->GetButton() <= 0) return Event_Skip;
        if (m->ButtonUp()) return release(m->GetButton()) ? Event_Processed : Event_Skip;
        if (!m->ButtonDown() && !m->ButtonDClick()) return Event_Skip;
        auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
        auto* fw = w ? dynamic_cast<FormWindow*>(wxGetTopLevelParent(w)) : nullptr;
        return press(fw, m->GetButton()) ? Event_Processed : Event_Skip;
    }

private:
    using Clock = std::chrono::steady_clock;
    // Some native controls take a press before wx hears of it (a list's drop-down button): the
    // window's own GTK widget sees every press first, in its capture phase, and drops it there.
    // GTK's own double click (a second press) and releases still come through wx.
    struct Guard {
        FreshWindowClicks* self;
        FormWindow* fw;
        void* gesture;
    };
    static void gtk_press(void* gesture, void*, void* data) {
        constexpr int kClaimed = 1, kDenied = 2;  // GtkEventSequenceState
        constexpr int kMouseButtons[] = {0, 1, 2, 3, 0, 0, 0, 0, 4, 5};  // GDK's numbers to wx's
        const GtkParts& gtk = GtkParts::get();
        auto* guard = static_cast<Guard*>(data);
        const unsigned gdk_button = gtk.current_button(gesture);
        const int button = gdk_button < std::size(kMouseButtons) ? kMouseButtons[gdk_button] : 0;
        gtk.set_state(gesture, button > 0 && guard->self->press(guard->fw, button) ? kClaimed : kDenied);
    }
    void shown(wxEvent& e) {
        auto* fw = dynamic_cast<FormWindow*>(e.GetEventObject());
        if (!fw || !static_cast<wxShowEvent&>(e).IsShown()) return;
        shown_at_[fw] = Clock::now();
        const GtkParts& gtk = GtkParts::get();
        if (guards_.count(fw) || !gtk.gesture_ok() || !fw->GetHandle()) return;
        constexpr int kCapturePhase = 1;  // GTK_PHASE_CAPTURE
        Guard& guard = guards_[fw] = Guard{this, fw, gtk.multi_press(fw->GetHandle())};
        gtk.set_button(guard.gesture, 0);  // any button
        gtk.set_phase(guard.gesture, kCapturePhase);
        gtk.connect(guard.gesture, "begin", reinterpret_cast<void*>(&FreshWindowClicks::gtk_press), &guard, nullptr, 0);
    }
    void forget(const wxObject* w) {
        shown_at_.erase(w);
        auto it = guards_.find(w);
        if (it == guards_.end()) return;
        GtkParts::get().unref(it->second.gesture);
        guards_.erase(it);
    }
    // Whether a press of the button on the window (nullptr: not one of ours) is dropped.
    bool press(FormWindow* fw, int button) {
        const unsigned bit = 1u << button;
        auto it = shown_at_.find(fw);
        const bool drop = fw && it != shown_at_.end() && Clock::now() - it->second < std::chrono::milliseconds(double_click_time());
        held_ = drop ? held_ | bit : held_ & ~bit;
        return drop;
    }
    // Whether the release of the button is dropped, as its press was.
    bool release(int button) {
        const unsigned bit = 1u << button;
        const bool dropped = (held_ & bit) != 0;
        held_ &= ~bit;
        return dropped;
    }
    std::map<const wxObject*, Clock::time_point> shown_at_;
    std::map<const wxObject*, Guard> guards_;
    unsigned held_ = 0;  // the buttons whose press was dropped
};

// Unloading hides the real window and keeps it: the next load of the same form reuses its widgets
// (creating GTK widgets is what costs most in showing a window).
class WxBackend : public forms::Backend {
public:
    WxBackend() { wxEvtHandler::AddFilter(&busy_input_); }
    ~WxBackend() override { wxEvtHandler::RemoveFilter(&busy_input_); }
    void form_loaded(Form& f) override {
        auto it = kept_.find(&f);
        if (it != kept_.end()) {
            FormWindow* fw = it->second;
            kept_.erase(it);
            f.peer = fw;
            fw->revive();
            return;
        }
        auto* fw = new FormWindow(f);
        f.peer = fw;
        fw->build();
    }
    void form_unloaded(Form& f) override {
        FormWindow* fw = window_for(f);
        if (!fw) return;
        f.peer = nullptr;
        fw->kill();
        fw->Hide();
        kept_[&f] = fw;
    }
    void form_destroyed(Form& f) override {
        form_unloaded(f);
        auto it = kept_.find(&f);
        if (it == kept_.end()) return;
        if (first_ == it->second) first_ = nullptr;
        shown_order_.erase(std::remove(shown_order_.begin(), shown_order_.end(), it->second), shown_order_.end());
        for (auto& a : it->second->adapters) a->release();
        it->second->Destroy();
        kept_.erase(it);
    }
    void form_visibility(Form& f) override {
        FormWindow* fw = window_for(f);
        if (!fw) return;
        if (f.visible()) {
            const bool first = !fw->IsShown();
            if (first) {
                fw->fit(true);
                place(fw);
                if (!first_) first_ = fw;
            }
            fw->Show();
            if (first)
                for (auto& a : fw->adapters) a->window_shown();
            fw->Raise();
            fw->focus_model_control();
            shown_order_.erase(std::remove(shown_order_.begin(), shown_order_.end(), fw), shown_order_.end());
            shown_order_.push_back(fw);
        } else {
            for (auto& a : fw->adapters) a->window_hidden();
            fw->Hide();
            if (fw->modal_loop && fw->modal_loop->IsRunning()) fw->modal_loop->Exit();
        }
    }
    void run_modal(Form& f) override {
        FormWindow* fw = window_for(f);
        if (!fw || !f.visible()) return;
        {
            wxWindowDisabler others(fw);
            wxGUIEventLoop loop;
            fw->modal_loop = &loop;
            loop.Run();
            if (window_for(f) == fw) fw->modal_loop = nullptr;
        }
        fresh_window_clicks_.box_closed();
        // Disabled, the window below lost its keyboard focus: it goes back to where the model has
        // it (the button that opened the modal window).
        if (Form* front = forms::front_window())
            if (FormWindow* below = window_for(*front); below && below != fw) below->focus_model_control(true);
    }
    void form_changed(Form& f, Prop p) override {
        if (FormWindow* fw = window_for(f)) fw->sync_form(p);
    }
    void control_changed(Control& c, Prop p) override {
        if (c.peer) static_cast<Adapter*>(c.peer)->sync(p);
    }
    void focus_changed(Form& f) override {
        if (FormWindow* fw = window_for(f)) fw->focus_model_control();
    }
    void draw_now(Form& f) override {
        FormWindow* fw = window_for(f);
        if (!fw || !fw->IsShown()) return;
        if (fw->layout_pending) fw->fit(false);
        fw->Update();
        // GTK draws on its frame clock: let it run, with nothing but drawing (the user's input
        // waits, and a busy window then drops it).
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            loop->YieldFor(wxEVT_CATEGORY_UI);
        } else {
            wxGUIEventLoop once;
            wxEventLoopActivator on(&once);
            once.YieldFor(wxEVT_CATEGORY_UI);
        }
    }

    // A help window opens where the one it replaces stood, else centred on the window it is
    // called from; from the program's first window (the start screen), at the work area's top-left
    // corner.
    void place_help(wxWindow* help, Form* from, const wxRect& kept) {
        FormWindow* fw = from ? window_for(*from) : nullptr;
        if (fw && !fw->IsShown()) fw = nullptr;
        const wxRect work = work_area_of(fw ? static_cast<wxWindow*>(fw) : help);
        wxPoint at = work.GetTopLeft();
        if (!kept.IsEmpty()) {
            help->SetClientSize(kept.GetSize());
            at = kept.GetPosition();
        } else if (fw && fw != first_) {
            at = centred_on(fw->GetRect(), help->GetSize(), work);
        }
        // A window given its place before GTK has realized it is placed by the window manager.
        const GtkParts& gtk = GtkParts::get();
        if (gtk.realize && help->GetHandle()) gtk.realize(help->GetHandle());
        help->Move(at);
    }

    void box_closed() { fresh_window_clicks_.box_closed(); }

private:
    // A window opens centred on the window it replaces (the last one shown that still shows), the
    // first one on the screen; always inside the work area.
    void place(FormWindow* fw) {
        FormWindow* parent = nullptr;
        for (auto it = shown_order_.rbegin(); it != shown_order_.rend() && !parent; ++it)
            if (*it != fw && (*it)->IsShown()) parent = *it;
        const wxRect work = work_area_of(parent ? static_cast<wxWindow*>(parent) : fw);
        // A modal window stays above the window it opens over and is placed by the window manager:
        // moved over a window that it disables, it was left undrawn (black) by some of them.
        if (fw->form.modal() && parent) {
            set_transient_for(fw, parent);
            return;
        }
        const wxPoint at = centred_on(parent ? parent->GetRect() : work, fw->GetSize(), work);
        if (fw->GetPosition() != at) fw->Move(at);  // moving costs a new layout of the window
    }
    std::map<Form*, FormWindow*> kept_;
    std::vector<FormWindow*> shown_order_;
    FormWindow* first_ = nullptr;  // the first window shown in the run
    BusyInput busy_input_;
    FreshWindowClicks fresh_window_clicks_;
};

WxBackend& the_backend() {
    static WxBackend b;
    return b;
}

}  // namespace

bool start_toolkit(int argc, char** argv) {
    static bool started = false;
    if (started) return true;
    static char name[] = "tavolex";
    static char* default_argv[] = {name, nullptr};
    if (argc == 0 || !argv) {
        argc = 1;
        argv = default_argv;
    }
    if (!wxApp::GetInstance()) wxApp::SetInstance(new wxApp());  // a GUI application, not a console one
    if (!wxEntryStart(argc, argv)) return false;
    wxInitAllImageHandlers();
    // Toolkit assertions are reported, never shown as dialogs that would stop a run.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "wx assertion %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                     static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                     static_cast<const char*>(msg.utf8_str()));
    });
    started = true;
    return true;
}

namespace {
// GTK fades a control into its new state over a few frames, so a button disabled just before a
// blocking step would still look enabled while it runs: state changes are drawn at once instead.
// The toolkit is reached at run time, as the build has no GTK headers.
void draw_state_changes_at_once() {
    using settings_fn = void* (*)();
    using set_fn = void (*)(void*, const char*, ...);
    auto get = reinterpret_cast<settings_fn>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    auto set = reinterpret_cast<set_fn>(dlsym(RTLD_DEFAULT, "g_object_set"));
    if (!get || !set) return;
    if (void* settings = get()) set(settings, "gtk-enable-animations", 0, nullptr);
}
// A rule of this program's look, for the whole screen (a control takes its look when it is made):
// the theme draws each tick of a check box or option button from a picture it renders anew for
// every control of every new window (some 40 ms for the pop-up key page); GTK's own drawing of the
// tick looks the same. A grey check box keeps the theme's dash.
void set_screen_rules() {
    using provider_new_fn = void* (*)();
    using load_fn = int (*)(void* provider, const char* data, long length, void** error);
    using screen_fn = void* (*)();
    using add_fn = void (*)(void* screen, void* provider, unsigned priority);
    static bool done = false;
    const auto make = reinterpret_cast<provider_new_fn>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
    const auto load = reinterpret_cast<load_fn>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
    const auto screen = reinterpret_cast<screen_fn>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    const auto add = reinterpret_cast<add_fn>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
    if (done || !make || !load || !screen || !add || !screen()) return;
    static const char rules[] = "check:checked:not(:indeterminate), radio:checked { -gtk-icon-source: builtin; }";
    void* provider = make();
    constexpr unsigned kApplicationPriority = 600;  // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
    if (provider && load(provider, rules, -1, nullptr)) add(screen(), provider, kApplicationPriority);
    done = true;
}
}  // namespace

void install(bool interactive) {
    draw_state_changes_at_once();
    set_screen_rules();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxInitAllImageHandlers();  // a main with its own wxApp
    forms::set_backend(&the_backend());
    install_services(interactive);
}

void uninstall() {
    forms::set_backend(nullptr);
    uninstall_services();
}

void dispatch_events() {
    if (!wxTheApp) return;
    forms::NestedLoop nested;
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->Yield(false);
    } else {
        static wxGUIEventLoop* loop = new wxGUIEventLoop;
        wxEventLoopActivator on(loop);
        loop->Yield(false);
    }
    wxTheApp->ProcessPendingEvents();
}

void run_until_no_window() {
    wxGUIEventLoop loop;
    wxEventLoopActivator on(&loop);
    auto any_shown = [] {
        for (Form* f : forms::all_windows())
            if (f->visible()) return true;
        return false;
    };
    while (any_shown()) {
        while (loop.Pending()) loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        if (!loop.Pending()) {
            wxTheApp->ProcessIdle();
            if (!loop.Pending()) loop.Dispatch();
        }
    }
}

void modal_box_closed() { the_backend().box_closed(); }

int double_click_time() {
    const GtkParts& gtk = GtkParts::get();
    int ms = 0;
    if (void* s = gtk.settings && gtk.get_property ? gtk.settings() : nullptr) gtk.get_property(s, "gtk-double-click-time", &ms, nullptr);
    if (ms <= 0) ms = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    return ms > 0 ? ms : 400;
}

wxWindow* window_of(Form& f) { return window_for(f); }

wxWindow* widget_of(Control& c) { return c.peer ? static_cast<Adapter*>(c.peer)->widget() : nullptr; }

void place_help_window(wxWindow* help, Form* from, const wxRect& kept) { the_backend().place_help(help, from, kept); }

bool save_png(Form& f, const std::string& path) {
    FormWindow* fw = window_for(f);
    if (!fw || !fw->IsShown()) return false;
    fw->Raise();
    // Capture once the window has been drawn again; the pixels are read from the window itself, so
    // whatever covers it on the screen does not matter.
    int before = fw->paints;
    fw->Refresh();
    for (int i = 0; i < 1000 && fw->paints == before; ++i) {  // up to 10 s on a busy machine
        dispatch_events();
        wxMilliSleep(10);
    }
    for (int i = 0; i < 5; ++i) {
        dispatch_events();
        wxMilliSleep(10);
    }
    if (fw->paints == before) std::fprintf(stderr, "%s: the window was not drawn in time\n", f.class_name().c_str());
    wxSize r = fw->root->GetClientSize();
    if (r.x <= 0 || r.y <= 0) return false;
    wxBitmap bmp(r.x, r.y);
    {
        wxClientDC window(fw->root);
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.x, r.y, &window, 0, 0);
    }
    return bmp.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

}  // namespace tavolex::wx
