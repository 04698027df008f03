/*
 * Gives the UI services their wxWidgets form: message boxes, file dialogs, help, beep, busy
 * pointer, event dispatch and ending the program. Without a user, boxes and dialogs only print to
 * the error stream and return the first button or a cancel, so they never wait. Shown boxes and
 * dialogs run inside a forms::NestedLoop, take active_window as parent and call modal_box_closed
 * when they return. install_services keeps one instance in a static and registers it;
 * uninstall_services unregisters it only while it is still the registered one.
 */
#include "platform/wx/services.h"

#include "platform/forms/form.h"
#include "platform/wx/accessibility.h"
#include "platform/wx/backend.h"

#include <wx/filedlg.h>
#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

namespace tavolex::wx {

namespace {

// A visible modal form first, so a box sits over the dialog in use; then the top-level parent of
// the active window; then any visible form; null leaves the dialog without a parent.
wxWindow* active_window() {
    for (forms::Form* f : forms::all_windows())
        if (f->visible() && f->modal()) return window_of(*f);
    wxWindow* w = wxGetActiveWindow();
    if (w) return wxGetTopLevelParent(w);
    for (forms::Form* f : forms::all_windows())
        if (f->visible()) return window_of(*f);
    return nullptr;
}

// The answer given when no user is asked: Ok for an Ok box, Yes for the others.
os::MsgAnswer first_button(os::MsgButtons b) { return b == os::MsgButtons::Ok ? os::MsgAnswer::Ok : os::MsgAnswer::Yes; }

std::unique_ptr<WxServices>& installed() {
    static std::unique_ptr<WxServices> s;
    return s;
}

// GTK names a message box after its icon ("Error", "Warning", "Information", "Question") for
// assistive technology, in place of its title: while a box is shown, each message box that shows
// is named by its title instead. GTK is reached at run time (the build has no GTK headers).
class BoxNamedByTitle {
public:
    // When any symbol is missing no hook is added and boxes keep GTK's own names; otherwise the
    // hook watches the "show" signal of every widget.
    BoxNamedByTitle() {
        const Gtk& g = gtk();
        if (!g.ok()) return;
        signal_ = g.lookup("show", g.widget_type());
        if (signal_) hook_ = g.add_hook(signal_, 0, &name_by_title, nullptr, nullptr);
    }
    ~BoxNamedByTitle() {
        // The hook lives only as long as this object, so only boxes shown within its scope are
        // renamed.
        if (hook_) gtk().remove_hook(signal_, hook_);
    }
    // A copy would remove the same hook twice.
    BoxNamedByTitle(const BoxNamedByTitle&) = delete;
    BoxNamedByTitle& operator=(const BoxNamedByTitle&) = delete;

private:
    struct Gtk {
        using hook_fn = int (*)(void* hint, unsigned n_values, const void* values, void* data);
        unsigned long (*widget_type)() = nullptr;
        unsigned long (*message_dialog_type)() = nullptr;
        unsigned (*lookup)(const char* name, unsigned long type) = nullptr;
        unsigned long (*add_hook)(unsigned signal, unsigned detail, hook_fn hook, void* data, void (*destroy)(void*)) = nullptr;
        void (*remove_hook)(unsigned signal, unsigned long hook) = nullptr;
        void* (*object_of)(const void* value) = nullptr;
        int (*is_a)(void* instance, unsigned long type) = nullptr;
        const char* (*title_of)(void* window) = nullptr;
        Gtk() {
            widget_type = reinterpret_cast<decltype(widget_type)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_type"));
            message_dialog_type = reinterpret_cast<decltype(message_dialog_type)>(dlsym(RTLD_DEFAULT, "gtk_message_dialog_get_type"));
            lookup = reinterpret_cast<decltype(lookup)>(dlsym(RTLD_DEFAULT, "g_signal_lookup"));
            add_hook = reinterpret_cast<decltype(add_hook)>(dlsym(RTLD_DEFAULT, "g_signal_add_emission_hook"));
            remove_hook = reinterpret_cast<decltype(remove_hook)>(dlsym(RTLD_DEFAULT, "g_signal_remove_emission_hook"));
            object_of = reinterpret_cast<decltype(object_of)>(dlsym(RTLD_DEFAULT, "g_value_get_object"));
            is_a = reinterpret_cast<decltype(is_a)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
            title_of = reinterpret_cast<decltype(title_of)>(dlsym(RTLD_DEFAULT, "gtk_window_get_title"));
        }
        bool ok() const {
            return widget_type && message_dialog_type && lookup && add_hook && remove_hook && object_of && is_a && title_of;
        }
    };
    static const Gtk& gtk() {
        // The function-local static resolves the symbols once, on first use.
        static const Gtk g;
        return g;
    }
    // The signal's first value is the widget that shows.
    static int name_by_title(void*, unsigned n_values, const void* values, void*) {
        const Gtk& g = gtk();
        void* widget = n_values > 0 ? g.object_of(values) : nullptr;
        // Only message dialogs are renamed; any other widget that shows passes untouched.
        if (widget && g.is_a(widget, g.message_dialog_type())) {
            const char* title = g.title_of(widget);
            set_widget_accessible_name(widget, title ? title : "");
        }
        return 1;  // stay hooked
    }
    unsigned signal_ = 0;
    unsigned long hook_ = 0;
};

}  // namespace

os::MsgAnswer WxServices::message_box(const os::MessageBoxCall& call) {
    forms::NestedLoop loop;  // the window behind the box shows as it stands
    // An untitled call gets an empty title; an empty title takes the application's title.
    std::string title = call.untitled ? std::string() : call.title.empty() ? forms::app().title : call.title;
    if (!interactive_) {
        std::cerr << "message box (" << title << "): " << call.text << '\n';
        return first_button(call.buttons);
    }
    long style = 0;
    switch (call.buttons) {
        case os::MsgButtons::Ok: style = wxOK; break;
        case os::MsgButtons::YesNo: style = wxYES_NO; break;
        case os::MsgButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
    }
    switch (call.icon) {
        case os::MsgIcon::None: style |= wxICON_NONE; break;
        case os::MsgIcon::Critical: style |= wxICON_ERROR; break;
        case os::MsgIcon::Exclamation: style |= wxICON_EXCLAMATION; break;
        case os::MsgIcon::Information: style |= wxICON_INFORMATION; break;
    }
    wxMessageDialog dlg(active_window(), to_wx(call.text), to_wx(title), style);
    // The hook is added just before ShowModal so that it catches the box's own show.
    BoxNamedByTitle named;
    const int answer = dlg.ShowModal();
    modal_box_closed();
    switch (answer) {
        case wxID_YES: return os::MsgAnswer::Yes;
        case wxID_NO: return os::MsgAnswer::No;
        // Escape or closing an Ok-only box reports Ok, since that box offers no Cancel answer.
        case wxID_CANCEL: return call.buttons == os::MsgButtons::Ok ? os::MsgAnswer::Ok : os::MsgAnswer::Cancel;
        default: return os::MsgAnswer::Ok;
    }
}

void WxServices::beep() { wxBell(); }

void WxServices::do_events() { dispatch_events(); }

void WxServices::set_busy_pointer(bool busy) {
    forms::apply_held_changes();  // what the step that blocks next leaves on the screen
    // wxWidgets nests busy cursors, so the state is kept to pair each begin with exactly one end.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        wxBeginBusyCursor();
    } else {
        wxEndBusyCursor();
    }
}

