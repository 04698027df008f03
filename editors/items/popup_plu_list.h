// The five pop-up PLU lists: 20 PLU codes each, edited in place; "Save Setup" writes them into
// PluLists and "PRG_PLU.BIN", "Send to ECR" sends the PLU file alone.
#pragma once

#include "shell/editor_window.h"

#include <array>

namespace tavolex {

class FrmPopUpPluList : public EditorWindow {
public:
    FrmPopUpPluList();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::TabStrip Tab_PopUpPluList{*this, "Tab_PopUpPluList"};
    forms::ControlArray<forms::Label> L_Plu1{*this, "L_Plu1", 1, 20};
    forms::ControlArray<forms::TextBox> E_Plu1{*this, "E_Plu1", 1, 20};
    forms::ControlArray<forms::Label> L_Plu2{*this, "L_Plu2", 1, 20};
    forms::ControlArray<forms::TextBox> E_Plu2{*this, "E_Plu2", 1, 20};
    forms::ControlArray<forms::Label> L_Plu3{*this, "L_Plu3", 1, 20};
    forms::ControlArray<forms::TextBox> E_Plu3{*this, "E_Plu3", 1, 20};
    forms::ControlArray<forms::Label> L_Plu4{*this, "L_Plu4", 1, 20};
    forms::ControlArray<forms::TextBox> E_Plu4{*this, "E_Plu4", 1, 20};
    forms::ControlArray<forms::Label> L_Plu5{*this, "L_Plu5", 1, 20};
    forms::ControlArray<forms::TextBox> E_Plu5{*this, "E_Plu5", 1, 20};

    // The entry boxes and row labels of list l (1..5).
    forms::ControlArray<forms::TextBox>& entries(int l) { return *entries_.at(static_cast<std::size_t>(l - 1)); }
    forms::ControlArray<forms::Label>& labels(int l) { return *labels_.at(static_cast<std::size_t>(l - 1)); }

protected:
    void load_step() override;
    void salva_step() override;
    void write_file() override;
    forms::layout::Node layout() override;

private:
    void invia();
    std::array<forms::ControlArray<forms::TextBox>*, 5> entries_{&E_Plu1, &E_Plu2, &E_Plu3, &E_Plu4, &E_Plu5};
    std::array<forms::ControlArray<forms::Label>*, 5> labels_{&L_Plu1, &L_Plu2, &L_Plu3, &L_Plu4, &L_Plu5};
};

}  // namespace tavolex
