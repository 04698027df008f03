// Exit-code texts of the transfer program and the logo converter, and the report kind names.
// Filled once at start-up by init_ecr_tables; read-only afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavolex {

struct ErrorTextRow {
    std::int32_t Code = 0;
    std::string Desc;
};

struct EcrTables {
    std::array<ErrorTextRow, 19> ComErrorTable;   // row 0 stays empty
    std::array<ErrorTextRow, 16> LogoErrorTable;  // row 0 stays empty
    std::array<std::string, 25> ReportName;       // index = report kind = file number
};

EcrTables& ecr_tables();
// Empties the tables; for tests.
void reset_ecr_tables();

void init_ecr_tables();

std::string NumToDesc_Vorova(const std::int32_t& code);
std::string NumToDesc_Rarized(const std::int32_t& code);

// ReportName[kind], empty for a kind outside the table.
const std::string& report_name(int kind);

// The exit code as the log lines show it: upper-case hexadecimal, no leading zeros
// (a negative code shows its 32-bit pattern).
std::string hex_code(std::int32_t code);

// Report file numbers the link itself uses.
inline constexpr int ReportKindTime = 12;
inline constexpr int ReleaseFileNumber = 22;

}  // namespace tavolex
