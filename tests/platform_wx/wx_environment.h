// What the wx test programs share: the toolkit started once (a test without a display is skipped,
// and fails on CI), and user actions sent as the widgets' own events.
#pragma once

#include "platform/forms/forms.h"
#include "platform/os/services.h"
#include "platform/wx/backend.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdlib>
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

inline void send(wxWindow* w, wxEvent& e) {
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

}  // namespace tavolex::forms::testing
