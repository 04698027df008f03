// File helpers: case-insensitive lookup, whole-file read, and writes that never leave half a file.
// Paths use '/'; folder paths end in '/'. Contents are raw bytes held in std::string.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavolex::os {

// Full paths of the regular files in folder whose names match pattern ('*' any run, '?' one
// character; ASCII letters without regard to case), sorted by upper-cased name then by name.
// A missing or unreadable folder gives an empty list.
std::vector<std::string> find_files(const std::string& folder, std::string_view pattern);

// The file named name in folder, without regard to case: the first by the order above.
std::optional<std::string> find_file(const std::string& folder, std::string_view name);

// An error number as the helpers below report it: "errno text", such as "30 Read-only file system".
std::string error_text(int err);

// Reads the whole file into data. On failure returns false, leaves data empty and puts
// "errno text" into *error when given.
bool read_whole_file(const std::string& path, std::string& data, std::string* error = nullptr);

// Writes data to a temporary file beside path and renames it over path, so a failure leaves
// the old file (or none) intact. The new file keeps the old file's permissions. A failed sync of
// the folder after the rename is reported as a failure: the new file may not survive a power cut.
bool write_file_atomic(const std::string& path, std::string_view data, std::string* error = nullptr);
bool write_file_atomic(const std::string& path, std::span<const std::uint8_t> data,
                       std::string* error = nullptr);

// Flushes a folder's entries (a rename or link just made in it) to the disk. False (errno set)
// only when the sync failed; a folder that cannot be opened or synced at all counts as done.
bool sync_folder(const std::string& folder);

// Copies a file's bytes through write_file_atomic.
bool copy_file_atomic(const std::string& from, const std::string& to, std::string* error = nullptr);

bool file_exists(const std::string& path);    // a regular file
bool folder_exists(const std::string& path);  // a directory (trailing '/' allowed)

// Creates the last level of path (trailing '/' allowed); the parent must exist.
bool create_folder(const std::string& path, std::string* error = nullptr);

bool delete_file(const std::string& path, std::string* error = nullptr);

}  // namespace tavolex::os
