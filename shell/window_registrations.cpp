// The shell's windows for the screenshot program, each shown in a program folder laid out like
// the installed one (pictures, English texts, the models' default files). The program itself
// opens these windows directly and does not need this file.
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

}  // namespace tavolex
