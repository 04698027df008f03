// Shared set-up of the shell tests: a temporary program folder with its work folders and the
// models' default files, recording UI services, a hand-moved clock, no serial device unless a
// test gives one, fresh process-wide state, and the log read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/default_source.h"
#include "image/messages.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "platform/forms/forms.h"
#include "platform/os/clock.h"
#include "platform/os/os_version.h"
#include "platform/os/serial_devices.h"
#include "shell/lang_text.h"
#include "shell/shell_start.h"
#include "shell/shell_state.h"
#include "tests/standins/standin_fixture.h"
#include "tests/support/test_support.h"

namespace tavolex::testing {

class ShellTest : public ::testing::Test {
protected:
    // with_register: the program folder holds the stand-in transfer program and its register.
    explicit ShellTest(bool with_register = false) {
        if (with_register) {
            standin_ = std::make_unique<standins::StandinProgramFolder>();
            root_ = standin_->root();
        } else {
            temp_.emplace("tavolex-shell");
            root_ = temp_->root();
        }
        reset_all();
        set_folder_paths(root_);
        make_work_folders(root_);
        install_shell();
        init_ecr_tables();
        os::set_services(&ui);
        os::set_clock(&clock);
        os::set_device_captions(std::vector<std::string>{});
        os::set_os_version_info(os::OsVersionInfo{6, 1, 0, true, ""});
        link_hooks().nap = [this] { clock.advance_ms(50); };
        install_model_defaults();
        write_file(setup() + "FrmDescEng.txt", english_language_file());
    }

    ~ShellTest() override {
        forms::reset_windows();
        reset_all();
        os::set_services(nullptr);
        os::set_clock(nullptr);
        os::set_device_captions(std::nullopt);
        os::set_os_version_info(std::nullopt);
        standin_.reset();
        temp_.reset();
    }

    static void reset_all() {
        forms::reset_windows();
        reset_settings();
        reset_shared_messages();
        reset_program_image();
        reset_lang_text();
        reset_shell_state();
        reset_start_hooks();
        reset_link_hooks();
        reset_link_data();
        reset_ecr_tables();
        set_language_lookup({});
    }

    // The default files of both models, made from the readable sources.
    void install_model_defaults() {
        for (auto [model, folder] : {std::pair{"KV40", "ZORUZ40"}, std::pair{"KV60", "ECRKV60"}}) {
            DefaultProgramming p;
            std::string error;
            ASSERT_TRUE(parse_default_programming(read_file(std::string(TAVOLEX_DEFAULTS_DIR) + model + ".txt"), p, error))
                << error;
            ASSERT_TRUE(write_default_files(p, dati() + folder + "/", dati() + "KEY_DEFAULT" + model + ".BIN", error))
                << error;
        }
    }

    const std::string& root() const { return root_; }
    std::string dati() const { return root_ + "Dati/"; }
    std::string setup() const { return root_ + "Setup/"; }

    // The messages of the log's lines, without their date and time.
    std::vector<std::string> log_lines() const { return testing::log_lines(root_ + "Log/"); }
    bool logged(const std::string& message) const {
        for (const std::string& l : log_lines())
            if (l == message) return true;
        return false;
    }

    std::vector<std::string> texts_shown() const { return texts_of(ui.shown); }

    os::RecordingServices ui;
    os::ManualClock clock{os::DateTime{2024, 3, 5, 10, 0, 0, 0}};
    std::unique_ptr<standins::StandinProgramFolder> standin_;

private:
    std::optional<TempFolder> temp_;
    std::string root_;
};

}  // namespace tavolex::testing
