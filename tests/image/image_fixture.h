// A temporary program folder with Log/ and Dati/, recorded UI services and fresh process-wide
// state, for the tests of the image files.
#pragma once

#include "image/messages.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "platform/os/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tavolex::testing {

// Services whose beep can run a step, so a test can mend a file between two attempts.
class BeepingServices : public os::RecordingServices {
public:
    void beep() override {
        RecordingServices::beep();
        if (on_beep) on_beep();
    }
    std::function<void()> on_beep;
};

class ImageFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_settings();
        reset_program_image();
        reset_shared_messages();
        set_language_lookup({});
        folder_.emplace("tavolex-image");
        root_ = folder_->path();
        make_folders(folder_->root(), {"Log", "Dati"});
        set_folder_paths(root_.string() + "/");
        settings().MaxPlu = 3000;
        os::set_services(&ui);
    }
    void TearDown() override {
        os::set_services(nullptr);
        set_language_lookup({});
        folder_.reset();
    }

    std::string dati(const std::string& name) const { return settings().PathDati + name; }

    // Log lines without their date and time stamp.
    std::vector<std::string> log_lines() const { return testing::log_lines(settings().PathLog); }

    std::optional<TempFolder> folder_;
    std::filesystem::path root_;
    BeepingServices ui;
};

}  // namespace tavolex::testing
