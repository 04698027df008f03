// The running processes, read from /proc, and stopping one of them.
#pragma once

#include <string>
#include <vector>

namespace tavolex::os {

struct ProcessInfo {
    int pid = 0;
    // File name of the executable; empty for kernel threads, zombies and processes whose
    // executable cannot be read.
    std::string exe_name;
    // Whether the process belongs to the user this program runs as.
    bool own = false;
    // The name the program was started under, as the kernel keeps it (at most 15 characters):
    // for a script, its own name where exe_name is the interpreter's.
    std::string command_name;
};

class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    // Every process, in ascending process id order.
    virtual std::vector<ProcessInfo> snapshot() = 0;
    // Stops the process at once; refuses (false) a process of another user.
    virtual bool terminate(const ProcessInfo& process) = 0;
};

// Walks /proc and signals with SIGKILL.
class SystemProcessTable : public ProcessTable {
public:
    std::vector<ProcessInfo> snapshot() override;
    bool terminate(const ProcessInfo& process) override;
};

ProcessTable& process_table();
// Installs a table (not owned); nullptr puts the system one back.
void set_process_table(ProcessTable* table);

}  // namespace tavolex::os
