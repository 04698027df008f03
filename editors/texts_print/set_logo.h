// The logo window: the user chooses the bitmap the register prints as its receipt logo; a file of
// the one accepted size is previewed and then converted and sent to the register.
#pragma once

#include "shell/editor_window.h"

#include <string>

namespace tavolex {

// The length of the only logo file the register takes: a two-colour bitmap with a 62-byte header
// and 7776 bytes of pixel rows.
inline constexpr long kLogoFileSize = 7838;

class FrmSetLogo : public ShellWindow {
public:
    FrmSetLogo();

    forms::Label L_Titolo{*this, "L_Titolo"};
    forms::Button C_Sfoglia{*this, "C_Sfoglia"};
    forms::Label L_percorso{*this, "L_percorso"};
    forms::Image I_Anteprima{*this, "I_Anteprima"};
    forms::Button C_Invia_Ecr{*this, "C_Invia_Ecr"};
    forms::Button C_Annulla{*this, "C_Annulla"};
    forms::Button C_EJ{*this, "C_EJ"};
    forms::Image I_Help{*this, "I_Help"};
    forms::FileDialog Comm_Percorso{*this, "Comm_Percorso"};

    // The chosen file as the file system names it (L_percorso shows it in the window's code page).
    const std::string& logo_path() const { return path_; }

    void C_Sfoglia_Click();
    void C_Invia_Ecr_Click();
    void C_EJ_Click();

protected:
    void load_step() override;
    forms::layout::Node layout() override;

private:
    // True when the file can be read and is exactly kLogoFileSize bytes long.
    static bool IsLogoFileValid(const std::string& path);
    void set_path(const std::string& path);

    std::string path_;
    std::string msg_no_file_, msg_programmed_, msg_path_error_;
};

// A white two-colour bitmap of the accepted size (384 x 162 dots) with a black frame: sample data.
std::string sample_logo_bitmap();

}  // namespace tavolex
