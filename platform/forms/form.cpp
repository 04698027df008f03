/*
 * Keeps the program's windows and drives their life cycle against a pluggable backend, which draws
 * them. Controls report property changes through Form::notify. While a HandlerScope is open, those
 * changes are held per control as a bit mask and sent later, in kApplyOrder, by
 * apply_held_changes. Every form-level backend call runs apply_held_changes first, so the backend
 * sees changes in order. Forms are registered once by type through detail::keep_window and keep a
 * design snapshot that each reload after the first restores. Without a backend, show_modal runs
 * one queued modal action instead of a loop.
 */
#include "platform/forms/form.h"

#include "platform/os/services.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <utility>

namespace tavolex::forms {

namespace {

// A function-local static, so the pointer starts null regardless of initialisation order; while it
// is null, every drawing call is skipped.
Backend*& backend_slot() {
    static Backend* b = nullptr;
    return b;
}

// Actions from queue_modal_action, taken front first, one per show_modal call made with no
// backend.
std::deque<std::function<void(Form&)>>& modal_actions() {
    static std::deque<std::function<void(Form&)>> q;
    return q;
}

// Owned windows in registration order, each tagged with the type it was registered under.
struct Windows {
    std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> list;
};
Windows& windows() {
    static Windows w;
    return w;
}

// Reports any exception under `where` instead of letting it escape, so the caller's remaining
// steps still run.
template <class F>
void guarded(const std::string& where, F f) {
    try {
        f();
    } catch (const std::exception& e) {
        report_error(where, e.what());
    } catch (...) {
        report_error(where, "unknown error");
    }
}

// A Frame's children get the frame and page -1. A Tabs node's children get the tab control and
// their position, so the third child gets page 2. Other nodes pass their own container and page
// down unchanged.
void assign_containers(const layout::Node& n, Control* container, int page) {
    using layout::NodeKind;
    if (n.control) n.control->set_container(container, page);
    switch (n.kind) {
        case NodeKind::Frame:
            for (const auto& c : n.children) assign_containers(c, n.control, -1);
            break;
        case NodeKind::Tabs:
            for (size_t i = 0; i < n.children.size(); ++i) assign_containers(n.children[i], n.control, static_cast<int>(i));
            break;
        default:
            for (const auto& c : n.children) assign_containers(c, container, page);
    }
}

}  // namespace

// ---- changes held back while handlers run ----

namespace {

// Number of open HandlerScopes; while it is above zero, notify holds changes instead of sending
// them.
int& handler_depth() {
    static int depth = 0;
    return depth;
}

// Each control appears at most once, because it is added only when its held_ mask is still zero.
std::vector<Control*>& held_controls() {
    static std::vector<Control*> held;
    return held;
}

// A Prop with value 3 gives mask 8, so every Prop must be below 32 to fit.
constexpr std::uint32_t bit(Prop p) { return 1u << static_cast<unsigned>(p); }

// The shape of a list, grid or tab strip first, then what shows inside it.
constexpr Prop kApplyOrder[] = {
    Prop::TabCount, Prop::GridShape, Prop::Items, Prop::Caption, Prop::Visible, Prop::Enabled, Prop::ForeColor,
    Prop::BackColor, Prop::Font, Prop::ToolTip, Prop::Picture, Prop::Text, Prop::Selection, Prop::MaxLength,
    Prop::Locked, Prop::ListIndex, Prop::Value, Prop::Cells, Prop::ColWidth, Prop::CurrentCell, Prop::TopRow,
    Prop::TabCaption, Prop::Tab, Prop::Timer, Prop::MousePointer,
};

// What the backend is told next: held changes go out first, so that it sees every change in order.
Backend* backend_after_held_changes() {
    apply_held_changes();
    return backend_slot();
}

}  // namespace

HandlerScope::HandlerScope() { ++handler_depth(); }

// Only the outermost scope flushes, so nested handlers' changes go out together when the last one
// ends.
HandlerScope::~HandlerScope() {
    if (--handler_depth() == 0) apply_held_changes();
}

// Flushes what the outer handler held, then counts from zero so handlers inside the modal loop
// send their own changes; the destructor restores the outer depth.
NestedLoop::NestedLoop() : outer_depth_(handler_depth()) {
    apply_held_changes();
    handler_depth() = 0;
}

NestedLoop::~NestedLoop() { handler_depth() = outer_depth_; }

// The list is swapped out first because backend calls may notify again; the while loop sends those
// later additions until nothing is held. Each mask is cleared before sending, so a change made
// meanwhile is held anew.
void apply_held_changes() {
    auto& held = held_controls();
    while (!held.empty()) {
        std::vector<Control*> now;
        now.swap(held);
        for (Control* c : now) {
            const std::uint32_t props = std::exchange(c->held_, 0u);
            // A window unloaded meanwhile is brought back to its model's state when it loads again.
            if (!props || !backend_slot() || !c->form().loaded()) continue;
            // A change the backend fails to show holds back no other.
            for (Prop p : kApplyOrder)
                if (props & bit(p)) guarded("showing changes", [&] { backend_slot()->control_changed(*c, p); });
        }
    }
}

void set_backend(Backend* b) { backend_slot() = b; }
Backend* backend() { return backend_slot(); }

Application& app() {
    static Application a;
    return a;
}

void open_help(const std::string& page) { os::services().show_help(app().help_file, page); }

// Picks the visible window with the highest shown_serial, or null if none is visible.
Form* front_window() {
    Form* front = nullptr;
    for (Form* f : all_windows())
        if (f->visible() && (!front || f->shown_serial() > front->shown_serial())) front = f;
    return front;
}

void queue_modal_action(std::function<void(Form&)> action) { modal_actions().push_back(std::move(action)); }

Form::Form(std::string class_name, std::string design_caption)
    : class_name_(std::move(class_name)), caption_(std::move(design_caption)) {}

Form::~Form() = default;

// Also drops the control from the held list, so apply_held_changes never reaches a removed
// control.
void Form::remove_control(Control* c) {
    if (focused_ == c) focused_ = nullptr;
    if (c->held_) {
        auto& held = held_controls();
        held.erase(std::remove(held.begin(), held.end(), c), held.end());
    }
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

// Nothing is sent before or during load, because form_loaded afterwards builds the window from
// current state.
void Form::notify(Control& c, Prop p) {
    if (!loaded_ || loading_ || !backend_slot()) return;
    // A changed cell is drawn again by itself, whatever else a handler changes.
    if (handler_depth() > 0 && p != Prop::Cells) {
        if (!c.held_) held_controls().push_back(&c);
        c.held_ |= bit(p);
        return;
    }
    backend_slot()->control_changed(c, p);
}

// Form-level changes are never held; they go out at once, after any held control changes.
void Form::set_caption(std::string c) {
    caption_ = std::move(c);
    if (loaded_ && !loading_ && backend_slot()) backend_after_held_changes()->form_changed(*this, Prop::Caption);
}

void Form::set_picture(std::string path) {
    // Throws Error, keeping the old picture, when a non-empty path cannot be opened; an empty path
    // clears the picture.
    if (!path.empty() && !std::ifstream(path, std::ios::binary)) throw Error("File not found: " + path);
    picture_ = std::move(path);
    if (loaded_ && !loading_ && backend_slot()) backend_after_held_changes()->form_changed(*this, Prop::Picture);
}

void Form::set_mouse_pointer(MousePointer p) {
    pointer_ = p;
    if (loaded_ && !loading_ && backend_slot()) backend_after_held_changes()->form_changed(*this, Prop::MousePointer);
}

void Form::refresh() {
    if (backend_slot()) apply_held_changes();
    if (loaded_ && visible_ && backend_slot()) backend_slot()->draw_now(*this);
}

Control* Form::find(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->name() == name && c->index() == index) return c;
    return nullptr;
}

// Timers and file dialogs are left out of the column.
layout::Node Form::layout() {
    std::vector<layout::Node> all;
    for (Control* c : controls_)
        if (c->kind() != Kind::Timer && c->kind() != Kind::FileDialog) all.emplace_back(*c);
    return layout::column(std::move(all));
}

// Runs once per form, recording containers and the design values that later loads restore.
void Form::capture_design() {
    if (design_saved_) return;
    assign_containers(layout(), nullptr, -1);
    for (Control* c : controls_) c->save_design();
    caption_design_ = caption_;
    picture_design_ = picture_;
    design_saved_ = true;
}

void Form::first_load_setup() {
    if (!loaded_before_) {
        // What code set before the first load stays for it; later loads start from the design.
        capture_design();
        loaded_before_ = true;
    } else {
        for (Control* c : controls_) c->restore_design();
        caption_ = caption_design_;
        picture_ = picture_design_;
        pointer_ = MousePointer::Default;
    }
}

// While loading_ is set, setters send nothing. The load handler may unload the form, which is why
// loaded_ is checked again afterwards.
void Form::load() {
    if (loaded_) return;
    first_load_setup();
    loaded_ = true;
    focused_ = nullptr;
    loading_ = true;
    guarded(class_name_ + " load", [&] { form_load(); });
    loading_ = false;
    // The real window is built once from what the load step left, not control by control.
    if (loaded_ && backend_slot()) {
        backend_after_held_changes()->form_loaded(*this);
        if (visible_) backend_slot()->form_visibility(*this);  // the load step showed it
    }
}

// An already visible window keeps its serial and focus. A newly shown one gets the next serial
// and, if nothing has focus, its initial focus.
void Form::show() {
    if (!loaded_) load();
    if (!loaded_) return;  // the load step unloaded it
    bool was_visible = visible_;
    visible_ = true;
    static unsigned long long serial = 0;
    if (!was_visible) shown_serial_ = ++serial;
    if (backend_slot()) backend_after_held_changes()->form_visibility(*this);
    if (was_visible || focused_) return;
    if (Control* c = initial_focus()) move_focus(c);
}

// Takes the first control in tab order that can take focus and is reachable. For an option button,
// a reachable option in the same group whose value is set wins instead.
Control* Form::initial_focus() {
    for (Control* c : layout::tab_order(*this)) {
        if (!c->can_take_focus() || !c->reachable()) continue;
        // A window that opens on a group of options opens on the one chosen.
        if (c->kind() == Kind::OptionButton)
            for (Control* o : controls_)
                if (static_cast<OptionButton*>(c)->same_group(*o) && static_cast<OptionButton*>(o)->value() && o->reachable())
                    return o;
        return c;
    }
    return nullptr;
}

// Without a backend and with nothing queued, the form is only shown.
void Form::show_modal() {
    if (!loaded_) load();
    if (!loaded_) return;
    modal_ = true;
    show();
    if (backend_slot()) {
        NestedLoop loop;
        backend_slot()->run_modal(*this);
    } else if (!modal_actions().empty()) {
        auto action = std::move(modal_actions().front());
        modal_actions().pop_front();
        guarded(class_name_ + " modal", [&] { action(*this); });
    }
    modal_ = false;
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    if (backend_slot()) backend_after_held_changes()->form_visibility(*this);
}

// unloading_ stops an unload called from form_unload from running twice. The window is hidden
// before loaded_ is cleared.
void Form::unload() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    guarded(class_name_ + " unload", [&] { form_unload(); });
    hide();
    loaded_ = false;
    modal_ = false;
    focused_ = nullptr;
    if (backend_slot()) backend_after_held_changes()->form_unloaded(*this);
    unloading_ = false;
}

