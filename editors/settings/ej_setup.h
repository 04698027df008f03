// The electronic-journal options window: the journal system, what the journal stores, the
// transaction beeps and which receipts go into the journal (the last three on the KV60 only).
#pragma once

#include "editors/settings/option_bits.h"

#include <array>
#include <string>
#include <vector>

namespace tavolex {

class FrmEJSetup : public EditorWindow {
public:
    FrmEJSetup();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Label L_EJSystem{*this, "L_EJSystem"};
    forms::ComboBox Cmb_EJSystem{*this, "Cmb_EJSystem"};
    forms::Label L_EJStore{*this, "L_EJStore"};
    forms::ComboBox Cmb_EJStore{*this, "Cmb_EJStore"};
    forms::Label L_BeepStartOfTransaction{*this, "L_BeepStartOfTransaction"};
    forms::ComboBox Cmb_BeepStartOfTransaction{*this, "Cmb_BeepStartOfTransaction"};
    forms::Label L_BeepEndOfTransaction{*this, "L_BeepEndOfTransaction"};
    forms::ComboBox Cmb_BeepEndOfTransaction{*this, "Cmb_BeepEndOfTransaction"};
    forms::Label L_NewBalanceReceipttoEJ{*this, "L_NewBalanceReceipttoEJ"};
    forms::ComboBox Cmb_NewBalanceReceipttoEJ{*this, "Cmb_NewBalanceReceipttoEJ"};
    forms::Label L_InvoiceReceipttoEJ{*this, "L_InvoiceReceipttoEJ"};
    forms::ComboBox Cmb_InvoiceReceipttoEJ{*this, "Cmb_InvoiceReceipttoEJ"};
    forms::Label L_Review_ProformaReceiptToEJ{*this, "L_Review_ProformaReceiptToEJ"};
    forms::ComboBox Cmb_Review_ProformaReceiptToEJ{*this, "Cmb_Review_ProformaReceiptToEJ"};

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    void apply_language();

    std::array<std::string, 3> system_items_;
    std::vector<BitOption> bits_;  // OptionBits13 bits 0 to 5
};

}  // namespace tavolex
