// The operating system's version number and word size, read from uname; tests set their own.
#pragma once

#include <optional>
#include <string>

namespace tavolex::os {

struct OsVersionInfo {
    int major = 0;
    int minor = 0;
    int build = 0;
    bool is_64bit = false;
    // The kernel's name when the numbers are not a Windows version ("Linux"); empty for the
    // Windows-like values tests give.
    std::string system;
};

OsVersionInfo os_version_info();
void set_os_version_info(std::optional<OsVersionInfo> info);

// Reads "6.1.0-18-amd64" of system "Linux" as major 6, minor 1, build 0, and the machine name's
// word size.
OsVersionInfo parse_os_version(const std::string& release, const std::string& machine,
                               const std::string& system = "Linux");

// major + minor / 100 as a number text with the given decimal separator and no trailing zeros:
// 5.1 -> "5,01", 6.0 -> "6", 6.10 -> "6,1" under a decimal comma. A kernel version is preceded by
// the system's name ("Linux 6,01"), so it never reads as one of the Windows versions whose
// driver set-up the program knows.
std::string os_version_text(const OsVersionInfo& info, char decimal_separator);

}  // namespace tavolex::os
