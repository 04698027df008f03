// What the register link needs of the windows and of the running system, as replaceable
// functions. The windows set theirs when they are built; tests set recording fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavolex {

struct LinkHooks {
    // Caption of the main window's L_Release_Fw (the window is created first when needed).
    std::function<void(const std::string& caption)> set_release_label;
    // Text of the report window's Txt_MPS_Min (the window is created first when needed).
    std::function<std::string()> msk_min_quantity_text;
    // Text and back colour (0xBBGGRR) of the start screen's E_ComPort.
    std::function<void(const std::string& text)> set_port_box_text;
    std::function<void(std::uint32_t color)> set_port_box_color;
    // The launcher's three exports (results and arguments as the launcher binding has them).
    std::function<std::int32_t(const std::string& dir, std::uint8_t direction, std::uint8_t fileNo,
                               std::int32_t& exitCode, std::int32_t timeoutSeconds, std::uint8_t port)>
        send_cmd_to_ecr;
    std::function<std::int32_t(const std::string& dir, std::uint8_t fileNo, std::int32_t& exitCode,
                               std::int32_t timeoutSeconds, std::int32_t range1, std::int32_t range2,
                               std::uint8_t port)>
        get_range_report;
    std::function<std::int32_t(const std::string& dir, const std::string& folder, const std::string& file,
                               std::int32_t& exitCode, std::int32_t timeoutSeconds)>
        send_logo_to_ecr;
    // A short pause between two event dispatches of the waits.
    std::function<void()> nap;
    // Starts a program without waiting for it; true when it started.
    std::function<bool(const std::string& program, const std::vector<std::string>& args)> start_program;
};

// The installed hooks; unset window hooks do nothing (or give an empty text).
LinkHooks& link_hooks();
// Back to the defaults; for tests.
void reset_link_hooks();

}  // namespace tavolex
