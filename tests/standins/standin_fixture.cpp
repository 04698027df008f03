#include "tests/standins/standin_fixture.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "launcher/binding.h"
#include "platform/os/process.h"
#include "tests/standins/standin_layout.h"

namespace tavolex::standins {

namespace fs = std::filesystem;

namespace {

// The stand-ins' process ids, found by their executable lying in `folder`.
std::vector<pid_t> standin_processes(const std::string& folder) {
    // Walks the numeric entries of /proc and keeps a process when its exe link starts with folder;
    // a link that cannot be read is skipped.
    std::vector<pid_t> pids;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code link_ec;
        const std::string exe = fs::read_symlink(it->path() / "exe", link_ec).string();
        // This is a prefix comparison, so executables in subfolders of folder match too.
        if (!link_ec && exe.compare(0, folder.size(), folder) == 0)
            pids.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return pids;
}

void write_or_throw(const std::string& path, const std::string& bytes) {
    if (!write_bytes(path, bytes)) throw std::runtime_error("cannot write " + path);
}

void append_line(const std::string& path, const std::string& line) {
    // Each queued action is one line, and take_next_action removes them from the top.
    std::ofstream(path, std::ios::binary | std::ios::app) << line << '\n';
}

}  // namespace

std::string StandinCall::text() const { return os::command_line_text(fields); }

StandinProgramFolder::StandinProgramFolder(const std::string& subfolder) {
    root_ = temp_.root();
    // A slash is added when the subfolder lacks one, so "a b" becomes the temporary root followed
    // by "a b/".
    if (!subfolder.empty()) root_ += subfolder + (subfolder.back() == '/' ? "" : "/");
    fs::create_directories(root_ + "Dati");
    fs::create_directories(root_ + reports_folder + "12");
    for (auto [from, name] : {std::pair{STANDIN_VOROVA_PATH, vorova_program},
                              std::pair{STANDIN_RARIZED_PATH, rarized_program}}) {
        fs::copy_file(from, root_ + name);
        // owner_all replaces the copied file's permissions with read, write and execute for the
        // owner, so the copy can be started.
        fs::permissions(root_ + name, fs::perms::owner_all);
    }
    write_or_throw(root_ + vorova_settings, "[Vorova]\r\nStandIn=1\r\n");
    set_release(default_release);
    add_report(12, "TIME.bin", std::string(16, '\0'));
    // The binding is reset first, and only then is the library path set.
    launcher::reset_binding();
    launcher::set_library_path(MAVRELAY_LIBRARY_PATH);
}

StandinProgramFolder::~StandinProgramFolder() {
    for (pid_t pid : standin_processes(root_)) ::kill(pid, SIGKILL);
}

void StandinProgramFolder::queue_vorova(const std::string& action) {
    append_line(root_ + vorova_control, action);
}

void StandinProgramFolder::queue_rarized(const std::string& action) {
    append_line(root_ + rarized_control, action);
}

void StandinProgramFolder::set_release(const std::string& text, const std::string& file_name) {
    // Clearing first removes both RELEASE.BIN and RELEA.BIN, so only the name written here
    // remains.
    clear_release();
    write_or_throw(root_ + register_folder + file_name, text);
}

void StandinProgramFolder::clear_release() {
    // For fs::remove a missing name is not an error; other failures throw.
    for (const char* name : {"RELEASE.BIN", "RELEA.BIN"}) fs::remove(root_ + register_folder + name);
}

void StandinProgramFolder::add_report(int kind, const std::string& file_name, const std::string& bytes) {
    const std::string folder = root_ + reports_folder + std::to_string(kind) + "/";
    fs::create_directories(folder);
    write_or_throw(folder + file_name, bytes);
}

void StandinProgramFolder::clear_reports(int kind) {
    // Removes the kind's whole folder; add_report creates it again when needed.
    fs::remove_all(root_ + reports_folder + std::to_string(kind));
}

void StandinProgramFolder::set_register_port(int port) {
    write_or_throw(root_ + port_file, std::to_string(port));
}

void StandinProgramFolder::put_in_register(const std::string& file_name, const std::string& bytes) {
    write_or_throw(root_ + register_folder + file_name, bytes);
}

std::optional<std::string> StandinProgramFolder::in_register(const std::string& file_name) const {
    return read_bytes(root_ + register_folder + file_name);
}

std::vector<StandinCall> StandinProgramFolder::calls() const {
    std::vector<StandinCall> calls;
    // A missing record reads as empty and gives no calls.
    std::istringstream lines(read_bytes(root_ + calls_file).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        StandinCall call;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) call.fields.push_back(field);
        // getline with a tab separator drops a trailing empty field, so it is put back here:
        // "a\tb\t" gives a, b and an empty field, while an empty line gives a call with no fields.
        if (!line.empty() && line.back() == '\t') call.fields.push_back("");
        calls.push_back(call);
    }
    return calls;
}

int StandinProgramFolder::running_standins() const {
    return static_cast<int>(standin_processes(root_).size());
}

}  // namespace tavolex::standins
