// The clerk editor: the 15 clerks of the programming image, one on show in the edit controls and
// all of them in a grid.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string>
#include <string_view>

namespace tavolex {

// The whole text as a clerk number from 1 to 15: a plain number, not an option item. Throws
// "Type mismatch" for a text that is not a whole number and "Subscript out of range" outside 1..15.
int clerk_number(std::string_view text);

class FrmClerkSystemProgram : public EditorWindow {
public:
    FrmClerkSystemProgram();

    forms::Label L_ClerkNumber{*this, "L_ClerkNumber"};
    // Takes no typed key: only an item of the list can be chosen.
    forms::ComboBox Cmb_ClerkNumber{*this, "Cmb_ClerkNumber", -1, forms::ComboStyle::TypedText};
    forms::Label L_DeptName{*this, "L_DeptName"};
    forms::TextBox E_Name{*this, "E_Name"};
    forms::Label L_Password{*this, "L_Password"};
    forms::TextBox E_Password{*this, "E_Password"};
    forms::Label L_PswMax{*this, "L_PswMax"};
    forms::Label L_Void{*this, "L_Void"};
    forms::ComboBox Cmb_Void{*this, "Cmb_Void"};
    forms::Label L_Refund{*this, "L_Refund"};
    forms::ComboBox Cmb_Refund{*this, "Cmb_Refund"};
    forms::Label L_Discount{*this, "L_Discount"};
    forms::ComboBox Cmb_Discount{*this, "Cmb_Discount"};
    forms::Label L_PaidOut{*this, "L_PaidOut"};
    forms::ComboBox Cmb_PaidOut{*this, "Cmb_PaidOut"};
    forms::Label L_NegativeDeptPlu{*this, "L_NegativeDeptPlu"};
    forms::ComboBox Cmb_NegativeDeptPlu{*this, "Cmb_NegativeDeptPlu"};
    forms::Label L_Coupon{*this, "L_Coupon"};
    forms::ComboBox Cmb_Coupon{*this, "Cmb_Coupon"};
    forms::Label L_ExtraInvoice{*this, "L_ExtraInvoice"};
    forms::ComboBox Cmb_ExtraInvoice{*this, "Cmb_ExtraInvoice"};
    forms::Label L_Mode{*this, "L_Mode"};
    forms::ComboBox Cmb_Mode{*this, "Cmb_Mode"};
    forms::Grid Fg_Clerk{*this, "Fg_Clerk"};

    // Shows clerk n (1 to 15) and colours its grid row.
    void Carica_Clerk(int n);
    // Refills the grid and the selector's items from PrgModeImage.
    void Carica_Griglia();

    // The clerk whose grid row is coloured as the current one.
    int shown_clerk() const { return shown_; }

protected:
    forms::Control* record_selector() override { return &Cmb_ClerkNumber; }
    void load_step() override;
    void salva_step() override;
    void salva_step_done() override;
    void write_file() override;
    forms::layout::Node layout() override;

private:
    // The option list of bit b (0 to 7).
    forms::ComboBox& bit_list(int bit);

    std::array<std::array<std::string, 2>, 8> bit_items_;
    int shown_ = 1;
    // The clerk last loaded into the edit controls and its name as shown then (or as last stored).
    int loaded_ = 0;
    std::string loaded_name_;
    int saved_ = 0;  // the clerk of the save under way
};

}  // namespace tavolex
