/*
 * Runs the export for kinds 3 to 21. Each ticked and shown kind is downloaded, checked for length
 * and converted, and a FailedReport is collected for each one that got no CSV. Every step runs
 * inside guarded, so an exception stops only that kind. The error is kept as the last one and
 * logged once at the end. The hooks supply box state and can replace the download and the
 * conversion.
 */
#include "reports/report_export_run.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <system_error>
#include <utility>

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

// Only the latest error is kept; each caught exception overwrites the one before.
struct LastError {
    int number = 0;
    std::string text;
};

// Runs one step; a failure is remembered and the export goes on. False when the step failed.
template <typename Step>
bool guarded(std::optional<LastError>& last, Step&& step) {
    // A step that throws returns false; the caller reads the cause from the state the step had set
    // before the throw.
    try {
        step();
        return true;
    } catch (const std::system_error& e) {
        last = LastError{e.code().value(), e.what()};
    } catch (const std::exception& e) {
        last = LastError{0, e.what()};
    } catch (...) {
        last = LastError{0, "unknown error"};
    }
    return false;
}

std::optional<ReportExportFailure> receive_report(std::uint8_t kind) {
    ReceiveFailure failure;
    // On false, not_started separates a transfer program that never ran from a transfer that ran
    // and failed.
    if (Receive_ReportEcr(kind, &failure)) return std::nullopt;
    if (failure.not_started) return ReportExportFailure{ReportExportFailure::Cause::TransferNotStarted, {}};
    return ReportExportFailure{ReportExportFailure::Cause::NotReceived, std::move(failure.detail)};
}

}  // namespace

std::string single_text(float value) {
    char buf[32];
    // %.7G keeps seven significant digits: 2.5f gives "2.5", 1234567.8f gives "1234568", and with
    // a ',' separator 2.5f gives "2,5".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    std::string text(buf);
    const char sep = os::decimal_separator();
    for (char& c : text)
        if (c == '.') c = sep;
    return text;
}

std::vector<FailedReport> run_report_export(const ReportExportHooks& hooks) {
    using Cause = ReportExportFailure::Cause;
    std::vector<FailedReport> failed;
    std::optional<LastError> last;
    // The busy pointer is switched through guarded, so a failing call is only logged and the
    // export still runs.
    guarded(last, [] { os::services().set_busy_pointer(true); });
    for (int kind = kFirstBox; kind <= kLastBox; ++kind) {
        // Set once the kind is found ticked; cleared when its CSV is written.
        std::optional<ReportExportFailure> failure;
        const bool done = guarded(last, [&] {
            if (hooks.box_value(kind) != 1 || !hooks.box_visible(kind)) return;
            const auto k = static_cast<std::uint8_t>(kind);
            // failure is set before each step, so a throw inside it leaves that step's cause. A
            // throw during the download reads as NotReceived, and a throw during the conversion as
            // CsvNotWritten.
            failure = ReportExportFailure{Cause::NotReceived, {}};
            const float start = static_cast<float>(os::seconds_since_midnight());
            failure = hooks.receive ? hooks.receive(k) : receive_report(k);
            // An exit code of 0 with a file too short to hold the report is a failed download too.
            if (!failure && !received_report_whole(k)) failure = ReportExportFailure{Cause::NotWhole, {}};
            if (failure) return;
            failure = ReportExportFailure{Cause::CsvNotWritten, {}};
            failure = hooks.convert ? hooks.convert(k) : export_ReportEcr(k);
            if (failure) return;
            // Both readings count from midnight, so a download that crosses midnight gives a
            // negative time.
            const float elapsed = static_cast<float>(os::seconds_since_midnight()) - start;
            memo_log("Time for download report " + std::to_string(kind) + " is:" + single_text(elapsed));
        });
        if (!failure) continue;
        // When the step threw and left no detail, the exception's text is used; last is set
        // because done is false.
        if (!done && failure->detail.empty()) failure->detail = last->text;
        failed.push_back({kind, std::move(*failure)});
    }
    guarded(last, [] { os::services().set_busy_pointer(false); });
    if (last) memo_log("C_Export_click err: " + std::to_string(last->number) + " Desc: " + last->text);
    return failed;
}

}  // namespace tavolex
