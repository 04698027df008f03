// The user-interface services that non-window code needs (message box, beep, event dispatch...),
// behind one interface. The forms layer installs the real implementation; tests install
// RecordingServices, which records what was shown and answers from a queue.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tavolex::os {

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Exclamation, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel };

enum class FileDialogKind { Open, Save };

struct FileDialogCall {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    // Pairs of description and pattern separated by '|', e.g. "File CSV(*.csv)|*.csv".
    std::string filter;
    std::string file_name;    // preset name shown in the dialog
    std::string initial_dir;  // empty: the dialog's own choice
};

struct MessageBoxCall {
    std::string text;   // Windows-1252 bytes
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    std::string title;  // empty: the application title
    bool untitled = false;  // an empty title bar, not the application title
};

class UiServices {
public:
    virtual ~UiServices() = default;
    virtual MsgAnswer message_box(const MessageBoxCall& call) = 0;
    virtual void beep() = 0;
    // Dispatches pending window events once.
    virtual void do_events() = 0;
    virtual void set_busy_pointer(bool busy) = 0;
    // Ends the program at once.
    virtual void end_program() = 0;
    // The chosen file (a path with '/'), or nothing when the user cancels.
    virtual std::optional<std::string> file_dialog(const FileDialogCall&) { return std::nullopt; }
    // Opens the given help file at one of its pages (empty: its start page).
    virtual void show_help(const std::string& /*help_file*/, const std::string& /*page*/ = {}) {}
};

// Does nothing and answers the first button; installed until something else is.
class NullServices : public UiServices {
public:
    MsgAnswer message_box(const MessageBoxCall& call) override;
    void beep() override {}
    void do_events() override {}
    void set_busy_pointer(bool) override {}
    void end_program() override {}
};

// Records every call; message boxes answer from a queue of next answers (then the first button),
// file dialogs from a queue of next files (nothing, i.e. cancel, when it is empty).
class RecordingServices : public UiServices {
public:
    MsgAnswer message_box(const MessageBoxCall& call) override;
    void beep() override { ++beeps; }
    void do_events() override { ++events_dispatched; }
    void set_busy_pointer(bool busy) override { busy_pointer = busy; }
    void end_program() override { ended = true; }
    std::optional<std::string> file_dialog(const FileDialogCall& call) override;
    void show_help(const std::string& help_file, const std::string& page = {}) override {
        help_shown.push_back(help_file);
        help_pages.push_back(page);
    }

    std::deque<MsgAnswer> next_answers;
    std::deque<std::optional<std::string>> next_files;
    std::vector<FileDialogCall> file_dialogs;
    std::vector<std::string> help_shown;
    std::vector<std::string> help_pages;
    std::vector<MessageBoxCall> shown;
    int beeps = 0;
    int events_dispatched = 0;
    bool busy_pointer = false;
    bool ended = false;
};

UiServices& services();
// Installs an implementation (not owned); nullptr puts the null one back.
void set_services(UiServices* s);

}  // namespace tavolex::os
