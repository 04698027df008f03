// Setting up the USB-serial adapter's driver when no register answers on any port.
#pragma once

namespace tavolex {

// Starts the vendor's installer when it lies in the driver folder (false), or hands both driver
// INF files to the pre-install tool chosen by OsVersion and Os64, waiting for each run (true).
// Any other OsVersion starts nothing (false); a tool that cannot be started is logged (false).
bool install_usb_driver();

// True when the device list shows a 64-bit system.
bool is_64bit_windows();

}  // namespace tavolex
