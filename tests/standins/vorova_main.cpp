// Stand-in transfer program "VOROVA.EXE": checks its command-line fields as the real one answers
// them, then moves one file between the data folder and a simulated register kept beside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/program_folder.h"
#include "tests/standins/standin_common.h"
#include "tests/standins/standin_files.h"
#include "tests/standins/standin_layout.h"

namespace tavolex::standins {
namespace {

// Exit codes of the transfer program.
enum : std::int32_t {
    Success = 0,
    Discontinued = 1,
    BadParameterNumber = 513,
    BadDirection = 514,
    RangeReversed = 515,
    NoSettingsFile = 516,
    NoSuchFileNumber = 517,
    DownloadOfReport = 519,
    BadRange = 520,
    PortNotOpened = 1025,
    CannotOpen = 2049,
    CannotRead = 2050,
    CannotMake = 2051,
    CannotWrite = 2052,
    RegisterError = 4098,
};

// File numbers run from 0 to 22. The highest number is also the one for the release.
constexpr int last_file_number = 22;
constexpr int release_file_number = 22;
// Indexed by file number. Only numbers 0 to 2 name a file that can be uploaded.
const char* const register_files[] = {"PRG_MODE.BIN", "PRG_PLU.BIN", "GRAPHIC.BIN"};
// A release download delivers whichever of these two names the register holds, or both.
const char* const release_names[] = {"RELEA.BIN", "RELEASE.BIN"};

struct Request {
    // direction is 1 to copy a file from the data folder into the register and 0 to bring files
    // back.
    int port = 0;
    int direction = 0;
    std::string data_folder;
    int file_number = 0;
};

bool is_digits(const std::string& text) {
    // Rejects signs and spaces, so "-1" or "+3" can never reach the file tables as an index.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::int32_t check_fields(const std::vector<std::string>& f, const std::string& home, Request& req) {
    // The field count comes first, so a short or split line answers 513 even when Vorova.ini is
    // missing. The remaining checks follow the order below, and the first failure wins. For
    // example, direction 1 with file 12 and a reversed range answers 515, not 519.
    if (f.size() != 11) return BadParameterNumber;
    if (!read_bytes(home + vorova_settings)) return NoSettingsFile;
    std::int32_t number = 0;
    if (!is_digits(f[1]) || !parse_number(f[1], number)) return BadParameterNumber;
    req.port = number;
    if (f[2] != "19200" || f[6] != "BIN" || f[7] != "2" || f[10] != "0") return BadParameterNumber;
    if (f[3] != "0" && f[3] != "1") return BadDirection;
    req.direction = f[3] == "1";
    // Capping the number at 22 keeps the later table lookups in range.
    if (!is_digits(f[5]) || !parse_number(f[5], number) || number > last_file_number)
        return NoSuchFileNumber;
    req.file_number = number;
    std::int32_t range1 = 0, range2 = 0;
    if (!parse_number(f[8], range1) || !parse_number(f[9], range2)) return BadRange;
    if (range1 > range2) return RangeReversed;
    // Uploads only exist for files 0 to 2, so after this check send can index register_files
    // safely.
    if (req.direction == 1 && req.file_number > 2) return DownloadOfReport;
    req.data_folder = f[4];
    return Success;
}

std::int32_t port_check(const std::string& home, int port) {
    std::int32_t register_port = 0;
    auto text = read_bytes(home + port_file);
    // Port 0 never opens. With no port file, an unreadable one or a 0 in it, the register answers
    // on any other port.
    if (port == 0) return PortNotOpened;
    if (text && parse_number(*text, register_port) && register_port != 0 && register_port != port)
        return PortNotOpened;
    return Success;
}

bool folder_usable(const std::string& folder) {
    std::error_code ec;
    // The folder must end in '/', so "Dati" without the slash is refused even though it exists.
    return !folder.empty() && folder.back() == '/' && std::filesystem::is_directory(folder, ec);
}

std::int32_t send(const std::string& reg, const Request& req) {
    const std::string name = register_files[req.file_number];
    if (!folder_usable(req.data_folder)) return CannotOpen;
    auto bytes = read_bytes(req.data_folder + name);
    // A missing file answers CannotOpen. A file that exists but cannot be read answers CannotRead.
    if (!bytes) return std::filesystem::exists(req.data_folder + name) ? CannotRead : CannotOpen;
    return write_bytes(reg + name, *bytes) ? Success : RegisterError;
}

// Copies the named register files into the data folder; the register answers with an error when
// it has none of them.
std::int32_t deliver(const std::string& from, const std::vector<std::string>& names, const Request& req) {
    // On download, an unusable data folder answers CannotMake rather than CannotOpen.
    if (!folder_usable(req.data_folder)) return CannotMake;
    bool any = false;
    for (const auto& name : names) {
        auto bytes = read_bytes(from + name);
        if (!bytes) continue;
        any = true;
        // The first failed write stops the loop, and files copied before it stay in the data
        // folder.
        if (!write_bytes(req.data_folder + name, *bytes)) return CannotWrite;
    }
    // An empty list, such as a report folder that is missing or empty, also ends in RegisterError.
    return any ? Success : RegisterError;
}

std::int32_t receive(const std::string& home, const Request& req) {
    const std::string reg = home + register_folder;
    if (req.file_number <= 2) return deliver(reg, {register_files[req.file_number]}, req);
    if (req.file_number == release_file_number)
        return deliver(reg, {release_names[0], release_names[1]}, req);
    // Numbers 3 to 21 deliver every file under reports/<number>/.
    const std::string reports = home + reports_folder + std::to_string(req.file_number) + "/";
    return deliver(reports, file_names(reports), req);
}

int run(const std::vector<std::string>& fields) {
    const std::string home = os::program_folder();
    // The call is recorded and a script line is taken before any check, so refused starts are
    // still logged and still use up their line.
    record_call(home, fields);
    const Action action = take_next_action(home + vorova_control);
    Request req;
    if (std::int32_t bad = check_fields(fields, home, req)) finish(bad);
    if (std::int32_t bad = port_check(home, req.port)) finish(bad);
    // The scripted action applies only after the fields and the port have passed.
    switch (action.kind) {
        case Action::Kind::Fail: finish(action.code);
        case Action::Kind::Hang: hang(action.seconds);
        case Action::Kind::NoFile: finish(Success);
        case Action::Kind::Unknown: finish(Discontinued);
        case Action::Kind::Late: pause(action.seconds); break;
        case Action::Kind::Ok: break;
    }
    std::int32_t code = req.direction == 1 ? send(home + register_folder, req) : receive(home, req);
    // A scripted "ok N" replaces only a successful result. A real transfer error is still answered
    // as it is.
    finish(code == Success && action.has_code ? action.code : code);
}

}  // namespace
}  // namespace tavolex::standins

int main(int argc, char** argv) {
    return tavolex::standins::run(std::vector<std::string>(argv, argv + argc));
}
