// Shared set-up of the link tests: a temporary program folder with its work folders, the
// settings pointing into it, recording UI services, a hand-moved clock that each nap moves on,
// and the log read back. TransferTest adds the stand-in outside programs in that folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/messages.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "platform/os/clock.h"
#include "platform/os/process_list.h"
#include "platform/os/services.h"
#include "tests/support/test_support.h"

namespace tavolex::testing {

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp_.emplace("tavolex-link");
        use_program_folder(temp_->root());
    }

    void TearDown() override {
        os::set_services(nullptr);
        os::set_clock(nullptr);
        os::set_process_table(nullptr);
        set_language_lookup(nullptr);
        reset_link_hooks();
        reset_link_data();
        reset_settings();
        reset_shared_messages();
        reset_program_image();
        temp_.reset();
    }

    // Points the settings at a program folder (ending in '/') and creates its work folders.
    void use_program_folder(const std::string& root) {
        root_ = root;
        make_work_folders(root_);
        reset_settings();
        Settings& s = settings();
        s.PathRoot = root_;
        s.PathLog = root_ + "Log/";
        s.PathDati = root_ + "Dati/";
        s.PathDatiReport = root_ + "Dati/Report/";
        s.PathSetup = root_ + "Setup/";
        s.PathReport = root_ + "Report/";
        s.PathDriver = root_ + "Driver/";
        s.MaxPlu = 3000;
        reset_ecr_tables();
        init_ecr_tables();
        reset_link_data();
        reset_link_hooks();
        reset_shared_messages();
        reset_program_image();
        link_hooks().nap = [this] {
            ++naps;
            clock.advance_ms(nap_ms);
        };
        os::set_services(&ui);
        os::set_clock(&clock);
    }

    const std::string& root() const { return root_; }
    std::string dati() const { return root_ + "Dati/"; }

    // The messages of the log's lines, without their date and time.
    std::vector<std::string> log_lines() const { return testing::log_lines(root_ + "Log/"); }

    os::RecordingServices ui;
    os::ManualClock clock{os::DateTime{2024, 3, 5, 10, 0, 0, 0}};
    int nap_ms = 10;
    int naps = 0;

private:
    std::optional<TempFolder> temp_;
    std::string root_;
};

// The system's process list seen only through the processes whose executable lies in one
// folder, so that tests running side by side never stop each other's programs.
class FolderProcessTable : public os::ProcessTable {
public:
    explicit FolderProcessTable(std::string folder) : folder_(std::move(folder)) {}
    std::vector<os::ProcessInfo> snapshot() override {
        std::vector<os::ProcessInfo> mine;
        for (const os::ProcessInfo& p : system_.snapshot()) {
            std::error_code ec;
            auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(p.pid) + "/exe", ec).string();
            if (!ec && exe.compare(0, folder_.size(), folder_) == 0) mine.push_back(p);
        }
        return mine;
    }
    bool terminate(const os::ProcessInfo& p) override { return system_.terminate(p); }

private:
    std::string folder_;
    os::SystemProcessTable system_;
};

}  // namespace tavolex::testing
