// Registry of the program's windows. It holds two things, kept apart:
//
// - the windows the program opens by name (a menu of one library opening a window built in
//   another): open_window("FrmSetLogo") shows that window object and nothing more, so the user
//   sees exactly what the window's load shows. The opener is made here from the window's class;
//   no registration can add a step to it;
// - the screenshot program's pictures: a step that prepares sample data in a fresh program folder,
//   and a step that puts the opened window into a sample state (a page of a tab strip, a chosen
//   file). Only the screenshot program and the checks that walk every window run them
//   (show_sample); the program never does.
//
// Each window registers itself once, in its own .cpp:
//
//     TAVOLEX_REGISTER_WINDOW(FrmDepartmentProgram, [](const std::string& program_dir) {
//         // program_dir is a fresh temporary program folder ending in '/': set up the paths,
//         // install the model's default files, load the image...
//     });
//     // With a sample state once the window is open:
//     TAVOLEX_REGISTER_WINDOW(FrmSetLogo, prepare_logo, [](FrmSetLogo& w) { w.L_percorso.set_caption(...); });
//     // Another picture of a registered window:
//     forms::register_picture<FrmCaptionSetting>("FrmCaptionSetting_Abr", "FrmCaptionSetting", prepare,
//                                                [](FrmCaptionSetting& w) { w.Tab_Invoice.set_tab(4); });
//
// The screenshot program calls prepare(program_dir), then show_sample() and writes what the window
// shows; then it hides every window and drops every window object (forms::reset_windows()) before
// the next picture. A library holding registrations must reach the screenshot program whole: call
// tavolex_add_window_library(<target>) in its CMakeLists.txt (a static library is linked whole; an
// object library links every object anyway).
//
// The same pictures make up the layout check (tests/platform_wx/layout_check.cpp, run by ctest
// under Xvfb): each window is prepared and opened with the KV40 and with the KV60, then unloaded
// and shown again with the other model, then again in a language of longer texts, and each time
// its real window must hold every visible control inside its client area, without overlaps (but
// for frames, tab pages and pictures holding controls), without cut texts, with nothing on the
// window picture, wide enough for its title, inside the screen's work area, and with its labels
// and boxes named for assistive technology. A window registered here is checked.
#pragma once

#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavolex::forms {

// Shows the window registered under class_name (its load runs when it is not loaded) and returns
// it; nullptr, and nothing shown, while no window of that name is registered.
Form* open_window(std::string_view class_name);
// The names open_window() knows, in registration order.
std::vector<std::string> registered_window_names();

// One picture of the screenshot program.
struct WindowEntry {
    std::string name;    // the picture's name: the window's class name, or that and what it shows
    std::string window;  // the class name of the window it opens (open_window)
    std::function<void(const std::string& program_dir)> prepare;  // sample data; may be empty
    std::function<void(Form&)> sample;                            // sample state; may be empty
};

// In registration order; a name registered twice keeps its first entry.
void register_picture(WindowEntry e);
const std::vector<WindowEntry>& registered_windows();
// Opens the picture's window as the program does, then puts it into its sample state. Throws
// when no window of that name is registered. prepare is the caller's, as it takes the folder.
Form& show_sample(const WindowEntry& e);

namespace detail {
// The one opener of a class: the window object shown.
template <class F>
Form& show_window() {
    F& f = window<F>();
    f.show();
    return f;
}
void add_window(std::string class_name, Form& (*open)());
}  // namespace detail

template <class F>
void register_picture(std::string name, std::string window_name, std::function<void(const std::string&)> prepare,
                      std::function<void(F&)> sample = {}) {
    std::function<void(Form&)> step;
    if (sample) step = [s = std::move(sample)](Form& f) { s(dynamic_cast<F&>(f)); };
    register_picture({std::move(name), std::move(window_name), std::move(prepare), std::move(step)});
}

// Window F under class_name, with its picture of the same name. A class registered twice keeps
// its first entry.
template <class F>
void register_window(const std::string& class_name, std::function<void(const std::string&)> prepare = {},
                     std::function<void(F&)> sample = {}) {
    detail::add_window(class_name, &detail::show_window<F>);
    register_picture<F>(class_name, class_name, std::move(prepare), std::move(sample));
}

// Extra pictures of the screenshot program: steps run in order in one prepared program folder,
// each showing a window that is then written to <file>.png (a window shown again after a change,
// such as a menu opened with one model and then with the other).
struct ScreenshotStep {
    std::string file;
    std::function<Form&()> show;
};
struct ScreenshotSequence {
    std::function<void(const std::string& program_dir)> prepare;  // may be empty
    std::vector<ScreenshotStep> steps;
};
void register_screenshots(ScreenshotSequence s);
const std::vector<ScreenshotSequence>& registered_screenshots();

template <class F>
struct RegisterWindow {
    explicit RegisterWindow(const char* class_name, std::function<void(const std::string&)> prepare = {},
                            std::function<void(F&)> sample = {}) {
        register_window<F>(class_name, std::move(prepare), std::move(sample));
    }
};

}  // namespace tavolex::forms

#define TAVOLEX_REGISTER_WINDOW(Class, ...) \
    static const ::tavolex::forms::RegisterWindow<Class> tavolex_registered_##Class{#Class __VA_OPT__(, ) __VA_ARGS__}
