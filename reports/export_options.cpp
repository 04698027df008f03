/*
 * Keeps one process-wide ExportOptions and moves its first 24 flags to and from ExportOption.ini
 * in the setup folder, each transfer retried through with_three_attempts. Reading fills the flags
 * in place, and writing replaces only the file's first 24 bytes. export_box_value turns a stored
 * flag into the report window's box value.
 */
#include "reports/export_options.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "image/log.h"
#include "image/settings.h"
#include "platform/os/files.h"
#include "reports/attempts.h"

namespace tavolex {

namespace {

// Flags 0 to 23 live in the file; flag 24 of the array is never stored.
constexpr std::size_t kStoredFlags = 24;

std::unique_ptr<ExportOptions>& options_slot() {
    // reset_export_options replaces this object, so references taken before a reset no longer
    // refer to it.
    static std::unique_ptr<ExportOptions> slot = std::make_unique<ExportOptions>();
    return slot;
}

std::string export_option_path() { return settings().PathSetup + "ExportOption.ini"; }

bool read_attempt() {
    const std::string path = export_option_path();
    if (!os::file_exists(path)) {
        // A first run starts with no ticks and an empty file.
        std::FILE* created = std::fopen(path.c_str(), "ab");
        if (created == nullptr) return false;
        std::fclose(created);
    }
    std::string data;
    if (!os::read_whole_file(path, data)) return false;
    auto& flags = export_options().ExportFlags;
    for (std::size_t k = 0; k < kStoredFlags; ++k)
        flags[k] = k < data.size() ? static_cast<std::uint8_t>(data[k]) : 0;
    return true;
}

bool write_attempt() {
    const std::string path = export_option_path();
    std::string data;
    if (os::file_exists(path) && !os::read_whole_file(path, data)) return false;
    // Padding lets the copy below fill 24 bytes, while bytes past 24 are kept.
    if (data.size() < kStoredFlags) data.resize(kStoredFlags, '\0');
    const auto& flags = export_options().ExportFlags;
    std::copy(flags.begin(), flags.begin() + kStoredFlags, data.begin());
    return os::write_file_atomic(path, std::string_view(data));
}

}  // namespace

ExportOptions& export_options() { return *options_slot(); }

void reset_export_options() { options_slot() = std::make_unique<ExportOptions>(); }

void Read_ExportOption() { reports::with_three_attempts(read_attempt, "Superati 3 tentativi di lettura REPORT_EXPORT_FILE"); }

bool Write_ExportOption() {
    return reports::with_three_attempts(write_attempt, "Superati 3 tentativi di Scrittura REPORT_EXPORT_FILE");
}

int export_box_value(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kStoredFlags)) return 0;
    const int flag = export_options().ExportFlags[static_cast<std::size_t>(kind)];
    if (flag <= 2) return flag;
    memo_log("FrmReportExport form_load: Chk_Report(" + std::to_string(kind) + ") invalid value " +
             std::to_string(flag));
    return 0;
}

}  // namespace tavolex
