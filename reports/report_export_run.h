// The export that the report window's "Export" button runs: download every ticked kind from the
// register and convert each one received.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reports/export_report.h"

namespace tavolex {

struct ReportExportHooks {
    // The value of the kind's box (0, 1 or 2) and whether it is shown. Either may throw; the
    // export then skips that kind and names the error in its closing log line.
    std::function<int(int kind)> box_value;
    std::function<bool(int kind)> box_visible;
    // Downloads the kind; nullopt when its file was received. Receive_ReportEcr when empty.
    std::function<std::optional<ReportExportFailure>(std::uint8_t kind)> receive;
    // Converts the received file; nullopt when its CSV was written. export_ReportEcr when empty.
    std::function<std::optional<ReportExportFailure>(std::uint8_t kind)> convert;
};

// A ticked report that got no CSV file, and why.
struct FailedReport {
    int kind;
    ReportExportFailure why;
    bool operator==(const FailedReport&) const = default;
};

// For kinds 3 to 21 whose box is ticked (value 1) and shown: download, and when received (and
// received_report_whole), convert and, when the CSV was written, log "Time for download report
// <kind> is:<seconds>". Busy pointer meanwhile. Gives the ticked kinds that got no CSV, in order.
std::vector<FailedReport> run_report_export(const ReportExportHooks& hooks);

// A single-precision number in its default text form: up to 7 significant digits, the locale's
// decimal separator.
std::string single_text(float value);

}  // namespace tavolex
