/*
 * Scans device captions ending in ")" that contain "COM", reads the port number after it and tries
 * the link test with that port in ComPort. The scan stops at the first port that answers. ComPort
 * and the port box start at 0, and a failed port turns the box red and goes back to 0. Results are
 * logged only in debug mode. detect_com_port feeds the system's device list and the real link
 * test, and turns any exception into false.
 */
#include "link/com_port.h"

#include <optional>
#include <string_view>

#include "image/log.h"
#include "image/settings.h"
#include "link/hooks.h"
#include "link/release_check.h"
#include "platform/os/serial_devices.h"

namespace tavolex {

namespace {

// The port number between "COM" and the final ")": digits only (blanks around them allowed),
// 0 to 255; nothing when unreadable.
std::optional<int> port_number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // More than three characters cannot be a number from 0 to 255, and the limit also keeps n from
    // overflowing.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > 255) return std::nullopt;
    return n;
}

}  // namespace

bool detect_com_port_in(bool quiet, const std::vector<std::string>& captions,
                        const std::function<bool(bool quiet)>& link_test) {
    Settings& s = settings();
    LinkHooks& hooks = link_hooks();
    // Reset first, so a search that fails or stops early leaves ComPort at 0 and the box showing
    // "0".
    s.ComPort = 0;
    hooks.set_port_box_text("0");
    bool found = false;
    for (const std::string& caption : captions) {
        auto p = caption.find("COM");
        // Example: "USB Serial (COM12)" gives from just past "COM", and the slice up to the final
        // ")" is "12".
        if (p == std::string::npos || caption.empty() || caption.back() != ')') continue;
        std::size_t from = p + 3;
        auto port = port_number(std::string_view(caption).substr(from, caption.size() - 1 - from));
        // An unreadable port number ends the whole search, as the device list cannot be trusted.
        if (!port) return false;
        // ComPort holds the candidate while link_test runs and is set back to 0 if the test fails.
        s.ComPort = *port;
        if (link_test(quiet)) {
            found = true;
            break;
        }
        hooks.set_port_box_color(PortBoxRed);
        if (s.DebugMode) memo_log("Test COM " + std::to_string(*port) + " KO");
        s.ComPort = 0;
    }
    if (found) {
        hooks.set_port_box_text(std::to_string(s.ComPort));
        hooks.set_port_box_color(PortBoxGreen);
        if (s.DebugMode) memo_log("Test COM " + std::to_string(s.ComPort) + " OK");
    }
    return found;
}

bool detect_com_port(bool quiet) {
    try {
        return detect_com_port_in(quiet, os::device_captions(), [](bool q) { return test_ecr_link(q); });
    } catch (...) {
        return false;
    }
}

}  // namespace tavolex
