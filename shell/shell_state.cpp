/*
 * Keeps one function-local ShellState per process; reset assigns a default-built one.
 */
#include "shell/shell_state.h"

namespace tavolex {

ShellState& shell_state() {
    static ShellState s;
    return s;
}

void reset_shell_state() { shell_state() = ShellState{}; }

}  // namespace tavolex
