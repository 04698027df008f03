// The department editor: the 99 departments of the programming image, one on show in the edit
// controls and all of them in a grid.
#pragma once

#include "image/prg_mode.h"
#include "shell/editor_window.h"

#include <array>
#include <string>

namespace tavolex {

class FrmDepartmentProgram : public EditorWindow {
public:
    FrmDepartmentProgram();

    forms::Label L_DepartmentNumber{*this, "L_DepartmentNumber"};
    forms::ComboBox Cmb_DepartmentNumber{*this, "Cmb_DepartmentNumber", -1, forms::ComboStyle::TypedText};
    forms::Label L_DeptName{*this, "L_DeptName"};
    forms::TextBox E_DeptName{*this, "E_DeptName"};
    forms::Label L_Status1{*this, "L_Status1"};
    forms::ComboBox Cmb_Status1{*this, "Cmb_Status1"};
    forms::Label L_Status2{*this, "L_Status2"};
    forms::ComboBox Cmb_Status2{*this, "Cmb_Status2"};
    forms::Label L_Halo{*this, "L_Halo"};
    forms::ComboBox Cmb_Halo{*this, "Cmb_Halo"};
    forms::Label L_PriceType{*this, "L_PriceType"};
    forms::ComboBox Cmb_PriceType{*this, "Cmb_PriceType", -1, forms::ComboStyle::TypedText};
    forms::Label L_DeptGroupNumber{*this, "L_DeptGroupNumber"};
    forms::TextBox E_DeptGroupNumber{*this, "E_DeptGroupNumber"};
    forms::Label L_DeptGroupMax{*this, "L_DeptGroupMax"};
    forms::Label L_Tax{*this, "L_Tax"};
    forms::ComboBox Cmb_Tax{*this, "Cmb_Tax"};
    forms::Label L_TakeOutTax{*this, "L_TakeOutTax"};
    forms::ComboBox Cmb_TakeOutTax{*this, "Cmb_TakeOutTax"};
    forms::Label L_Price{*this, "L_Price"};
    forms::TextBox E_Price{*this, "E_Price"};
    forms::Label L_PriceMax{*this, "L_PriceMax"};
    forms::Grid Fg_Department{*this, "Fg_Department"};

    // Shows department n (1 to 99) and colours its grid row; false (one log line) when it could not.
    bool Carica_Department(int n);
    // Refills the grid and the selector's items from PrgModeImage.
    void Carica_Griglia();

    // The window's modified mark of department n (1 to 99).
    bool modified(int n) const { return DeptModified.at(static_cast<std::size_t>(n - 1)); }
    // The department whose grid row is coloured as the current one.
    int shown_department() const { return shown_; }

protected:
    forms::Control* record_selector() override { return &Cmb_DepartmentNumber; }
    void load_step() override;
    void salva_step() override;
    void write_file() override;
    forms::layout::Node layout() override;

private:
    void apply_language();
    // The selector's click and key-up: load the department it names, scrolled to the top.
    void select_from_selector();
    // Marks the department the selector names when differs is true.
    void mark_if(bool differs);
    // The record the selector names, or nullptr.
    const DeptRecord* selected_record() const;
    void wire_group_box();

    std::array<std::string, 2> status1_items_, status2_items_;
    std::array<std::string, 5> halo_items_, tax_items_;
    std::array<std::string, 3> price_type_items_;
    std::array<bool, kDeptCount> DeptModified{};
    int shown_ = 1;
    bool key_typed_ = false;  // from a key's KeyPress to its KeyUp, which loads what it typed
    int saved_ = 1;           // the department of the save under way
};

}  // namespace tavolex
