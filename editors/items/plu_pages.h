// The PLU keyboard pages: the first PLU number of each of the three pages (KV60 only).
#pragma once

#include "shell/editor_window.h"

namespace tavolex {

class FrmPluPageProgram : public EditorWindow {
public:
    FrmPluPageProgram();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_PluPage1{*this, "L_PluPage1"};
    forms::Label L_PluPage2{*this, "L_PluPage2"};
    forms::Label L_PluPage3{*this, "L_PluPage3"};
    forms::ControlArray<forms::Label> L_Desc{*this, "L_Desc", 0, 2};
    forms::ControlArray<forms::TextBox> E_PluPage{*this, "E_PluPage", 1, 3};
    forms::ControlArray<forms::Label> L_PageMax{*this, "L_PageMax", 1, 3};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;
};

}  // namespace tavolex
