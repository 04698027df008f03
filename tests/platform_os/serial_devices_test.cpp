/*
 * Checks how tty device names map to COM numbers, how serial ports are read from a sysfs-like
 * folder of device entries, and the device caption list whose first entry names the computer by
 * word size. It also covers the overrides tests can install for the version info and for the
 * caption list.
 */
#include "platform/os/serial_devices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/os_version.h"

namespace tavolex::os {
namespace {

TEST(SerialDevices, ComNumbersOfTtyNames) {
    struct Case {
        const char* name;
        int com;
    };
    // ttyS0 to ttyS19 map to COM1 to COM20, ttyUSB0 to ttyUSB99 to COM21 to COM120, and ttyACM0 to
    // ttyACM99 to COM121 to COM220; numbers past these ranges, leading zeros, a missing number,
    // trailing characters and other prefixes give 0.
    const Case cases[] = {
        {"ttyS0", 1},     {"ttyS3", 4},     {"ttyS19", 20},   {"ttyS20", 0},     {"ttyUSB0", 21},
        {"ttyUSB99", 120}, {"ttyUSB100", 0}, {"ttyACM0", 121}, {"ttyACM99", 220}, {"ttyUSB07", 0},
        {"ttyUSB", 0},    {"tty0", 0},      {"ttyAMA0", 0},   {"ttyS1x", 0},     {"console", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(com_number_of(c.name), c.com) << c.name;
}

TEST(SerialDevices, PortsFromAFakeSysfsInComOrder) {
    char tmpl[] = "/tmp/tavolex-sysfs-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    // Makes a device folder and, when type is given, a type file inside it.
    auto add = [&](const std::string& name, const char* type) {
        std::filesystem::create_directory(dir + "/" + name);
        if (type) std::ofstream(dir + "/" + name + "/type") << type << "\n";
    };
    add("ttyUSB1", nullptr);
    add("ttyS0", "0");  // no UART behind it
    add("ttyS1", "4");
    add("ttyS2", nullptr);
    add("ttyACM0", nullptr);
    add("tty5", nullptr);
    add("ttyUSB0", nullptr);
    add("ttyS20", "4");

    // Of the ttyS entries only ttyS1 is expected, since ttyS0 has type 0, ttyS2 has no type file
    // and ttyS20 has no COM number; tty5 is dropped, and the rest come in COM order, not folder
    // order.
    auto ports = serial_ports_in(dir);
    std::vector<std::string> captions;
    for (const SerialPort& p : ports) captions.push_back(p.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Communications Port (COM2)", "USB Serial Port (COM21)",
                                                  "USB Serial Port (COM22)", "USB Serial Device (COM121)"}));
    EXPECT_EQ(ports[1].com, 21);
    EXPECT_TRUE(serial_ports_in(dir + "/missing").empty());
    std::filesystem::remove_all(dir);
}

TEST(SerialDevices, SystemListStartsWithTheComputerByWordSize) {
    // The installed 64-bit flag selects x64 and the 32-bit one x86; every later entry names a COM
    // port.
    set_os_version_info(OsVersionInfo{6, 1, 7601, true, ""});
    auto list = device_captions();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "ACPI x64-based PC");
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_NE(list[i].find("(COM"), std::string::npos) << list[i];
    set_os_version_info(OsVersionInfo{5, 1, 2600, false, ""});
    EXPECT_EQ(device_captions()[0], "ACPI x86-based PC");
    set_os_version_info(std::nullopt);
}

TEST(SerialDevices, TestsGiveTheirOwnList) {
    // The given list replaces the system one until nullopt restores it.
    set_device_captions(std::vector<std::string>{"USB Serial Port (COM4)", "Mouse"});
    EXPECT_EQ(device_captions(), (std::vector<std::string>{"USB Serial Port (COM4)", "Mouse"}));
    set_device_captions(std::nullopt);
    EXPECT_NE(device_captions(), (std::vector<std::string>{"USB Serial Port (COM4)", "Mouse"}));
}

}  // namespace
}  // namespace tavolex::os
