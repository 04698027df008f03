// The logo send and the report download.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavolex {

// Converts folder + file into "GRAPHIC.BIN" with the logo converter, copies it into the data
// folder and sends it. root is the program folder, folder ends in '/'.
bool Send_LogoToEcr(const std::string& root, const std::string& folder, const std::string& file);

// Why a report download failed, for the caller to tell the user.
struct ReceiveFailure {
    bool not_started = false;  // the transfer program did not start
    std::string detail;        // else the exit code's text, or the error that stopped the download
};

// Moves the previous file of the report kind (3 to 22) to the archive folder and downloads the
// kind's file into the data folder; true when the transfer program ended with 0. A false result
// fills *failure when given.
bool Receive_ReportEcr(std::uint8_t kind, ReceiveFailure* failure = nullptr);

// The received file of a report kind in a folder: the first (case-insensitive, by upper-cased
// name) whose name starts with the kind's name and ends in ".bin", leaving out files of a kind
// whose longer name begins with this one ("FINANCIAL2" for "FINANCIAL"). Full path.
std::optional<std::string> report_file_in(const std::string& folder, int kind);

// Rarized's success codes.
inline constexpr std::int32_t LogoSuccessFirst = 16777216;
inline constexpr std::int32_t LogoSuccessLast = 16802916;

}  // namespace tavolex
