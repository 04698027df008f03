// The models' default (factory) programming files and the default keyboard layout files.
#pragma once

#include <string>

namespace tavolex {

// "ZORUZ40_" for model 0, "ECRKV60_" for model 1: the prefix of the model's default files.
std::string model_file_prefix(int model_index);
// settings().PathDati + "KEY_DEFAULTKV40.BIN" (model 1: "KEY_DEFAULTKV60.BIN").
std::string key_default_path();

// Replaces PRG_MODE.BIN and PRG_PLU.BIN of the data folder with the model's default files from
// PathModel (nothing is done while LinkState is 1). A default that cannot be read or a file that
// cannot be written shows its message, logs, and gives false; a file is only ever replaced by a
// whole copy, and neither is replaced when a default cannot be read.
bool copia_def_file();

// Copies PrgModeImage.KeyboardLayout into KeyDefault and writes it as the model's default key
// record (a longer file keeps its tail).
void Write_Key_Default();

// Reads the model's default key record into KeyDefault. When the file holds no full record,
// KeyDefault takes PrgModeImage.KeyboardLayout and one line is logged.
void Read_Key_Default();

}  // namespace tavolex
