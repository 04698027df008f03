// The screenshot program's pictures of the start screen, the main window, the programming menu
// and the PLU window in each installed translation (named after the language's help folder,
// e.g. "FrmPrgPlu_ge"), to see the longer texts of other languages in place.
#include <filesystem>
#include <string>

#include "editors/items/plu_program.h"
#include "image/settings.h"
#include "platform/forms/registry.h"
#include "shell/frm_language.h"
#include "shell/frm_menus.h"
#include "shell/frm_pres.h"
#include "shell/frm_principale.h"
#include "shell/shell_start.h"

namespace tavolex {
namespace {

template <class F>
forms::ScreenshotStep step(const std::string& file) {
    return {file, []() -> forms::Form& {
                F& f = forms::window<F>();
                f.show();
                return f;
            }};
}

const bool language_pictures = [] {
    const std::string installed = TAVOLEX_INSTALLED_PROGRAM_DIR;
    for (int index = 1; index < kLanguageCount; ++index) {
        const LanguageRow& row = kLanguages[static_cast<std::size_t>(index)];
        if (!std::filesystem::exists(installed + "Setup/" + std::string(row.text_file))) continue;
        std::string code(row.help_folder.substr(5));  // "help/ge/" gives "ge"
        code.pop_back();
        forms::register_screenshots(
            {[installed, index](const std::string& dir) {
                 prepare_sample_program(dir, installed, 1);
                 prepare_plu_sample(dir);
                 selezione_lingua(index);
             },
             {step<FrmPres>("FrmPres_" + code), step<FrmPrincipale>("FrmPrincipale_" + code),
              step<FrmProgramMode>("FrmProgramMode_" + code), step<FrmPrgPlu>("FrmPrgPlu_" + code)}});
    }
    return true;
}();

}  // namespace
}  // namespace tavolex
