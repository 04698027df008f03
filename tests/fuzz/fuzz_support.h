// What every fuzz target shares: one program folder per process under the temporary folder
// (TMPDIR), reused by every input and removed at exit, a log that goes nowhere, whole files
// written and read back, and a check that stops the run with a message.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "image/log.h"
#include "image/settings.h"
#include "image/start.h"

namespace tavolex::fuzz {

// Stops the run as a crash, so libFuzzer keeps the input; unlike assert it holds in every build.
#define FUZZ_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The whole file; empty when it is missing.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void remove_file(const std::string& path) { std::remove(path.c_str()); }

// Millions of inputs would fill the disk with log lines: the log is opened on /dev/null.
inline int open_null_log(const char*) { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }

// The program folder of this process ("<TMPDIR>/tavolex-fuzz-XXXXXX/"), with its work folders, set
// into settings() on the first call.
class ProgramFolder {
public:
    static ProgramFolder& get() {
        static ProgramFolder folder;
        return folder;
    }
    const std::string& root() const { return root_; }  // ends in '/'

    // The paths as the start procedure sets them (settings() back to its start-up values first).
    void reset_settings() const {
        tavolex::reset_settings();
        set_folder_paths(root_);
    }

private:
    ProgramFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavolex-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        root_ = pattern + "/";
        set_folder_paths(root_);
        create_work_folders();
        set_log_open_function(open_null_log);
        // Kept apart from the object, which static destruction may have ended by then.
        static const std::string* const folder = new std::string(root_);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*folder, ec);
        });
    }
    std::string root_;
};

}  // namespace tavolex::fuzz
