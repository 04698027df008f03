// What the wx test programs share: the toolkit started once (a test without a display is skipped,
// and fails on CI), and user actions sent as the widgets' own events.
#pragma once

#include "image/settings.h"
#include "platform/forms/forms.h"
#include "platform/forms/registry.h"
#include "platform/os/services.h"
#include "platform/wx/backend.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <unistd.h>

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

// The program's own windows shown for real, each prepared in a fresh program folder as the
// screenshot program prepares it (with the KV60).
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
    // Shows the window registered under class_name, in front.
    Form& open(const std::string& class_name) {
        for (const WindowEntry& e : registered_windows())
            if (e.name == class_name) {
                if (e.prepare) e.prepare(dir_);
                Form& f = show_sample(e);
                wx::window_of(f)->Raise();
                settle_screen();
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
