// Reader of electronic-journal files, a debugging aid: fills two buffers that nothing else reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavolex {

// One journal line of the file: a 16-bit integer, then 24 characters in the register's set.
struct EjLineRecord {
    std::int16_t value = 0;
    std::array<std::uint8_t, 24> text{};
    friend bool operator==(const EjLineRecord&, const EjLineRecord&) = default;
};

struct EjJournal {
    std::array<std::uint8_t, 26> EjHeader{};
    // Entries 0 to n, n being the number of lines; entry n stays empty.
    std::vector<EjLineRecord> EjLines;
};

EjJournal& ej_journal();
// Empties both buffers; for tests.
void reset_ej_journal();

// Reads the journal file at path (opened read-only; a missing file is not created) into EjHeader
// and EjLines. n = (length - 26) / 26 rounded half to even; a line lying partly beyond the end
// of the file holds zeros for its missing bytes. Three attempts, a beep after each failed one,
// then the log line "Superati 3 tentativi di lettura Read_EJ".
void Read_EJ(const std::string& path);

}  // namespace tavolex
