// The export that the report window's "Export" button runs: download every ticked kind from the
// register and convert each one received.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tavolex {

struct ReportExportHooks {
    // The value of the kind's box (0, 1 or 2) and whether it is shown. Either may throw; the
    // export then skips that kind and names the error in its closing log line.
    std::function<int(int kind)> box_value;
    std::function<bool(int kind)> box_visible;
    // Downloads the kind; true when its file was received. Receive_ReportEcr when empty.
    std::function<bool(std::uint8_t kind)> receive;
    // Converts the received file. export_ReportEcr when empty.
    std::function<void(std::uint8_t kind)> convert;
};

// For kinds 3 to 21 whose box is ticked (value 1) and shown: download, and when received (and
// received_report_whole), convert and log "Time for download report <kind> is:<seconds>". Busy
// pointer meanwhile.
void run_report_export(const ReportExportHooks& hooks);

// A single-precision number in its default text form: up to 7 significant digits, the locale's
// decimal separator.
std::string single_text(float value);

}  // namespace tavolex
