/*
 * Checks how install_usb_driver picks and starts driver set-up programs from the driver folder.
 * The start_program hook is swapped for a recorder that stores each program and its arguments in
 * starts and answers success. When an installer file lies in the folder it is started alone with
 * no arguments. Otherwise link_data().OsVersion and Os64 pick one of the Vanokit tools, which runs
 * once per INF file while the log records each command. An empty process table hides real
 * programs, except in one test that runs a real tool; is_64bit_windows is checked against device
 * captions.
 */
#include "link/driver_setup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/os/os_version.h"
#include "platform/os/serial_devices.h"
#include "transfer_fixture.h"

namespace tavolex {
namespace {

using testing::FolderProcessTable;
using testing::LinkTest;
using testing::read_file;
using testing::write_file;

// One recorded start request; the defaulted == lets a whole vector of them be compared in one
// EXPECT_EQ, order included.
struct Start {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const Start&) const = default;
};

class DriverSetupTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // Records every start and answers true, so the code under test believes each program
        // started; tests that need a refused start replace this hook.
        link_hooks().start_program = [this](const std::string& p, const std::vector<std::string>& a) {
            starts.push_back({p, a});
            return true;
        };
        // This table lists no process and its terminate reports failure, so the code under test
        // never sees or stops a real program.
        os::set_process_table(&no_processes);
    }
    struct NoProcesses : os::ProcessTable {
        std::vector<os::ProcessInfo> snapshot() override { return {}; }
        bool terminate(const os::ProcessInfo&) override { return false; }
    } no_processes;
    std::vector<Start> starts;
};

TEST_F(DriverSetupTest, VendorInstallerIsStartedAlone) {
    const std::string driver = settings().PathDriver;
    write_file(driver + "FTDI_Setup.exe", "installer");
    write_file(driver + "ftdibus.inf", "inf");
    link_data().OsVersion = "6";
    link_data().Os64 = true;
    // With the installer present only it is started and the call still returns false; the INF
    // files beside it go to no tool.
    EXPECT_FALSE(install_usb_driver());
    EXPECT_EQ(starts, (std::vector<Start>{{driver + "FTDI_Setup.exe", {}}}));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"FTDI_Setup.exe started"});
}

TEST_F(DriverSetupTest, KernelReleasesNeverChooseATool) {
    // Kernel releases whose numbers equal the Windows versions the set-up knows.
    const std::string driver = settings().PathDriver;
    // Each release is parsed with architecture x86_64 and written back with ',' or '.' as
    // separator; whatever text results, no tool is started.
    for (const char* release : {"6.0.12-amd64", "6.1.0-18-amd64", "5.1.0", "6.0"}) {
        for (char separator : {',', '.'}) {
            SCOPED_TRACE(std::string(release) + " " + separator);
            starts.clear();
            link_data().OsVersion = os::os_version_text(os::parse_os_version(release, "x86_64"), separator);
            link_data().Os64 = true;
            EXPECT_FALSE(install_usb_driver());
            EXPECT_TRUE(starts.empty());
        }
    }
}

TEST_F(DriverSetupTest, ToolChosenByVersionAndWordSize) {
    struct Case {
        const char* version;
        bool os64;
        const char* tool;  // nullptr: no set-up
    };
    // Only the comma spellings choose a tool: "5,01" gives Vanokit.exe whatever the word size, "6"
    // and "6,01" pick the x64 or x86 tool from Os64; dot spellings, "10", "6,1" and empty text
    // start nothing and return false.
    const Case cases[] = {
        {"5,01", false, "Vanokit.exe"},   {"5,01", true, "Vanokit.exe"},       {"6", true, "Vanokitx64.exe"},
        {"6", false, "Vanokitx86.exe"},   {"6,01", true, "Vanokitx64.exe"},    {"6,01", false, "Vanokitx86.exe"},
        {"6.01", true, nullptr},          {"5.01", false, nullptr},            {"10", true, nullptr},
        {"", false, nullptr},             {"6,1", true, nullptr},
    };
    const std::string driver = settings().PathDriver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        starts.clear();
        // Removes the log so each case reads back only its own lines.
        std::filesystem::remove(root() + "Log/memo_log.txt");
        link_data().OsVersion = c.version;
        link_data().Os64 = c.os64;
        EXPECT_EQ(install_usb_driver(), c.tool != nullptr);
        if (!c.tool) {
            EXPECT_TRUE(starts.empty());
            EXPECT_TRUE(log_lines().empty());
            continue;
        }
        const std::string tool = driver + c.tool;
        // A chosen tool runs twice, once per INF file in the order shown, and each command is
        // logged as tool path, blank, INF path.
        EXPECT_EQ(starts, (std::vector<Start>{{tool, {driver + "ftdibus.inf"}}, {tool, {driver + "ftdiport.inf"}}}));
        EXPECT_EQ(log_lines(), (std::vector<std::string>{tool + " " + driver + "ftdibus.inf",
                                                         tool + " " + driver + "ftdiport.inf"}));
    }
}

