// A throw-away Windows folder for driver store tests: WINDIR points at it while the object lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/os/driver_store.h"
#include "tests/support/test_support.h"

namespace tavolex::testing {

class TempStore {
    TempFolder folder_{"vanokit-test"};  // first: the paths below lie in it

public:
    TempStore() {
        windows = root + "Windows";
        inf = windows + "/inf/";
        std::filesystem::create_directories(inf);
        if (const char* old = std::getenv("WINDIR")) saved_windir = old;
        ::setenv("WINDIR", windows.c_str(), 1);
        os::reset_driver_store_state();
    }
    ~TempStore() {
        if (saved_windir) ::setenv("WINDIR", saved_windir->c_str(), 1);
        else ::unsetenv("WINDIR");
        os::reset_driver_store_state();
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Writes bytes to path (relative paths under root), creating its folder.
    std::string put(const std::string& path, const std::string& bytes) const {
        const std::string full = path.starts_with("/") ? path : root + path;
        write_file(full, bytes);
        return full;
    }
    static std::string read(const std::string& path) { return read_file(path); }
    // Every entry name in the INF folder.
    std::set<std::string> stored() const {
        std::set<std::string> names;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(inf, ec), end; !ec && it != end; it.increment(ec))
            names.insert(it->path().filename().string());
        return names;
    }

    std::string root = folder_.root();  // ends in '/'
    std::string windows;                // no trailing '/'
    std::string inf;                    // ends in '/'

private:
    std::optional<std::string> saved_windir;
};

}  // namespace tavolex::testing
