// The program's log: one text file in the log folder, one stamped line per message.
#pragma once

#include <string>
#include <string_view>

namespace tavolex {

// Appends "dd-mm-yy hh:mm:ss message" and CR LF to PathLog + "memo_log.txt".
// When settings().SkipNextLog is set, writes nothing and clears the flag.
// Never throws and never reports a failure.
void memo_log(std::string_view message);

// Appends line + CR LF to the file (created when missing). A locked or refused file is
// retried a bounded number of times, then the line is dropped; any other failure to open
// is reported once through memo_log ("NELLA SCRITTURA FILE:--->  " errno text).
void append_line_to_file(const std::string& path, std::string_view line);

// Opens a file for appending; returns a descriptor, or -1 with errno set.
using LogOpenFunction = int (*)(const char* path);
// Replaces how the log file is opened (tests simulate a locked file); nullptr restores the real one.
void set_log_open_function(LogOpenFunction open_fn);

}  // namespace tavolex
