// Controls of the forms layer: state, properties and events, without any toolkit.
//
// Every control belongs to one Form and is declared as a member of it:
//
//     forms::TextBox E_Price{*this, "E_Price"};
//     forms::ControlArray<forms::Label> L_key{*this, "L_key", 1, 33};
//
// Properties are read with `x()` and set with `set_x(v)`. Events are public members assigned once,
// usually in the window's constructor:
//
//     E_Price.on_key_press = [this](int& key) { key = solo_numeri(key); };
//     C_Salva.on_click = [this] { salva(); };
//     L_key.bind(&forms::Label::on_click, [this](int index) { assegna_tasto_selezionato(index); });
//
// Two kinds of calls change a control:
// - code calls (`set_text`, `set_list_index`, `set_tab`...) do what the program does; they raise the
//   events the classic controls raise for code (a text box's Change, a check box's Click, a tab
//   strip's Click with the previous tab) and no others;
// - user actions (`click`, `type`, `type_key`, `choose`, `click_cell`, `click_tab`) do what the user
//   does, in the same event order as the real windows: the focus moves first (LostFocus of the
//   focused control, GotFocus of this one), then KeyPress / Click / Change. Tests drive windows
//   through them; the wx backend calls them from the real controls' events. A user action on a
//   control that is hidden, disabled, inside a disabled frame or on a window that is not shown does
//   nothing.
//
// Texts are Windows-1252 bytes. Colours are Windows RGB values (red in the low byte, see rgb()).
// An exception thrown by an event handler never leaves the layer: it goes to the error sink
// (set_error_sink) and the action goes on as if the handler had returned.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavolex::forms {

class Form;

// An error of the forms layer (a bad index, focus to a control that cannot take it, a picture that
// cannot be read). Windows trap it like any other error of their steps.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Color = std::uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>(r & 255) | (static_cast<Color>(g & 255) << 8) | (static_cast<Color>(b & 255) << 16);
}
namespace colors {
inline constexpr Color black = rgb(0, 0, 0);
inline constexpr Color white = rgb(255, 255, 255);
inline constexpr Color red = rgb(255, 0, 0);
inline constexpr Color green = rgb(0, 255, 0);
inline constexpr Color cyan = rgb(0, 255, 255);
// The system's own colour for that part of the control.
inline constexpr Color system_default = 0xFFFFFFFFu;
}  // namespace colors

// Key codes as KeyPress sees them: the character's byte, or one of these.
namespace keys {
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
}  // namespace keys

// 1 twip = 1/1440 inch; at 96 dots per inch 15 twips make one pixel.
constexpr int twips_to_pixels(int twips) { return (twips + 7) / 15; }

// Where uncaught errors of event handlers go (default: standard error).
void set_error_sink(std::function<void(const std::string&)> sink);
void report_error(const std::string& where, const std::string& what);

// While an event handler runs, what it changes on controls is held back and reaches the toolkit
// once per control and property, when the outermost handler returns: a handler that adds 3000
// items one by one gives the real list all of them at once. What is held back goes out earlier
// before anything draws, blocks or waits on the user: Form::refresh, the mouse pointer, showing,
// hiding or loading a window, moving the focus, and every event loop run inside a handler
// (message boxes, modal windows, event dispatch: see NestedLoop). Without a backend nothing is
// held.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};
// Gives the backend at once what handlers hold back.
void apply_held_changes();
// An event loop run from inside a handler: what was held back goes out first, and each handler
// the loop runs gives its own changes to the toolkit when it returns.
class NestedLoop {
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

private:
    int outer_depth_;
};

// One event: holds at most one handler. `ev = [..]{..};` sets it, `ev(args)` raises it.
template <class... A>
class Event {
public:
    Event() = default;
    template <class F>
    Event& operator=(F f) {
        h_ = std::move(f);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }
    void operator()(A... a) const {
        if (!h_) return;
        HandlerScope scope;
        try {
            h_(a...);
        } catch (const std::exception& e) {
            report_error("event handler", e.what());
        } catch (...) {
            report_error("event handler", "unknown error");
        }
    }

private:
    std::function<void(A...)> h_;
};

enum class Kind { Button, Label, TextBox, ComboBox, CheckBox, OptionButton, Frame, Image, Shape, Grid, TabStrip, Timer, FileDialog,
                  CellView /* platform/forms/cell_view.h */ };
const char* kind_name(Kind k);

