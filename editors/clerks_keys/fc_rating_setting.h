// The foreign currency window: name, exchange rate and two decimal positions of each of the four
// foreign currencies, one frame each.
#pragma once

#include "image/prg_mode.h"
#include "shell/editor_window.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavolex {

class FrmFCRatingSetting : public EditorWindow {
public:
    FrmFCRatingSetting();

    forms::ControlArray<forms::Frame> F_FC{*this, "F_FC", 0, 3};
    forms::ControlArray<forms::Label> L_Nome{*this, "L_Nome", 0, 3};
    forms::ControlArray<forms::TextBox> E_Name{*this, "E_Name", 0, 3};
    forms::ControlArray<forms::Label> L_ExchangeRate{*this, "L_ExchangeRate", 0, 3};
    forms::ControlArray<forms::TextBox> E_ExchangeRate{*this, "E_ExchangeRate", 0, 3};
    forms::ControlArray<forms::Label> L_DecimalPositionForRate{*this, "L_DecimalPositionForRate", 0, 3};
    forms::ControlArray<forms::ComboBox> Cmb_DecimalPositionForRate{*this, "Cmb_DecimalPositionForRate", 0, 3};
    forms::ControlArray<forms::Label> L_DecimalPositionForExchangedRate{*this, "L_DecimalPositionForExchangedRate",
                                                                       0, 3};
    forms::ControlArray<forms::ComboBox> Cmb_DecimalPositionForExchangedRate{
        *this, "Cmb_DecimalPositionForExchangedRate", 0, 3};

    // The rate of currency i as the window keeps it: a whole number without a decimal point.
    std::int64_t kept_rate(int i) const { return rates_.at(static_cast<std::size_t>(i)); }

protected:
    void load_step() override;
    void salva_step() override;
    void salva_step_done() override;
    forms::layout::Node layout() override;

private:
    // The implied decimals of currency i's rate: the number its decimal list shows, 0 when the
    // list shows none.
    int decimals(int i) const;
    // The rate box of currency i on losing the focus.
    void rate_lost_focus(int i);

    std::array<std::int64_t, kForeignCurrencyCount> rates_{};
    // The names as the load put them into the boxes, or as the last save stored them.
    std::array<std::string, kForeignCurrencyCount> loaded_names_;
};

}  // namespace tavolex
