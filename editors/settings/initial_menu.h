// The initial options window: the register language (whose change loads that language's caption
// file into the caption block), date and time formats, key tone, winding motor, European
// rounding, register mode and the hidden business ID.
#pragma once

#include "editors/settings/option_bits.h"

#include <array>
#include <string>
#include <vector>

namespace tavolex {

class FrmInitialMenu : public EditorWindow {
public:
    FrmInitialMenu();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_Language{*this, "L_Language"};
    forms::ComboBox Cmb_Lingua{*this, "Cmb_Lingua"};
    forms::Label L_DateFormat{*this, "L_DateFormat"};
    forms::ComboBox Cmb_DateFormat{*this, "Cmb_DateFormat"};
    forms::Label L_TimeFormat{*this, "L_TimeFormat"};
    forms::ComboBox Cmb_TimeFormat{*this, "Cmb_TimeFormat"};
    forms::Label L_KeyTone{*this, "L_KeyTone"};
    forms::ComboBox Cmb_KeyTone{*this, "Cmb_KeyTone"};
    forms::Label L_WindingMotor{*this, "L_WindingMotor"};
    forms::ComboBox Cmb_WindingMotor{*this, "Cmb_WindingMotor"};
    forms::Label L_EuropeanRoundingSel{*this, "L_EuropeanRoundingSel"};
    forms::ComboBox Cmb_EuRoundigSel{*this, "Cmb_EuRoundigSel"};
    forms::Label L_RegisterMode{*this, "L_RegisterMode"};
    forms::ComboBox Cmb_RegisterMode{*this, "Cmb_RegisterMode"};
    forms::Label L_BusinessID{*this, "L_BusinessID"};
    forms::TextBox E_BusinessID{*this, "E_BusinessID"};
    forms::Button C_SettaLingua{*this, "C_SettaLingua"};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    void apply_language();

    std::array<std::string, 8> language_items_;
    std::array<std::string, 4> rounding_items_;
    std::vector<BitOption> bits_;  // date, time, key tone, winding motor, register mode
};

}  // namespace tavolex