// What changed, as the backend is told.
enum class Prop {
    Caption, Visible, Enabled, ForeColor, BackColor, Font, ToolTip, Picture,
    Text, Selection, MaxLength, Locked,                   // text boxes and typed lists
    Items, ListIndex,                                     // lists
    Value,                                                // check and option buttons
    GridShape, Cells, ColWidth, CurrentCell, TopRow,      // grids
    Tab, TabCaption, TabCount,                            // tab strips
    Timer,                                                // interval or enabled
    MousePointer,                                         // forms only
};

struct Font {
    int size = 0;  // points; 0: the system's size
    bool bold = false;
    bool operator==(const Font&) const = default;
};

class Control {
public:
    Control(Form& form, Kind kind, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }  // -1 outside a control array
    std::string full_name() const;        // "L_key(3)" in an array
    Form& form() const { return form_; }

    bool visible() const { return b_.visible; }
    void set_visible(bool v);
    bool enabled() const { return b_.enabled; }
    virtual void set_enabled(bool e);
    const std::string& caption() const { return b_.caption; }
    virtual void set_caption(std::string c);
    const std::string& tool_tip() const { return b_.tool_tip; }
    void set_tool_tip(std::string t);
    Color fore_color() const { return b_.fore_color; }
    void set_fore_color(Color c);
    Color back_color() const { return b_.back_color; }
    void set_back_color(Color c);
    const Font& font() const { return b_.font; }
    void set_font(Font f);

    // The frame or tab strip holding the control (from the window's layout), and for a tab strip
    // the page; nullptr: the window itself.
    Control* container() const { return container_; }
    int container_page() const { return container_page_; }

    // True when the user can reach it: visible, enabled, every container visible and enabled (and
    // on the shown page of a tab strip), and the window shown.
    bool reachable() const;
    virtual bool can_take_focus() const { return false; }
    bool has_focus() const;
    // Moves the focus here from code (LostFocus of the focused control, then GotFocus).
    // Throws Error when the control cannot take the focus now.
    void set_focus();

    Event<> on_got_focus;
    Event<> on_lost_focus;

    // For the backend: its own object standing for this control.
    void* peer = nullptr;

    // Used by Form: design state kept at the first load and put back at every later load.
    virtual void save_design() { b_design_ = b_; }
    virtual void restore_design() { b_ = b_design_; }
    void set_container(Control* c, int page) {
        container_ = c;
        container_page_ = page;
    }

protected:
    void changed(Prop p);
    // Focus then, when still reachable, true: the start of every user action.
    bool begin_user_action();

private:
    struct Base {
        bool visible = true;
        bool enabled = true;
        std::string caption;
        std::string tool_tip;
        Color fore_color = colors::system_default;
        Color back_color = colors::system_default;
        Font font;
    };
    Form& form_;
    Kind kind_;
    std::string name_;
    int index_;
    Base b_, b_design_;
    std::uint32_t held_ = 0;  // properties changed while a handler runs (one bit per Prop)
    friend class Form;
    friend void apply_held_changes();
    Control* container_ = nullptr;
    int container_page_ = -1;
};

class Button : public Control {
public:
    Button(Form& f, std::string name, int index = -1) : Control(f, Kind::Button, std::move(name), index) {}
    bool can_take_focus() const override { return true; }
    // A picture button shows this picture with its caption; empty: a plain button.
    const std::string& picture() const { return picture_; }
    void set_picture(std::string path);
    void click();  // user: focus moves here first, then Click
    Event<> on_click;
    void save_design() override;
    void restore_design() override;

private:
    std::string picture_, picture_design_;
};

class Label : public Control {
public:
    Label(Form& f, std::string name, int index = -1) : Control(f, Kind::Label, std::move(name), index) {}
    void click();
    void dbl_click();
    Event<> on_click;
    Event<> on_dbl_click;
};

class Frame : public Control {
public:
    Frame(Form& f, std::string name, int index = -1) : Control(f, Kind::Frame, std::move(name), index) {}
};

class Shape : public Control {
public:
    Shape(Form& f, std::string name, int index = -1) : Control(f, Kind::Shape, std::move(name), index) {}
};

// A picture (a file drawn at its own size, or stretched to the control).
class Image : public Control {
public:
    Image(Form& f, std::string name, int index = -1) : Control(f, Kind::Image, std::move(name), index) {}
    const std::string& picture() const { return picture_; }
    // Throws Error when the file cannot be read; an empty path clears the picture.
    void set_picture(std::string path);
    void click();
    void dbl_click();
    Event<> on_click;
    Event<> on_dbl_click;
    void save_design() override;
    void restore_design() override;

private:
    std::string picture_, picture_design_;
};

// Text that the user edits with a caret: the common part of text boxes and typed-text lists.
class EditableText : public Control {
public:
    using Control::Control;
    bool can_take_focus() const override { return true; }

