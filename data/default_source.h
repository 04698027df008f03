// The models' factory programming, written as readable text and turned into the default files
// of a model folder. The text names the programming image's fields as its field table does:
//
//   Model = KV40                                   (or KV60; comes first)
//   BusinessID = 0                                 a field
//   VatRate 1 = 0                                  entry 1 of a table (entries count from 1)
//   CaptionBlock.ReceiptHeader 1 = "TEXT"          a field of a record
//   Dept 1: Name="DEPT 01" Tax=1 DeptGroup=1       several fields of one record entry
//   KeyboardRow 2 = 41 34 4 5 6 ...                one row of the model's keyboard grid
//
// Values: a number (decimal, 0x.. or 0b..) for byte and bit fields, several numbers for fields of
// several bytes, decimal digits for BCD fields, "quoted text" for texts. '#' starts a comment.
#pragma once

#include "image/prg_mode.h"

#include <string>
#include <string_view>

namespace tavolex {

struct DefaultProgramming {
    int model_index = -1;  // 0 KV40, 1 KV60
    PrgModeRecord image{};
};

// Parses a default programming; false with "line N: what is wrong" in error. Texts not given
// are blanks, everything else not given is 0; the keyboard must pass its model's digit-key check.
bool parse_default_programming(std::string_view source, DefaultProgramming& out, std::string& error);

// Writes the model's default files: model_folder + prefix + "PRG_MODE.BIN" and "PRG_PLU.BIN"
// (an empty PLU table), the copy model_folder + "V105/" + prefix + "PRG_MODE.BIN", and the
// 89-byte key default file key_file. Folders are created as needed.
bool write_default_files(const DefaultProgramming& programming, const std::string& model_folder,
                         const std::string& key_file, std::string& error);

}  // namespace tavolex
