// Conversion of a report file received from the register into a semicolon-separated text file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavolex::reports {

// The CSV name of a received file: its name with the last three characters replaced by "csv".
std::string report_csv_name(const std::string& received_name);

// The size of one record of a kind whose file holds a fixed number of records; 0 for the kinds
// whose records follow the file's length (the journals, MSK) and for the kinds without records.
std::size_t fixed_count_record_size(int kind);

}  // namespace tavolex::reports

namespace tavolex {

// False, with a log line, when the received file of a kind with a fixed number of records is
// shorter than one record: the register sent no report, and the download failed after all. True
// otherwise, a missing file included (the conversion logs that one).
bool received_report_whole(std::uint8_t kind);

// Converts the received file of the kind in PathDati into PathReport's CSV file of the same
// name, appending a header line and one line per record. A file that received_report_whole
// refuses gets no CSV. Reports nothing to the caller.
void export_ReportEcr(std::uint8_t kind);

}  // namespace tavolex