    const std::string& text() const { return e_.text; }
    // Code: replaces the text, caret to the start; raises Change when the text differs
    // (re-entrantly: a Change handler that sets the text raises Change again).
    virtual void set_text(std::string t);

    // 0: no limit. Limits typing; text set by code is cut only with set_clip_code_text(true).
    int max_length() const { return e_.max_length; }
    void set_max_length(int n);
    void set_clip_code_text(bool clip) { e_.clip_code_text = clip; }
    bool locked() const { return e_.locked; }
    void set_locked(bool l);

    int sel_start() const { return e_.sel_start; }
    void set_sel_start(int p);  // clears the selection
    int sel_length() const { return e_.sel_length; }
    void set_sel_length(int n);
    std::string sel_text() const;
    void set_sel_text(std::string t);  // replaces the selection; caret after it

    // User: one key as typed (focus first): KeyPress with the key by reference (0 drops it),
    // the key's effect (8 removes the selection or the character before the caret; 13 nothing in a
    // single-line box; other keys insert over the selection, refused when MaxLength is reached),
    // Change when the text changed, then KeyUp.
    void type_key(int key);
    void type(std::string_view chars);  // type_key for each byte
    // User: the whole text replaced at once (a paste, a Delete key the backend let the real control
    // handle), then Change. The caret goes to `caret` (-1: the end). A text that grows past
    // MaxLength is cut to it.
    void user_replace_text(std::string t, int caret = -1);
    // Whether the text is the user's own edit (typed or pasted), not one that code set or an item
    // chosen from a list. Already so when Change is raised.
    bool text_by_user() const { return e_.by_user; }

    Event<> on_change;
    Event<int&> on_key_press;
    Event<int> on_key_up;

    void save_design() override { e_design_ = e_; }
    void restore_design() override {
        Control::restore_design();
        e_ = e_design_;
    }

    // For the backend: the caret and selection as the real control holds them; raises nothing.
    void note_selection(int start, int length);

protected:
    void store_text(std::string t, bool raise);
    virtual void text_changed_by_user() {}
    struct Edit {
        std::string text;
        int max_length = 0;
        bool clip_code_text = false;
        bool locked = false;
        int sel_start = 0;
        int sel_length = 0;
        bool by_user = false;
    };
    Edit e_, e_design_;
};

class TextBox : public EditableText {
public:
    TextBox(Form& f, std::string name, int index = -1) : EditableText(f, Kind::TextBox, std::move(name), index) {}
    bool multi_line() const { return multi_line_; }
    void set_multi_line(bool m) { multi_line_ = m; }
    // How wide the box is drawn: wide enough for shown_length() characters, each as wide as "N",
    // or as "0" in a box that holds digits. 0: no such rule.
    int shown_length() const { return shown_length_ > 0 ? shown_length_ : max_length(); }
    // For a box whose window cuts its text to a length of its own instead of setting MaxLength;
    // set before the window loads.
    void set_shown_length(int chars) { shown_length_ = chars; }
    // The window takes only digits into the box (set before the window loads).
    bool numeric() const { return numeric_; }
    void set_numeric(bool n) { numeric_ = n; }
    // A box whose limit is a value is also drawn wide enough for each text it shows at that limit:
    // the plain digits while editing, its display form otherwise ("99.999 %"). Asked at each show,
    // as a display form follows the settings (the decimal position); set before the window loads.
    std::vector<std::string> limit_texts() const { return limit_texts_ ? limit_texts_() : std::vector<std::string>(); }
    void set_limit_texts(std::function<std::vector<std::string>()> texts) { limit_texts_ = std::move(texts); }

private:
    bool multi_line_ = false;
    bool numeric_ = false;
    int shown_length_ = 0;
    std::function<std::vector<std::string>()> limit_texts_;
};

enum class ComboStyle { PickOnly, TypedText };

// Drop-down list. PickOnly: the user can only choose an item (a typed key that KeyPress leaves
// chooses the next item starting with that character). TypedText: the text field takes typing.
class ComboBox : public EditableText {
public:
    ComboBox(Form& f, std::string name, int index = -1, ComboStyle style = ComboStyle::PickOnly)
        : EditableText(f, Kind::ComboBox, std::move(name), index), style_(style) {}
    ComboStyle style() const { return style_; }
    // A typed-text list whose text the user changes only by choosing an item: typed keys and pasted,
    // cut or deleted text change nothing. Code may still set any text. Set before the window loads.
    bool items_only() const { return items_only_; }
    void set_items_only(bool only) { items_only_ = only; }