void WxServices::end_program() {
    // _Exit runs no destructors or atexit handlers, so every open C output stream is flushed
    // first.
    std::fflush(nullptr);
    std::_Exit(0);
}

std::optional<std::string> WxServices::file_dialog(const os::FileDialogCall& call) {
    forms::NestedLoop loop;
    if (!interactive_) {
        std::cerr << "file dialog (" << call.title << "): cancelled\n";
        return std::nullopt;
    }
    long style = call.kind == os::FileDialogKind::Save ? wxFD_SAVE : (wxFD_OPEN);
    // The filter's "description|pattern" pairs are the toolkit's wildcard format as they are.
    wxFileDialog dlg(active_window(), to_wx(call.title), wxString::FromUTF8(call.initial_dir),
                     wxString::FromUTF8(call.file_name), to_wx(call.filter.empty() ? "*.*|*.*" : call.filter), style);
    const int answer = dlg.ShowModal();
    modal_box_closed();
    // Cancel or closing the dialog gives no path.
    if (answer != wxID_OK) return std::nullopt;
    return std::string(dlg.GetPath().utf8_str());
}

namespace {

// Places the help window where it opens, before it shows (see place_help_window).
class HelpController : public wxHtmlHelpController {
public:
    HelpController() : wxHtmlHelpController(wxHF_DEFAULT_STYLE) {}
    std::function<void(wxWindow*)> place;

protected:
    // The help frame is created when the book is first displayed, so placing it here happens
    // before it shows.
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        if (place) place(frame);
        return frame;
    }
};

}  // namespace

void WxServices::show_help(const std::string& help_file, const std::string& page) {
    // One help book at a time: the file of the current language.
    static std::unique_ptr<HelpController> help;
    static std::string book;
    if (!interactive_) {
        std::cerr << "help: " << help_file << (page.empty() ? "" : " " + page) << '\n';
        return;
    }
    // An open help window stays where it is, also when it turns to the book of another language.
    wxRect open;
    // Taken before a new controller for another book drops the old frame.
    if (help && help->GetFrame() && help->GetFrame()->IsShown())
        open = wxRect(help->GetFrame()->GetPosition(), help->GetFrame()->GetClientSize());
    if (!help || book != help_file) {
        help = std::make_unique<HelpController>();
        // Cleared first, so a book that fails to load is not recorded and the next call tries
        // again.
        book.clear();
        if (help_file.empty() || !help->AddBook(wxString::FromUTF8(help_file))) {
            wxBell();
            return;
        }
        book = help_file;
    }
    // Set only around Display, capturing the open rectangle and the front window, so only a frame
    // created by this call is placed.
    help->place = [open, from = forms::front_window()](wxWindow* frame) { place_help_window(frame, from, open); };
    // A page the book does not hold opens the book at its start.
    if (page.empty() || !help->Display(wxString::FromUTF8(page))) help->DisplayContents();
    help->place = nullptr;
}

void install_services(bool interactive) {
    // The new instance is made before the old one is destroyed, then registered in its place.
    installed() = std::make_unique<WxServices>(interactive);
    os::set_services(installed().get());
}

void uninstall_services() {
    // A different services object registered since stays registered.
    if (installed() && &os::services() == installed().get()) os::set_services(nullptr);
    installed().reset();
}

}  // namespace tavolex::wx
