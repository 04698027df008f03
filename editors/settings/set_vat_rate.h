// The VAT rates window: the register's four VAT rates, shown as percentages and typed as
// thousandths of a percent.
#pragma once

#include "shell/editor_window.h"

#include <string>

namespace tavolex {

class FrmSetVatRate : public EditorWindow {
public:
    FrmSetVatRate();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::ControlArray<forms::Label> L_VatRate{*this, "L_VatRate", 1, 4};
    forms::ControlArray<forms::TextBox> E_VatRate{*this, "E_VatRate", 1, 4};
    forms::ControlArray<forms::Label> L_MaxValue{*this, "L_MaxValue", 1, 4};

    int divisore_aliquota = 1000;           // thousandths in one percent
    std::string formato_aliquota = "0.000";  // display of a rate after a load

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    // Text the window puts into a rate box itself: never tested against the limit.
    void set_rate_text(int k, std::string text);
    void rate_changed(int k);
    void rate_got_focus(int k);
    void rate_lost_focus(int k);
    // The rate typed as thousandths ("22500"), as the box shows it after editing ("22.5 %").
    std::string shown_rate(const std::string& typed) const;

    bool setting_text_ = false;
};

}  // namespace tavolex
