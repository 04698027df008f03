// The main window: settles the port, checks the register's release, and brings a programming into
// memory (new from the model's defaults, or an update from the register or the data folder)
// before the setup menu opens.
#pragma once

#include "shell/editor_window.h"

#include <cstdint>
#include <string>

namespace tavolex {

class FrmPrincipale : public ShellWindow {
public:
    FrmPrincipale();

    forms::Button C_NuovaProgrammazione{*this, "C_NuovaProgrammazione"};
    forms::Button C_ModificaProgrammazione{*this, "C_ModificaProgrammazione"};
    forms::Button C_Logo{*this, "C_Logo"};
    forms::Button C_Back{*this, "C_Back"};
    forms::Label L_Release_Fw{*this, "L_Release_Fw"};
    forms::Image I_Help{*this, "I_Help"};

protected:
    void load_step() override;
    forms::layout::Node layout() override;

private:
    void C_NuovaProgrammazione_Click();
    void C_ModificaProgrammazione_Click();
    void update_from_data_folder();
    void update_from_register();
    enum class Received { Taken, Failed, Refused };
    // Receives one data file from the register into the data folder, the old file kept aside until
    // whole_problem finds nothing wrong with the new one and refusal (when given) no reason to
    // refuse it. Failed after a failure, shown and logged; Refused after a refusal, logged but not
    // shown; both leave the data folder's file as it was.
    Received receive_data_file(std::uint8_t file_number, const char* name, int timeout,
                               std::string (*whole_problem)(const std::string& path),
                               std::string (*refusal)(const std::string& path) = nullptr);
    // Shows the setup menu and hides this window.
    void show_setup_menu();

    // Message texts set by the language step.
    std::string msg_nuova_prg_, msg_modifica_prg_, msg_vorova_ko_, msg_comunication_error_;
};

}  // namespace tavolex
