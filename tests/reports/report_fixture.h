// A temporary program folder for the report tests, with the helpers that build report fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "image/settings.h"
#include "link/ecr_tables.h"
#include "platform/os/clock.h"
#include "platform/os/locale.h"
#include "platform/os/services.h"
#include "reports/export_options.h"
#include "reports/export_report.h"
#include "reports/report_export_run.h"
#include "reports/read_ej.h"
#include "reports/report_buffers.h"
#include "tests/support/test_support.h"

namespace tavolex {

// These overloads let gtest print the values in a failed EXPECT_EQ; the cause is printed as its
// integer value.
inline void PrintTo(const ReportExportFailure& f, std::ostream* os) {
    *os << "{cause " << static_cast<int>(f.cause) << ", \"" << f.detail << "\"}";
}

inline void PrintTo(const FailedReport& f, std::ostream* os) {
    *os << "kind " << f.kind << " ";
    PrintTo(f.why, os);
}

}  // namespace tavolex

namespace tavolex::test {

using Bytes = std::vector<std::uint8_t>;

// Packed BCD of value over width bytes, least significant byte first.
inline Bytes bcd(std::uint64_t value, std::size_t width) {
    // For bcd(1234, 3): the first byte takes 4 in the low nibble and 3 in the high nibble, giving
    // 0x34, the next gives 0x12, and the last gives 0x00. Digits beyond 2*width are dropped.
    Bytes out(width, 0);
    for (std::size_t i = 0; i < width; ++i) {
        const unsigned lo = static_cast<unsigned>(value % 10);
        value /= 10;
        const unsigned hi = static_cast<unsigned>(value % 10);
        value /= 10;
        out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return out;
}

inline void put(Bytes& record, std::size_t offset, const Bytes& field) {
    // Nothing here checks bounds: the record must already be at least offset plus the field's size
    // long.
    std::copy(field.begin(), field.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

inline void put_text(Bytes& record, std::size_t offset, const std::string& text) {
    std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

inline void append(Bytes& file, const Bytes& record) { file.insert(file.end(), record.begin(), record.end()); }

// Lines joined with CR LF, each one ended by it.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Gives each test a fresh temporary program folder and resets the global state the report code
// reads, so that no test sees another's settings, tables, journal or buffers.
class ReportFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("tavolex-reports");
        root_ = folder_->path();
        testing::make_folders(folder_->root(), {"Dati", "Report", "Setup", "Log"});
        reset_settings();
        auto& s = settings();
        // Each path ends in a slash because the code joins file names onto these paths directly.
        s.PathRoot = root_.string() + "/";
        s.PathDati = s.PathRoot + "Dati/";
        s.PathReport = s.PathRoot + "Report/";
        s.PathSetup = s.PathRoot + "Setup/";
        s.PathLog = s.PathRoot + "Log/";
        s.PathDatiReport = s.PathDati + "Report/";
        s.DecimalPos = 2;
        s.MaxPlu = 3000;
        reset_ecr_tables();
        // The tables are reset first and then filled again with their starting contents.
        init_ecr_tables();
        reset_export_options();
        reset_ej_journal();
        reports::reset_report_buffers();
        // Tests expect '.' unless they set another separator; TearDown clears the override.
        os::set_decimal_separator_override('.');
        os::set_services(&ui_);
        os::set_clock(&clock_);
    }
    void TearDown() override {
        // The services and clock are removed before the folder is deleted, so nothing stays
        // pointing at members of a finished test.
        os::set_clock(nullptr);
        os::set_services(nullptr);
        os::clear_decimal_separator_override();
        folder_.reset();
    }

    std::string path(const std::string& rel) const { return (root_ / rel).string(); }

    // Paths below the program folder.
    void write_file(const std::string& rel, const Bytes& data) const { testing::write_bytes(path(rel), data); }
    std::string read_file(const std::string& rel) const { return testing::read_file(path(rel)); }
    bool exists(const std::string& rel) const { return testing::exists(path(rel)); }

    // The log's lines without their date and time stamps.
    std::vector<std::string> log_lines() const { return testing::log_lines(path("Log/")); }

    // Held as an optional so that the folder can be created in SetUp and deleted in TearDown.
    std::optional<testing::TempFolder> folder_;
    std::filesystem::path root_;
    // Counts beeps and tracks the busy pointer for the tests to check.
    os::RecordingServices ui_;
    // Starts at a fixed time; tests move it with advance_ms or set.
    os::ManualClock clock_{os::DateTime{2024, 5, 17, 10, 0, 0, 0}};
};

}  // namespace tavolex::test
