// The UI services shown with wxWidgets: message boxes, file dialogs, the help controller, beep,
// busy pointer, event dispatch and ending the program.
#pragma once

#include "platform/os/services.h"

#include <string>

class wxString;

namespace tavolex::wx {

// Windows-1252 bytes to and from the toolkit's strings: the only place texts change code page.
wxString to_wx(const std::string& s);
std::string from_wx(const wxString& s);

class WxServices : public os::UiServices {
public:
    explicit WxServices(bool interactive) : interactive_(interactive) {}
    os::MsgAnswer message_box(const os::MessageBoxCall& call) override;
    void beep() override;
    void do_events() override;
    void set_busy_pointer(bool busy) override;
    void end_program() override;
    std::optional<std::string> file_dialog(const os::FileDialogCall& call) override;
    void show_help(const std::string& help_file, const std::string& page = {}) override;

private:
    bool interactive_;
    bool busy_ = false;
};

void install_services(bool interactive);
void uninstall_services();

}  // namespace tavolex::wx
