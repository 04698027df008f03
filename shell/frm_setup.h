// The setup menu: the hub to the programming and setting menus, the caption editor, the keyboard
// window and the report window; RESET; in debug mode the caption export.
#pragma once

#include "shell/editor_window.h"

namespace tavolex {

class FrmSetup : public ShellWindow {
public:
    FrmSetup();

    forms::Button C_SettingMode{*this, "C_SettingMode"};
    forms::Button C_ProgramMode{*this, "C_ProgramMode"};
    forms::Button C_MessageSetup{*this, "C_MessageSetup"};
    forms::Button C_AdvancedSetting{*this, "C_AdvancedSetting"};
    forms::Button C_Report{*this, "C_Report"};
    forms::Button C_Reset{*this, "C_Reset"};
    forms::Button C_Exit{*this, "C_Exit"};
    forms::Button C_ExportCaption{*this, "C_ExportCaption"};
    forms::Image I_Help{*this, "I_Help"};

protected:
    void load_step() override;
    forms::layout::Node layout() override;

private:
    void C_Reset_Click();
    void C_ExportCaption_Click();
    std::string msg_reset_;
};

// The 148 texts of the caption block as the register caption files list them, each converted
// from the register's character set, CR LF after each.
std::string caption_block_lines();

}  // namespace tavolex
