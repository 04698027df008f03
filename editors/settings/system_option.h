// The system options window: decimal position, fraction rounding, the devices on the register's
// two serial ports (shown only) and the five running counters, the grand total of 16 digits kept
// exact throughout.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string>

namespace tavolex {

// Editor window over PrgModeImage's system options, with decimal position, rounding and ports in
// combo lists and counters in text boxes checked against their field sizes on save.
class FrmSystemOption : public EditorWindow {
public:
    FrmSystemOption();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Frame F_ValueDescription{*this, "F_ValueDescription"};
    forms::Label L_DecimalPosition{*this, "L_DecimalPosition"};
    forms::ComboBox Cmb_DecimalPosition{*this, "Cmb_DecimalPosition"};
    forms::Label L_FractionRound{*this, "L_FractionRound"};
    forms::ComboBox Cmb_FractionRound{*this, "Cmb_FractionRound"};
    forms::Frame F_Seriali{*this, "F_Seriali"};
    forms::Label L_ComPort1{*this, "L_ComPort1"};
    forms::ComboBox Cmb_ComPort1{*this, "Cmb_ComPort1"};
    forms::Label L_ComPort2{*this, "L_ComPort2"};
    forms::ComboBox Cmb_ComPort2{*this, "Cmb_ComPort2"};
    forms::Frame F_Counter{*this, "F_Counter"};
    forms::Label L_ConsecutiveReceipt{*this, "L_ConsecutiveReceipt"};
    forms::TextBox E_ConsecutiveReceipt{*this, "E_ConsecutiveReceipt"};
    forms::Label L_InvoiceNumber{*this, "L_InvoiceNumber"};
    forms::TextBox E_InvoiceNumber{*this, "E_InvoiceNumber"};
    forms::Label L_Z1CounterSetting{*this, "L_Z1CounterSetting"};
    forms::TextBox E_Z1CounterSetting{*this, "E_Z1CounterSetting"};
    forms::Label L_Z2CounterSetting{*this, "L_Z2CounterSetting"};
    forms::TextBox E_Z2CounterSetting{*this, "E_Z2CounterSetting"};
    forms::Label L_GTCounterSetting{*this, "L_GTCounterSetting"};
    forms::TextBox E_GTCounterSetting{*this, "E_GTCounterSetting"};
    // Limit labels indexed 0 to 4, one per counter, each showing the largest value its counter's
    // box accepts.
    forms::ControlArray<forms::Label> L_Max{*this, "L_Max", 0, 4};

protected:
    // Fills every control from the program image, building the item lists first.
    void load_step() override;
    // Writes the counters and list choices back to the image and throws when a counter exceeds its
    // limits.
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    // Sets captions from the language and rebuilds the item arrays below.
    void apply_language();

    // Items for decimal positions 0 to 3, in value order.
    std::array<std::string, 4> decimal_items_;
    // Items for rounding values 0 to 2, in value order.
    std::array<std::string, 3> rounding_items_;
    // Items shared by both port lists, numbered 1 to 3.
    std::array<std::string, 3> port_items_;
};

}  // namespace tavolex
