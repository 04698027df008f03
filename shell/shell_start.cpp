/*
 * Connects the shell to the start procedure and the register link by filling their hook tables
 * with lambdas. It then either runs the start procedure or lays out a folder for the screenshot
 * program. install_shell must run before Main or any other caller of those hooks, because the
 * hooks are how they reach the shell's windows and language texts.
 */
#include "shell/shell_start.h"

#include "image/messages.h"
#include "image/settings.h"
#include "image/start.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "link/process_control.h"
#include "shell/frm_language.h"
#include "shell/frm_pres.h"
#include "shell/frm_principale.h"
#include "shell/lang_text.h"
#include "shell/shell_state.h"

#include <filesystem>
#include <string>

namespace tavolex {

void install_shell() {
    StartHooks& h = start_hooks();
    h.stop_transfers = [] { stop_processes(VorovaProcess); };
    h.init_ecr_tables = [] { init_ecr_tables(); };
    h.read_language_ini = [] { Read_Language_ini(); };
    // LinguaIndex is read when the hook runs, so the value in settings at that moment applies, not
    // the one at install time.
    h.apply_language = [] { selezione_lingua(settings().LinguaIndex); };
    h.show_start_screen = [] { forms::window<FrmPres>().show(); };

    // Readers outside the windows (the wrong-register text among them) get the built-in English
    // text where the language file has none.
    set_language_lookup([](std::string_view key) { return lang_or_english(key); });

    LinkHooks& l = link_hooks();
    l.set_release_label = [](const std::string& caption) {
        forms::window<FrmPrincipale>().L_Release_Fw.set_caption(caption);
    };
    l.set_port_box_text = [](const std::string& text) { forms::window<FrmPres>().E_ComPort.set_text(text); };
    l.set_port_box_color = [](std::uint32_t color) { forms::window<FrmPres>().E_ComPort.set_back_color(color); };
}

void start_program(const std::string& path_root, std::string_view command_line) {
    install_shell();
    // Stored before Main so that code run during the start procedure finds the command line in
    // shell_state.
    shell_state().CommandLine = std::string(command_line);
    Main(path_root, command_line);
}

void prepare_sample_program(const std::string& program_dir, const std::string& installed_dir, int model) {
    namespace fs = std::filesystem;
    set_folder_paths(program_dir);
    create_work_folders();
    std::error_code ec;
    const fs::path installed = installed_dir;
    // Setup files overwrite what program_dir already holds, while Dati keeps existing files and
    // only adds the missing ones.
    fs::copy(installed / "Setup", program_dir + "Setup",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    fs::copy(installed / "Dati", program_dir + "Dati",
             fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    install_shell();
    init_ecr_tables();
    Settings& s = settings();
    s.ModelIndex = model;
    // Model 0 takes the "ZORUZ40/" folder under PathDati, and every other value takes "ECRKV60/".
    s.PathModel = s.PathDati + (model == 0 ? "ZORUZ40/" : "ECRKV60/");
    s.MaxPlu = 3000;
    load_language_file("FrmDescEng.txt");
}

}  // namespace tavolex
