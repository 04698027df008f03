// Process-wide values of the shell: the command line, the program's version text and the files
// of the chosen language.
#pragma once

#include <string>

namespace tavolex {

struct ShellState {
    std::string CommandLine;     // the arguments without the program path, joined by blanks
    std::string VersionText;     // "V. " major "." minor "." revision
    std::string LinguaDescFile;  // language text file of the chosen language
    std::string LinguaHelpFile;  // help file of the chosen language
};

ShellState& shell_state();
// Back to the start-up values; for tests.
void reset_shell_state();

// The program's version, shown in the start screen's title and in the start line of the log.
inline constexpr int kVersionMajor = 6;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 1;

}  // namespace tavolex
