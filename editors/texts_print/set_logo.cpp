/*
 * Runs the logo window. The user browses for a bitmap, and only a file of exactly kLogoFileSize
 * bytes is accepted, stored in path_ and previewed. The send button splits path_ into folder and
 * file name and passes them to Send_LogoToEcr, with the register's root path. A debug-only button
 * instead browses for a journal file and hands it to Read_EJ. A sample bitmap of the accepted size
 * is also built here and written for the screenshot program.
 */
#include "editors/texts_print/set_logo.h"

#include "image/log.h"
#include "image/messages.h"
#include "image/settings.h"
#include "image/start.h"
#include "link/logo_report.h"
#include "platform/os/codepage.h"
#include "reports/read_ej.h"
#include "shell/frm_principale.h"
#include "shell/lang_text.h"

#include <filesystem>
#include <fstream>

namespace tavolex {

// English texts under the keys this window looks up; the FRM_ALL_ keys used below are not listed
// here.
TAVOLEX_ENGLISH_TEXTS(set_logo, {
    {"FRM_SET_LOGO_TITLE", "Set Logo"},
    {"FRM_SET_LOGO_L_TITOLO", "SET LOGO"},
    {"FRM_SET_LOGO_C_SFOGLIA", "Browse"},
    {"FRM_SET_LOGO_SEL_FILE_SEND_MSG", "Select the file to send"},
    {"FRM_SET_LOGO_PROGRAMMED_MSG", "Logo Programmed"},
    {"FRM_SET_LOGO_PATH_ERROR_MSG", "Is not spossible send a logo that has a Space (' ') in the source path."},
});

namespace {

constexpr char kHelpTip[] = "Click here for open the guide";
// The bitmap filter; the pattern takes ".bmp" in any case, as the file system of the register's
// home platform did.
constexpr char kBitmapFilter[] = "File Bitmap(*.bmp)|*.[bB][mM][pP]";
constexpr char kBitmapTitle[] = "Percorso Immagine";
constexpr char kJournalFilter[] = "File Journal(*.bin)|*.bin";
constexpr char kJournalTitle[] = "Percorso File giornale";

}  // namespace

FrmSetLogo::FrmSetLogo()
    : ShellWindow("FrmSetLogo", english_text("FRM_SET_LOGO_TITLE"), parent_window<FrmPrincipale>()) {
    L_Titolo.set_caption(english_text("FRM_SET_LOGO_L_TITOLO"));
    C_Sfoglia.set_caption(english_text("FRM_SET_LOGO_C_SFOGLIA"));
    C_Invia_Ecr.set_caption(english_text("FRM_ALL_C_INVIA_ECR"));
    C_Annulla.set_caption(english_text("FRM_ALL_C_ANNULLA"));
    C_EJ.set_caption("EJ");
    // Hidden until load_step finds DebugMode set.
    C_EJ.set_visible(false);
    I_Help.set_tool_tip(kHelpTip);
    C_Sfoglia.on_click = [this] { C_Sfoglia_Click(); };
    C_Invia_Ecr.on_click = [this] { C_Invia_Ecr_Click(); };
    C_EJ.on_click = [this] { C_EJ_Click(); };
    C_Annulla.on_click = [this] { chiudi_form(); };
    I_Help.on_click = [] { apri_guida(); };
}

void FrmSetLogo::load_step() {
    // Each load starts with no file chosen, so the send button asks for one first.
    path_.clear();
    skip_on_error([&] { set_window_picture(); });
    load_help_picture(I_Help);
    skip_on_error([&] {
        applica_lingua({{C_Annulla, "FRM_ALL_C_ANNULLA"},
                        {C_Invia_Ecr, "FRM_ALL_C_INVIA_ECR"},
                        {L_Titolo, "FRM_SET_LOGO_L_TITOLO"},
                        {C_Sfoglia, "FRM_SET_LOGO_C_SFOGLIA"}},
                       "FRM_SET_LOGO_TITLE");
        // Kept in members because the send handler shows them later, outside this language step.
        msg_no_file_ = lang_or_english("FRM_SET_LOGO_SEL_FILE_SEND_MSG");
        msg_programmed_ = lang_or_english("FRM_SET_LOGO_PROGRAMMED_MSG");
        msg_path_error_ = lang_or_english("FRM_SET_LOGO_PATH_ERROR_MSG");
    });
    // Restored on every load because C_EJ_Click switches the dialog to the journal filter and
    // title.
    Comm_Percorso.filter = kBitmapFilter;
    Comm_Percorso.title = kBitmapTitle;
    Comm_Percorso.file_name.clear();
    if (settings().DebugMode) C_EJ.set_visible(true);
}

void FrmSetLogo::set_path(const std::string& path) {
    path_ = path;
    // path_ keeps the name as the file system gives it; only the caption is converted to the
    // window's code page.
    L_percorso.set_caption(os::utf8_to_cp1252(path));
}

bool FrmSetLogo::IsLogoFileValid(const std::string& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        in.seekg(0, std::ios::end);
        // Only the length is compared, not the content. An unopenable file, or any exception,
        // counts as invalid.
        return static_cast<long>(in.tellg()) == kLogoFileSize;
    } catch (...) {
        return false;
    }
}

