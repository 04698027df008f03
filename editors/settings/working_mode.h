// The working-mode options window ("Operating Mode"): the VAT calculation, the price 1/2 and PLU
// page shift selections (whole option bytes) and four option bits.
#pragma once

#include "editors/settings/option_bits.h"

#include <array>
#include <string>
#include <vector>

namespace tavolex {

class FrmWorkingMode : public EditorWindow {
public:
    FrmWorkingMode();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_VatCalculation{*this, "L_VatCalculation"};
    forms::ComboBox Cmb_VatCalculation{*this, "Cmb_VatCalculation"};
    forms::Label L_FC_ConvertCalculation{*this, "L_FC_ConvertCalculation"};
    forms::ComboBox Cmb_FC_ConvertCalculation{*this, "Cmb_FC_ConvertCalculation"};
    forms::Label L_PM_Per_Result{*this, "L_PM_Per_Result"};
    forms::ComboBox Cmb_PM_Per_Result{*this, "Cmb_PM_Per_Result"};
    forms::Label L_ZeroPriceRegistration{*this, "L_ZeroPriceRegistration"};
    forms::ComboBox Cmb_ZeroPriceRegistration{*this, "Cmb_ZeroPriceRegistration"};
    forms::Label L_PostTender{*this, "L_PostTender"};
    forms::ComboBox Cmb_PostTender{*this, "Cmb_PostTender"};
    forms::Label L_PluPageSelection{*this, "L_PluPageSelection"};
    forms::ComboBox Cmb_PluPageSelection{*this, "Cmb_PluPageSelection"};
    forms::Label L_Price1_2ShiftSel{*this, "L_Price1_2ShiftSel"};
    forms::ComboBox Cmb_Price1_2ShiftSel{*this, "Cmb_Price1_2ShiftSel"};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    void apply_language();

    std::array<std::string, 2> vat_items_;
    std::array<std::string, 3> shift_items_;
    std::vector<BitOption> bits_;  // in the order of the save
};

}  // namespace tavolex
