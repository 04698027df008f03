// The driver store: a folder "inf/" under the Windows folder named by WINDIR, holding the
// pre-installed driver INFs as "oemN.inf".
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavolex::os {

// The Windows folder from WINDIR, without a trailing separator; nothing when WINDIR is unset or empty.
std::optional<std::string> windows_folder();

// The Windows folder followed by "/inf/"; nothing when there is no Windows folder.
std::optional<std::string> inf_folder();

// Names of the regular files in folder matching "oem*.inf" without regard to case,
// sorted by upper-cased name (ties by the name itself).
std::vector<std::string> find_oem_infs(const std::string& folder);

// Copies source_inf into the store as "oemN.inf" with the lowest free N and gives the stored name;
// a stored copy with the same bytes is reused instead. Nothing on any failure (no Windows folder,
// source missing or unreadable, not an INF (no "[Version]" section), write failed). The copy is
// never more readable than its source.
std::optional<std::string> copy_oem_inf(const std::string& source_inf);

// Removes the stored INF named inf_name (a bare "oem*.inf" name, found without regard to case).
// An INF in use is removed only with force. False when nothing was removed.
bool uninstall_oem_inf(const std::string& inf_name, bool force);

// Stored INFs a device is using (names compared without regard to case); set by tests.
struct DriverStoreState {
    std::set<std::string> in_use;
};

DriverStoreState& driver_store_state();
void reset_driver_store_state();

}  // namespace tavolex::os
