// A window holding every control kind, logging its events: the fixture of the behaviour suite and
// the screenshot program's proof of the layer.
#pragma once

#include "platform/forms/forms.h"

#include <string>
#include <vector>

namespace tavolex::forms::testing {

class TestForm : public Form {
public:
    TestForm();

    Label L_Title{*this, "L_Title"};
    TextBox E_Text{*this, "E_Text"};
    TextBox E_Digits{*this, "E_Digits"};  // digits only, at most 5 typed
    TextBox E_Trim{*this, "E_Trim"};      // Change trims trailing blanks by setting the text again
    ComboBox Cmb_Pick{*this, "Cmb_Pick", -1, ComboStyle::PickOnly};
    ComboBox Cmb_Typed{*this, "Cmb_Typed", -1, ComboStyle::TypedText};
    CheckBox Chk_Option{*this, "Chk_Option"};
    Frame F_Group{*this, "F_Group"};
    OptionButton Opt_A{*this, "Opt_A"};
    OptionButton Opt_B{*this, "Opt_B"};
    Button C_InFrame{*this, "C_InFrame"};
    OptionButton Opt_Outside{*this, "Opt_Outside"};
    TabStrip Tab_Pages{*this, "Tab_Pages"};
    Label L_Page0{*this, "L_Page0"};
    TextBox E_Page1{*this, "E_Page1"};
    Grid Fg_Table{*this, "Fg_Table"};
    Image I_Picture{*this, "I_Picture"};
    ControlArray<Label> L_key{*this, "L_key", 1, 3};
    Shape S_Box{*this, "S_Box"};
    ControlArray<TextBox> E_Line{*this, "E_Line", 0, 2};
    Button C_Ok{*this, "C_Ok"};
    Button C_Close{*this, "C_Close"};
    Timer Timer_Tick{*this, "Timer_Tick"};
    FileDialog Comm_File{*this, "Comm_File"};

    std::vector<std::string> log;  // "<control>.<event>[:detail]"
    int loads = 0, unloads = 0;
    // Tab_Pages' Click keeps page 2 from being shown while this is set (as windows that keep a
    // page in front do).
    bool keep_off_page2 = false;
    // Fills the window with sample data, as the screenshot program shows it.
    void fill_sample();

protected:
    void form_load() override;
    void form_unload() override;
    layout::Node layout() override;
};

}  // namespace tavolex::forms::testing