// A program that cannot be started is not reported as started: no "started" line, and no tool
// run counted, the second INF file not tried once the tool failed to start.
TEST_F(DriverSetupTest, ProgramsThatCannotStartAreNotReportedAsStarted) {
    const std::string driver = settings().PathDriver;
    // Every start is recorded but refused, to show what install_usb_driver does after a failed
    // start.
    link_hooks().start_program = [this](const std::string& p, const std::vector<std::string>& a) {
        starts.push_back({p, a});
        return false;
    };
    link_data().OsVersion = "6";
    link_data().Os64 = false;
    EXPECT_FALSE(install_usb_driver());
    // Version "6" with Os64 false picks Vanokitx86.exe; once its first start fails the second INF
    // is not tried, and the log holds the command line then a "not started" line.
    EXPECT_EQ(starts, (std::vector<Start>{{driver + "Vanokitx86.exe", {driver + "ftdibus.inf"}}}));
    EXPECT_EQ(log_lines(), (std::vector<std::string>{driver + "Vanokitx86.exe " + driver + "ftdibus.inf",
                                                     "install_usb_driver : " + driver + "Vanokitx86.exe not started"}));

    std::filesystem::remove(root() + "Log/memo_log.txt");
    starts.clear();
    // With the installer file now present the next call takes the installer path; the refused
    // start gives only a "not started" line.
    write_file(driver + "FTDI_Setup.exe", "not a program here");
    EXPECT_FALSE(install_usb_driver());
    EXPECT_EQ(starts, (std::vector<Start>{{driver + "FTDI_Setup.exe", {}}}));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"install_usb_driver : " + driver + "FTDI_Setup.exe not started"});
}

// The real thing: a stand-in tool in a driver folder whose path holds a blank, started without
// a shell, each run awaited before the next.
TEST_F(DriverSetupTest, EachToolRunIsAwaitedBeforeTheNext) {
    // The blank in the folder name checks that tool path and arguments reach the program as whole
    // strings.
    const std::string driver = root() + "Driver Folder/";
    std::filesystem::create_directories(driver);
    settings().PathDriver = driver;
    // FAKE_TOOL_PATH names a test program that appends a start line with its arguments and an end
    // line to runs.txt beside itself; under the x64 tool name, version "6" with Os64 true runs it.
    std::filesystem::copy_file(FAKE_TOOL_PATH, driver + "Vanokitx64.exe");
    // Restores the real start hook so the program is launched, then makes each nap let 10 ms of
    // real time pass while moving the clock by the same amount.
    reset_link_hooks();
    link_hooks().nap = [this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        clock.advance_ms(10);
    };
    // Only processes whose executable lies in the driver folder are seen, so the wait watches this
    // copy alone.
    FolderProcessTable processes(driver);
    os::set_process_table(&processes);
    link_data().OsVersion = "6";
    link_data().Os64 = true;

    EXPECT_TRUE(install_usb_driver());
    // The strict start, end, start, end order shows the second run began only after the first
    // ended.
    EXPECT_EQ(read_file(driver + "runs.txt"),
              "start|" + driver + "ftdibus.inf\nend\nstart|" + driver + "ftdiport.inf\nend\n");
    EXPECT_GT(ui.events_dispatched, 0);
}

TEST_F(DriverSetupTest, WordSizeFromTheDeviceList) {
    struct Case {
        std::vector<std::string> devices;
        bool is64;
    };
    // A caption reading "x64-based PC" marks 64-bit; an x86-based caption beside a bare "x64", a
    // port alone, no captions or upper-case "X64-based" all read as not 64-bit.
    const Case cases[] = {
        {{"USB Serial Port (COM4)", "ACPI x64-based PC"}, true},
        {{"ACPI x86-based PC", "Something x64"}, false},
        {{"Port (COM1)"}, false},
        {{}, false},
        {{"ACPI X64-based PC"}, false},
    };
    for (const Case& c : cases) {
        os::set_device_captions(c.devices);
        EXPECT_EQ(is_64bit_windows(), c.is64);
    }
    // Clears the injected captions so later tests no longer see them.
    os::set_device_captions(std::nullopt);
}

}  // namespace
}  // namespace tavolex
