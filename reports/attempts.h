// Small data files are tried three times: a beep after each failed attempt, one log line after the last.
#pragma once

#include <functional>
#include <string_view>

namespace tavolex::reports {

// Runs attempt until it answers true, at most three times; an exception counts as a failure.
// Gives false, after the log line failure_line, when every attempt failed.
bool with_three_attempts(const std::function<bool()>& attempt, std::string_view failure_line);

}  // namespace tavolex::reports
