/*
 * Provides POSIX file helpers. These include wildcard directory listing with ASCII matching and
 * ordering that ignore case, and whole-file reads. Saves write a temporary file beside the target,
 * sync it, rename it over the target and then sync the folder. Failures are reported as "errno
 * text" through an optional string built by error_text. sync_folder is also called by the driver
 * store after it links a copy.
 */
#include "platform/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tavolex::os {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_of(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = upper(c);
    return u;
}

// '*' any run (also empty), '?' exactly one character; letters without regard to case.
bool matches(std::string_view name, std::string_view pattern) {
    // star holds the position of the latest '*' in the pattern, and resume holds the name position
    // it was tried against. On a mismatch, the star swallows one more character. For example,
    // "AB.INF" against "*.inf": '.' fails against 'A' and then 'B', and from resume 2 the rest
    // matches.
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        // '*' first: a name may hold a '*' of its own, which must not use up the wildcard.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
            ++n, ++p;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string with_slash(const std::string& folder) {
    // An empty folder stays empty and means the current directory, so the paths found come back as
    // bare names.
    return (folder.empty() || folder.back() == '/') ? folder : folder + '/';
}

std::string without_slash(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

void set_error(std::string* error, int err) {
    if (error) *error = error_text(err);
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t w = ::write(fd, data, size);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        size -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

std::string error_text(int err) { return std::to_string(err) + " " + std::strerror(err); }

std::vector<std::string> find_files(const std::string& folder, std::string_view pattern) {
    const std::string dir = with_slash(folder);
    // Pairs sort by upper-cased name first and exact name second, so "A.TXT" comes before "a.txt".
    std::vector<std::pair<std::string, std::string>> found;  // (upper-cased name, name)
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == ".." || !matches(name, pattern)) continue;
        // file_exists follows symlinks and accepts only regular files, so folders and dangling
        // links are left out.
        if (!file_exists(dir + std::string(name))) continue;
        found.emplace_back(upper_of(name), std::string(name));
    }
    ::closedir(d);
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (const auto& f : found) paths.push_back(dir + f.second);
    return paths;
}

std::optional<std::string> find_file(const std::string& folder, std::string_view name) {
    // Compared whole, so that '*' or '?' in a name match only themselves.
    const std::string wanted = upper_of(name);
    for (auto& path : find_files(folder, "*"))
        if (upper_of(std::string_view(path).substr(path.rfind('/') + 1)) == wanted) return path;
    return std::nullopt;
}

bool read_whole_file(const std::string& path, std::string& data, std::string* error) {
    // data is cleared first so that a failed open also leaves it empty.
    data.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        set_error(error, errno);
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r == 0) break;
        if (r < 0) {
            if (errno == EINTR) continue;
            // errno is saved before close, which could change it.
            const int err = errno;
            ::close(fd);
            data.clear();
            set_error(error, err);
            return false;
        }
        data.append(buf, static_cast<std::size_t>(r));
    }
    ::close(fd);
    return true;
}

bool write_file_atomic(const std::string& path, std::string_view data, std::string* error) {
    std::string tmp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        set_error(error, errno);
        return false;
    }
    struct stat old {};
    // The new file keeps the old file's mode, including setuid, setgid and sticky bits. When there
    // is no old file it gets 0644; mkstemp alone would leave 0600.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    int err = 0;
    // Short-circuiting skips the later steps, so errno comes from the first step that failed.
    if (::fchmod(fd, mode) != 0 || !write_all(fd, data.data(), data.size()) || ::fsync(fd) != 0) err = errno;
    // close always runs, but its error is reported only when nothing failed before it.
    if (::close(fd) != 0 && err == 0) err = errno;
    // rename replaces path in one step, so readers see either the old contents or the new ones.
    if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        set_error(error, err);
        return false;
    }
    // Without this a power cut can bring back the old file after the save has returned.
    const std::size_t slash = path.rfind('/');
    // This is the parent folder: "." for a bare name, "/" for a file in the root, otherwise
    // everything before the last slash. A false result here comes after the rename, so path
    // already holds the new data.
    if (!sync_folder(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash))) {
        set_error(error, errno);
        return false;
    }
    return true;
}

bool sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // When the folder cannot be opened, errno stays as open left it even though true is returned.
    if (fd < 0) return true;  // nothing to sync through (the rename itself went well)
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; only a failed sync is a failure.
    if (err == EINVAL || err == ENOTSUP || err == EOPNOTSUPP || err == EBADF || err == EROFS) err = 0;
    // errno is set to 0 on success, so a caller reading it after a false result always sees the
    // sync's own error.
    errno = err;
    return err == 0;
}

bool write_file_atomic(const std::string& path, std::span<const std::uint8_t> data, std::string* error) {
    return write_file_atomic(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                             error);
}

bool copy_file_atomic(const std::string& from, const std::string& to, std::string* error) {
    std::string data;
    // When the read fails, the target is never touched. *error comes from whichever step failed.
    return read_whole_file(from, data, error) && write_file_atomic(to, data, error);
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folder_exists(const std::string& path) {
    struct stat st {};
    // An empty path is refused here because without_slash would pass it to stat unchanged.
    return !path.empty() && ::stat(without_slash(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool create_folder(const std::string& path, std::string* error) {
    // The process umask further restricts 0755.
    if (::mkdir(without_slash(path).c_str(), 0755) != 0) {
        set_error(error, errno);
        return false;
    }
    return true;
}

bool delete_file(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0) {
        set_error(error, errno);
        return false;
    }
    return true;
}

}  // namespace tavolex::os
