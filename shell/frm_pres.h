// The start screen: finds the register's port, picks the model, opens the main window and the
// language choice. Closing it ends the program.
#pragma once

#include "shell/editor_window.h"

namespace tavolex {

class FrmPres : public ShellWindow {
public:
    FrmPres();

    forms::Frame F_Titolo{*this, "F_Titolo"};
    forms::Label L_Titolo2{*this, "L_Titolo2"};
    forms::Image I_logo{*this, "I_logo"};
    forms::Image I_Kestrano{*this, "I_Kestrano"};
    forms::Button C_KV40{*this, "C_KV40"};
    forms::Button C_KV60{*this, "C_KV60"};
    forms::Label L_ComPort{*this, "L_ComPort"};
    forms::TextBox E_ComPort{*this, "E_ComPort"};
    forms::Button C_LinguaSel{*this, "C_LinguaSel"};
    forms::Image I_lingua{*this, "I_lingua"};
    forms::Button C_Exit{*this, "C_Exit"};
    forms::Image I_Help{*this, "I_Help"};
    forms::Timer Timer_TestCom{*this, "Timer_TestCom"};

    // The captions that follow the language: C_Exit, L_Titolo2, L_ComPort.
    void carica_messaggi();

protected:
    void load_step() override;
    void form_unload() override;
    forms::layout::Node layout() override;

private:
    void scegli_modello(int model_index);
    void Timer_TestCom_Timer();
};

// The start screen's design title, before the blanks and the version text.
inline constexpr char kPresDesignTitle[] = "Tavolex";
// Pictures of the start screen in the setup folder.
inline constexpr char kCornerPicture[] = "Logo_Angolo.jpg";
inline constexpr char kMakerPicture[] = "kestrano.bmp";
inline constexpr char kModel40Picture[] = "ZORUZ40.gif";
inline constexpr char kModel60Picture[] = "ECRKV60.gif";

}  // namespace tavolex
