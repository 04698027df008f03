// Registry of the program's windows, read by the screenshot program: each window registers itself
// once, in its own .cpp, with a step that prepares the data it shows:
//
//     TAVOLEX_REGISTER_WINDOW(FrmDepartmentProgram, [](const std::string& program_dir) {
//         // program_dir is a fresh temporary program folder ending in '/': set up the paths,
//         // install the model's default files, load the image...
//     });
//
// The screenshot program calls prepare(program_dir), then open() (default: show the window object)
// and writes what the window shows; then it hides every window and drops every window object
// (forms::reset_windows()) before the next entry. A library holding registrations must reach the
// screenshot program whole: call tavolex_add_window_library(<target>) in its CMakeLists.txt (a
// static library is linked whole; an object library links every object anyway).
//
// The same registrations make up the layout check (tests/platform_wx/layout_check.cpp, run by
// ctest under Xvfb): each window is prepared and opened with the KV40 and with the KV60, then
// unloaded and shown again with the other model, then again in a language of longer texts, and
// each time its real window must hold every visible control inside its client area, without
// overlaps (but for frames, tab pages and pictures holding controls), without cut texts, with
// nothing on the window picture, wide enough for its title, inside the screen's work area, and
// with its labels and boxes named for assistive technology. A window registered here is checked.
#pragma once

#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <vector>

namespace tavolex::forms {

struct WindowEntry {
    std::string class_name;
    std::function<void(const std::string& program_dir)> prepare;  // may be empty
    std::function<Form&()> open;                                   // shows the window, returns it
};

void register_window(WindowEntry e);
// In registration order; a class registered twice keeps its first entry.
const std::vector<WindowEntry>& registered_windows();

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
    RegisterWindow(const char* class_name, std::function<void(const std::string&)> prepare = {}) {
        register_window({class_name, std::move(prepare), [] () -> Form& {
                             F& f = window<F>();
                             f.show();
                             return f;
                         }});
    }
};

}  // namespace tavolex::forms

#define TAVOLEX_REGISTER_WINDOW(Class, ...) \
    static const ::tavolex::forms::RegisterWindow<Class> tavolex_registered_##Class{#Class __VA_OPT__(, ) __VA_ARGS__}
