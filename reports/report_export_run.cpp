#include "reports/report_export_run.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <system_error>

#include "image/log.h"
#include "link/logo_report.h"
#include "platform/os/clock.h"
#include "platform/os/locale.h"
#include "platform/os/services.h"
#include "reports/export_report.h"

namespace tavolex {

namespace {

constexpr int kFirstBox = 3;
constexpr int kLastBox = 21;

struct LastError {
    int number = 0;
    std::string text;
};

// Runs one step; a failure is remembered and the export goes on.
template <typename Step>
void guarded(std::optional<LastError>& last, Step&& step) {
    try {
        step();
    } catch (const std::system_error& e) {
        last = LastError{e.code().value(), e.what()};
    } catch (const std::exception& e) {
        last = LastError{0, e.what()};
    } catch (...) {
        last = LastError{0, "unknown error"};
    }
}

}  // namespace

std::string single_text(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    std::string text(buf);
    const char sep = os::decimal_separator();
    for (char& c : text)
        if (c == '.') c = sep;
    return text;
}

void run_report_export(const ReportExportHooks& hooks) {
    std::optional<LastError> last;
    guarded(last, [] { os::services().set_busy_pointer(true); });
    for (int kind = kFirstBox; kind <= kLastBox; ++kind) {
        guarded(last, [&] {
            if (hooks.box_value(kind) != 1 || !hooks.box_visible(kind)) return;
            const auto k = static_cast<std::uint8_t>(kind);
            const float start = static_cast<float>(os::seconds_since_midnight());
            const bool received = hooks.receive ? hooks.receive(k) : Receive_ReportEcr(k);
            // An exit code of 0 with a file too short to hold the report is a failed download too.
            if (!received || !received_report_whole(k)) return;
            if (hooks.convert) hooks.convert(k);
            else export_ReportEcr(k);
            const float elapsed = static_cast<float>(os::seconds_since_midnight()) - start;
            memo_log("Time for download report " + std::to_string(kind) + " is:" + single_text(elapsed));
        });
    }
    guarded(last, [] { os::services().set_busy_pointer(false); });
    if (last) memo_log("C_Export_click err: " + std::to_string(last->number) + " Desc: " + last->text);
}

}  // namespace tavolex
