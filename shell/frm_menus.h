// The programming menu and the setting menu: each button opens one editor and hides the menu.
#pragma once

#include "shell/editor_window.h"

namespace tavolex {

// Fifteen editor buttons in two columns, plus exit and a help image; captions and clicks for the
// editor buttons come from the table in frm_menus.cpp.
class FrmProgramMode : public ShellWindow {
public:
    FrmProgramMode();

    // Each editor button from here to C_SystemOption needs a row in entries(FrmProgramMode&) to
    // get a caption and a click handler.
    forms::Button C_SetVatRate{*this, "C_SetVatRate"};
    forms::Button C_DepartmentProgram{*this, "C_DepartmentProgram"};
    forms::Button C_DeptGroupProgram{*this, "C_DeptGroupProgram"};
    forms::Button C_PluProgram{*this, "C_PluProgram"};
    forms::Button C_PluPageProgram{*this, "C_PluPageProgram"};
    forms::Button C_PercentageProgram{*this, "C_PercentageProgram"};
    forms::Button C_PO_RA_M_P_Key_Program{*this, "C_PO_RA_M_P_Key_Program"};
    forms::Button C_PopUpPluList{*this, "C_PopUpPluList"};
    forms::Button C_TenderProgram{*this, "C_TenderProgram"};
    forms::Button C_NSProgram{*this, "C_NSProgram"};
    forms::Button C_ForeignCurrencyProgram{*this, "C_ForeignCurrencyProgram"};
    forms::Button C_ClerkSystemProgram{*this, "C_ClerkSystemProgram"};
    forms::Button C_PermissionProgram{*this, "C_PermissionProgram"};
    forms::Button C_InstoreBarcodeSetting{*this, "C_InstoreBarcodeSetting"};
    forms::Button C_SystemOption{*this, "C_SystemOption"};
    // Closes the menu through chiudi_form and has no table row.
    forms::Button C_Exit{*this, "C_Exit"};
    forms::Image I_Help{*this, "I_Help"};

protected:
    void load_step() override;
    forms::layout::Node layout() override;
};

// Seven editor buttons in one column, plus exit and a help image, wired from the same kind of
// table as the programming menu.
class FrmSettingMode : public ShellWindow {
public:
    FrmSettingMode();

    forms::Button C_Initial_Setup{*this, "C_Initial_Setup"};
    forms::Button C_Working_Mode{*this, "C_Working_Mode"};
    forms::Button C_Print_Out_Mode{*this, "C_Print_Out_Mode"};
    forms::Button C_Clerk_Setup{*this, "C_Clerk_Setup"};
    forms::Button C_EJ_Setup{*this, "C_EJ_Setup"};
    forms::Button C_Report_Setup{*this, "C_Report_Setup"};
    // Hidden by load_step when ModelIndex is 0.
    forms::Button C_Hospitality_Setup{*this, "C_Hospitality_Setup"};
    forms::Button C_Exit{*this, "C_Exit"};
    forms::Image I_Help{*this, "I_Help"};

protected:
    void load_step() override;
    forms::layout::Node layout() override;
};

}  // namespace tavolex
