// Vanokit: pre-installs a driver INF into the driver store, or with " /Del" removes its stored copy.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace tavolex::driverprep {

inline constexpr char UsageMessage[] = "Usage : Vanokit inf_pathname [/Del]";

// Stored INFs are read through one buffer of this size, each read one byte short of it
// so that a terminating zero always fits.
inline constexpr std::size_t ChunkBufferSize = 1000000;
inline constexpr std::size_t ChunkReadSize = ChunkBufferSize - 1;

// Longest INF path and INF name a removal accepts.
inline constexpr std::size_t MaxInfPathLength = 259;
inline constexpr std::size_t MaxInfNameLength = 127;

// The command line after the program name: the arguments joined by single blanks, with the
// blanks and control characters at its start skipped. Nothing else is parsed: no quotes removed.
std::string command_line_tail(int argc, const char* const* argv);

// One run of the tool on a command-line tail; messages (usage, no driver store) go to messages.
// Gives the exit code: 1 when the driver store operation succeeded, 0 in every other case.
int run_vanokit(const std::string& command_line, std::ostream& messages);

// True when the file at path holds text. Each chunk is searched on its own, up to its first
// zero byte, so an occurrence across two chunks or after a zero byte is not seen.
bool FileContainsText(const std::string& path, const std::string& text);

}  // namespace tavolex::driverprep
