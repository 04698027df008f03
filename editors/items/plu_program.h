// The PLU editor: one PLU at a time in the edit controls, every PLU number as a row of the grid,
// "Save Setup" keeps the table sorted by code and writes "PRG_PLU.BIN", "Send to ECR" sends the
// PLU file alone, "Export" and "Import" move the table to and from a CSV file.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string>

namespace tavolex {

class FrmPrgPlu : public EditorWindow {
public:
    FrmPrgPlu();

    forms::Grid Fg_Plu{*this, "Fg_Plu"};
    forms::Label L_PluNumber{*this, "L_PluNumber"};
    forms::ComboBox Cmb_PluNumber{*this, "Cmb_PluNumber", -1, forms::ComboStyle::TypedText};
    forms::Label L_FreeCode{*this, "L_FreeCode"};
    forms::TextBox E_FreeCode{*this, "E_FreeCode"};
    forms::Label L_PriceMax{*this, "L_PriceMax"};
    forms::Label L_Name{*this, "L_Name"};
    forms::TextBox E_Name{*this, "E_Name"};
    forms::Label L_Status{*this, "L_Status"};
    forms::ComboBox Cmb_Status{*this, "Cmb_Status", -1, forms::ComboStyle::TypedText};
    forms::Label L_LinkDept{*this, "L_LinkDept"};
    forms::ComboBox Cmb_LinkDept{*this, "Cmb_LinkDept", -1, forms::ComboStyle::TypedText};
    forms::Label L_Tax{*this, "L_Tax"};
    forms::ComboBox Cmb_Tax{*this, "Cmb_Tax", -1, forms::ComboStyle::TypedText};
    forms::Label L_TakeOutTax{*this, "L_TakeOutTax"};
    forms::ComboBox Cmb_TakeOutTax{*this, "Cmb_TakeOutTax", -1, forms::ComboStyle::TypedText};
    forms::Label L_Price1{*this, "L_Price1"};
    forms::TextBox E_Price1{*this, "E_Price1"};
    forms::Label L_Price2{*this, "L_Price2"};
    forms::TextBox E_Price2{*this, "E_Price2"};
    forms::Label L_StockCount{*this, "L_StockCount"};
    forms::TextBox E_StockCount{*this, "E_StockCount"};
    forms::Label L_StockUsed{*this, "L_StockUsed"};
    forms::ComboBox Cmb_StockUsed{*this, "Cmb_StockUsed", -1, forms::ComboStyle::TypedText};
    forms::Label L_PluListLink{*this, "L_PluListLink"};
    forms::ComboBox Cmb_PluListLink{*this, "Cmb_PluListLink", -1, forms::ComboStyle::TypedText};
    forms::Button C_Erase{*this, "C_Erase"};
    forms::Button C_Export{*this, "C_Export"};
    forms::Button C_Import{*this, "C_Import"};
    forms::FileDialog Comm_Percorso{*this, "Comm_Percorso"};

    // Refills the grid and the selector's items from PluTable.
    void Carica_Griglia();
    // Shows PLU n (1..MaxPlu) in the controls and colours its row; other numbers load nothing.
    // False when an error stopped it (errors are ignored, as the selector's clicks want).
    bool Carica_Plu(int n);
    // Sorts the table by code from index i, recounts PluCount and refills the grid.
    void sort_plu_table(int i);

    // The PLU whose row is coloured as the one on show.
    int plu_on_show() const { return shown_; }
    // The modified mark of table index i (0..MaxPlu - 1).
    bool plu_modified(int i) const;
    const std::string& last_csv_path() const { return last_csv_path_; }

protected:
    forms::Control* record_selector() override { return &Cmb_PluNumber; }
    void load_step() override;
    void salva_step() override;
    void write_file() override;
    bool send() override;
    forms::layout::Node layout() override;

private:
    void apply_texts();
    void fill_lists();
    int selector_number() const;
    int saved_plu_number() const;
    void mark_if(bool differs);
    void selector_click();
    void check_list_link();
    void erase();
    bool choose_csv_path(bool save);
    void export_csv();
    void import_csv();

    std::array<std::string, 3> status_items_;
    std::array<std::string, 5> tax_items_;
    std::array<std::string, 2> stock_used_items_;
    std::array<bool, 3001> PluModified{};
    int shown_ = 1;
    // The name box's text before its last change, and whether a PLU is being put into the box.
    std::string name_before_;
    bool showing_plu_ = false;
    bool key_typed_ = false;  // from a selector key's KeyPress to its KeyUp, which loads what it typed
    int next_plu_ = 1;
    std::string last_csv_path_;
};

// A few sample PLUs, three of them in pop-up list 1, in a fresh program folder: what the
// screenshot program shows in the PLU windows.
void prepare_plu_sample(const std::string& program_dir);

}  // namespace tavolex
