// Work on the PLU table that the PLU window does outside its controls: field texts checked and
// converted, the sort by code, and the PLU CSV file (header, data lines, reading a whole file).
//
// Tables here are spans over PluTable's first MaxPlu records; index 0 is PLU 1.
#pragma once

#include "image/plu.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavolex {

// ---- Field texts ----

// Largest code the code box takes (13 digits), and what the 8-byte field holds (16 digits).
inline constexpr std::uint64_t kMaxPluCodeTyped = 9999999999999ULL;
inline constexpr std::uint64_t kMaxPluCodeStored = 9999999999999999ULL;
// A price's 4 BCD bytes hold 8 digits of minor units.
inline constexpr std::uint64_t kMaxPluPrice = 99999999ULL;
// The stock's 6 signed BCD bytes: the first digit is the sign, 11 digits of ten-thousandths.
inline constexpr std::uint64_t kStockLimit = 100000000000ULL;  // 10^11: refused from here

// The code's value; bytes that are not packed BCD give 0, as a free record.
std::uint64_t plu_code_value(const Bytes<8>& code);

// A whole number of digits only (blanks around allowed); nullopt for anything else or more than
// 18 digits.
std::optional<std::uint64_t> whole_number(std::string_view text);

// A decimal text ("12.50", "-2,5": point or the locale's separator, optional sign, blanks
// around) times 10^places, rounded half away from zero. nullopt when it is not a number or its
// magnitude passes 18 digits.
struct ScaledNumber {
    bool negative = false;
    std::uint64_t magnitude = 0;
};
std::optional<ScaledNumber> scaled_number(std::string_view text, int places);

// The same for the number at the front of a text ("-12.5x" reads -12.5); nullopt without digits.
std::optional<ScaledNumber> leading_scaled_number(std::string_view text, int places);

// A price text in the display format (DecimalPos decimals) in minor units; nullopt when it is not
// a number, negative, or beyond the field's 8 digits.
std::optional<std::uint64_t> price_minor_units(std::string_view text, int decimal_pos);

// The department byte as shown: its hexadecimal digits without a leading zero, which for a
// packed-BCD byte is the department number ("12" for 0x12, "0" for 0).
std::string link_dept_text(std::uint8_t b);
// The shown text back as the byte (hexadecimal; blanks around allowed, empty reads 0); nullopt
// when it is not hexadecimal or passes 0xFF.
std::optional<std::uint8_t> link_dept_byte(std::string_view text);

// True when the stock text is a number the signed field holds (magnitude below 10^7 units).
bool stock_text_fits(std::string_view text);

// ---- Sort ----

// Exchanges records j and j + 1 whole; an index outside the table changes nothing.
void swap_plu_records(std::span<PluRecord> table, int j);

// Moves the records with a code ahead of the free ones (code 0) in ascending code order, passes of
// neighbour exchanges from start index i (records before i - 1 are only compared when a record
// moving up reaches them; equal codes keep their order). Returns the new PluCount: the index of
// the first free record, or the table's size when none is free.
int sort_plu_records(std::span<PluRecord> table, int start);

// ---- CSV file ----

// The header line (no ";" after the last field): the loaded language texts of the field keys,
// dept_header for field 4.
std::string plu_csv_header(std::string_view dept_header);
// The data line of record `index`, each field followed by ";"; a ";" in the name is written as ",",
// a CR or LF as a blank.
std::string plu_csv_line(const PluRecord& r, int index);

// What a data line gives a record: the fields the line holds (a short line holds fewer).
struct PluCsvValues {
    std::optional<std::string> name;  // register bytes, 16 characters
    std::optional<Bytes<8>> code;
    std::optional<std::uint8_t> dept;
    std::optional<std::uint64_t> price1, price2;
    std::optional<int> status;
    std::optional<std::uint8_t> tax, take_out_tax;
    std::optional<Bytes<6>> stock;
};

// Checks and converts one data line; on a bad field returns nullopt with the problem in error.
std::optional<PluCsvValues> read_plu_csv_line(std::string_view line, std::string& error);
// Writes the line's values into a record (status 0..2 only, the price bits with the prices).
void store_plu_csv_values(const PluCsvValues& v, PluRecord& r);

// Reads a whole file's text: line 1 is the header, every other line not empty one record; CR, LF
// and CR LF all end a line. A line whose code is 0 is skipped (it takes no place and is not
// counted), so that our own export of a table with free places reads back whole. Returns nullopt
// with error "line N: ..." (N the file's line number) when any line is bad, a data line holds no
// ";" at all (a file separated by ","), there are more records than max_records, or no line
// holds a PLU code (a header alone, an empty file, only free places).
std::optional<std::vector<PluCsvValues>> read_plu_csv(std::string_view text, int max_records,
                                                      std::string& error);

// The file's bytes as Windows-1252 text: a file that starts with the UTF-8 byte-order mark, or that
// is valid UTF-8 holding bytes above 127, is converted (characters 1252 lacks become "?"); any
// other file is taken as Windows-1252 already. A file whose bytes above 127 are all characters the
// register's bytes are shown as (what our own export writes) stays as it is, UTF-8 or not, so that
// an export reads back whole; UTF-8 letters such as "\xC3\xA9" never look like that.
std::string plu_csv_text(std::string_view bytes);

// The codes (not 0) that the records of a table hold.
std::set<std::uint64_t> plu_codes(std::span<const PluRecord> table);

// Makes the pop-up list links agree with the table after an import or an erase: a list entry
// holding a code of codes_before that no record of the table holds any more becomes free, and a
// record whose list does not hold its code (or whose code is 0) links to no list. Entries typed in
// the pop-up list window for codes the table never held stay.
void tidy_plu_list_links(std::span<PluRecord> table, std::array<PopUpPluList, kPluListCount>& lists,
                         const std::set<std::uint64_t>& codes_before);

}  // namespace tavolex
