// The report export window: the user ticks the report kinds to take over from the register,
// saves the ticks in "ExportOption.ini" and exports them (download, then CSV conversion). Opened
// from the setup menu's C_Report; its Back shows the setup menu again.
#pragma once

#include <string>
#include <vector>

#include "reports/report_export_run.h"
#include "shell/editor_window.h"

namespace tavolex {

class FrmReportExport : public ShellWindow {
public:
    static constexpr int kFirstKind = 3;
    static constexpr int kLastKind = 21;

    FrmReportExport();

    forms::Label L_Titolo{*this, "L_Titolo"};
    // Index = report kind.
    forms::ControlArray<forms::CheckBox> Chk_Report{*this, "Chk_Report", kFirstKind, kLastKind};
    forms::Label L_MPS_Level{*this, "L_MPS_Level"};
    // Lowest stock quantity asked for with the "Mini PLU Stock Report".
    forms::TextBox Txt_MPS_Min{*this, "Txt_MPS_Min"};
    forms::Label L_MPS_Min{*this, "L_MPS_Min"};
    forms::Button C_Annulla{*this, "C_Annulla"};
    forms::Button C_Salva{*this, "C_Salva"};
    forms::Button C_Export{*this, "C_Export"};
    forms::Image I_Help{*this, "I_Help"};

    // "Save Setting": the boxes into ExportFlags, then the file; a save that stops shows one message.
    void C_Salva_Click();
    // "Export": every ticked, shown kind downloaded and converted, on the boxes as they are; at
    // the end one critical message names the reports that got no CSV, and why.
    void C_Export_Click();

protected:
    void form_load() override;
    void load_step() override;
    forms::layout::Node layout() override;

private:
    std::string not_exported_text(const std::vector<FailedReport>& failed);
};

// The minimum quantity text the register link asks for with the MSK report: the box's text while
// the window is loaded, else the text a fresh load shows.
std::string report_window_min_quantity_text();

// Points the register link's minimum-quantity hook at the report window. Done when the program
// starts (by this library's static initialiser); tests call it again after resetting the hooks.
void install_report_window();

}  // namespace tavolex
