// Conversion of a report file received from the register into a semicolon-separated text file.
#pragma once

#include <cstdint>
#include <string>

namespace tavolex::reports {

// The CSV name of a received file: its name with the last three characters replaced by "csv".
std::string report_csv_name(const std::string& received_name);

}  // namespace tavolex::reports

namespace tavolex {

// Converts the received file of the kind in PathDati into PathReport's CSV file of the same
// name, appending a header line and one line per record. Reports nothing to the caller.
void export_ReportEcr(std::uint8_t kind);

}  // namespace tavolex
