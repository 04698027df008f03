// Opens every registered window with the wx backend, in a temporary program folder, and writes
// one PNG per window named after its class, then the registered extra pictures. Without a display it runs itself under xvfb-run.
#include "platform/forms/forms.h"
#include "platform/wx/backend.h"

#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tavolex;

namespace {

// Replaces this process with xvfb-run running the same program and output folder; the environment
// variable marks the second run, so a run that still finds no display does not restart again. It
// returns only when already tried or when exec fails, and main then goes on until start_toolkit
// reports no display.
int rerun_under_xvfb(char** argv) {
    if (std::getenv("TAVOLEX_SCREENSHOTS_XVFB")) return -1;  // already tried
    setenv("TAVOLEX_SCREENSHOTS_XVFB", "1", 1);
    // Writable arrays because execvp takes pointers to non-const char.
    char a0[] = "xvfb-run", a1[] = "-a", a2[] = "-s", a3[] = "-screen 0 1280x1024x24";
    char* args[] = {a0, a1, a2, a3, argv[0], argv[1], nullptr};
    execvp(args[0], args);
    return -1;
}

void settle() {
    // Fifteen rounds of event dispatch 20 ms apart, about 300 ms, let windows lay out and paint
    // before a capture or settle after closing.
    for (int i = 0; i < 15; ++i) {
        wx::dispatch_events();
        wxMilliSleep(20);
    }
}

void hide_all() {
    for (forms::Form* f : forms::all_windows())
        if (f->visible()) f->hide();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screenshots <output folder>\n";
        return 2;
    }
    // A variable set to an empty string counts as unset.
    auto set = [](const char* v) { return std::getenv(v) && *std::getenv(v); };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) rerun_under_xvfb(argv);
    fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << "cannot create " << out << ": " << ec.message() << '\n';
        return 1;
    }
    if (!wx::start_toolkit(argc, argv)) {
        std::cerr << "no display could be opened\n";
        return 1;
    }
    wx::install(false);
    forms::set_error_sink([](const std::string& e) { std::cerr << "error: " << e << '\n'; });

    // mkdtemp replaces the trailing XXXXXX in place, so tmpl becomes the created folder's path.
    std::string tmpl = (fs::temp_directory_path() / "tavolex-shots-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::cerr << "cannot create a temporary program folder\n";
        return 1;
    }
    std::string program_dir = tmpl + "/";

    int failures = 0;
    auto shoot = [&](forms::Form& f, const std::string& name) {
        settle();
        // Throwing lets one window's failure be counted while the loop goes on to the next.
        if (!f.visible()) throw std::runtime_error("the window is not shown");
        std::string png = (out / (name + ".png")).string();
        if (!wx::save_png(f, png)) throw std::runtime_error("nothing could be captured");
        std::cout << png << '\n';
    };
    for (const forms::WindowEntry& e : forms::registered_windows()) {
        try {
            if (e.prepare) e.prepare(program_dir);
            shoot(forms::show_sample(e), e.name);
        } catch (const std::exception& ex) {
            std::cerr << e.name << " failed to open: " << ex.what() << '\n';
            ++failures;
        }
        // Whether it succeeded or not, each entry's windows are hidden and reset so the next one
        // starts alone.
        hide_all();
        forms::reset_windows();
        settle();
    }
    for (const forms::ScreenshotSequence& s : forms::registered_screenshots()) {
        try {
            if (s.prepare) s.prepare(program_dir);
            for (const forms::ScreenshotStep& step : s.steps) shoot(step.show(), step.file);
        } catch (const std::exception& ex) {
            // A sequence is named by its first step's file.
            std::cerr << (s.steps.empty() ? std::string("a sequence") : s.steps.front().file) << " failed: " << ex.what() << '\n';
            ++failures;
        }
        hide_all();
        forms::reset_windows();
        settle();
    }
    wx::uninstall();
    fs::remove_all(tmpl, ec);
    if (forms::registered_windows().empty()) std::cerr << "no window is registered\n";
    // Exit status 1 when any window or sequence failed; bad usage gave 2.
    return failures == 0 ? 0 : 1;
}
