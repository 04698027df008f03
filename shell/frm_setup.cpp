/*
 * Runs the setup menu. The constructor gives each button in entries its English caption and wires
 * the buttons to child windows, RESET, closing and the caption export. load_step copies the loaded
 * programming's decimal position into the settings and swaps in the language captions through the
 * same entries pairs. C_Reset sends the factory programming to the register after a confirmation,
 * and C_ExportCaption, shown only in debug mode, appends the caption block texts to a file in the
 * setup folder.
 */
#include "shell/frm_setup.h"

#include "image/charset.h"
#include "image/default_files.h"
#include "image/log.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "link/transfers.h"
#include "platform/os/files.h"
#include "shell/frm_menus.h"
#include "shell/frm_principale.h"
#include "shell/lang_text.h"

#include <stdexcept>

namespace tavolex {

namespace {

// Name of the export file inside the setup folder.
constexpr char kCaptionFile[] = "caption.txt";

// Each text goes through fixed_text, then sostituzione_from_ecr, then gets CR LF; an empty
// container adds nothing.
template <class Texts>
void append_lines(std::string& out, const Texts& texts) {
    for (const auto& t : texts) out.append(sostituzione_from_ecr(fixed_text(t))).append("\r\n");
}

struct SetupEntry {
    forms::Button& button;
    std::string_view key;
};

// Built anew on each call from references into w. The keys are string literals, so their views
// stay valid after the vector is returned.
std::vector<SetupEntry> entries(FrmSetup& w) {
    return {
        {w.C_SettingMode, "FRM_SETUP_C_SETTING_MODE"},
        {w.C_ProgramMode, "FRM_SETUP_C_PROGRAM_MODE"},
        {w.C_MessageSetup, "FRM_SETUP_C_MESSAGE_SETUP"},
        {w.C_AdvancedSetting, "FRM_ADVANCED_SETTING_TITLE_MSG"},
        {w.C_Report, "FRM_SETUP_C_REPORT"},
        {w.C_Reset, "FRM_SETUP_C_RESET"},
        {w.C_Exit, "FRM_SETUP_C_EXIT"},
    };
}

}  // namespace

// The order of the appends sets the order of the lines in the output.
std::string caption_block_lines() {
    const CaptionBlockRecord& c = program_image().PrgModeImage.CaptionBlock;
    std::string out;
    append_lines(out, c.DeptGroupName);
    append_lines(out, c.ReceiptHeader);
    append_lines(out, c.ReceiptFooter);
    append_lines(out, c.ScrollMessage);
    append_lines(out, c.AbrText);
    append_lines(out, c.ExtraInvoiceText);
    append_lines(out, c.ShortCaption);
    append_lines(out, c.OtherText);
    return out;
}

FrmSetup::FrmSetup() : ShellWindow("FrmSetup", "Tavolex", parent_window<FrmPrincipale>()) {
    for (const SetupEntry& e : entries(*this)) e.button.set_caption(english_text(e.key));
    C_ExportCaption.set_caption("Export_Caption");
    C_ExportCaption.set_visible(false);
    I_Help.set_tool_tip("Click here for open the guide");

    C_SettingMode.on_click = [this] { open_child<FrmSettingMode>(); };
    C_ProgramMode.on_click = [this] { open_child<FrmProgramMode>(); };
    C_MessageSetup.on_click = [this] { open_child("FrmCaptionSetting"); };
    C_AdvancedSetting.on_click = [this] { open_child("FrmAdvancedSetting"); };
    C_Report.on_click = [this] { open_child("FrmReportExport"); };
    C_Reset.on_click = [this] { C_Reset_Click(); };
    C_Exit.on_click = [this] { chiudi_form(); };
    C_ExportCaption.on_click = [this] { C_ExportCaption_Click(); };
    I_Help.on_click = [this] { apri_guida(help_page(*this)); };
}

void FrmSetup::load_step() {
    skip_on_error([&] { set_window_picture(); });
    load_help_picture(I_Help);
    // The settings follow the decimal position of the programming held in program_image when this
    // menu loads.
    skip_on_error([] { settings().DecimalPos = program_image().PrgModeImage.DecimalPosition; });
    skip_on_error([&] {
        for (const SetupEntry& e : entries(*this)) caption_from_lang(e.button, e.key);
        msg_reset_ = lang_or_english("FRM_SETUP_RESET_MSG");
    });
    skip_on_error([&] {
        // The constructor hides the export button; only debug mode shows it.
        if (settings().DebugMode) C_ExportCaption.set_visible(true);
    });
}

void FrmSetup::C_Reset_Click() {
    try {
        os::MessageBoxCall box;
        box.text = msg_reset_;
        box.buttons = os::MsgButtons::YesNo;
        box.title = LangText("MSG_TITLE_RESET");
        // A reset title with no language text leaves the box untitled instead of showing an empty
        // title.
        box.untitled = box.title.empty();  // no text: the question has no title at all
        if (os::services().message_box(box) != os::MsgAnswer::Yes) return;
        // The hourglass covers the file copy and the send, and both the normal path and the catch
        // reset it.
        set_mouse_pointer(forms::MousePointer::Hourglass);
        // The old programming must never be sent as the factory one.
        if (copia_def_file()) Send_PrgModeToEcr(true, true);
        set_mouse_pointer(forms::MousePointer::Default);
    } catch (...) {
        set_mouse_pointer(forms::MousePointer::Default);
        log_error("FrmSetup Reset_click: ", std::current_exception());
    }
}

void FrmSetup::C_ExportCaption_Click() {
    try {
        // Existing content is kept and the new lines are appended, so each export adds another
        // copy of the block; a missing file starts empty.
        const std::string path = settings().PathSetup + kCaptionFile;
        std::string data;
        std::string error;
        // A read error is thrown to the catch and logged, and then nothing is written.
        if (os::file_exists(path) && !os::read_whole_file(path, data, &error)) throw std::runtime_error(error);
        data += caption_block_lines();
        if (!os::write_file_atomic(path, data, &error)) throw std::runtime_error(error);
    } catch (...) {
        log_error("FrmSetup C_ExportCaption: ", std::current_exception());
    }
}

forms::layout::Node FrmSetup::layout() {
    using namespace forms::layout;
    // The export button sits at the foot of the right column, pushed down by the stretch.
    return column({
        row({column({C_SettingMode, C_ProgramMode, C_MessageSetup, C_AdvancedSetting, C_Report, C_Reset}),
             column({stretch(), C_ExportCaption})}),
        row({sized(I_Help, 32, 32), stretch(), C_Exit}),
    });
}


}  // namespace tavolex
