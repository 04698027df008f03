// The mode passwords: the four-digit passwords of the register's PRG/Z, X, training and manager
// modes.
#pragma once

#include "shell/editor_window.h"

namespace tavolex {

// Window class whose four text boxes map one-to-one onto the four password fields; the .cpp pairs
// them by name.
class FrmPermissionProgram : public EditorWindow {
public:
    FrmPermissionProgram();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_Prg_ZModePasswordSetting{*this, "L_Prg_ZModePasswordSetting"};
    forms::TextBox E_Prg_ZModePasswordSetting{*this, "E_Prg_ZModePasswordSetting"};
    forms::Label L_XModePasswordSetting{*this, "L_XModePasswordSetting"};
    forms::TextBox E_XModePasswordSetting{*this, "E_XModePasswordSetting"};
    forms::Label L_TrainingModePasswordSetting{*this, "L_TrainingModePasswordSetting"};
    forms::TextBox E_TrainingModePasswordSetting{*this, "E_TrainingModePasswordSetting"};
    forms::Label L_ManagerModePassword{*this, "L_ManagerModePassword"};
    forms::TextBox E_ManagerModePassword{*this, "E_ManagerModePassword"};
    // Indexed 1 to 4, not 0 to 3: the layout puts element r on password row r.
    forms::ControlArray<forms::Label> L_MaxValue{*this, "L_MaxValue", 1, 4};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;
};

}  // namespace tavolex
