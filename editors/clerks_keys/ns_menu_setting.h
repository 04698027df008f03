// The no-sale key window: the six options of the #/NS key, bits 0 to 5 of NsKeyFlags.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string>
#include <vector>

namespace tavolex {

class FrmNSMenuSetting : public EditorWindow {
public:
    FrmNSMenuSetting();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_DrawerOpen{*this, "L_DrawerOpen"};
    forms::ComboBox Cmb_DrawerOpen{*this, "Cmb_DrawerOpen"};
    forms::Label L_ControlKeyPositioning{*this, "L_ControlKeyPositioning"};
    forms::ComboBox Cmb_ControlKeyPositioning{*this, "Cmb_ControlKeyPositioning"};
    forms::Label L_ReceiptPrint{*this, "L_ReceiptPrint"};
    forms::ComboBox Cmb_ReceiptPrint{*this, "Cmb_ReceiptPrint"};
    forms::Label L_ReceiptHeaderPrint{*this, "L_ReceiptHeaderPrint"};
    forms::ComboBox Cmb_ReceiptHeaderPrint{*this, "Cmb_ReceiptHeaderPrint"};
    forms::Label L_EJInput{*this, "L_EJInput"};
    forms::ComboBox Cmb_EJInput{*this, "Cmb_EJInput"};
    forms::Label L_ConsecutiveIncrement{*this, "L_ConsecutiveIncrement"};
    forms::ComboBox Cmb_ConsecutiveIncrement{*this, "Cmb_ConsecutiveIncrement"};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    // The captions that take a language text, with their keys.
    std::vector<LangCaption> captions();
    // The list of bit b (0 to 5).
    std::array<forms::ComboBox*, 6> bit_lists();

    // Item 0 and item 1 of each bit's list.
    std::array<std::array<std::string, 2>, 6> items_;
};

}  // namespace tavolex
