// The system's device list as captions, the way the port search and the word-size check read it.
//
// Serial ports are found in sysfs (/sys/class/tty) and given stable COM numbers:
//   ttyS0   .. ttyS19    -> COM1   .. COM20    "Communications Port (COMn)"  (only real UARTs)
//   ttyUSB0 .. ttyUSB99  -> COM21  .. COM120   "USB Serial Port (COMn)"
//   ttyACM0 .. ttyACM99  -> COM121 .. COM220   "USB Serial Device (COMn)"
// Other tty devices get no COM number and are not listed. The list starts with one caption for
// the computer itself, "ACPI x64-based PC" or "ACPI x86-based PC" by the system's word size,
// followed by the ports in ascending COM number.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavolex::os {

struct SerialPort {
    int com = 0;
    std::string caption;
};

// The serial ports found under a tty class folder (normally "/sys/class/tty"), by COM number.
std::vector<SerialPort> serial_ports_in(const std::string& tty_class_dir);

// COM number of a tty device name ("ttyUSB0" -> 21), or 0 when it gets none.
int com_number_of(const std::string& tty_name);

// The whole device list: the given list when tests set one, else the computer's caption
// followed by the serial ports found in sysfs.
std::vector<std::string> device_captions();
void set_device_captions(std::optional<std::vector<std::string>> captions);

}  // namespace tavolex::os
