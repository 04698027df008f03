// Starting an outside program and waiting for it, without a shell.
//
// POSIX keeps only 8 bits of an exit status, but the outside programs answer with 32-bit codes.
// Every child therefore gets a private file, named in the environment variable
// `exit_code_variable`, to which it writes its 32-bit exit code as decimal text before it exits
// (`report_exit_code`); when that file stays empty, the 8-bit exit status stands.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tavolex::os {

inline constexpr char exit_code_variable[] = "TAVOLEX_EXIT_CODE_FILE";
// What the caller gets when the program has not ended within its time-out.
inline constexpr std::int32_t timeout_exit_code = 9999;
// The value a Windows program reads for a process still running; a program ending with it
// cannot be told from one that is still running.
inline constexpr std::int32_t still_active_code = 259;

struct RunResult {
    bool started = false;
    int start_error = 0;                          // errno of a failed start (ENOENT = 2 for a missing program)
    std::int32_t exit_code = timeout_exit_code;   // meaningful only when started
};

// Starts the program fields[0] with fields[1..] as its arguments (each field one argument, never
// through a shell, no terminal, no inherited files, the caller's environment and folder), then
// makes at most `passes` passes of: sleep `interval`, look whether it has ended. A program still
// running after the last pass (or with passes <= 0) is left running and reaped in the background
// when it ends; exit_code is then timeout_exit_code.
RunResult run_and_wait(const std::vector<std::string>& fields, std::int32_t passes,
                       std::chrono::milliseconds interval = std::chrono::milliseconds(1000));

// The command-line text used in log lines: the fields joined by blanks.
std::string command_line_text(const std::vector<std::string>& fields);

// For a program started by run_and_wait: writes code to the file its starter named, so the
// starter sees all 32 bits. False when no such file was given or it cannot be written.
bool report_exit_code(std::int32_t code);

}  // namespace tavolex::os