void FrmSetLogo::C_Sfoglia_Click() {
    skip_on_error([&] {
        // The dialog opens at the current file. Cancelling leaves the path and preview as they
        // were.
        Comm_Percorso.file_name = path_;
        if (!Comm_Percorso.show_open()) return;
        const std::string chosen = Comm_Percorso.file_name;
        // A file of the wrong size leaves path_ and the preview unchanged.
        if (!IsLogoFileValid(chosen)) {
            show_critical(shared_messages().MsgSendFailed);
            memo_log("Image to upload not correct");
            return;
        }
        set_path(chosen);
        // The old picture goes first, so a picture that cannot be drawn leaves no stale preview.
        I_Anteprima.set_picture("");
        I_Anteprima.set_picture(chosen);
    });
}

void FrmSetLogo::C_Invia_Ecr_Click() {
    if (path_.empty()) {
        show_message(msg_no_file_, os::MsgIcon::Information);
        return;
    }
    // A path containing a blank is refused before anything is disabled or sent.
    if (path_.find(' ') != std::string::npos) {
        show_critical(msg_path_error_);
        return;
    }
    std::exception_ptr error;
    // Each stage runs inside its own catch, so a failure in one stage does not stop the later
    // stages that re-enable the buttons and restore the pointer. Only the last error caught is
    // logged.
    auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            error = std::current_exception();
        }
    };
    // Nothing of the window answers from the conversion to the end of the send.
    forms::Button* buttons[] = {&C_Invia_Ecr, &C_Sfoglia, &C_EJ, &C_Annulla};
    step([&] { set_mouse_pointer(forms::MousePointer::Hourglass); });
    for (forms::Button* b : buttons) b->set_enabled(false);
    bool sent = false;
    step([&] {
        // The path is split at the last slash. For example, "/data/img/logo.bmp" gives folder
        // "/data/img/" and file "logo.bmp". A path with no slash gives an empty folder and the
        // whole path as the file name.
        const std::size_t slash = path_.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
        const std::string file = slash == std::string::npos ? path_ : path_.substr(slash + 1);
        sent = Send_LogoToEcr(settings().PathRoot, folder, file);
    });
    step([&] {
        // If the send stage threw, sent is still false, so the failure message is shown.
        if (sent)
            show_message(msg_programmed_, os::MsgIcon::None);
        else
            show_critical(shared_messages().MsgSendFailed);
    });
    for (forms::Button* b : buttons) b->set_enabled(true);
    step([&] { set_mouse_pointer(forms::MousePointer::Default); });
    if (error) log_error("FrmSetLogo Invia Ecr: ", error);
}

void FrmSetLogo::C_EJ_Click() {
    skip_on_error([&] {
        // The dialog keeps the journal filter until the next load_step. The chosen journal also
        // becomes path_ and the caption.
        Comm_Percorso.filter = kJournalFilter;
        Comm_Percorso.title = kJournalTitle;
        Comm_Percorso.file_name = path_;
        if (!Comm_Percorso.show_open()) return;
        set_path(Comm_Percorso.file_name);
        Read_EJ(path_);
    });
}

forms::layout::Node FrmSetLogo::layout() {
    using namespace forms::layout;
    return column({
        L_Titolo,
        row({C_Sfoglia, sized(L_percorso, 360, 0).grow()}),
        sized(I_Anteprima, 384, 162),
        row({sized(I_Help, 32, 32), stretch(), C_EJ, C_Annulla, C_Invia_Ecr}),
    });
}

std::string sample_logo_bitmap() {
    // With 384 dots, each row takes 48 bytes, a multiple of 4, so no row padding is needed. 48 ×
    // 162 = 7776 pixel bytes, plus the 62-byte header, gives kLogoFileSize (7838).
    constexpr int width = 384, height = 162, row_bytes = width / 8;
    std::string bmp(static_cast<std::size_t>(kLogoFileSize), '\0');
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        // Writes v least significant byte first, which is the byte order of the bitmap header
        // fields.
        for (int i = 0; i < bytes; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 255);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, static_cast<std::uint32_t>(kLogoFileSize), 4);
    put(10, 62, 4);       // pixels start after the two-colour palette
    put(14, 40, 4);       // information header
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);        // planes
    put(28, 1, 2);        // bits per pixel
    put(34, row_bytes * height, 4);
    put(54, 0x000000, 4); // colour 0 black
    put(58, 0xFFFFFF, 4); // colour 1 white
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < row_bytes; ++x) {
            // A set bit is white (colour 1). The first and last 4 rows are all black. In the other
            // rows, byte 0x0F blackens the leftmost 4 dots and 0xF0 the rightmost 4, giving a
            // frame 4 dots thick.
            const bool edge = y < 4 || y >= height - 4;
            unsigned char b = edge ? 0x00 : 0xFF;
            if (!edge && x == 0) b = 0x0F;
            if (!edge && x == row_bytes - 1) b = 0xF0;
            bmp[static_cast<std::size_t>(62 + y * row_bytes + x)] = static_cast<char>(b);
        }
    return bmp;
}

// The screenshot program's picture: a sample logo in the setup folder, shown as if chosen.
TAVOLEX_REGISTER_WINDOW(
    FrmSetLogo,
    [](const std::string& program_dir) {
        set_folder_paths(program_dir);
        create_work_folders();
        // Run with the program's folder: it sets the folder paths, creates the work folders and
        // writes the sample logo into the setup folder.
        std::ofstream(settings().PathSetup + "logo.bmp", std::ios::binary) << sample_logo_bitmap();
    },
    [](FrmSetLogo& w) {
        const std::string logo = settings().PathSetup + "logo.bmp";
        // Only the caption and the preview are set here; path_ is not touched.
        w.L_percorso.set_caption(logo);
        skip_on_error([&] { w.I_Anteprima.set_picture(logo); });
    });

}  // namespace tavolex