    void add_item(std::string item);
    void remove_item(int i);
    void clear();  // no items, none shown, empty text; raises nothing
    int list_count() const { return static_cast<int>(items_.size()); }
    const std::string& item(int i) const;
    const std::vector<std::string>& items() const { return items_; }

    int list_index() const { return list_index_; }
    // Code: shows item i (-1: none) and sets the text to it. Not a user choice: raises Click only
    // after set_click_on_code_select(true).
    void set_list_index(int i);
    void set_click_on_code_select(bool raise) { click_on_code_select_ = raise; }
    // Code: sets the text; an item equal to it becomes the shown item, else none is shown (a
    // pick-only list then shows an empty text). Raises Change for a typed-text list.
    void set_text(std::string t) override;

    // User: picks item i from the open list (focus first), then Click.
    void choose(int i);
    Event<> on_click;

    void save_design() override;
    void restore_design() override;

protected:
    void text_changed_by_user() override;

private:
    ComboStyle style_;
    bool items_only_ = false;
    std::vector<std::string> items_, items_design_;
    int list_index_ = -1, list_index_design_ = -1;
    bool click_on_code_select_ = false;
    friend class EditableText;
};

class CheckBox : public Control {
public:
    CheckBox(Form& f, std::string name, int index = -1) : Control(f, Kind::CheckBox, std::move(name), index) {}
    bool can_take_focus() const override { return true; }
    int value() const { return value_; }  // 0 clear, 1 ticked, 2 grey
    // Code: raises Click when the value changes. Throws Error outside 0..2.
    void set_value(int v);
    void click();  // user: 1 becomes 0, anything else 1; then Click
    Event<> on_click;
    void save_design() override;
    void restore_design() override;

private:
    int value_ = 0, value_design_ = 0;
};

// Option buttons sharing a container (frame, tab page or the window) form one group.
class OptionButton : public Control {
public:
    OptionButton(Form& f, std::string name, int index = -1) : Control(f, Kind::OptionButton, std::move(name), index) {}
    bool can_take_focus() const override { return true; }
    bool value() const { return value_; }
    // Code: true clears the others of the group; raises Click when it becomes true.
    void set_value(bool v);
    // Whether c is an option button of this one's group (the same frame or tab page).
    bool same_group(const Control& c) const {
        return c.kind() == Kind::OptionButton && c.container() == container() && c.container_page() == container_page();
    }
    void click();
    Event<> on_click;
    void save_design() override;
    void restore_design() override;

private:
    void store(bool v);
    bool value_ = false, value_design_ = false;
};

// A table of texts with fixed header rows and columns, cell colours, column widths in twips, a
// current cell and a first shown row.
class Grid : public Control {
public:
    Grid(Form& f, std::string name, int index = -1) : Control(f, Kind::Grid, std::move(name), index) {}
    bool can_take_focus() const override { return true; }

    int rows() const { return rows_; }
    void set_rows(int n);  // cells beyond the new size are dropped; new ones are empty
    int cols() const { return cols_; }
    void set_cols(int n);
    int fixed_rows() const { return fixed_rows_; }
    void set_fixed_rows(int n);
    int fixed_cols() const { return fixed_cols_; }
    void set_fixed_cols(int n);

    const std::string& text_matrix(int r, int c) const;
    void set_text_matrix(int r, int c, std::string t);
    Color cell_back_color(int r, int c) const;
    void set_cell_back_color(int r, int c, Color color);
    Color cell_fore_color(int r, int c) const;
    void set_cell_fore_color(int r, int c, Color color);

    int col_width(int c) const;  // twips; -1: the grid's own width
    void set_col_width(int c, int twips);

    // Current cell (code: no event).
    int row() const { return row_; }
    void set_row(int r);
    int col() const { return col_; }
    void set_col(int c);
    const std::string& text() const { return text_matrix(row_, col_); }
    void set_text(std::string t) { set_text_matrix(row_, col_, std::move(t)); }
    Color cell_back_color() const { return cell_back_color(row_, col_); }
    void set_cell_back_color(Color color) { set_cell_back_color(row_, col_, color); }

    // The first row shown below the fixed rows.
    int top_row() const { return top_row_; }
    void set_top_row(int r);

    // User: clicks cell (r, c) of the scrolling part (focus first): it becomes the current cell,
    // then Click.
    void click_cell(int r, int c);
    Event<> on_click;

    // For the backend: which cell changed last (-1 when many did).
    int last_changed_row() const { return last_row_; }

