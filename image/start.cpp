#include "image/start.h"

#include "image/charset.h"
#include "image/file_aside.h"
#include "image/messages.h"
#include "image/settings.h"
#include "platform/os/files.h"

#include <cctype>

namespace tavolex {

namespace {

// A failing step is left and the start goes on with the next one.
template <typename Step>
void guarded(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

void run_hook(const std::function<void()>& hook) {
    if (hook) guarded(hook);
}

}  // namespace

StartHooks& start_hooks() {
    static StartHooks hooks;
    return hooks;
}

void reset_start_hooks() { start_hooks() = StartHooks{}; }

void set_folder_paths(const std::string& path_root) {
    Settings& s = settings();
    s.PathRoot = path_root;
    if (s.PathRoot.empty() || s.PathRoot.back() != '/') s.PathRoot += '/';
    s.PathLog = s.PathRoot + "Log/";
    s.PathSetup = s.PathRoot + "Setup/";
    s.PathDriver = s.PathRoot + "Driver/";
    s.PathDati = s.PathRoot + "Dati/";
    s.PathHelp = s.PathRoot + "help/eng/";
    s.PathDatiReport = s.PathDati + "Report/";
    s.PathReport = s.PathRoot + "Report/";
}

void create_work_folders() {
    const Settings& s = settings();
    for (const std::string* path :
         {&s.PathLog, &s.PathDati, &s.PathSetup, &s.PathDatiReport, &s.PathReport}) {
        if (!os::folder_exists(*path)) os::create_folder(*path);
    }
}

bool command_line_is(std::string_view command_line, std::string_view word) {
    if (command_line.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(command_line[i]);
        if (std::toupper(c) != static_cast<unsigned char>(word[i])) return false;
    }
    return true;
}

void Main(const std::string& path_root, std::string_view command_line) {
    const StartHooks& hooks = start_hooks();
    // The language loader may need this one before the others are set.
    guarded([] { shared_messages().MsgLanguageMissing = std::string(kMsgLanguageMissingDefault); });
    guarded([&] { set_folder_paths(path_root); });
    guarded([&] { settings().DebugMode = command_line_is(command_line, "DEBUG"); });
    guarded(create_work_folders);
    // A receive killed last time left the user's files aside: they come back before anything reads
    // them, once its transfer program, which may outlive the run that started it, can no longer
    // write over them.
    guarded([&] {
        if (kept_files_found()) run_hook(hooks.stop_transfers);
    });
    guarded(put_back_kept_files);
    run_hook(hooks.init_ecr_tables);
    guarded(init_substitution_tables);
    run_hook(hooks.read_language_ini);
    run_hook(hooks.apply_language);
    guarded(init_messages);
    run_hook(hooks.show_start_screen);
}

}  // namespace tavolex
