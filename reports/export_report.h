// Conversion of a report file received from the register into a semicolon-separated text file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// Why a report got no CSV file.
struct ReportExportFailure {
    enum class Cause {
        TransferNotStarted,  // the transfer program did not start
        NotReceived,         // the download failed, or left no file; detail: the exit code's text or the error
        NotWhole,            // received with success, but shorter than one record
        NotRead,             // the received file could not be read; detail: the system's reason
        CsvNotWritten,       // the CSV file could not be opened or written whole; detail: the system's reason
    };
    Cause cause;
    std::string detail;
    bool operator==(const ReportExportFailure&) const = default;
};

// Converts the received file of the kind in PathDati into PathReport's CSV file of the same
// name, appending a header line and one line per record. A file that received_report_whole
// refuses gets no CSV. A CSV that cannot be written whole is taken back to what it held before.
// nullopt when the CSV file got the report.
std::optional<ReportExportFailure> export_ReportEcr(std::uint8_t kind);

}  // namespace tavolex
