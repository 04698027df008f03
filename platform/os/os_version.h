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
};

OsVersionInfo os_version_info();
void set_os_version_info(std::optional<OsVersionInfo> info);

// Reads "6.1.0-18-amd64" as major 6, minor 1, build 0, and the machine name's word size.
OsVersionInfo parse_os_version(const std::string& release, const std::string& machine);

// major + minor / 100 as a number text with the given decimal separator and no trailing zeros:
// 5.1 -> "5,01", 6.0 -> "6", 6.10 -> "6,1" under a decimal comma.
std::string os_version_text(const OsVersionInfo& info, char decimal_separator);

}  // namespace tavolex::os
