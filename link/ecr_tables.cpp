/*
 * Holds the code-to-text tables for the exit codes of the transfer program and the logo converter,
 * plus the report-kind names, in one function-local EcrTables instance. init_ecr_tables copies the
 * constant arrays into it, starting the error tables at row 1 and the names at kind 3.
 * NumToDesc_Vorova, NumToDesc_Rarized and report_name read it afterwards; until init has run it
 * holds only zero codes and empty texts. hex_code formats codes for the log lines.
 */
#include "link/ecr_tables.h"

#include <cstdio>
#include <iterator>

namespace tavolex {

namespace {

const ErrorTextRow kComErrors[] = {
    {1, "It was discontinued while processing it."},
    {513, "The parameter number is illegal."},
    {514, "The UPLOAD/DOWNLOAD parameter is illegal."},
    {515, "The RANGE1 parameter is larger than RANGE2."},
    {516, "It is not in the folder that Vorova.ini is the same as Vorova.exe."},
    {517, "Specified File number doesn't exist in the setting of Vorova.ini."},
    {518, "The value of REPORT FLAG of Vorova.ini is illegal."},
    {519, "The Download operation was specified for the report."},
    {520, "The Number of range parameter is illegal."},
    {1025, "The USB-COM port cannot be opened."},
    {1026, "The writing error occurred by the communication."},
    {2049, "The specified file cannot be opened."},
    {2050, "The specified file cannot be read."},
    {2051, "The specified file cannot be made."},
    {2052, "The specified file cannot be written."},
    {4097, "The ECR side is in the state of BUSY."},
    {4098, "The error was returned from the ECR side."},
    {9999, "Timeout Error"},
};

const ErrorTextRow kLogoErrors[] = {
    {33619968, "Quit execution before completion."},
    {67174400, "Invalid the numbers of parameters."},
    {67239936, "Invalid the parameter of the rotation."},
    {67305472, "Invalide the parameter of 'Dot resolution check'"},
    {67371008, "Invalid the parameter of the contnued lines."},
    {67436544, "Invalid the parameter of the ratio of the continued line areas."},
    {67502080, "Invalid the parameter of the ratio of all area."},
    {134283264, "Impossible to open the entered file."},
    {134348800, "Impossible to read the entered file."},
    {134414336, "Impossible to generate the entered file."},
    {134479872, "Impossible to write into the entered file."},
    {268500992, "The original BMP file is not a proper BMP type file."},
    {268566528, "The original BMP file has not been prepared as a black-and-white data."},
    {268632064, "Unknown file type."},
    {268697600, "The numbers of dots in the line is over 2048 dots."},
};

const char* const kReportNames[] = {
    "C-I-D",     "FINANCIAL",  "RANGE DEPT", "DEPT GROUP", "ALL PLU",  "RANGE PLU", "ALL CLERK",
    "ALL T-CLERK", "NT-CLERK", "TIME",       "TRAINING",   "FINANCIAL2", "OPEN TBL", "FULL EJ",
    "OLD EJ",    "LATE EJ",    "DAILY EJ",   "ASK",        "MSK",      "RELEASE",
};
// Kind of the first name: "C-I-D" is kind 3, so "TIME" lands on 12 and "RELEASE" on 22, matching
// ReportKindTime and ReleaseFileNumber.
constexpr int kFirstReportKind = 3;

// Each table has one slot more than its rows because row 0 stays empty. A row added here without
// growing the array fails to compile instead of overrunning the table in init_ecr_tables.
static_assert(std::size(kComErrors) + 1 == std::tuple_size_v<decltype(EcrTables::ComErrorTable)>);
static_assert(std::size(kLogoErrors) + 1 == std::tuple_size_v<decltype(EcrTables::LogoErrorTable)>);
// 3 + 20 names = 23, so the last name must be kind 22, inside ReportName's 25 slots.
static_assert(kFirstReportKind + std::size(kReportNames) == 23);

template <std::size_t N>
std::string lookup(const std::array<ErrorTextRow, N>& table, std::int32_t code) {
    // Starts at row 1, so after init a code of 0 matches nothing and gives "No description" rather
    // than row 0's empty text. The first row with an equal code wins.
    for (std::size_t row = 1; row < N; ++row)
        if (table[row].Code == code) return table[row].Desc;
    return "No description";
}

}  // namespace

EcrTables& ecr_tables() {
    static EcrTables t;
    return t;
}

void reset_ecr_tables() { ecr_tables() = EcrTables{}; }

void init_ecr_tables() {
    EcrTables& t = ecr_tables();
    std::size_t row = 1;
    for (const ErrorTextRow& r : kComErrors) t.ComErrorTable[row++] = r;
    row = 1;
    for (const ErrorTextRow& r : kLogoErrors) t.LogoErrorTable[row++] = r;
    int kind = kFirstReportKind;
    for (const char* name : kReportNames) t.ReportName[static_cast<std::size_t>(kind++)] = name;
}

std::string NumToDesc_Vorova(const std::int32_t& code) { return lookup(ecr_tables().ComErrorTable, code); }

std::string NumToDesc_Rarized(const std::int32_t& code) { return lookup(ecr_tables().LogoErrorTable, code); }

const std::string& report_name(int kind) {
    static const std::string empty;
    const auto& names = ecr_tables().ReportName;
    // Negative and too-large kinds get the shared empty string. Kinds 0 to 2, 23 and 24 are in
    // range but empty too.
    if (kind < 0 || static_cast<std::size_t>(kind) >= names.size()) return empty;
    return names[static_cast<std::size_t>(kind)];
}

std::string hex_code(std::int32_t code) {
    char buf[16];
    // Converting through uint32_t prints the two's-complement pattern: 9999 gives "270F" and -1
    // gives "FFFFFFFF".
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(code)));
    return buf;
}

}  // namespace tavolex
