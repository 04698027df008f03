// Reading and writing the register data files with the retries the program uses for them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tavolex {

// Runs attempt up to three times until it succeeds, beeping after each failed attempt.
bool with_three_attempts(const std::function<bool()>& attempt);

enum class WhenMissing { CreateEmpty, ReadEmpty };

// Reads a whole data file with three attempts. A missing file reads as empty; with CreateEmpty
// an empty file is left in its place, as opening it for reading and writing would.
bool read_data_file_with_retries(const std::string& path, std::string& data,
                                 WhenMissing missing = WhenMissing::CreateEmpty);

// Writes bytes over the start of the file, keeping whatever a longer old file holds beyond
// them, through a temporary file renamed over the old one.
bool write_record_keeping_tail(const std::string& path, std::span<const std::uint8_t> bytes,
                               std::string* error = nullptr);

}  // namespace tavolex
