// The in-store barcode formats: ten formats, one on show in the edit controls and all of them in
// a grid.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string>

namespace tavolex {

class FrmInstoreBarcodeSetting : public EditorWindow {
public:
    FrmInstoreBarcodeSetting();

    // Every list here also takes typed text, and none filters keys.
    forms::Label L_InstoreBarcodeSettingNumber{*this, "L_InstoreBarcodeSettingNumber"};
    forms::ComboBox Cmb_InstoreBarcodeSettingNumber{*this, "Cmb_InstoreBarcodeSettingNumber", -1, forms::ComboStyle::TypedText};
    forms::Label L_Instore{*this, "L_Instore"};
    forms::TextBox E_FlagCode{*this, "E_FlagCode"};
    forms::Label L_DigitsOfFlag{*this, "L_DigitsOfFlag"};
    forms::ComboBox Cmb_DigitsOfFlag{*this, "Cmb_DigitsOfFlag", -1, forms::ComboStyle::TypedText};
    forms::Label L_DigitsOfPrice{*this, "L_DigitsOfPrice"};
    forms::ComboBox Cmb_DigitsOfPrice{*this, "Cmb_DigitsOfPrice", -1, forms::ComboStyle::TypedText};
    forms::Label L_NumberOfFc{*this, "L_NumberOfFc"};
    forms::ComboBox Cmb_NumberOfFc{*this, "Cmb_NumberOfFc", -1, forms::ComboStyle::TypedText};
    forms::Label L_CodeLenght{*this, "L_CodeLenght"};
    forms::ComboBox Cmb_CodeLenght{*this, "Cmb_CodeLenght", -1, forms::ComboStyle::TypedText};
    forms::Label L_PriceCheckDigit{*this, "L_PriceCheckDigit"};
    forms::ComboBox Cmb_PriceCheckDigit{*this, "Cmb_PriceCheckDigit", -1, forms::ComboStyle::TypedText};
    forms::Label L_NewPaper{*this, "L_NewPaper"};
    forms::ComboBox Cmb_NewsPaper{*this, "Cmb_NewsPaper", -1, forms::ComboStyle::TypedText};
    forms::Grid FG_InstoreBarcode{*this, "FG_InstoreBarcode"};

    // Shows format n (1 to 10) and colours its grid row, the selector showing n unless the user's
    // own text named it; false (one log line) when it could not.
    bool Carica_IBS(int n, bool show_number = true);
    // The format whose grid row is coloured as the current one.
    int shown_format() const { return shown_; }

protected:
    forms::Control* record_selector() override { return &Cmb_InstoreBarcodeSettingNumber; }
    void load_step() override;
    void salva_step() override;
    void write_file() override;
    forms::layout::Node layout() override;

private:
    void carica_griglia();

    std::array<std::string, 2> code_length_items_, no_yes_items_;
    int shown_ = 1;
    int saved_ = 1;  // the format of the save under way
};

}  // namespace tavolex
