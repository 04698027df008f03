/*
 * Finds the executable's folder through /proc/self/exe, ending in '/'; "./" when the link cannot
 * be read.
 */
#include "platform/os/program_folder.h"

#include <filesystem>
#include <system_error>

namespace tavolex::os {

std::string program_folder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    std::string dir = exe.parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace tavolex::os
