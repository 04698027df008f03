// The fixed command lines of the two outside programs, as argument fields. The fixed texts split
// at their blanks; every folder or file name filled in stays one field, whatever it holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavolex::launcher {

// The data folder as the program creates it; file names are case-sensitive here.
inline constexpr char data_folder_name[] = "Dati/";

// "%sVOROVA.EXE %d %s %d %sDati/ %d %s": dir, port, "19200", direction, dir, fileNo, "BIN 2 0 0 0"
std::vector<std::string> transfer_fields(const std::string& dir, int port, int direction, int fileNo);
// "%sVOROVA.EXE %d %s 0 %sDati/ %d BIN 2 %d %d 0": dir, port, "19200", dir, fileNo, range1, range2
std::vector<std::string> range_fields(const std::string& dir, int port, int fileNo,
                                      std::int32_t range1, std::int32_t range2);
// "%sRARIZED.EXE %s %s %s": dir, folder, file, "GRAPHIC.BIN 0 2 1 0 50"
std::vector<std::string> logo_fields(const std::string& dir, const std::string& folder,
                                     const std::string& file);

}  // namespace tavolex::launcher