    void save_design() override;
    void restore_design() override;

private:
    struct Cell {
        std::string text;
        Color back = colors::system_default;
        Color fore = colors::system_default;
    };
    const Cell& cell(int r, int c) const;
    Cell& cell(int r, int c);
    void reshape(int rows, int cols);
    int rows_ = 2, cols_ = 2, fixed_rows_ = 1, fixed_cols_ = 1;
    int row_ = 1, col_ = 1, top_row_ = 1;
    std::vector<Cell> cells_ = std::vector<Cell>(4);
    std::vector<int> widths_ = std::vector<int>(2, -1);
    int last_row_ = -1;
    struct Design {
        int rows, cols, fixed_rows, fixed_cols, row, col, top_row;
        std::vector<Cell> cells;
        std::vector<int> widths;
    };
    std::unique_ptr<Design> design_;
};

// Tab strip with pages; controls are put on pages by the window's layout.
class TabStrip : public Control {
public:
    TabStrip(Form& f, std::string name, int index = -1) : Control(f, Kind::TabStrip, std::move(name), index) {
        captions_.resize(1);
    }
    bool can_take_focus() const override { return true; }
    int tabs() const { return static_cast<int>(captions_.size()); }
    void set_tabs(int n);
    int tab() const { return tab_; }
    // Code and user alike: a different tab raises Click with the previous tab.
    void set_tab(int t);
    const std::string& tab_caption(int t) const;
    void set_tab_caption(int t, std::string c);
    // The caption of the current tab (the classic control names its page captions this way).
    void set_caption(std::string c) override { set_tab_caption(tab_, std::move(c)); }

    void click_tab(int t);      // user: focus, then set_tab
    void dbl_click_tab(int t);  // user: click_tab, then DblClick
    Event<int> on_click;        // argument: the previous tab
    Event<> on_dbl_click;

    void save_design() override;
    void restore_design() override;

private:
    std::vector<std::string> captions_, captions_design_;
    int tab_ = 0, tab_design_ = 0;
};

// Raises Timer every `interval` ms while enabled and its window loaded. The backend runs the real
// clock; tests call elapse().
class Timer : public Control {
public:
    Timer(Form& f, std::string name, int index = -1) : Control(f, Kind::Timer, std::move(name), index) {}
    int interval() const { return interval_; }
    void set_interval(int ms);  // restarts the period
    // enabled() / set_enabled() switch the timer (enabling restarts the period); the short names
    // below say the same.
    void set_enabled(bool on) override;
    bool timer_enabled() const { return enabled(); }
    void set_timer_enabled(bool on) { set_enabled(on); }
    bool running() const;  // enabled, interval above 0, window loaded
    // Lets ms milliseconds pass: raises Timer once for each full interval while it keeps running.
    void elapse(int ms);
    void tick();  // one period has passed (the backend's clock)
    Event<> on_timer;
    void save_design() override;
    void restore_design() override;

private:
    int interval_ = 0, interval_design_ = 0;
    int waited_ = 0;
};

// The open / save file dialogs, shown through the UI services.
class FileDialog : public Control {
public:
    FileDialog(Form& f, std::string name, int index = -1) : Control(f, Kind::FileDialog, std::move(name), index) {}
    std::string filter, title, file_name, initial_dir;
    // True when the user chose a file, which becomes file_name; cancelling keeps file_name.
    bool show_open();
    bool show_save();
};

// Controls sharing one name, addressed by index (design-time indices first..last).
template <class T>
class ControlArray {
public:
    template <class... Extra>
    ControlArray(Form& f, const std::string& name, int first, int last, Extra... extra) {
        for (int i = first; i <= last; ++i) items_.emplace(i, std::make_unique<T>(f, name, i, extra...));
    }
    T& operator[](int i) { return at(i); }
    const T& operator[](int i) const { return at(i); }
    T& at(int i) const {
        auto it = items_.find(i);
        if (it == items_.end()) throw Error("Control array index out of bounds: " + std::to_string(i));
        return *it->second;
    }
    bool contains(int i) const { return items_.count(i) != 0; }
    int lbound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int ubound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    int count() const { return static_cast<int>(items_.size()); }
    // Each element in index order.
    template <class F>
    void for_each(F f) const {
        for (auto& [i, c] : items_) f(*c);
    }
    // One handler for the whole array, given the element's index first:
    //     E_Other.bind(&TextBox::on_key_press, [this](int index, int& key) { ... });
    template <class Base, class... A, class F>
    void bind(Event<A...> Base::*ev, F f) {
        for (auto& [i, c] : items_) {
            int index = i;
            (c.get()->*ev) = [f, index](A... a) { f(index, a...); };
        }
    }

private:
    std::map<int, std::unique_ptr<T>> items_;
};

}  // namespace tavolex::forms
