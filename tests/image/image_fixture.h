// A temporary program folder with Log/ and Dati/, recorded UI services and fresh process-wide
// state, for the tests of the image files.
#pragma once

#include "image/messages.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "platform/os/services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace tavolex::testing {

using ByteVector = std::vector<std::uint8_t>;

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
        root_ = std::filesystem::temp_directory_path() /
                ("tavolex_image_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Log");
        std::filesystem::create_directories(root_ / "Dati");
        set_folder_paths(root_.string() + "/");
        settings().MaxPlu = 3000;
        os::set_services(&ui);
    }
    void TearDown() override {
        os::set_services(nullptr);
        set_language_lookup({});
        std::filesystem::remove_all(root_);
    }

    std::string dati(const std::string& name) const { return settings().PathDati + name; }

    static ByteVector read_bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return ByteVector(std::istreambuf_iterator<char>(in), {});
    }
    static void write_bytes(const std::string& path, const ByteVector& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // Log lines without their date and time stamp.
    std::vector<std::string> log_messages() const {
        std::ifstream in(settings().PathLog + "memo_log.txt", std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line.size() >= 18 ? line.substr(18) : line);
        }
        return out;
    }

    std::filesystem::path root_;
    BeepingServices ui;
};

}  // namespace tavolex::testing
