// The hospitality options window (KV60): table and guest compulsory, exclusive clerk, the
// review/proforma receipt and the consecutive-number updates, each one option bit.
#pragma once

#include "editors/settings/option_bits.h"

#include <vector>

namespace tavolex {

// Settings window placed under FrmSettingMode; each of its seven lists edits one option bit
// through bits_.
class FrmHospitalitySetup : public EditorWindow {
public:
    FrmHospitalitySetup();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_TableCompulsory{*this, "L_TableCompulsory"};
    forms::ComboBox Cmb_TableCompulsory{*this, "Cmb_TableCompulsory"};
    forms::Label L_GuestCompulsory{*this, "L_GuestCompulsory"};
    forms::ComboBox Cmb_GuestCompulsory{*this, "Cmb_GuestCompulsory"};
    forms::Label L_ExclusiveClerk{*this, "L_ExclusiveClerk"};
    forms::ComboBox Cmb_ExclusiveClerk{*this, "Cmb_ExclusiveClerk"};
    forms::Label L_Review_ProformaReceipt{*this, "L_Review_ProformaReceipt"};
    forms::ComboBox Cmb_Review_ProformaReceipt{*this, "Cmb_Review_ProformaReceipt"};
    forms::Label L_ConsUpdateOnNewBalance{*this, "L_ConsUpdateOnNewBalance"};
    forms::ComboBox Cmb_ConsUpdateOnNewBalance{*this, "Cmb_ConsUpdateOnNewBalance"};
    forms::Label L_ConsUpdateOnInvoice{*this, "L_ConsUpdateOnInvoice"};
    forms::ComboBox Cmb_ConsUpdateOnInvoice{*this, "Cmb_ConsUpdateOnInvoice"};
    forms::Label L_ConsUpdateOnReview_Proforma{*this, "L_ConsUpdateOnReview_Proforma"};
    forms::ComboBox Cmb_ConsUpdateOnReview_Proforma{*this, "Cmb_ConsUpdateOnReview_Proforma"};

protected:
    // Fills the captions and item texts first, then fills the lists from their bits.
    void load_step() override;
    // Writes every list into its bit; the other bits of the two bytes keep their values.
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    void apply_language();

    // Seven entries in layout order, bits 6 and 7 of OptionBits11 then bits 0 to 4 of
    // OptionBits12; the constructor builds them and apply_language fills their item texts.
    std::vector<BitOption> bits_;
};

}  // namespace tavolex
