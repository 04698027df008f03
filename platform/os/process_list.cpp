/*
 * Lists the running processes by walking the numeric entries of /proc. For each one it reads the
 * stat file for its state and command name, the exe link (or the first cmdline field) for the
 * executable's name, and the owner of its folder. Zombies are left out and the list is sorted by
 * pid. terminate re-reads the same facts for the pid and sends SIGKILL only while they still match
 * the snapshot's entry. process_table hands out the installed table, or else one static
 * SystemProcessTable, so callers can put another table in its place.
 */
#include "platform/os/process_list.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

namespace tavolex::os {

namespace {

// Accepts only a non-empty run of decimal digits that is above zero and no larger than INT_MAX, so
// entries such as "self" or "sys" are skipped and "2147483648" is refused.
bool parse_pid(const char* name, int& pid) {
    if (*name == '\0') return false;
    long v = 0;
    for (const char* p = name; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        if (v > INT_MAX) return false;
    }
    pid = static_cast<int>(v);
    return pid > 0;
}

std::string base_name(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string read_stat(const std::string& dir) {
    std::ifstream in(dir + "/stat");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool is_zombie(const std::string& stat) {
    // The state follows the command name, which is in parentheses and may hold blanks.
    auto close = stat.rfind(')');
    // The last ')' is searched because the name itself may hold one; the state letter stands two
    // characters after it, as in ") S". A stat that is empty, unreadable or cut short counts as a
    // zombie, so a process that vanished during the walk is dropped as well.
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z' ||
           stat[close + 2] == 'X';
}

// The text between the first '(' and the last ')'; empty when either is missing, as for a stat
// that could not be read.
std::string command_name_of(const std::string& stat) {
    const auto open = stat.find('(');
    const auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return stat.substr(open + 1, close - open - 1);
}

std::string exe_name_of(const std::string& dir) {
    char buf[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length n, and one byte
    // of the buffer is kept spare.
    ssize_t n = readlink((dir + "/exe").c_str(), buf, sizeof buf - 1);
    if (n > 0) {
        std::string path(buf, static_cast<std::size_t>(n));
        const std::string deleted = " (deleted)";
        // The kernel appends " (deleted)" to the link of an executable removed after it started;
        // stripping it lets terminate compare the same name later.
        if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
            path.resize(path.size() - deleted.size());
        return base_name(path);
    }
    // Another user's process: its first command-line field still names the program.
    std::ifstream in(dir + "/cmdline", std::ios::binary);
    std::string first;
    // Reads only up to the first NUL, which is the first argument; an empty or unreadable file
    // gives an empty name.
    std::getline(in, first, '\0');
    return base_name(first);
}

// Ownership is judged by the uid of the process's /proc folder against this program's effective
// uid.
bool owned_by_us(const std::string& dir) {
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && st.st_uid == geteuid();
}

// A function-local static, so the pointer is null before the first call whatever the order of
// static initialization.
ProcessTable*& installed() {
    static ProcessTable* t = nullptr;
    return t;
}

}  // namespace

std::vector<ProcessInfo> SystemProcessTable::snapshot() {
    std::vector<ProcessInfo> list;
    DIR* proc = opendir("/proc");
    if (!proc) return list;
    while (dirent* e = readdir(proc)) {
        ProcessInfo info;
        if (!parse_pid(e->d_name, info.pid)) continue;
        std::string dir = std::string("/proc/") + e->d_name;
        const std::string stat = read_stat(dir);
        if (is_zombie(stat)) continue;
        info.exe_name = exe_name_of(dir);
        info.command_name = command_name_of(stat);
        info.own = owned_by_us(dir);
        list.push_back(std::move(info));
    }
    closedir(proc);
    // readdir gives no particular order; sorting gives the ascending pid order that
    // ProcessTable::snapshot promises.
    std::sort(list.begin(), list.end(), [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
    return list;
}

bool SystemProcessTable::terminate(const ProcessInfo& process) {
    if (process.pid <= 0) return false;
    // Checked again here: the id may have been reused since the snapshot.
    const std::string dir = "/proc/" + std::to_string(process.pid);
    // Refuses unless the snapshot marked the process as ours, its folder still belongs to us and
    // both names still match; a pid reused by another program fails on the names.
    if (!process.own || !owned_by_us(dir) || exe_name_of(dir) != process.exe_name ||
        command_name_of(read_stat(dir)) != process.command_name)
        return false;
    return kill(process.pid, SIGKILL) == 0;
}

// The system table is made on the first call and never replaced; an installed table only shadows
// it until set_process_table(nullptr).
ProcessTable& process_table() {
    static SystemProcessTable system;
    ProcessTable* t = installed();
    return t ? *t : system;
}

void set_process_table(ProcessTable* table) { installed() = table; }

}  // namespace tavolex::os
