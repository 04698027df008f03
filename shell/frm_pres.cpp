/*
 * Builds the start window. The constructor sets the design captions and wires the model buttons,
 * the port box, the language and help clicks and the port-test timer. load_step then adds the
 * version to the title, loads the pictures, logs the OS and looks for the register's port; when
 * none is found it starts the timer that retries the search. Choosing a model writes the model
 * index, folder and PLU count into the shared settings, sizes the PLU report buffers and opens the
 * main window, which reads E_ComPort. Unloading logs the end and ends the program.
 */
#include "shell/frm_pres.h"

#include "image/conversions.h"
#include "image/log.h"
#include "image/settings.h"
#include "image/start.h"
#include "link/com_port.h"
#include "link/driver_setup.h"
#include "link/link_data.h"
#include "link/process_control.h"
#include "platform/os/locale.h"
#include "platform/os/os_version.h"
#include "reports/report_buffers.h"
#include "shell/frm_language.h"
#include "shell/frm_principale.h"
#include "shell/lang_text.h"
#include "shell/shell_state.h"

namespace tavolex {

namespace {
// Delay between two port searches while no port is known; 3000 ms makes the timer fire every three
// seconds.
constexpr int kTestComIntervalMs = 3000;
// Blanks put between the design title and the version text, pushing the version toward the right
// end of the caption.
constexpr int kTitleBlanks = 92;
}  // namespace

FrmPres::FrmPres() : ShellWindow("FrmPres", kPresDesignTitle, {}) {
    L_Titolo2.set_caption(english_text("FRM_PRES_TITLE2"));
    C_KV40.set_caption("ZORUZ40");
    C_KV60.set_caption("ECRKV60");
    L_ComPort.set_caption(english_text("FRM_PRES_L_COM_PORT"));
    E_ComPort.set_text("0");
    C_LinguaSel.set_caption("Language Selection");
    C_Exit.set_caption(english_text("FRM_PRES_C_EXIT"));
    I_Help.set_tool_tip("Click here for open the guide");
    Timer_TestCom.set_interval(kTestComIntervalMs);
    Timer_TestCom.set_timer_enabled(false);

    // scegli_modello maps index 0 to the ZORUZ40 folder and any other index to the ECRKV60 folder.
    C_KV40.on_click = [this] { scegli_modello(0); };
    C_KV60.on_click = [this] { scegli_modello(1); };
    C_LinguaSel.on_click = [] { forms::window<FrmLanguage>().show_modal(); };
    // Key presses pass through solo_numeri and the box is also marked numeric, so the port field
    // takes digits only.
    E_ComPort.on_key_press = [](int& key) { solo_numeri(key); };
    E_ComPort.set_numeric(true);
    Timer_TestCom.on_timer = [this] { Timer_TestCom_Timer(); };
    C_Exit.on_click = [this] { unload(); };
    I_Help.on_click = [this] { apri_guida(help_page(*this)); };
}

// Runs after the English design captions are set, so a language with no text for a key leaves the
// English caption in place.
void FrmPres::carica_messaggi() {
    caption_from_lang(C_Exit, "FRM_PRES_C_EXIT");
    caption_from_lang(L_Titolo2, "FRM_PRES_TITLE2");
    caption_from_lang(L_ComPort, "FRM_PRES_L_COM_PORT");
}

void FrmPres::load_step() {
    ShellState& st = shell_state();
    const Settings& s = settings();
    skip_on_error([&] {
        // Example: major 2, minor 1, revision 7 give "V. 2.1.7"; the text is kept in the shell
        // state and reused by the start line of the log.
        st.VersionText = "V. " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                         std::to_string(kVersionRevision);
        set_caption(caption() + std::string(kTitleBlanks, ' ') + st.VersionText);
    });
    skip_on_error([&] { I_logo.set_picture(s.PathSetup + kCornerPicture); });
    skip_on_error([&] { I_Kestrano.set_picture(s.PathSetup + kMakerPicture); });
    skip_on_error([&] { C_KV40.set_picture(s.PathSetup + kModel40Picture); });
    skip_on_error([&] { C_KV60.set_picture(s.PathSetup + kModel60Picture); });
    load_help_picture(I_Help);
    // Declared outside the step so the log step below can read the build number; if
    // os_version_info throws, the default-constructed info is what gets logged.
    os::OsVersionInfo info;
    skip_on_error([&] {
        info = os::os_version_info();
        link_data().OsVersion = os::os_version_text(info, os::decimal_separator());
    });
    skip_on_error([] { link_data().Os64 = is_64bit_windows(); });
    skip_on_error([&] {
        const LinkData& l = link_data();
        memo_log("Start Programm " + st.VersionText + " So: " + l.OsVersion + "." + std::to_string(info.build) +
                 (l.Os64 ? " x64" : " x86"));
    });
    skip_on_error([&] {
        // A first search with false; when it finds nothing the timer takes over the retries, and a
        // USB driver install is tried, with a short pause only when the install reports success.
        if (!detect_com_port(false)) {
            Timer_TestCom.set_timer_enabled(true);
            if (install_usb_driver()) wait_seconds(0.2);
        }
    });
    // A STOP command line ends the program right after start, before the language captions are
    // loaded.
    if (command_line_is(st.CommandLine, "STOP")) {
        unload();  // ends the program
        return;
    }
    skip_on_error([&] { carica_messaggi(); });
}

// Unloading this window ends the whole program, so both closing the start screen and pressing
// C_Exit quit.
void FrmPres::form_unload() {
    memo_log("End Programm");
    os::services().end_program();
}

// Each step runs on its own under skip_on_error. The settings are written first, so the buffer
// sizing reads the new MaxPlu and the main window sees the chosen model and PathModel.
void FrmPres::scegli_modello(int model_index) {
    skip_on_error([&] {
        Settings& s = settings();
        s.ModelIndex = model_index;
        s.PathModel = s.PathDati + (model_index == 0 ? "ZORUZ40/" : "ECRKV60/");
        s.MaxPlu = 3000;
    });
    skip_on_error([] { reports::size_all_plu_buffer(settings().MaxPlu); });
    skip_on_error([&] { open_child<FrmPrincipale>(); });
}

// The timer is stopped on entry so a slow search cannot overlap the next tick. It restarts only
// while ComPort is still 0; once a port is set the retries stop, and in debug mode that tick logs
// the port.
void FrmPres::Timer_TestCom_Timer() {
    skip_on_error([&] {
        Timer_TestCom.set_timer_enabled(false);
        const Settings& s = settings();
        if (s.ComPort == 0) {
            detect_com_port(true);
            Timer_TestCom.set_timer_enabled(true);
        } else if (s.DebugMode) {
            memo_log("Timer_TestCom: " + std::to_string(s.ComPort));
        }
    });
}

// The exit button shares the bottom row with the help and maker pictures, and the stretch pushes
// it to the right edge.
forms::layout::Node FrmPres::layout() {
    using namespace forms::layout;
    return column({
        frame(F_Titolo, row({sized(I_logo, 120, 60), L_Titolo2})),
        row({sized(C_KV40, 200, 140), sized(C_KV60, 200, 140)}),
        row({L_ComPort, sized(E_ComPort, 60, 0)}),
        row({C_LinguaSel, sized(I_lingua, 40, 26)}),
        row({sized(I_Help, 32, 32), sized(I_Kestrano, 120, 40), stretch(), C_Exit}),
    });
}


}  // namespace tavolex
