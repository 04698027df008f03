// The PO, RA and plus-minus key window: the amount limit (HDLO) of the RA, PO, +/-1 and +/-2 keys,
// the function of the two plus-minus keys and the receipt-header print of RA and PO.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string>
#include <vector>

namespace tavolex {

class FrmPORAMPKeyMenu : public EditorWindow {
public:
    FrmPORAMPKeyMenu();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_RAKeyHDLOSetting{*this, "L_RAKeyHDLOSetting"};
    forms::ComboBox Cmb_RAKeyHDLOSetting{*this, "Cmb_RAKeyHDLOSetting"};
    forms::Label L_POKeyHDLOSetting{*this, "L_POKeyHDLOSetting"};
    forms::ComboBox Cmb_POKeyHDLOSetting{*this, "Cmb_POKeyHDLOSetting"};
    forms::Label L_PM1KeyHDLOSetting{*this, "L_PM1KeyHDLOSetting"};
    forms::ComboBox Cmb_PM1KeyHDLOSetting{*this, "Cmb_PM1KeyHDLOSetting"};
    forms::Label L_PM2KeyHDLOSetting{*this, "L_PM2KeyHDLOSetting"};
    forms::ComboBox Cmb_PM2KeyHDLOSetting{*this, "Cmb_PM2KeyHDLOSetting"};
    forms::Label L_PM1Sign{*this, "L_PM1Sign"};
    forms::ComboBox Cmb_PM1Sign{*this, "Cmb_PM1Sign"};
    forms::Label L_PM2Sign{*this, "L_PM2Sign"};
    forms::ComboBox Cmb_PM2Sign{*this, "Cmb_PM2Sign"};
    forms::Label L_RAHeaderPrint{*this, "L_RAHeaderPrint"};
    forms::ComboBox Cmb_RAHeaderPrint{*this, "Cmb_RAHeaderPrint"};
    forms::Label L_POHeaderPrint{*this, "L_POHeaderPrint"};
    forms::ComboBox Cmb_POHeaderPrint{*this, "Cmb_POHeaderPrint"};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    // The captions that take a language text, with their keys.
    std::vector<LangCaption> captions();
    std::array<std::string, 5> hdlo_items_;
    std::array<std::string, 2> sign_items_, ra_header_items_, po_header_items_;
};

}  // namespace tavolex
