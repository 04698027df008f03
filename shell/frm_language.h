// The user-interface language: the index in "Language.ini", applying a language (help folder,
// texts, help file, the start screen's flag) and the modal language choice window.
#pragma once

#include "shell/editor_window.h"

#include <array>
#include <string_view>

namespace tavolex {

struct LanguageRow {
    std::string_view name;
    std::string_view help_folder;  // under the program folder
    std::string_view text_file;    // in the setup folder
    std::string_view flag;         // in the setup folder
};
inline constexpr int kLanguageCount = 8;
extern const std::array<LanguageRow, kLanguageCount> kLanguages;
// Every language's compiled help file, in its help folder.
inline constexpr char kHelpFileName[] = "Tavolex.hhp";

// Applies a language index: LinguaIndex, PathHelp, the file names, the texts (English when the
// language's file is missing), the application's help file and the start screen's flag, which
// creates and loads the start screen when it does not exist yet. An index above 7 counts as 0.
void selezione_lingua(int index);
// LinguaIndex from "Language.ini" (created holding 0 when missing).
void Read_Language_ini();
// LinguaIndex into "Language.ini".
void Write_Language_ini();

class FrmLanguage : public ShellWindow {
public:
    FrmLanguage();

    forms::Frame Frame1{*this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Opt_Lang{*this, "Opt_Lang", 0, kLanguageCount - 1};
    forms::ControlArray<forms::Image> I_Lang{*this, "I_Lang", 0, kLanguageCount - 1};
    forms::Button C_Save{*this, "C_Save"};
    forms::Button C_Annulla{*this, "C_Annulla"};

    // The language picked in the window.
    int picked() const { return lingua_scelta_; }

protected:
    void load_step() override;
    void form_unload() override {}
    forms::layout::Node layout() override;

private:
    void C_Save_Click();
    std::uint8_t lingua_scelta_ = 0;
};

}  // namespace tavolex
