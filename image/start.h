// The start procedure: folder paths, debug switch, work folders, the tables other subsystems look
// up, the language, the shared messages and the start screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavolex {

// Steps of the start procedure that other subsystems provide. An empty hook is skipped.
struct StartHooks {
    std::function<void()> stop_transfers;      // transfer programs still running, before kept copies come back
    std::function<void()> init_ecr_tables;     // exit-code tables and report names
    std::function<void()> read_language_ini;   // LinguaIndex from "Language.ini"
    std::function<void()> apply_language;      // help folder, help file, language texts
    std::function<void()> show_start_screen;   // shown without blocking
};

// The hooks Main runs; register them before calling Main.
StartHooks& start_hooks();
// All hooks empty again; for tests.
void reset_start_hooks();

// Sets the folder paths of settings() from the program folder (ending in '/').
void set_folder_paths(const std::string& path_root);

// Creates the missing work folders PathLog, PathDati, PathSetup, PathDatiReport and PathReport, in
// that order, each only at its last level; one that cannot be created is skipped.
void create_work_folders();

// Runs the start procedure for the program folder and the command line (the arguments without
// the program path, joined by blanks): paths, DebugMode when the command line is "DEBUG" in any
// case, work folders, the kept copies of an unfinished receive put back (one log line each) once
// its transfer programs still running are stopped, tables, language, init_messages, start screen.
// A step that fails is left and the next one runs; nothing is shown, and nothing else is logged.
void Main(const std::string& path_root, std::string_view command_line);

// True when the command line, in upper case, is exactly `word` (no blanks trimmed).
bool command_line_is(std::string_view command_line, std::string_view word);

}  // namespace tavolex
