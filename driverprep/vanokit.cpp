/*
 * Runs the Vanokit driver-store tool from one command-line string. run_vanokit rejects an empty
 * line and a missing INF folder, then looks for the first " /Del". Without it, the whole line is
 * taken as an INF path and copied into the driver store. With it, the text before the switch names
 * an INF whose stored copy is found and uninstalled. A stored copy is matched by its file
 * contents, through FileContainsText, and not by its own file name.
 */
#include "driverprep/vanokit.h"

#include <cstring>
#include <fstream>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/os/driver_store.h"

namespace tavolex::driverprep {
namespace {

// The leading blank is part of the switch. Since command_line_tail strips leading blanks, a line
// that is only "/Del" has no match and is preinstalled as a path. The match is case sensitive, so
// " /del" is not a switch.
constexpr std::string_view DeleteSwitch = " /Del";

// Only ASCII letters change; bytes above 0x7F are kept as they are.
std::string upper_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Turns the copy's success into exit code 1 and its failure into 0.
int preinstall(const std::string& inf_path) { return os::copy_oem_inf(inf_path) ? 1 : 0; }

int remove_stored_copy(const std::string& inf_path, const std::string& folder) {
    // Too long a path gives exit code 0 without looking at the store.
    if (inf_path.size() > MaxInfPathLength) return 0;
    const size_t sep = inf_path.find_last_of("\\/");
    // Both separators count, so "C:\drv/my.inf" gives "MY.INF". The byte-exact search then finds
    // only an upper-case occurrence of the name in a stored file.
    const std::string name = upper_ascii(sep == std::string::npos ? inf_path : inf_path.substr(sep + 1));
    if (name.empty() || name.size() > MaxInfNameLength) return 0;

    // The order of this list decides which matching file counts as the first one.
    const auto stored = os::find_oem_infs(folder);
    for (size_t i = 0; i < stored.size(); ++i) {
        if (!FileContainsText(folder + stored[i], name)) continue;
        // Only the first stored INF is removed gently; a later match is forced out even when in use.
        return os::uninstall_oem_inf(stored[i], i > 0) ? 1 : 0;
    }
    // No stored INF contains the name.
    return 0;
}

}  // namespace

std::string command_line_tail(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    // For example, arguments "", "x" join to " x", and the leading blank is skipped to give "x".
    size_t start = 0;
    while (start < line.size() && static_cast<unsigned char>(line[start]) <= ' ') ++start;
    return line.substr(start);
}

int run_vanokit(const std::string& command_line, std::ostream& messages) {
    try {
        if (command_line.empty()) {
            messages << UsageMessage << '\n';
            return 0;
        }
        const auto folder = os::inf_folder();
        if (!folder) {
            messages << "Vanokit: WINDIR is not set, no driver store to use\n";
            return 0;
        }
        // Only the first occurrence counts. Everything after it is dropped, so "C:\x.inf /Del
        // more" removes the copy of "C:\x.inf".
        const size_t at = command_line.find(DeleteSwitch);
        if (at == std::string::npos) return preinstall(command_line);
        return remove_stored_copy(command_line.substr(0, at), *folder);
    } catch (...) {
        return 0;
    }
}

bool FileContainsText(const std::string& path, const std::string& text) {
    if (text.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> chunk(ChunkBufferSize);
    for (;;) {
        in.read(chunk.data(), static_cast<std::streamsize>(ChunkReadSize));
        const auto got = static_cast<size_t>(in.gcount());
        // End of file or a failed read with nothing read both end the search as not found.
        if (got == 0) return false;
        // The read is one byte shorter than the buffer, so index got always lies inside it.
        chunk[got] = '\0';
        // strlen stops the searched text at the chunk's first zero byte.
        const std::string_view searched(chunk.data(), std::strlen(chunk.data()));
        if (searched.find(text) != std::string_view::npos) return true;
    }
}

}  // namespace tavolex::driverprep
