// The payment media window: name, amount limit (HDLO) and three options of each of the nine
// payment media, all on show at once: TOTAL, CHECK and CHARGE in three frames, the six credit
// cards on the pages of a tab strip.
#pragma once

#include "image/prg_mode.h"
#include "shell/editor_window.h"

#include <array>
#include <string>

namespace tavolex {

class FrmTenderMenuSetting : public EditorWindow {
public:
    FrmTenderMenuSetting();

    // Indexed by the medium's record number (0 TOTAL, 1 CHECK, 2 CHARGE, 3 to 8 CARD 1 to 6).
    forms::ControlArray<forms::Label> L_Nome{*this, "L_Nome", 0, 8};
    forms::ControlArray<forms::TextBox> E_Name{*this, "E_Name", 0, 8};
    forms::ControlArray<forms::Label> L_Hdlo{*this, "L_Hdlo", 0, 8};
    forms::ControlArray<forms::ComboBox> Cmb_Halo{*this, "Cmb_Halo", 0, 8};
    forms::ControlArray<forms::Label> L_TenderingAmount{*this, "L_TenderingAmount", 0, 8};
    forms::ControlArray<forms::ComboBox> Cmb_TenderingAmount{*this, "Cmb_TenderingAmount", 0, 8};
    forms::ControlArray<forms::Label> L_ChangeAllowed{*this, "L_ChangeAllowed", 0, 8};
    forms::ControlArray<forms::ComboBox> Cmb_ChangeAllowed{*this, "Cmb_ChangeAllowed", 0, 8};
    forms::ControlArray<forms::Label> L_Drawer{*this, "L_Drawer", 0, 8};
    forms::ControlArray<forms::ComboBox> Cmb_Drawer{*this, "Cmb_Drawer", 0, 8};
    // CHECK, TOTAL, CHARGE (frame 0 holds record 1, frame 1 record 0, frame 2 record 2).
    forms::ControlArray<forms::Frame> F_Payment{*this, "F_Payment", 0, 2};
    forms::TabStrip Tab_Credit{*this, "Tab_Credit"};

    // The record number of the medium that frame f (0 to 2) holds.
    static int frame_record(int f);

protected:
    void load_step() override;
    void salva_step() override;
    void salva_step_done() override;
    forms::layout::Node layout() override;

private:
    void apply_language();
    forms::layout::Node medium(int n);

    std::array<std::string, 5> hdlo_items_;
    std::array<std::string, 2> amount_items_, change_items_, drawer_items_;
    // The names as the load put them into the boxes, or as the last save stored them.
    std::array<std::string, kTenderCount> loaded_names_;
};

}  // namespace tavolex
