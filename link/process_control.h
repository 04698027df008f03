// Stopping and watching outside programs by name, and waits that keep the windows alive.
#pragma once

#include <string>

namespace tavolex {

// Names match in lower case when the executable's file name, or the name the process was started
// under, ends with the name.
// Stops the first of our own processes that matches; true when it was stopped.
bool kill_process(const std::string& name);
bool is_process_running(const std::string& name);

// Dispatches window events until no process matches name, or until the limit has passed
// (then logs one line and gives up).
void wait_process_end(const std::string& name);
inline constexpr double WaitProcessLimitSeconds = 600;

// Stops every one of our own processes that matches name and dispatches window events until
// none is left, for at most StopProcessesLimitSeconds; one log line when one ran, none and no
// wait when none did. True when none of ours is left.
bool stop_processes(const std::string& name);
inline constexpr double StopProcessesLimitSeconds = 5;

// Dispatches window events until seconds have passed (at least once; stops at midnight).
void wait_seconds(double seconds);

}  // namespace tavolex
