// Text form of report record fields and the semicolon-separated lines built from them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "reports/report_layouts.h"

namespace tavolex::reports {

// Appends the text of one field of the record.
void append_field_text(std::string& out, std::span<const std::uint8_t> record, const Field& field);

// Appends the column names joined by ';'.
void append_header(std::string& out, std::span<const Field> fields);

// Appends the record's values in column order joined by ';'; with trailing_separator every value
// is followed by ';' (the ALL PLU data lines).
void append_record_line(std::string& out, std::span<const std::uint8_t> record,
                        std::span<const Field> fields, bool trailing_separator = false);

// Appends the text of one journal line: its characters with the register's double-width marker
// blanked, in the PC's character set.
void append_journal_text(std::string& out, std::span<const std::uint8_t, kEjReportTextSize> text);

}  // namespace tavolex::reports
