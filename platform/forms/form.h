// Windows of the forms layer.
//
// A window is a class derived from Form, with its controls as members, its load and unload steps
// as overrides, its event handlers wired in the constructor, and its layout declared once:
//
//     class FrmExample : public forms::Form {
//     public:
//         FrmExample() : Form("FrmExample", "Example") {     // class name, design caption
//             L_Name.set_caption("Name:");                     // design state: set here
//             E_Name.set_max_length(12);
//             C_Salva.set_caption("Save Setup");
//             C_Salva.on_click = [this] { salva(); };
//         }
//         forms::Label L_Name{*this, "L_Name"};
//         forms::TextBox E_Name{*this, "E_Name"};
//         forms::Button C_Salva{*this, "C_Salva"};
//     protected:
//         void form_load() override { ... }      // the load step
//         void form_unload() override { forms::window<FrmMenu>().show(); }
//         forms::layout::Node layout() override {
//             using namespace forms::layout;
//             return column({row({L_Name, E_Name}), row({stretch(), C_Salva})});
//         }
//     };
//
// One object per window class for the whole run: forms::window<FrmExample>() creates it on first
// use and returns the same object until reset_windows() (tests). Life cycle:
// - show() (modeless) or show_modal() loads a window that is not loaded, then shows it; a window
//   that was only hidden is shown again without a new load;
// - load() loads without showing (for code that must touch a window before it is shown);
// - hide() keeps it loaded; unload() (and close(), the user's close box) runs the unload step,
//   closes it and keeps the object with its member variables;
// - every load but the first puts each control back to its design state (the state it had when
//   the constructor ended), then runs form_load(); what code set on a window object before its
//   first load is kept for that load.
// An exception leaving form_load() or form_unload() goes to the error sink; the window goes on.
//
// Focus: focused() is the control holding the focus while the window is shown; set_focus() and the
// user actions move it with LostFocus before GotFocus. Showing a window in which no control has the
// focus gives it to initial_focus(), raising its GotFocus: by default the first control of the tab
// order (layout::tab_order) that can take it, of a group of option buttons the one chosen. A window
// shown again keeps its focus where it was: on the button that opened the window that closed.
//
// With the wx backend the real window is built after form_load() has run, from the state the load
// step left; later changes are copied to it as they happen, those of event handlers once the
// outermost handler returns (HandlerScope in controls.h).
#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/layout.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace tavolex::forms {

enum class MousePointer { Default = 0, Hourglass = 11 };

class Form {
public:
    explicit Form(std::string class_name, std::string design_caption = {});
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& class_name() const { return class_name_; }
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);
    // Background picture drawn unscaled at the top-left corner. Throws Error when the file cannot be
    // read; an empty path clears it.
    const std::string& picture() const { return picture_; }
    void set_picture(std::string path);
    MousePointer mouse_pointer() const { return pointer_; }
    // While the hourglass shows, the user's clicks and keys on this window are dropped, also those
    // that arrive before it goes back to the default pointer.
    void set_mouse_pointer(MousePointer p);
    // Draws the window now, as it stands: before a step that blocks, so that what it disabled and
    // the busy pointer are seen while it runs.
    void refresh();

    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool modal() const { return modal_; }
    // Grows each time a hidden window is shown: the larger, the later it came to the front.
    unsigned long long shown_serial() const { return shown_serial_; }
    void load();
    void show();
    // Shows the window and returns when it is hidden or unloaded (headless: see queue_modal_action).
    void show_modal();
    void hide();
    void unload();
    void close() { unload(); }

    Control* focused() const { return focused_; }
    // Every control in declaration order (array elements in index order).
    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(const std::string& name, int index = -1) const;

    // The layout as the window declares it (containers are taken from it at the first load).
    layout::Node build_layout() { return layout(); }

    // For the backend and the controls.
    void* peer = nullptr;
    void notify(Control& c, Prop p);
    void move_focus(Control* to);  // raises LostFocus / GotFocus
    void add_control(Control* c) { controls_.push_back(c); }
    void remove_control(Control* c);
    // Closes without running the unload step and lets the backend drop its real window (used by
    // reset_windows() before the object is destroyed).
    void discard();
    // Takes the controls' design state (and their containers from the layout) once; done when the
    // window object is created through window<F>(), else at the first load.
    void capture_design();

protected:
    virtual Control* initial_focus();
    virtual void form_load() {}
    virtual void form_unload() {}
    // Default: every control in one column, in declaration order.
    virtual layout::Node layout();

private:
    void first_load_setup();
    std::string class_name_;
    std::string caption_, caption_design_;
    std::string picture_, picture_design_;
    MousePointer pointer_ = MousePointer::Default;
    bool loaded_ = false, visible_ = false, modal_ = false, design_saved_ = false, loaded_before_ = false;
    bool unloading_ = false;
    bool loading_ = false;
    unsigned focus_generation_ = 0;
    Control* focused_ = nullptr;
    unsigned long long shown_serial_ = 0;
    std::vector<Control*> controls_;
};

// The toolkit that shows forms as real windows. Without one, forms are headless.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void form_loaded(Form& f) = 0;  // create the real window (hidden)
    virtual void form_unloaded(Form& f) = 0;
    virtual void form_visibility(Form& f) = 0;
    virtual void run_modal(Form& f) = 0;  // returns when f is hidden or unloaded
    virtual void form_changed(Form& f, Prop p) = 0;
    virtual void control_changed(Control& c, Prop p) = 0;
    virtual void focus_changed(Form& f) = 0;
    virtual void draw_now(Form&) {}
    // The form object goes away (its controls still exist during the call).
    virtual void form_destroyed(Form&) {}
};
void set_backend(Backend* b);
Backend* backend();

// Process-wide application values (the classic "App" object).
struct Application {
    std::string title = "Tavolex";  // title of message boxes that give none
    std::string help_file;           // opened by open_help()
};
Application& app();
// Opens the application's help file at a page (empty: its start page).
void open_help(const std::string& page = {});
// The shown window that was shown last (the one in front, a modal one over its owner), or
// nullptr when none is shown.
Form* front_window();

// Headless show_modal() runs the next queued action with the window, then returns.
void queue_modal_action(std::function<void(Form&)> action);

// Lets ms milliseconds pass for every timer of every loaded window (headless clock).
void elapse_timers(int ms);

namespace detail {
Form* find_window(std::type_index t);
Form& keep_window(std::type_index t, std::unique_ptr<Form> f);
}  // namespace detail

// The one window object of class F, created on first use.
template <class F>
F& window() {
    if (Form* f = detail::find_window(typeid(F))) return static_cast<F&>(*f);
    return static_cast<F&>(detail::keep_window(typeid(F), std::make_unique<F>()));
}
template <class F>
bool window_exists() {
    return detail::find_window(typeid(F)) != nullptr;
}
// Every window object in creation order.
std::vector<Form*> all_windows();
// Unloads and destroys every window object, clears the modal queue and the application values:
// each test starts from a program that has shown nothing.
void reset_windows();

}  // namespace tavolex::forms
