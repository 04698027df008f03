#include "link/com_port.h"

#include <gtest/gtest.h>

#include "image/log.h"
#include "platform/os/serial_devices.h"
#include "transfer_fixture.h"

namespace tavolex {
namespace {

using testing::LinkTest;
using testing::TransferTest;

// What the search did to the start screen's port box, in order.
struct PortBoxRecorder {
    void install() {
        link_hooks().set_port_box_text = [this](const std::string& t) { events.push_back("text " + t); };
        link_hooks().set_port_box_color = [this](std::uint32_t c) {
            events.push_back(c == PortBoxRed ? "red" : c == PortBoxGreen ? "green" : "colour " + std::to_string(c));
        };
    }
    std::vector<std::string> events;
};

class ComPortTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        box.install();
        settings().DebugMode = true;
    }
    // A link test that answers on the given ports and records the port and quiet flag of each try.
    std::function<bool(bool)> answering_on(std::vector<int> ports) {
        return [this, ports](bool quiet) {
            tried.push_back(settings().ComPort);
            quiet_flags.push_back(quiet);
            return std::find(ports.begin(), ports.end(), settings().ComPort) != ports.end();
        };
    }
    PortBoxRecorder box;
    std::vector<int> tried;
    std::vector<bool> quiet_flags;
};

TEST_F(ComPortTest, NoComPortAtAll) {
    settings().ComPort = 9;
    EXPECT_FALSE(detect_com_port_in(false, {"ACPI x64-based PC", "HID Keyboard Device"}, answering_on({})));
    EXPECT_EQ(settings().ComPort, 0);
    EXPECT_EQ(box.events, std::vector<std::string>{"text 0"});
    EXPECT_TRUE(tried.empty());
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ComPortTest, SecondPortAnswers) {
    EXPECT_TRUE(detect_com_port_in(true, {"USB Serial Port (COM4)", "Mouse", "USB Serial Port (COM7)", "X (COM9)"},
                                   answering_on({7, 9})));
    EXPECT_EQ(settings().ComPort, 7);
    EXPECT_EQ(tried, (std::vector<int>{4, 7}));
    EXPECT_EQ(quiet_flags, (std::vector<bool>{true, true}));
    EXPECT_EQ(box.events, (std::vector<std::string>{"text 0", "red", "text 7", "green"}));
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Test COM 4 KO", "Test COM 7 OK"}));
}

TEST_F(ComPortTest, NoPortAnswers) {
    settings().DebugMode = false;
    EXPECT_FALSE(detect_com_port_in(false, {"Port (COM1)", "Port (COM2)"}, answering_on({})));
    EXPECT_EQ(settings().ComPort, 0);
    EXPECT_EQ(tried, (std::vector<int>{1, 2}));
    EXPECT_EQ(quiet_flags, (std::vector<bool>{false, false}));
    EXPECT_EQ(box.events, (std::vector<std::string>{"text 0", "red", "red"}));
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ComPortTest, CaptionsThatAreSkippedOrEndTheSearch) {
    struct Case {
        std::vector<std::string> captions;
        std::vector<int> tried;
    };
    const Case cases[] = {
        // No final ")": skipped without a test.
        {{"USB Serial Port (COM4", "Modem COM5 here", "Port (COM6)"}, {6}},
        // Lower-case "com" is no port.
        {{"Port (com3)", "Port (COM6)"}, {6}},
        // The first "COM" decides: the text after it is no number and the search ends.
        {{"COMPAQ Serial (COM3)", "Port (COM6)"}, {}},
        {{"Port (COM256)", "Port (COM6)"}, {}},
        {{"Port (COM)", "Port (COM6)"}, {}},
        {{"Port (COM-1)", "Port (COM6)"}, {}},
        // Blanks around the number are read.
        {{"Port (COM 12 )"}, {12}},
        {{"Port (COM255)"}, {255}},
    };
    for (const Case& c : cases) {
        tried.clear();
        detect_com_port_in(false, c.captions, answering_on({}));
        EXPECT_EQ(tried, c.tried) << c.captions[0];
        EXPECT_EQ(settings().ComPort, 0);
    }
}

class ComPortTransferTest : public TransferTest {};

TEST_F(ComPortTransferTest, FindsTheRegistersPortThroughTheLinkTest) {
    PortBoxRecorder box;
    box.install();
    folder->set_register_port(22);
    os::set_device_captions(std::vector<std::string>{"ACPI x64-based PC", "USB Serial Port (COM21)",
                                                     "USB Serial Port (COM22)"});
    EXPECT_TRUE(detect_com_port(true));
    os::set_device_captions(std::nullopt);
    EXPECT_EQ(settings().ComPort, 22);
    EXPECT_EQ(box.events, (std::vector<std::string>{"text 0", "red", "text 22", "green"}));
    // The quiet failure on COM21 left no line, and the quiet success drops nothing after it.
    EXPECT_FALSE(settings().SkipNextLog);
    memo_log("next");
    EXPECT_EQ(log_lines(), std::vector<std::string>{"next"});
}

}  // namespace
}  // namespace tavolex
