/*
 * Builds OsVersionInfo from uname, or from a test-supplied value held in a function-local
 * optional, and formats major and minor as a decimal text. parse_os_version reads up to three
 * dot-separated numbers from the release string in turn.
 */
#include "platform/os/os_version.h"

#include <sys/utsname.h>

#include <cctype>

namespace tavolex::os {

namespace {

std::optional<OsVersionInfo>& given_info() {
    static std::optional<OsVersionInfo> i;
    return i;
}

// Reads the number at pos and moves pos past it and one following separator; 0 when none.
int next_number(const std::string& s, std::size_t& pos) {
    long v = 0;
    bool any = false;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        // Digits past the cap are consumed but not added, so the value stays at or below 999999999
        // and fits an int.
        if (v < 100000000) v = v * 10 + (s[pos] - '0');
        ++pos;
        any = true;
    }
    // Only a '.' is skipped. In "6.1.0-18-amd64" the '-' stops further numbers, and a missing
    // number gives 0, so "6" reads as 6.0.0.
    if (any && pos < s.size() && s[pos] == '.') ++pos;
    return any ? static_cast<int>(v) : 0;
}

}  // namespace

OsVersionInfo parse_os_version(const std::string& release, const std::string& machine,
                               const std::string& system) {
    OsVersionInfo info;
    info.system = system.empty() ? "Unknown" : system;
    std::size_t pos = 0;
    info.major = next_number(release, pos);
    info.minor = next_number(release, pos);
    info.build = next_number(release, pos);
    info.is_64bit = machine.find("64") != std::string::npos || machine == "s390x";
    return info;
}

OsVersionInfo os_version_info() {
    if (given_info()) return *given_info();
    utsname u{};
    // A failed uname yields all zeros, no 64-bit flag and an empty system name.
    if (uname(&u) != 0) return {};
    return parse_os_version(u.release, u.machine, u.sysname);
}

void set_os_version_info(std::optional<OsVersionInfo> info) { given_info() = info; }

std::string os_version_text(const OsVersionInfo& info, char decimal_separator) {
    // A minor of 100 or more carries into the whole part: major 5 with minor 120 is 620
    // hundredths, shown as "6,2".
    long long hundredths = static_cast<long long>(info.major) * 100 + info.minor;
    std::string text = info.system.empty() ? std::string() : info.system + " ";
    text += std::to_string(hundredths / 100);
    int fraction = static_cast<int>(hundredths % 100);
    if (fraction != 0) {
        text += decimal_separator;
        text += static_cast<char>('0' + fraction / 10);
        // The second digit is omitted when it is zero, so fraction 10 prints "1".
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

}  // namespace tavolex::os
