// The shell's windows for the screenshot program, each shown in a program folder laid out like
// the installed one (pictures, English texts, the models' default files). The program itself
// opens these windows directly and does not need this file.
#include "image/settings.h"
#include "platform/forms/registry.h"
#include "shell/frm_language.h"
#include "shell/frm_menus.h"
#include "shell/frm_pres.h"
#include "shell/frm_principale.h"
#include "shell/frm_setup.h"
#include "shell/lang_text.h"
#include "shell/shell_start.h"


namespace tavolex {

namespace {

void prepare(const std::string& program_dir, int model) {
    prepare_sample_program(program_dir, TAVOLEX_INSTALLED_PROGRAM_DIR, model);
}

void prepare_kv60(const std::string& dir) { prepare(dir, 1); }

// The start screen as the start procedure leaves it: language applied, flag shown.
void prepare_start_screen(const std::string& dir) {
    prepare(dir, 1);
    selezione_lingua(0);
}

}  // namespace

TAVOLEX_REGISTER_WINDOW(FrmLanguage, prepare_kv60);
TAVOLEX_REGISTER_WINDOW(FrmPrincipale, prepare_kv60);
TAVOLEX_REGISTER_WINDOW(FrmSetup, prepare_kv60);
TAVOLEX_REGISTER_WINDOW(FrmProgramMode, prepare_kv60);
TAVOLEX_REGISTER_WINDOW(FrmSettingMode, prepare_kv60);
TAVOLEX_REGISTER_WINDOW(FrmPres, prepare_start_screen);

namespace {

// A menu opened with the KV40, closed, and opened again after the KV60 was picked.
template <class Menu>
forms::ScreenshotSequence menu_by_model(const std::string& name) {
    return {[](const std::string& dir) { prepare(dir, 0); },
            {{name + "_KV40", []() -> forms::Form& {
                  auto& m = forms::window<Menu>();
                  m.show();
                  return m;
              }},
             {name + "_KV60_after_KV40", []() -> forms::Form& {
                  auto& m = forms::window<Menu>();
                  m.unload();
                  Settings& s = settings();
                  s.ModelIndex = 1;
                  s.PathModel = s.PathDati + "ECRKV60/";
                  m.show();
                  return m;
              }}}};
}

const bool menus_by_model = [] {
    forms::register_screenshots(menu_by_model<FrmProgramMode>("FrmProgramMode"));
    forms::register_screenshots(menu_by_model<FrmSettingMode>("FrmSettingMode"));
    return true;
}();

}  // namespace

}  // namespace tavolex
