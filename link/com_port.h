// Finding the register's COM port among the system's serial devices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavolex {

inline constexpr std::uint32_t PortBoxRed = 255;
inline constexpr std::uint32_t PortBoxGreen = 65280;

// Tries the link test on each device that carries a COM port and keeps the first that
// answers in ComPort; shows the outcome in the start screen's port box.
bool detect_com_port(bool quiet);

// The same over a given device list and link test.
bool detect_com_port_in(bool quiet, const std::vector<std::string>& captions,
                        const std::function<bool(bool quiet)>& link_test);

}  // namespace tavolex
