// What the wx test programs share: the toolkit started once (a test without a display is skipped,
// and fails on CI), user actions sent as the widgets' own events, and the program's own windows
// shown with their sample data.
#pragma once

#include "image/settings.h"
#include "platform/forms/forms.h"
#include "platform/forms/registry.h"
#include "platform/os/services.h"
#include "platform/wx/backend.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tavolex::forms::testing {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!wx::start_toolkit()) {
            const char* ci = std::getenv("CI");
            if (ci && std::string(ci) == "true") FAIL() << "no display for the wx tests";
            GTEST_SKIP() << "no display: run under xvfb-run";
        }
        wx::install(false);
        // A toolkit error goes to standard error: shown as a dialog at the next idle time, it would
        // stop a later test of the same run that waits in an event loop.
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
};

// Windows shown for real, with recorded message boxes; every window object dropped afterwards.
struct WxOnly : ::testing::Test {
    void SetUp() override { os::set_services(&rec); }
    void TearDown() override {
        reset_windows();
        os::set_services(nullptr);
    }
    os::RecordingServices rec;
};

// Lets the toolkit and the X server handle what is pending: what the screen then shows.
inline void settle_screen() {
    for (int i = 0; i < 10; ++i) {
        wx::dispatch_events();
        wxMilliSleep(10);
    }
}

// A window takes no click for the toolkit's double-click time after it showed: a test waits that
// long before its first click in a window just shown, as a user's first click comes later.
inline void wait_out_double_click() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wx::double_click_time());
    while (std::chrono::steady_clock::now() < until) {
        wx::dispatch_events();
        wxMilliSleep(10);
    }
}

// The program's own windows, each opened with the sample data it registers for the screenshot
// program, in a program folder of the test's own.
class ProgramWindows : public WxOnly {
protected:
    void SetUp() override {
        WxOnly::SetUp();
        dir_ = (std::filesystem::temp_directory_path() / ("tavolex-windows-" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(dir_);
        settings().ModelIndex = 1;
    }
    void TearDown() override {
        close_all();
        WxOnly::TearDown();
        std::filesystem::remove_all(dir_);
    }
    void close_all() {
        for (Form* f : all_windows())
            if (f->visible()) f->hide();
        reset_windows();
        settle_screen();
    }
    // In front, and taking clicks.
    Form& open(const std::string& class_name) {
        for (const WindowEntry& e : registered_windows())
            if (e.name == class_name) {
                if (e.prepare) e.prepare(dir_);
                Form& f = show_sample(e);
                wx::window_of(f)->Raise();
                wait_out_double_click();
                return f;
            }
        throw std::runtime_error("no window " + class_name);
    }
    std::string dir_;
};

inline void send(wxWindow* w, wxEvent& e) {
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

}  // namespace tavolex::forms::testing
