// Shared set-up of the link tests: a temporary program folder with its work folders, the
// settings pointing into it, recording UI services, a hand-moved clock that each nap moves on,
// and the log read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "image/settings.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "platform/os/clock.h"
#include "platform/os/services.h"

namespace tavolex::testing {

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavolex-link-XXXXXX";
        root_ = mkdtemp(tmpl);
        root_ += "/";
        for (const char* d : {"Log", "Dati", "Dati/Report", "Setup", "Report", "Driver"})
            std::filesystem::create_directory(root_ + d);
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
        link_hooks().nap = [this] {
            ++naps;
            clock.advance_ms(nap_ms);
        };
        os::set_services(&ui);
        os::set_clock(&clock);
    }

    void TearDown() override {
        os::set_services(nullptr);
        os::set_clock(nullptr);
        reset_link_hooks();
        reset_settings();
        std::filesystem::remove_all(root_);
    }

    const std::string& root() const { return root_; }

    // The messages of the log's lines, without their date and time.
    std::vector<std::string> log_lines() const {
        std::ifstream in(root_ + "Log/memo_log.txt", std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line.size() >= 18 ? line.substr(18) : line);
        }
        return lines;
    }

    static void write_file(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    os::RecordingServices ui;
    os::ManualClock clock{os::DateTime{2024, 3, 5, 10, 0, 0, 0}};
    int nap_ms = 10;
    int naps = 0;

private:
    std::string root_;
};

}  // namespace tavolex::testing
