// Starts a program and does not wait for it: no shell, no terminal of its own, standard input and
// output on /dev/null, and no other open file of ours. The program is not our child once
// started, so it never lingers as a zombie.
#pragma once

#include <string>
#include <vector>

namespace tavolex::os {

// program is the executable's path; each argument is passed as one field, as given.
// True when the program was started (its executable could be run).
bool start_detached(const std::string& program, const std::vector<std::string>& args);

}  // namespace tavolex::os
