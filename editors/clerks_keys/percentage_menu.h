// The percentage key window: rate, rate limit and function (discount or add-on) of the keys %1
// and %2.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string>
#include <vector>

namespace tavolex {

class FrmPercentageMenu : public EditorWindow {
public:
    FrmPercentageMenu();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_P1Sign{*this, "L_P1Sign"};
    forms::ComboBox Cmb_P1Sign{*this, "Cmb_P1Sign"};
    forms::Label L_P1KeyRate{*this, "L_P1KeyRate"};
    forms::TextBox E_P1KeyRate{*this, "E_P1KeyRate"};
    forms::Label L_P1KeyRateLimit{*this, "L_P1KeyRateLimit"};
    forms::TextBox E_P1KeyRateLimit{*this, "E_P1KeyRateLimit"};
    forms::Label L_P2Sign{*this, "L_P2Sign"};
    forms::ComboBox Cmb_P2Sign{*this, "Cmb_P2Sign"};
    forms::Label L_P2KeyRate{*this, "L_P2KeyRate"};
    forms::TextBox E_P2KeyRate{*this, "E_P2KeyRate"};
    forms::Label L_P2KeyRateLimit{*this, "L_P2KeyRateLimit"};
    forms::TextBox E_P2KeyRateLimit{*this, "E_P2KeyRateLimit"};
    // "(Max Value 9999)" beside the rate boxes and beside the limit boxes.
    forms::ControlArray<forms::Label> L_RateMax{*this, "L_RateMax", 0, 1};
    forms::ControlArray<forms::Label> L_RateLimitMax{*this, "L_RateLimitMax", 0, 1};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    // The captions that take a language text, with their keys.
    std::vector<LangCaption> captions();
    // The four boxes in field order: %1 rate, %1 limit, %2 rate, %2 limit.
    std::array<forms::TextBox*, 4> rate_boxes();

    std::array<std::string, 2> sign_items_;
};

// A rate in hundredths of a percent as the boxes show it without the focus ("12.50 %").
std::string percent_text(long long hundredths);

}  // namespace tavolex
