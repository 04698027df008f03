// The print-out options window: 47 options of the receipt, invoice and report print-outs, each a
// label and a numbered list on the pages of two tab strips, stored in the option bytes.
#pragma once

#include "shell/editor_window.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavolex {

class FrmPrintMode : public EditorWindow {
public:
    FrmPrintMode();

    forms::TabStrip Tab_Print{*this, "Tab_Print"};
    forms::TabStrip Tab_PrintReceipt{*this, "Tab_PrintReceipt"};

    // The list of an option by its name, such as "Cmb_DatePrint"; its label likewise.
    forms::ComboBox& list(std::string_view name) const;
    forms::Label& label(std::string_view name) const;

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    std::vector<std::unique_ptr<forms::Label>> labels_;
    std::vector<std::unique_ptr<forms::ComboBox>> lists_;
    // Items of each kind of list, built by the language step.
    std::vector<std::vector<std::string>> items_;
};

}  // namespace tavolex
