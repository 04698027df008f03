// Conversion of a report file received from the register into a semicolon-separated text file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavolex::reports {

// The received file of a kind in the data folder, as a name without folder: the first file
// (case-insensitive, sorted by upper-cased name) named as the kind's report name, anything,
// ".bin". Files that belong to a kind whose name is longer and begins with this kind's name
// ("FINANCIAL2" for "FINANCIAL") are not taken. Nothing for a kind without a name.
std::optional<std::string> report_data_file(std::uint8_t kind);

// The CSV name of a received file: its name with the last three characters replaced by "csv".
std::string report_csv_name(const std::string& received_name);

}  // namespace tavolex::reports

namespace tavolex {

// Converts the received file of the kind in PathDati into PathReport's CSV file of the same
// name, appending a header line and one line per record. Reports nothing to the caller.
void export_ReportEcr(std::uint8_t kind);

}  // namespace tavolex
