// The release file and the transfer program's exit codes. The input is an exit code (4 bytes,
// little-endian), a byte choosing the file's spelling, then the release file the stand-in transfer
// delivers. A release is read only after exit code 0 from a file of at least 36 bytes, and is its
// first 36; every exit code has a description and its hexadecimal text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image/settings.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "link/release_check.h"
#include "platform/os/process_list.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

constexpr std::size_t kReleaseLength = 36;
const char* const kSpellings[] = {"RELEA.BIN", "RELEASE.BIN", "relea.bin", "Release.Bin"};

// No process to see or stop: exit code 9999 asks to stop the transfer program by name.
class NoProcesses : public os::ProcessTable {
public:
    std::vector<os::ProcessInfo> snapshot() override { return {}; }
    bool terminate(const os::ProcessInfo&) override { return false; }
};

struct Delivery {
    std::int32_t exit_code = 0;
    std::string file_name;
    std::string bytes;
};

void install_hooks(const Delivery& d, std::string& label) {
    reset_link_hooks();
    LinkHooks& h = link_hooks();
    h.send_cmd_to_ecr = [&d](const std::string&, std::uint8_t, std::uint8_t, std::int32_t& exit_code, std::int32_t,
                             std::uint8_t) {
        fuzz::write_file(settings().PathDati + d.file_name, d.bytes);
        exit_code = d.exit_code;
        return std::int32_t{1};
    };
    h.set_release_label = [&label](const std::string& caption) { label = caption; };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static NoProcesses no_processes;
    os::set_process_table(&no_processes);
    init_ecr_tables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProgramFolder::get().reset_settings();
    reset_link_data();

    Delivery d;
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i) code |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    d.exit_code = static_cast<std::int32_t>(code);
    d.file_name = kSpellings[size > 4 ? data[4] % std::size(kSpellings) : 0];
    if (size > 5) d.bytes.assign(reinterpret_cast<const char*>(data + 5), size - 5);
    std::string label;
    install_hooks(d, label);

    const bool read = load_ecr_release();
    FUZZ_CHECK(read == (d.exit_code == 0 && d.bytes.size() >= kReleaseLength));
    if (read) {
        FUZZ_CHECK(link_data().ReleaseFw == d.bytes.substr(0, kReleaseLength));
        FUZZ_CHECK(label == link_data().ReleaseFw);
    }
    FUZZ_CHECK(!NumToDesc_Vorova(d.exit_code).empty());
    FUZZ_CHECK(!NumToDesc_Rarized(d.exit_code).empty());
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(code));
    FUZZ_CHECK(hex_code(d.exit_code) == hex);
    fuzz::remove_file(settings().PathDati + d.file_name);
    return 0;
}
