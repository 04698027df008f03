// Small helpers shared by the test suites: whole files read and written as bytes, the program's
// log read back without its stamps, the texts of recorded messages, a throw-away folder with a
// program folder's work folders in it, and a disk that fills.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavolex::testing {

using ByteVector = std::vector<std::uint8_t>;

// The whole file; empty when it is missing or cannot be read.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ByteVector read_bytes(const std::string& path) {
    const std::string bytes = read_file(path);
    return ByteVector(bytes.begin(), bytes.end());
}

// Replaces the file's contents, creating its folder when needed.
inline void write_file(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void write_bytes(const std::string& path, const ByteVector& bytes) {
    write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// The messages of "memo_log.txt" in log_folder (ending in '/'), one a line, without the
// "dd-mm-yy hh:mm:ss " stamp in front of each.
inline std::vector<std::string> log_lines(const std::string& log_folder) {
    constexpr std::size_t stamp_size = 18;
    std::ifstream in(log_folder + "memo_log.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.size() >= stamp_size ? line.substr(stamp_size) : line);
    }
    return lines;
}

// The texts of recorded messages (anything with a `text` member), in order.
template <class Messages>
std::vector<std::string> texts_of(const Messages& messages) {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
}

// Creates the named folders (and the folders above them) below root, which ends in '/'.
inline void make_folders(const std::string& root, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) std::filesystem::create_directories(root + std::string(name));
}

// Every work folder of a program folder.
inline void make_work_folders(const std::string& root) {
    make_folders(root, {"Log", "Dati", "Dati/Report", "Setup", "Report", "Driver"});
}

// A new empty folder under the system's temporary folder, removed with all it holds when the
// object goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "tavolex") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        // Resolved, as /proc shows the paths of the programs started from it.
        root_ = std::filesystem::canonical(pattern).string() + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& root() const { return root_; }  // ends in '/'
    std::filesystem::path path() const { return root_.substr(0, root_.size() - 1); }

private:
    std::string root_;
};

// A disk that fills while this object lives: writes past limit bytes of a file fail as on a full
// disk (EFBIG), whoever runs the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = saved_;
        r.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

}  // namespace tavolex::testing
