/*
 * Manages INF copies in the store folder under WINDIR. copy_oem_inf first checks that the source
 * is an INF, then reuses any stored oemN.inf with identical bytes. Otherwise it hands the bytes to
 * store_new_copy, which writes a temporary file, hard-links it under the lowest free name and then
 * syncs the folder. uninstall_oem_inf finds the name without regard to case and refuses one listed
 * in the shared DriverStoreState unless forced. That state is a function-local static that tests
 * fill and reset.
 */
#include "platform/os/driver_store.h"

#include "platform/os/files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tavolex::os {
namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Seven characters is the shortest name holding both "OEM" and ".INF", as in "oem.inf". Nothing
// between them is checked, so "oemx.inf" also passes.
bool is_oem_inf_name(const std::string& name) {
    const std::string u = upper(name);
    return u.size() >= 7 && u.starts_with("OEM") && u.ends_with(".INF");
}

bool is_regular_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Every entry name of folder (any kind), empty when it cannot be read.
std::vector<std::string> entry_names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code form of the iterator stops at the first failure instead of throwing, and the
    // names read so far are kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

std::optional<std::string> read_whole_file(const std::string& path) {
    if (!is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// An INF names its class and signature in a "[Version]" section; a file without one is no INF.
// A UTF-16 INF (little endian, with its mark) is read through its low bytes.
bool has_version_section(const std::string& bytes) {
    std::string text;
    // Only the little-endian UTF-16 mark is recognised. Taking every second byte after it keeps
    // the ASCII of "[Version]" and drops the zero high bytes.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        for (std::size_t i = 2; i < bytes.size(); i += 2) text += bytes[i];
    } else {
        text = bytes;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = upper(text.substr(pos, end - pos));
        pos = end + 1;
        // Spaces and tabs are removed anywhere in the line, so "[ Version ]" also counts. A
        // trailing '\r' from CRLF text stays at the end and does not affect the prefix test.
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }),
                   line.end());
        // Without this step, a UTF-8 mark at the file's start would hide a header on the first
        // line.
        if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        if (line.starts_with("[VERSION]")) return true;
    }
    return false;
}

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns zero counts as failure, which keeps the loop from spinning.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes bytes to a temporary file in folder and links it in as the lowest free "oemN.inf".
// link() never replaces an existing file, so a stored INF is never overwritten.
// The copy is never readable by more users than the source: its mode is the source's, and it is
// readable by a group only when that group is the source's.
std::optional<std::string> store_new_copy(const std::string& folder, const std::string& bytes,
                                          const struct stat& source) {
    std::string tmp = folder + "vanokit.XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return std::nullopt;
    // Only read and write bits are carried over, and write only for the owner. For example, a
    // source with mode 0755 gives 0644, and 0600 stays 0600.
    mode_t mode = source.st_mode & 0644;
    struct stat copy {};
    // The temporary file's group is checked against the source's group. If that check fails, or
    // the group differs and cannot be changed to the source's, group read is withdrawn rather than
    // granted to another group.
    if ((mode & 0040) && (::fstat(fd, &copy) != 0 ||
                          (copy.st_gid != source.st_gid && ::fchown(fd, static_cast<uid_t>(-1), source.st_gid) != 0)))
        mode &= ~static_cast<mode_t>(0040);
    // The bytes reach the disk before the link is made, so the stored name never points at data
    // that a crash could lose.
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
    // close runs even after an earlier failure, and a failed close also counts as a failure.
    ok = (::close(fd) == 0) && ok;
    std::optional<std::string> stored;
    if (ok) {
        std::set<std::string> taken;
        // Names are compared upper-cased, so an existing "OEM3.INF" marks oem3 as taken.
        for (const auto& n : entry_names(folder)) taken.insert(upper(n));
        for (unsigned n = 0; n < 100000 && !stored; ++n) {
            const std::string name = "oem" + std::to_string(n) + ".inf";
            if (taken.count(upper(name))) continue;
            // EEXIST means another writer took the name after the listing, so the next number is
            // tried. Any other error ends the search. Numbering starts at oem0.
            if (::link(tmp.c_str(), (folder + name).c_str()) == 0)
                stored = name;
            else if (errno != EEXIST)
                break;
        }
    }
    ::unlink(tmp.c_str());
    // The temporary name has been removed in every case, and a stored copy lives on through its
    // second link. The folder is synced only when a link was made.
    if (stored) sync_folder(folder);
    return stored;
}

}  // namespace

std::optional<std::string> windows_folder() {
    const char* env = std::getenv("WINDIR");
    if (env == nullptr || *env == '\0') return std::nullopt;
    std::string folder = env;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

std::optional<std::string> inf_folder() {
    auto windows = windows_folder();
    if (!windows) return std::nullopt;
    return *windows + "/inf/";
}

std::vector<std::string> find_oem_infs(const std::string& folder) {
    std::vector<std::string> found;
    for (auto& name : entry_names(folder))
        if (is_oem_inf_name(name) && is_regular_file(folder + name)) found.push_back(std::move(name));
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = upper(a), ub = upper(b);
        return ua != ub ? ua < ub : a < b;
    });
    return found;
}

std::optional<std::string> copy_oem_inf(const std::string& source_inf) {
    auto folder = inf_folder();
    if (!folder) return std::nullopt;
    auto bytes = read_whole_file(source_inf);
    struct stat source {};
    // Reading, stat and the section check must all succeed before the store folder is created or
    // touched.
    if (!bytes || ::stat(source_inf.c_str(), &source) != 0 || !has_version_section(*bytes)) return std::nullopt;
    std::error_code ec;
    fs::create_directory(*folder, ec);  // only inf/ itself: the Windows folder must exist
    if (!fs::is_directory(*folder, ec)) return std::nullopt;

    for (const auto& name : find_oem_infs(*folder)) {
        std::error_code size_ec;
        // Sizes are compared first so that only same-sized files are read in full. A file whose
        // size cannot be read is skipped.
        if (fs::file_size(*folder + name, size_ec) != bytes->size() || size_ec) continue;
        if (read_whole_file(*folder + name) == bytes) return name;
    }
    return store_new_copy(*folder, *bytes, source);
}

bool uninstall_oem_inf(const std::string& inf_name, bool force) {
    auto folder = inf_folder();
    if (!folder) return false;
    // Refusing any separator means inf_name can only address a file directly inside the store.
    if (inf_name.find_first_of("/\\") != std::string::npos || !is_oem_inf_name(inf_name)) return false;

    const std::string wanted = upper(inf_name);
    std::optional<std::string> stored;
    for (const auto& name : find_oem_infs(*folder)) {
        if (upper(name) != wanted) continue;
        // Several stored files may differ only in case. The first in sorted order is kept unless a
        // later one matches the spelling exactly.
        if (!stored || name == inf_name) stored = name;  // the exact spelling wins
    }
    if (!stored) return false;

    if (!force) {
        for (const auto& used : driver_store_state().in_use)
            if (upper(used) == wanted) return false;
    }
    std::error_code ec;
    return fs::remove(*folder + *stored, ec) && !ec;
}

DriverStoreState& driver_store_state() {
    static DriverStoreState state;
    return state;
}

void reset_driver_store_state() { driver_store_state() = DriverStoreState{}; }

}  // namespace tavolex::os
