/*
 * Sends a converted logo to the register and downloads report files, both through the launcher
 * functions in LinkHooks. Send_LogoToEcr runs the converter, copies its GRAPHIC.BIN into the data
 * folder and starts the transfer program. Receive_ReportEcr first moves the kind's previous file,
 * found by report_file_in, from the data folder into the archive, then starts a plain or ranged
 * download. Both turn nonzero exit codes into text through the ecr_tables lookups. Both stop
 * vorova.exe after a 9999 timeout, except for ranged downloads.
 */
#include "link/logo_report.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "image/log.h"
#include "image/settings.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "link/process_control.h"
#include "platform/os/files.h"
#include "platform/os/services.h"

namespace tavolex {

namespace {

// Report kinds 3 to 22, the named range in ecr_tables; 5 (RANGE DEPT) and 21 (MSK) go through the
// range export.
constexpr int kFirstReportKind = 3;
constexpr int kLastReportKind = 22;
constexpr int kRangeDept = 5;
constexpr int kMsk = 21;
constexpr std::int32_t kRangeTimeout = 120;
// The exit code whose text in the transfer program's table is "Timeout Error".
constexpr std::int32_t kTimeoutCode = 9999;

// Per-kind timeout in seconds for a plain download: ALL PLU (7) gets 180, TIME (12) only 2, kinds
// 16, 17, 19 and 21 get 360, and the rest get 60.
std::int32_t report_timeout(int kind) {
    switch (kind) {
        case 7: return 180;
        case 12: return 2;
        case 16: case 17: case 19: case 21: return 360;
        default: return 60;
    }
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

std::string_view file_name_of(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::uint8_t com_port() { return static_cast<std::uint8_t>(settings().ComPort); }

// The whole number in the minimum-quantity box: digits only, empty is 0.
bool read_whole_number(const std::string& text, std::int32_t& value) {
    // Nine digits at most keeps std::stoi within int32_t, since 999999999 fits. Signs, blanks and
    // decimals are refused, so "-1" or " 5" fails while "" gives 0.
    if (text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = text.empty() ? 0 : std::stoi(text);
    return true;
}

// Moves a file into the archive folder under its own name, replacing one there. A rename where
// the system allows it, else a copy that must succeed before the original goes.
bool move_to_archive(const std::string& path, const std::string& archive, std::string& error) {
    const std::string name(file_name_of(path));
    // Names match without regard to case: a file of that name in another spelling is the one replaced.
    const std::string target = os::find_file(archive, name).value_or(archive + name);
    // rename fails with EXDEV when source and archive lie on different file systems. Only that
    // case falls back to copy and delete; any other failure returns errno's text.
    if (std::rename(path.c_str(), target.c_str()) == 0) return true;
    if (errno != EXDEV) {
        error = std::strerror(errno);
        return false;
    }
    if (!os::copy_file_atomic(path, target, &error) || !os::delete_file(path, &error)) {
        // The text the copy or delete reported is kept; a generic one is filled in only when they
        // left it empty.
        if (error.empty()) error = "cannot move " + path;
        return false;
    }
    return true;
}

void show_error_box() { os::services().message_box({"Error", os::MsgButtons::Ok, os::MsgIcon::None, ""}); }

}  // namespace

std::optional<std::string> report_file_in(const std::string& folder, int kind) {
    const std::string& name = report_name(kind);
    if (name.empty()) return std::nullopt;
    std::vector<std::string_view> longer;
    // Collects the longer names this one prefixes. For FINANCIAL (4) that is FINANCIAL2, so
    // FINANCIAL2_01.bin is skipped while FINANCIAL.bin is returned.
    for (int k = kFirstReportKind; k <= kLastReportKind; ++k) {
        const std::string& other = report_name(k);
        if (other.size() > name.size() && starts_with_nocase(other, name)) longer.push_back(other);
    }
    // Returns the first file, in find_files' order, that no longer name claims; nullopt when there
    // is none or the kind has no name.
    for (const std::string& path : os::find_files(folder, name + "*.bin")) {
        std::string_view file = file_name_of(path);
        if (std::none_of(longer.begin(), longer.end(), [&](std::string_view o) { return starts_with_nocase(file, o); }))
            return path;
    }
    return std::nullopt;
}

bool Send_LogoToEcr(const std::string& root, const std::string& folder, const std::string& file) {
    try {
        // Only a file this conversion wrote may be sent: a converter that reports success without
        // writing one must not send an older logo.
        for (const std::string& old : os::find_files(folder, "GRAPHIC.BIN")) {
            std::string error;
            if (!os::delete_file(old, &error)) {
                memo_log("Send_LogoToEcr: " + error);
                return false;
            }
        }
        std::int32_t code = 0;
        // The converter gets 60 seconds. A result other than 1 is treated as not run, and the exit
        // code is not looked at.
        if (link_hooks().send_logo_to_ecr(root, folder, file, code, 60) != 1) {
            memo_log("Send_LogoToEcr error using rarized");
            return false;
        }
        // Success is a range from LogoSuccessFirst to LogoSuccessLast; any code outside it,
        // including 0, is a conversion failure.
        if (code < LogoSuccessFirst || code > LogoSuccessLast) {
            memo_log("Send_LogoToEcr conversion error. Code: " + hex_code(code) + " Desc:" + NumToDesc_Rarized(code));
            return false;
        }
        std::string error;
        auto graphic = os::find_file(folder, "GRAPHIC.BIN");
        if (!graphic) {
            error = "File not found";
        } else if (os::copy_file_atomic(*graphic, settings().PathDati + "GRAPHIC.BIN", &error)) {
            // On success any text the copy left in error is dropped, so only failures reach the
            // check below.
            error.clear();
        } else if (error.empty()) {
            error = "copy failed";
        }
        if (!error.empty()) {
            memo_log("Send_LogoToEcr: " + error);
            show_error_box();
            return false;
        }
        wait_seconds(0.1);
        // Direction 1 and file number 2 go to the transfer program with a 60-second timeout;
        // report downloads use direction 0.
        if (link_hooks().send_cmd_to_ecr(settings().PathRoot, 1, 2, code, 60, com_port()) != 1) {
            memo_log("Send_LogoToEcr error using vorova");
            return false;
        }
        if (code != 0) {
            memo_log("Send_LogoToEcr error. Code: " + hex_code(code) + " Desc: " + NumToDesc_Vorova(code));
            if (code == kTimeoutCode) kill_process(VorovaProcess);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        memo_log(std::string("Send_LogoToEcr: ") + e.what());
        show_error_box();
        return false;
    }
}

bool Receive_ReportEcr(std::uint8_t kind, ReceiveFailure* failure) {
    bool result = false;
    ReceiveFailure why;
    std::string error;  // the first step that failed; the others still run
    auto note = [&error](const std::string& what) {
        if (error.empty()) error = what;
    };
    try {
        if (kind < kFirstReportKind || kind > kLastReportKind) {
            // Any other file number would fetch a file that is not a report into its place.
            note("report kind out of range");
        } else {
            const Settings& s = settings();
            bool archived = true;
            if (auto previous = report_file_in(s.PathDati, kind)) {
                // Nothing is downloaded over an older file that could not be put in the archive.
                std::string move_error;
                if (!move_to_archive(*previous, s.PathDatiReport, move_error)) {
                    note(move_error);
                    archived = false;
                }
            }

            std::int32_t code = 0;
            std::int32_t started = 0;
            bool ranged = kind == kRangeDept || kind == kMsk;
            // A failed archive move skips every launch. ready also goes false below for an
            // unreadable minimum quantity.
            bool ready = archived;
            if (!ready) {
            } else if (kind == kRangeDept) {
                // RANGE DEPT always asks for 1 to 99 with the 120-second range timeout.
                started = link_hooks().get_range_report(s.PathRoot, kind, code, kRangeTimeout, 1, 99, com_port());
            } else if (kind == kMsk) {
                std::int32_t lower = 0;
                std::string text = link_hooks().msk_min_quantity_text();
                if (read_whole_number(text, lower)) {
                    // MSK's lower bound comes from the report window's box and the upper one is
                    // fixed: "5" asks for 5 to 9999, an empty box for 0 to 9999.
                    started = link_hooks().get_range_report(s.PathRoot, kind, code, kRangeTimeout, lower, 9999,
                                                              com_port());
                } else {
                    ready = false;
                    note("minimum quantity not a number: " + text);
                }
            } else {
                started = link_hooks().send_cmd_to_ecr(s.PathRoot, 0, kind, code, report_timeout(kind), com_port());
            }

            // Each failure fills why its own way: not_started when the export did not return 1, or
            // detail with the code's text for a nonzero exit code.
            if (!ready) {
                result = false;
            } else if (started != 1) {
                memo_log("Receive_ReportEcr error using vorova");
                why.not_started = true;
                result = false;
            } else if (code != 0) {
                why.detail = NumToDesc_Vorova(code);
                memo_log("Receive_ReportEcr error. File " + std::to_string(kind) + " Code: " + hex_code(code) +
                         " Desc: " + why.detail);
                // A range request that times out is left running, as it always was.
                if (code == kTimeoutCode && !ranged) kill_process(VorovaProcess);
                result = false;
            } else {
                result = true;
            }
        }
    } catch (const std::exception& e) {
        note(e.what());
    }
    // One log line for the first noted error, which may follow the download's own log line.
    if (!error.empty()) memo_log("Receive_ReportEcr " + std::to_string(kind) + ": " + error);
    if (!result && failure) {
        // A failure with no code text, such as an archive or range error, reports the noted error
        // instead.
        if (why.detail.empty()) why.detail = error;
        *failure = std::move(why);
    }
    return result;
}

}  // namespace tavolex
