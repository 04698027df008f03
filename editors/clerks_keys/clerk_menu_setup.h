// The clerk options: the four clerk-system switches, bits 4 to 7 of option byte 9.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string>

namespace tavolex {

class FrmClerkMenuSetup : public EditorWindow {
public:
    FrmClerkMenuSetup();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_ClerkSystem{*this, "L_ClerkSystem"};
    forms::ComboBox Cmb_ClerkSystem{*this, "Cmb_ClerkSystem"};
    forms::Label L_MustClerkPassword{*this, "L_MustClerkPassword"};
    forms::ComboBox Cmb_MustClerkPassword{*this, "Cmb_MustClerkPassword"};
    forms::Label L_EachTransactionOfClerk{*this, "L_EachTransactionOfClerk"};
    forms::ComboBox Cmb_EachTransactionOfClerk{*this, "Cmb_EachTransactionOfClerk"};
    forms::Label L_LoginClerkDisplay{*this, "L_LoginClerkDisplay"};
    forms::ComboBox Cmb_LoginClerkDisplay{*this, "Cmb_LoginClerkDisplay"};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    // The list of bit 4 + i (i 0 to 3).
    forms::ComboBox& list(int i);
    std::array<std::array<std::string, 2>, 4> items_;
};

}  // namespace tavolex
