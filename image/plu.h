// The PLU table and the five pop-up PLU lists, and their file "PRG_PLU.BIN":
// PluCount (16-bit little-endian binary), the lists (5 x 20 codes of 8 BCD bytes), then PluCount
// records of 44 bytes.
//
// PluTable is 0-based here: PluTable[n - 1] is PLU n. PluLists[l - 1][j - 1] is entry j of list l.
#pragma once

#include "image/record_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavolex {

inline constexpr char kPrgPluFileName[] = "PRG_PLU.BIN";  // in the data folder
inline constexpr std::size_t kPluTableSize = 3000;  // MaxPlu of both models
inline constexpr std::size_t kPluRecordSize = 44;
inline constexpr std::size_t kPluListCount = 5;
inline constexpr std::size_t kPluListEntries = 20;
inline constexpr std::size_t kPluListsOffset = 2;
inline constexpr std::size_t kPluListsSize = kPluListCount * kPluListEntries * 8;  // 800
inline constexpr std::size_t kPluRecordsOffset = kPluListsOffset + kPluListsSize;  // 802

struct PluRecord {
    Bytes<8> Code;
    FixedText<16> Name;
    std::uint8_t PluBits;      // bits 0-1 status, bit 5 stock used, bit 6/7 Price1/Price2 above 0
    std::uint8_t LinkDept;     // one BCD byte
    std::uint8_t Tax;
    std::uint8_t TakeOutTax;
    Bytes<4> Price1;
    Bytes<4> Price2;
    std::uint8_t PluListLink;  // 0 none, 1 to 5 the list holding the code
    std::uint8_t Changed;      // 1 edited and not yet sent
    Bytes<6> StockCount;       // signed BCD, ten-thousandths
};

using PopUpPluList = std::array<Bytes<8>, kPluListEntries>;

namespace layout {

using E = FieldEncoding;

inline constexpr FieldSpec kPluFields[] = {
    {"Code", 0, 1, 8, E::Bcd},
    {"Name", 8, 1, 16, E::Text},
    {"PluBits", 24, 1, 1, E::Bits},
    {"LinkDept", 25, 1, 1, E::Bcd1},
    {"Tax", 26, 1, 1, E::Byte},
    {"TakeOutTax", 27, 1, 1, E::Byte},
    {"Price1", 28, 1, 4, E::Bcd},
    {"Price2", 32, 1, 4, E::Bcd},
    {"PluListLink", 36, 1, 1, E::Byte},
    {"Changed", 37, 1, 1, E::Byte},
    {"StockCount", 38, 1, 6, E::Bcd},
};
static_assert(fields_are_contiguous(kPluFields, kPluRecordSize));

}  // namespace layout

static_assert(sizeof(PluRecord) == kPluRecordSize);
static_assert(offsetof(PluRecord, Price1) == 28 && offsetof(PluRecord, StockCount) == 38);
static_assert(sizeof(PopUpPluList) == 160);

// A record as a free place of the table holds it: zeros and a blank name; PluListLink and
// Changed keep their values.
void clear_plu_record(PluRecord& r);

// The file's bytes for a count, the lists and the first `count` records of a table.
std::vector<std::uint8_t> plu_file_bytes(std::uint16_t count,
                                         const std::array<PopUpPluList, kPluListCount>& lists,
                                         std::span<const PluRecord> table);

// Reads settings().PathDati + "PRG_PLU.BIN" into PluCount, PluLists and PluTable (three attempts,
// a beep after a failed one); false after three failed reads, with one log line. A count above
// the table's size reads only a full table; a file shorter than its count reads the whole
// records it holds; each gives one log line.
bool Load_PrgPlu();

// Writes PluCount, PluLists and the first PluCount records to PathDati + "PRG_PLU.BIN" through a
// temporary file renamed over the old one; three attempts with a beep after a failed one, then
// one log line, a count in ProgramImage::WriteFailures and false (the old file stays as it was).
bool Save_PrgPlu();

// The number of PLUs 1 to MaxPlu whose Changed byte is exactly 1; with clear those bytes become 0.
std::uint16_t count_changed_plu(bool clear);

}  // namespace tavolex
