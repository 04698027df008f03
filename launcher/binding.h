// Tavolex's side of Mavrelay: the library is loaded by name, and each export bound by name, the
// first time it is called; nothing is loaded at start-up. A library or export that cannot be found
// answers 0, the result of a program that did not start, and leaves exitCode untouched.
#pragma once

#include <cstdint>
#include <string>

namespace tavolex::launcher {

// The library's file name; by default it is looked for in the program folder.
inline constexpr char library_file_name[] = "libmavrelay.so";

// 1: the transfer program ran, exitCode holds its code (9999: it did not end in time).
// Anything else: it did not start.
std::int32_t util_send_cmd_to_ecr(const std::string& dir, std::uint8_t direction,
                                  std::uint8_t fileNo, std::int32_t& exitCode,
                                  std::int32_t timeoutSeconds, std::uint8_t port);
std::int32_t util_get_range_report(const std::string& dir, std::uint8_t fileNo,
                                   std::int32_t& exitCode, std::int32_t timeoutSeconds,
                                   std::int32_t range1, std::int32_t range2, std::uint8_t port);
// 1: the logo converter ran, exitCode holds its code. 0: it did not start; exitCode holds the
// system's error code when the library did (2: no such program), else is untouched.
std::int32_t util_send_logo_to_ecr(const std::string& dir, const std::string& folder,
                                   const std::string& file, std::int32_t& exitCode,
                                   std::int32_t timeoutSeconds);

// Where the library is loaded from; empty (the default) means the program folder.
// Takes effect at the next load: call it before the first transfer, or after reset_binding().
void set_library_path(const std::string& path);
// Why the last load or bind failed ("" when it did not fail).
std::string last_binding_error();
// Forgets the bound exports and the library path (tests). The library itself stays loaded.
void reset_binding();

}  // namespace tavolex::launcher
