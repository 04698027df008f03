// Whole-file helpers shared by the stand-ins and their tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavolex::standins {

// nullopt for a file that is missing or cannot be read.
std::optional<std::string> read_bytes(const std::string& path);
// Written beside the target and renamed over it; false when that fails.
bool write_bytes(const std::string& path, const std::string& bytes);
// Names of the regular files in a folder, sorted; empty for a missing folder.
std::vector<std::string> file_names(const std::string& folder);

}  // namespace tavolex::standins
