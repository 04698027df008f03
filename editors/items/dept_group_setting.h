// The department group editor: the names of the ten department groups, one at a time.
#pragma once

#include "shell/editor_window.h"

namespace tavolex {

class FrmDeptGroupSetting : public EditorWindow {
public:
    FrmDeptGroupSetting();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_DeptGroupNumber{*this, "L_DeptGroupNumber"};
    forms::ComboBox Cmb_DeptGroupNumber{*this, "Cmb_DeptGroupNumber"};
    forms::Label L_Name{*this, "L_Name"};
    forms::TextBox E_Name{*this, "E_Name"};

    // Shows the name of group n (1 to 10); an error changes nothing more and gives false.
    bool Carica_DGN(int n);

protected:
    forms::Control* record_selector() override { return &Cmb_DeptGroupNumber; }
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;
};

}  // namespace tavolex