// Skips the unload handler and only tells the backend the window is destroyed.
void Form::discard() {
    if (backend_slot()) backend_slot()->form_destroyed(*this);
    loaded_ = visible_ = modal_ = false;
    focused_ = nullptr;
}

// The backend is told before either focus handler runs. If LostFocus moves focus again, the
// generation changes and GotFocus for `to` is skipped.
void Form::move_focus(Control* to) {
    if (focused_ == to) return;
    Control* old = focused_;
    focused_ = to;
    unsigned gen = ++focus_generation_;
    if (backend_slot() && loaded_ && !loading_) backend_after_held_changes()->focus_changed(*this);
    if (old) old->on_lost_focus();
    if (gen != focus_generation_) return;  // LostFocus moved the focus elsewhere
    if (to) to->on_got_focus();
}

// Timers are gathered before any elapses, so only timers on forms loaded at the start are elapsed.
void elapse_timers(int ms) {
    std::vector<Timer*> timers;
    for (Form* f : all_windows())
        if (f->loaded())
            for (Control* c : f->controls())
                if (c->kind() == Kind::Timer) timers.push_back(static_cast<Timer*>(c));
    for (Timer* t : timers) t->elapse(ms);
}

namespace detail {
Form* find_window(std::type_index t) {
    for (auto& [type, f] : windows().list)
        if (type == t) return f.get();
    return nullptr;
}

// The design is captured before storing, so it is the state the constructor left.
Form& keep_window(std::type_index t, std::unique_ptr<Form> f) {
    f->capture_design();  // the state the constructor left
    windows().list.emplace_back(t, std::move(f));
    return *windows().list.back().second;
}
}  // namespace detail

std::vector<Form*> all_windows() {
    std::vector<Form*> v;
    for (auto& [type, f] : windows().list) v.push_back(f.get());
    return v;
}

// Discards windows newest first, destroys them from the back, then clears queued modal actions and
// resets the application state.
void reset_windows() {
    auto& list = windows().list;
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->second->discard();
    while (!list.empty()) list.pop_back();
    modal_actions().clear();
    app() = Application{};
}

}  // namespace tavolex::forms
