#include "tests/standins/standin_common.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/os/process.h"
#include "tests/standins/standin_files.h"
#include "tests/standins/standin_layout.h"

namespace tavolex::standins {

namespace fs = std::filesystem;

std::optional<std::string> read_bytes(const std::string& path) {
    std::error_code ec;
    // Directories and other paths that are not regular files give nullopt as a missing one does;
    // an empty file gives an empty string.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return all.str();
}

bool write_bytes(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // On a failed flush the temporary file is removed and the target is left as it was.
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

std::vector<std::string> file_names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error while listing ends the loop and keeps the names found so far; a missing folder
    // lists none.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool parse_number(const std::string& text, std::int32_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = std::from_chars(first, last, out);
    // The whole text must be used up and must not be empty: "12" passes, while "12s", "" and a
    // value outside 32 bits fail.
    return ec == std::errc() && p == last && p != first;
}

namespace {

Action parse_action(const std::string& line) {
    std::istringstream in(line);
    std::string word, number, extra;
    in >> word >> number >> extra;
    Action action;
    std::int32_t value = 0;
    const bool has_number = parse_number(number, value);
    // A third word, or a second word that is not a number, empties the verb so that the line falls
    // to Unknown: "hang soon" and "ok 1 2" both do.
    if (!extra.empty() || (!number.empty() && !has_number)) word.clear();
    if (word == "ok") {
        // A bare "ok" keeps the default Ok with no code; "ok 7" carries 7.
        action.has_code = has_number;
        action.code = value;
    } else if (word == "fail" && has_number) {
        action = {Action::Kind::Fail, true, value};
    } else if (word == "nofile" && number.empty()) {
        action.kind = Action::Kind::NoFile;
    } else if (word == "hang" || word == "late") {
        action.kind = word == "hang" ? Action::Kind::Hang : Action::Kind::Late;
        // Without a number the default of 30 seconds stands; a negative number is kept, and pause
        // waits 0 seconds for it.
        if (has_number) action.seconds = value;
    } else {
        // Everything else lands here, including "fail" without a number and "nofile 3".
        action.kind = Action::Kind::Unknown;
    }
    return action;
}

}  // namespace

Action take_next_action(const std::string& control_path) {
    auto script = read_bytes(control_path);
    if (!script) return {};
    std::istringstream lines(*script);
    std::string line;
    // Skips lines that hold only blanks, tabs or CR; afterwards line is the first other line, or
    // the last blank one read at the end of the script.
    while (std::getline(lines, line) && line.find_first_not_of(" \t\r") == std::string::npos) {
    }
    // A script that is empty or blank throughout is left unchanged and gives the default Ok.
    if (line.find_first_not_of(" \t\r") == std::string::npos) return {};
    std::string rest;
    for (std::string more; std::getline(lines, more);) rest += more + "\n";
    // The remaining lines are written back, each ended with a newline; this drops the skipped
    // blank lines and removes the taken line before it is parsed, so even an Unknown line is used
    // up.
    write_bytes(control_path, rest);
    return parse_action(line);
}

void record_call(const std::string& program_folder, const std::vector<std::string>& fields) {
    std::error_code ec;
    // The record lives in the register folder, which is created first so that the append below can
    // open its file.
    fs::create_directories(program_folder + register_folder, ec);
    std::string line;
    // Fields are joined with tabs, and an empty field still gets its tab, so calls() can split the
    // line back into the same fields.
    for (const auto& f : fields) line += (line.empty() ? "" : "\t") + f;
    std::ofstream(program_folder + calls_file, std::ios::binary | std::ios::app) << line << '\n';
}

void finish(std::int32_t code) {
    os::report_exit_code(code);
    const int low = code & 0xFF;
    // _Exit skips atexit handlers and stream flushing. The status is the code's low byte, or 1
    // when that byte is 0 for a non-zero code: 0 gives 0, 300 gives 44, 256 gives 1.
    std::_Exit(code == 0 ? 0 : (low != 0 ? low : 1));
}

// Negative seconds mean no wait at all.
void pause(int seconds) { std::this_thread::sleep_for(std::chrono::seconds(std::max(seconds, 0))); }

void hang(int seconds) {
    pause(seconds);
    finish(0);
}

}  // namespace tavolex::standins
