/*
 * Wraps reads and writes of the register data files in three attempts, beeping after each failure,
 * and writes through os::write_file_atomic. A write keeps whatever bytes an older, longer file
 * holds past the new record.
 */
#include "image/data_file.h"

#include "platform/os/files.h"
#include "platform/os/services.h"

#include <system_error>
#include <filesystem>

namespace tavolex {

bool with_three_attempts(const std::function<bool()>& attempt) {
    for (int i = 0; i < 3; ++i) {
        if (attempt()) return true;
        os::services().beep();
    }
    return false;
}

bool read_data_file_with_retries(const std::string& path, std::string& data, WhenMissing missing) {
    return with_three_attempts([&] {
        // Cleared on each attempt, so a failed earlier read leaves nothing behind in data.
        data.clear();
        std::error_code ec;
        const bool exists = std::filesystem::exists(path, ec);
        // An error from exists counts as a failed attempt, not as a missing file.
        if (ec) return false;
        if (exists) return os::read_whole_file(path, data);
        // ReadEmpty succeeds without touching the disk, while CreateEmpty succeeds only when the
        // empty file can be written.
        return missing == WhenMissing::ReadEmpty || os::write_file_atomic(path, std::string_view{});
    });
}

bool write_record_keeping_tail(const std::string& path, std::span<const std::uint8_t> bytes,
                               std::string* error) {
    std::string out(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::error_code ec;
    // When existence cannot be told, the new bytes are written alone.
    if (std::filesystem::exists(path, ec)) {
        std::string old;
        if (!os::read_whole_file(path, old, error)) return false;
        // An old file of 300 bytes under a 200-byte record keeps its bytes 200 to 299.
        if (old.size() > out.size()) out.append(old, out.size(), std::string::npos);
    }
    return os::write_file_atomic(path, out, error);
}

}  // namespace tavolex
