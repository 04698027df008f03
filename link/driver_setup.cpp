/*
 * Installs the USB-serial driver from settings().PathDriver in one of two ways. A vendor installer
 * found there is started detached and not waited on. Otherwise a pre-install tool chosen from
 * LinkData's OsVersion and Os64 runs once per INF file, and wait_process_end blocks on the tool's
 * name between runs. is_64bit_windows reads device captions and does not depend on the install
 * path.
 */
#include "link/driver_setup.h"

#include <string>

#include "image/log.h"
#include "image/settings.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "link/process_control.h"
#include "platform/os/files.h"
#include "platform/os/serial_devices.h"

namespace tavolex {

namespace {

// Exact text match only: "5,01" takes one tool whatever the word size, "6,01" or "6" picks by
// Os64, and anything else gives nullptr.
const char* tool_for(const std::string& os_version, bool os64) {
    if (os_version == "5,01") return "Vanokit.exe";
    if (os_version == "6,01" || os_version == "6") return os64 ? "Vanokitx64.exe" : "Vanokitx86.exe";
    return nullptr;
}

void log_not_started(const std::string& program) { memo_log("install_usb_driver : " + program + " not started"); }

}  // namespace

bool install_usb_driver() {
    const std::string& driver = settings().PathDriver;
    LinkHooks& hooks = link_hooks();
    // Either way the result is false; only the tool path below can return true.
    if (auto installer = os::find_file(driver, "FTDI_Setup.exe")) {
        if (hooks.start_program(*installer, {}))
            memo_log("FTDI_Setup.exe started");
        else
            log_not_started(*installer);
        return false;
    }
    const char* tool = tool_for(link_data().OsVersion, link_data().Os64);
    if (!tool) return false;
    for (const char* inf : {"ftdibus.inf", "ftdiport.inf"}) {
        // The tool and the INF path stay two fields, whatever blanks the folder holds.
        const std::string program = driver + tool;
        const std::string inf_path = driver + inf;
        memo_log(program + " " + inf_path);
        // A tool that cannot be started now will not start for the next file either.
        if (!hooks.start_program(program, {inf_path})) {
            log_not_started(program);
            return false;
        }
        // Matches the tool's file name. After WaitProcessLimitSeconds the wait is abandoned and
        // the next INF is handed over anyway.
        wait_process_end(tool);
    }
    return true;
}

bool is_64bit_windows() {
    try {
        for (const std::string& caption : os::device_captions()) {
            if (caption.find("x86") != std::string::npos) return false;
            if (caption.find("x64") != std::string::npos) return true;
        }
    } catch (...) {
    }
    return false;
}

}  // namespace tavolex
