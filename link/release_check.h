// The register's release text, the family check and the link test.
#pragma once

#include <cstdint>

namespace tavolex {

// Asks the register for its release file (file 22); true when it was delivered.
bool Get_Release();
// Reads ReleaseFw from "RELEA.BIN" or else "RELEASE.BIN" in the data folder.
bool Read_release_fw();
// Gets and reads the release and shows it in the main window; true when a release was read.
bool load_ecr_release();
// The main window's check: another family ends the program; sets LinkState.
void check_linked_ecr();
// Downloads the TIME report on ComPort; true when the register answered.
bool test_ecr_link(bool quiet);
// Writes the port into "port.ini" in the program folder.
void Write_rs232_fw(std::uint8_t port);

}  // namespace tavolex
