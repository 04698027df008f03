// The report options window: the resets of the consecutive and invoice numbers, the grand total
// and the Z1/Z2 counters, the duplicate Z and the zero skip, each one option bit.
#pragma once

#include "editors/settings/option_bits.h"

#include <vector>

namespace tavolex {

class FrmReportSetup : public EditorWindow {
public:
    FrmReportSetup();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_ConsecutiveReset{*this, "L_ConsecutiveReset"};
    forms::ComboBox Cmb_ConsecutiveReset{*this, "Cmb_ConsecutiveReset"};
    forms::Label L_InvoiceReset{*this, "L_InvoiceReset"};
    forms::ComboBox Cmb_InvoiceReset{*this, "Cmb_InvoiceReset"};
    forms::Label L_GTReset{*this, "L_GTReset"};
    forms::ComboBox Cmb_GTReset{*this, "Cmb_GTReset"};
    forms::Label L_Z1_Z2CounterReset{*this, "L_Z1_Z2CounterReset"};
    forms::ComboBox Cmb_Z1_Z2CounterReset{*this, "Cmb_Z1_Z2CounterReset"};
    forms::Label L_DuplicateZ{*this, "L_DuplicateZ"};
    forms::ComboBox Cmb_DuplicateZ{*this, "Cmb_DuplicateZ"};
    forms::Label L_ZeroSkip{*this, "L_ZeroSkip"};
    forms::ComboBox Cmb_ZeroSkip{*this, "Cmb_ZeroSkip"};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    void apply_language();

    std::vector<BitOption> bits_;
};

}  // namespace tavolex
