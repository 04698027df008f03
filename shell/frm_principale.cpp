/*
 * Runs the main window between the start screen and the setup menu. load_step takes the port from
 * the start screen's E_ComPort, applies the language texts, adds the model name to the title,
 * checks the linked register and writes the port. New programming copies the factory files and
 * loads them. Modify programming either fills missing data files from the model folder or receives
 * both files from the register through receive_data_file, which keeps the old file aside until the
 * new one passes its checks. In both modify paths a failed programming load unloads the window, a
 * failed PLU load ends the program, and success opens the setup menu.
 */
#include "shell/frm_principale.h"

#include "image/default_files.h"
#include "image/file_aside.h"
#include "image/log.h"
#include "image/plu.h"
#include "image/prg_mode.h"
#include "image/settings.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "link/process_control.h"
#include "link/release_check.h"
#include "platform/os/files.h"
#include "shell/frm_pres.h"
#include "shell/frm_setup.h"
#include "shell/lang_text.h"

#include <exception>
#include <stdexcept>

namespace tavolex {

namespace {

// Timeouts handed to send_cmd_to_ecr; the PLU file gets the longer one.
constexpr int kProgrammingTimeout = 120;
constexpr int kPluTimeout = 180;
// Return code treated as a timeout: after it the transfer process is killed.
constexpr std::int32_t kTimeoutCode = 9999;

// Shows a modal message box with the given text, buttons and icon, and returns the button pressed.
// The icon defaults to none.
os::MsgAnswer ask(const std::string& text, os::MsgButtons buttons, os::MsgIcon icon = os::MsgIcon::None) {
    os::MessageBoxCall box;
    box.text = text;
    box.buttons = buttons;
    box.icon = icon;
    return os::services().message_box(box);
}

// A copy that fails is noted and the update goes on: the loads that follow decide what happens.
void copy_when_missing(const std::string& from, const std::string& to, std::exception_ptr& failed) {
    // An existing target is never overwritten, so a file already in the data folder wins over the
    // model's default.
    if (os::file_exists(to)) return;
    std::string error;
    // Only the first failure is kept and later ones are dropped; an empty error text becomes "File
    // not found".
    if (!os::copy_file_atomic(from, to, &error) && !failed)
        failed = std::make_exception_ptr(std::runtime_error(error.empty() ? "File not found" : error));
}

}  // namespace

FrmPrincipale::FrmPrincipale()
    : ShellWindow("FrmPrincipale", english_text("FRM_PRINCIPALE_TITLE"), parent_window<FrmPres>()) {
    C_NuovaProgrammazione.set_caption(english_text("FRM_PRINCIPALE_C_NUOVA_PROGRAMMAZIONE"));
    C_ModificaProgrammazione.set_caption(english_text("FRM_PRINCIPALE_C_MODIFICA_PROGRAMMAZIONE"));
    C_Logo.set_caption(english_text("FRM_PRINCIPALE_C_LOGO"));
    C_Back.set_caption(english_text("FRM_PRINCIPALE_C_BACK"));
    L_Release_Fw.set_caption(std::string(36, '-'));
    I_Help.set_tool_tip("Click here for open the guide");

    C_NuovaProgrammazione.on_click = [this] { C_NuovaProgrammazione_Click(); };
    C_ModificaProgrammazione.on_click = [this] { C_ModificaProgrammazione_Click(); };
    C_Logo.on_click = [this] { open_child("FrmSetLogo"); };
    C_Back.on_click = [this] { unload(); };
    I_Help.on_click = [this] { apri_guida(help_page(*this)); };
}

void FrmPrincipale::load_step() {
    Settings& s = settings();
    skip_on_error([&] { set_window_picture(); });
    load_help_picture(I_Help);
    skip_on_error([&] {
        // Port 1 is the fallback. The typed number replaces it only when it lies in 1..255, so
        // "0", "300" or an empty box all leave port 1.
        s.ComPort = 1;
        const FrmPres& pres = forms::window<FrmPres>();
        const long long port = leading_number(pres.E_ComPort.text());
        if (!pres.E_ComPort.text().empty() && port > 0 && port <= 255) s.ComPort = static_cast<int>(port);
    });
    skip_on_error([&] {
        applica_lingua({{C_NuovaProgrammazione, "FRM_PRINCIPALE_C_NUOVA_PROGRAMMAZIONE"},
                        {C_ModificaProgrammazione, "FRM_PRINCIPALE_C_MODIFICA_PROGRAMMAZIONE"},
                        {C_Logo, "FRM_PRINCIPALE_C_LOGO"},
                        {C_Back, "FRM_PRINCIPALE_C_BACK"}},
                       "FRM_PRINCIPALE_TITLE");
        // Each message falls back to English when the language has no text. The communication
        // error text gets a trailing blank because a detail is appended to it later.
        msg_nuova_prg_ = lang_or_english("FRM_PRINCIPALE_NUOVA_PRG_MSG");
        msg_modifica_prg_ = lang_or_english("FRM_PRINCIPALE_MODIFICA_PRG_MSG");
        msg_vorova_ko_ = lang_or_english("FRM_PRINCIPALE_ECR_VOROVA_KO_MSG");
        msg_comunication_error_ = with_trailing_blank(lang_or_english("FRM_PRINCIPALE_COMUNICATION_ERROR_MSG"));
    });
    skip_on_error([&] { set_caption(caption() + (s.ModelIndex == 0 ? "   ZORUZ40" : "   ECRKV60")); });
    skip_on_error([] { check_linked_ecr(); });
    // The port step above leaves ComPort at 1 or within 1..255, so the byte cast keeps its value.
    skip_on_error([&] { Write_rs232_fw(static_cast<std::uint8_t>(s.ComPort)); });
}

void FrmPrincipale::show_setup_menu() { open_child<FrmSetup>(); }

void FrmPrincipale::C_NuovaProgrammazione_Click() {
    try {
        // Any answer other than Yes cancels.
        if (ask(msg_nuova_prg_, os::MsgButtons::YesNo) != os::MsgAnswer::Yes) return;
        // Without both factory files the old programming must not open as a new one.
        if (!copia_def_file()) return;
        if (!Load_PrgMode()) return;
        Load_PrgPlu();
        show_setup_menu();
    } catch (...) {
        log_error("FrmPrincipale C_NuovaProgrammazione: ", std::current_exception());
    }
}

void FrmPrincipale::C_ModificaProgrammazione_Click() {
    try {
        // Yes receives both files from the register, No fills the data folder from the model
        // folder, and Cancel does nothing.
        const os::MsgAnswer a = ask(msg_modifica_prg_, os::MsgButtons::YesNoCancel);
        if (a == os::MsgAnswer::No) update_from_data_folder();
        if (a == os::MsgAnswer::Yes) update_from_register();
    } catch (...) {
        // The register path may have set the hourglass, so it is reset before the error is logged.
        set_mouse_pointer(forms::MousePointer::Default);
        log_error("FrmPrincipale C_ModificaProgrammazione: ", std::current_exception());
    }
}

void FrmPrincipale::update_from_data_folder() {
    const Settings& s = settings();
    // The programming file comes from the model's V105 subfolder and the PLU file from the model
    // folder itself, both named with the model's prefix.
    const std::string prefix = model_file_prefix(s.ModelIndex);
    std::exception_ptr failed;
    copy_when_missing(s.PathModel + "V105/" + prefix + kPrgModeFileName, s.PathDati + kPrgModeFileName, failed);
    copy_when_missing(s.PathModel + prefix + kPrgPluFileName, s.PathDati + kPrgPluFileName, failed);
    // Copy failures are logged only after the loads have run, so the loads decide the outcome.
    // Every exit path below calls this lambda.
    const auto log_copy_error = [&] {
        if (failed) log_error("FrmPrincipale C_ModificaProgrammazione: ", failed);
    };
    // A failed programming load closes this window, while a failed PLU load ends the whole
    // program.
    if (!Load_PrgMode()) {
        unload();
        log_copy_error();
        return;
    }
    if (!Load_PrgPlu()) {
        log_copy_error();  // before the end, or the line is lost
        os::services().end_program();
        return;
    }
    show_setup_menu();
    log_copy_error();
}

// The old file is set aside before the transfer, so a failed or refused receive can give it back.
// Only take() at the end commits the new file, and each return before it keeps the data folder's
// file as it was.
FrmPrincipale::Received FrmPrincipale::receive_data_file(std::uint8_t file_number, const char* name, int timeout,
                                                         std::string (*whole_problem)(const std::string& path),
                                                         std::string (*refusal)(const std::string& path)) {
    const Settings& s = settings();
    const std::string number = std::to_string(file_number);
    // Shared ending for a failed call or an unready aside: shows msg_vorova_ko_, restores the
    // pointer and returns Failed.
    const auto failed = [this] {
        ask(msg_vorova_ko_, os::MsgButtons::Ok);
        set_mouse_pointer(forms::MousePointer::Default);
        return Received::Failed;
    };
    FileAside aside(s.PathDati, name, whole_problem);
    if (!aside.ready()) {
        memo_log(std::string("FrmPrincipale ") + name + " cannot be set aside, nothing received: " + aside.error());
        return failed();
    }
    std::int32_t code = 0;
    // A result other than 1 means the call itself failed. Otherwise code carries the register's
    // result, where 0 is success.
    if (link_hooks().send_cmd_to_ecr(s.PathRoot, 0, file_number, code, timeout, static_cast<std::uint8_t>(s.ComPort)) !=
        1) {
        memo_log("Errore nella chiamata di VOROVA. File " + number);
        return failed();
    }
    if (code != 0) {
        const std::string desc = NumToDesc_Vorova(code);
        // Only file 1, the PLU file, logs the description and puts a blank before it in the
        // message; for file 0 the description follows the message text directly.
        const bool plu = file_number == 1;
        memo_log("VOROVA return error: " + hex_code(code) + (plu ? " Desc: " + desc : std::string()) + " . File " +
                 number);
        ask(msg_comunication_error_ + (plu ? " " : "") + desc, os::MsgButtons::Ok, os::MsgIcon::Critical);
        // After kTimeoutCode the VorovaProcess process is killed, besides the message.
        if (code == kTimeoutCode) kill_process(VorovaProcess);
        set_mouse_pointer(forms::MousePointer::Default);
        return Received::Failed;
    }
    // Success from the transfer program is not enough: a file that did not arrive whole would
    // replace the user's file with nothing, or let the old one pass for the register's.
    if (const std::string problem = aside.received_problem(); !problem.empty()) {
        memo_log(std::string("VOROVA: ") + name + " not received whole (" + problem + "). File " + number);
        // The transfer program did its part: the link lost data, which a reinstall would not mend.
        ask(msg_comunication_error_ + lang_or_english("FRM_REPORT_EXPORT_NOT_WHOLE_MSG"), os::MsgButtons::Ok,
            os::MsgIcon::Critical);
        set_mouse_pointer(forms::MousePointer::Default);
        return Received::Failed;
    }
    // refusal is optional. A non-empty reason returns Refused without a message, so the caller
    // chooses what to show.
    if (refusal) {
        if (const std::string why = refusal(s.PathDati + name); !why.empty()) {
            memo_log(std::string("VOROVA: ") + name + " refused (" + why + "). File " + number);
            set_mouse_pointer(forms::MousePointer::Default);
            return Received::Refused;
        }
    }
    aside.take();
    return Received::Taken;
}

void FrmPrincipale::update_from_register() {
    // Without a link, the error is logged and the communication error is shown with "X" appended;
    // no file is touched.
    if (!test_ecr_link(false)) {
        memo_log("C_ModificaProgrammazione: registratore non collegato e richiesta lettura dati");
        ask(msg_comunication_error_ + "X", os::MsgButtons::Ok);
        return;
    }
    set_mouse_pointer(forms::MousePointer::Hourglass);
    // do_events lets the hourglass appear before the blocking transfers start.
    os::services().do_events();
    // Each file is received on its own: a failed PLU receive keeps the new programming file. A
    // programming of another model is refused before it costs the user's PLU file.
    const Received programming = receive_data_file(0, kPrgModeFileName, kProgrammingTimeout, whole_prg_mode_problem,
                                                   prg_mode_model_problem);
    // A refused programming shows the wrong-register message and closes this window; the next
    // check then returns, so no PLU receive follows.
    if (programming == Received::Refused) {
        show_wrong_register();  // with the user's file back
        unload();
    }
    if (programming != Received::Taken) return;
    // The PLU file is received only after the programming file was taken, with its own whole check
    // and no refusal.
    if (receive_data_file(1, kPrgPluFileName, kPluTimeout, whole_plu_problem) != Received::Taken) return;
    if (!Load_PrgMode()) {
        set_mouse_pointer(forms::MousePointer::Default);
        unload();
        return;
    }
    if (!Load_PrgPlu()) {
        os::services().end_program();
        return;
    }
    set_mouse_pointer(forms::MousePointer::Default);
    // A short pause after the pointer reset, before the setup menu opens.
    wait_seconds(0.1);
    show_setup_menu();
}

forms::layout::Node FrmPrincipale::layout() {
    using namespace forms::layout;
    return column({
        sized(C_NuovaProgrammazione, 360, 40),
        sized(C_ModificaProgrammazione, 360, 40),
        sized(C_Logo, 360, 40),
        L_Release_Fw,
        row({sized(I_Help, 32, 32), stretch(), C_Back}),
    });
}


}  // namespace tavolex
