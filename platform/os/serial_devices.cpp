/*
 * Maps tty device names to COM numbers through a fixed table of name prefixes, each with its first
 * COM number and the count of indexes it takes, and builds the captions from that table.
 * serial_ports_in reads a sysfs tty folder, keeps the names the table maps (for ttyS only those
 * whose UART type is non-zero) and sorts them by COM number. device_captions puts the computer's
 * caption before the ports unless a list was set, which it then returns as given.
 */
#include "platform/os/serial_devices.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>

#include "platform/os/os_version.h"

namespace tavolex::os {

namespace {

struct TtyFamily {
    const char* prefix;
    int first_com;
    int count;
    const char* caption;
};

constexpr TtyFamily kFamilies[] = {
    {"ttyS", 1, 20, "Communications Port"},
    {"ttyUSB", 21, 100, "USB Serial Port"},
    {"ttyACM", 121, 100, "USB Serial Device"},
};

// A name matches when the prefix is followed by one or two digits, with no leading zero, and the
// index is below the family's count. "ttyUSB7" gives index 7 and COM 28, while "ttyS05", "ttyS123"
// and "ttyS20" match nothing.
const TtyFamily* family_of(const std::string& name, int& index) {
    for (const TtyFamily& f : kFamilies) {
        std::string prefix = f.prefix;
        // Requiring more characters than the prefix rejects the bare prefix, such as "ttyS", and
        // keeps stoi from an empty string.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = name.substr(prefix.size());
        if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (digits.size() == 2 && digits[0] == '0') continue;
        // At most two checked digits reach stoi, so it cannot throw or overflow here.
        index = std::stoi(digits);
        if (index < f.count) return &f;
    }
    return nullptr;
}

// The kernel keeps ttyS0..3 even without a UART behind them; those report type 0.
bool uart_present(const std::string& dir) {
    std::ifstream in(dir + "/type");
    int type = 0;
    // A missing or unreadable type file also leaves the read failing, and the port counts as
    // absent.
    return in >> type && type != 0;
}

// When it holds a list, device_captions returns exactly that list; an empty optional lets sysfs be
// read.
std::optional<std::vector<std::string>>& given_captions() {
    static std::optional<std::vector<std::string>> c;
    return c;
}

}  // namespace

int com_number_of(const std::string& tty_name) {
    int index = 0;
    const TtyFamily* f = family_of(tty_name, index);
    return f ? f->first_com + index : 0;
}

std::vector<SerialPort> serial_ports_in(const std::string& tty_class_dir) {
    std::vector<SerialPort> ports;
    DIR* dir = opendir(tty_class_dir.c_str());
    if (!dir) return ports;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        int index = 0;
        const TtyFamily* f = family_of(name, index);
        if (!f) continue;
        // Only the first family, ttyS, is checked for a UART behind the device.
        if (f == &kFamilies[0] && !uart_present(tty_class_dir + "/" + name)) continue;
        int com = f->first_com + index;
        ports.push_back({com, std::string(f->caption) + " (COM" + std::to_string(com) + ")"});
    }
    closedir(dir);
    std::sort(ports.begin(), ports.end(), [](const SerialPort& a, const SerialPort& b) { return a.com < b.com; });
    return ports;
}

std::vector<std::string> device_captions() {
    if (given_captions()) return *given_captions();
    std::vector<std::string> list;
    list.push_back(os_version_info().is_64bit ? "ACPI x64-based PC" : "ACPI x86-based PC");
    for (SerialPort& p : serial_ports_in("/sys/class/tty")) list.push_back(std::move(p.caption));
    return list;
}

void set_device_captions(std::optional<std::vector<std::string>> captions) { given_captions() = std::move(captions); }

}  // namespace tavolex::os
