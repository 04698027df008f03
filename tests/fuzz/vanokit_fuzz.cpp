// Vanokit's command line: the input is the program's arguments (separated by zero bytes), run
// against a driver store of its own (WINDIR in the temporary folder) from a folder holding an INF
// and a text file. The exit code is 1 or 0; a pre-install that gives 1 has stored the source's bytes,
// and a removal that gives 1 has taken exactly one INF out of the store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driverprep/vanokit.h"
#include "platform/os/driver_store.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

constexpr char kInf[] =
    "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=Ports\r\n[SourceDisksFiles]\r\nTAVOLEX.INF=1\r\n";

std::vector<std::string> stored_files(const std::string& inf_folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(inf_folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = fuzz::ProgramFolder::get().root();
    static const std::string inf_folder = [] {
        const std::string windows = root + "Windows";
        std::filesystem::create_directories(windows + "/inf");
        ::setenv("WINDIR", windows.c_str(), 1);
        fuzz::write_file(root + "TAVOLEX.INF", kInf);
        fuzz::write_file(root + "notes.txt", "not a driver\n");
        return windows + "/inf/";
    }();

    std::vector<std::string> args{"Vanokit.exe", ""};
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    const std::string line = driverprep::command_line_tail(static_cast<int>(argv.size()), argv.data());
    FUZZ_CHECK(line.empty() || static_cast<unsigned char>(line[0]) > ' ');
    // Only the files of this folder and the system's ordinary files: a device or kernel file read
    // whole could be endless.
    for (const char* system_folder : {"/proc", "/sys", "/dev"})
        if (line.find(system_folder) != std::string::npos) return 0;

    // A store holding one copy of the INF.
    std::filesystem::remove_all(inf_folder);
    std::filesystem::create_directories(inf_folder);
    fuzz::write_file(inf_folder + "oem1.inf", kInf);
    os::reset_driver_store_state();

    // Relative paths of the command line name the files of the program folder; libFuzzer's own
    // relative paths are its caller's.
    const std::filesystem::path caller = std::filesystem::current_path();
    std::filesystem::current_path(root);
    std::ostringstream messages;
    const int code = driverprep::run_vanokit(line, messages);
    std::string source;
    if (code == 1 && line.find(" /Del") == std::string::npos) source = fuzz::read_file(line);
    std::filesystem::current_path(caller);
    FUZZ_CHECK(code == 0 || code == 1);
    if (line.empty()) FUZZ_CHECK(code == 0 && messages.str() == std::string(driverprep::UsageMessage) + "\n");
    if (code == 1) {
        const std::vector<std::string> stored = stored_files(inf_folder);
        if (line.find(" /Del") != std::string::npos) {
            FUZZ_CHECK(stored.empty());
        } else {
            bool found = false;
            for (const std::string& name : stored) found = found || fuzz::read_file(inf_folder + name) == source;
            FUZZ_CHECK(found);
        }
    }
    return 0;
}
