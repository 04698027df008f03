// Tavolex: the start procedure with the real windows, then the windows' event loop until the
// program ends (closing the start screen, or a register of another family).
#include "platform/os/program_folder.h"
#include "platform/wx/backend.h"
#include "shell/editor_window.h"
#include "shell/shell_start.h"

#include <wx/event.h>
#include <wx/eventfilter.h>

#include <cstdio>
#include <string>

namespace {

// F1 anywhere opens the help of the current language at the page of the window in front, as the
// help pictures do.
class HelpKeyFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_F1) {
            tavolex::apri_guida_finestra();
            return Event_Processed;
        }
        return Event_Skip;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    // The program's own words ("DEBUG", "STOP") are not the toolkit's options.
    char* toolkit_argv[] = {argv[0], nullptr};
    if (!tavolex::wx::start_toolkit(1, toolkit_argv)) {
        std::fprintf(stderr, "Tavolex: no display could be opened\n");
        return 1;
    }
    tavolex::wx::install(true);
    HelpKeyFilter help_key;
    wxEvtHandler::AddFilter(&help_key);
    tavolex::start_program(tavolex::os::program_folder(), command_line);
    tavolex::wx::run_until_no_window();
    wxEvtHandler::RemoveFilter(&help_key);
    tavolex::wx::uninstall();
    return 0;
}
