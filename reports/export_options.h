// The report kinds the user ticks for export, kept in "ExportOption.ini" in the setup folder.
#pragma once

#include <array>
#include <cstdint>

namespace tavolex {

struct ExportOptions {
    // Index = report kind. 0 not ticked, 1 ticked, 2 grayed (kept, never exported).
    // 3 to 21 belong to the report window's boxes; 0 to 2 and 22, 23 are kept as read; 24 is
    // never read or written.
    std::array<std::uint8_t, 25> ExportFlags{};
};

ExportOptions& export_options();
// All flags back to 0; for tests.
void reset_export_options();

// Fills ExportFlags 0 to 23 from the file's first 24 bytes (flags the file does not hold read 0;
// a missing file is created empty). Three attempts, a beep after each failed one, then one log line.
void Read_ExportOption();

// Writes ExportFlags 0 to 23 over the file's first 24 bytes; a longer file keeps its further
// bytes. Written through a temporary file. Three attempts as for reading; false when all three
// failed, so that the window can say the ticks were not saved.
bool Write_ExportOption();

// The value the report window's box of a kind shows for its stored flag. A flag that is no
// box value (above 2) shows unticked, with one log line.
int export_box_value(int kind);

}  // namespace tavolex
