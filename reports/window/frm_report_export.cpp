/*
 * Defines the report-export window. It has nineteen boxes for kinds 3 to 21, a minimum-quantity
 * field, and buttons that save the ticks or run the export. load_step fills the boxes from the
 * stored export options, and C_Salva_Click writes them back. C_Export_Click passes the box state
 * to run_report_export and shows one message that groups the failed reports by reason. When its
 * statics are initialised, the file also installs the hook that gives other code the minimum
 * quantity.
 */
#include "reports/window/frm_report_export.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "image/conversions.h"
#include "image/settings.h"
#include "image/start.h"
#include "link/hooks.h"
#include "platform/os/files.h"
#include "reports/export_options.h"
#include "reports/report_export_run.h"
#include "shell/frm_setup.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(report_export, {
    {"FRM_REPORT_EXPORT_TITLE", "Report Export"},
    {"FRM_REPORT_EXPORT_L_TITOLO", "REPORT EXPORT"},
    {"FRM_REPORT_EXPORT_C_SALVA", "Save Setting"},
    {"FRM_REPORT_EXPORT_C_EXPORT", "Export"},
    {"FRM_REPORT_EXPORT_L_MPS_LEVEL", "Min. Qty Level"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_3", "Cash In Drawer Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_4", "Financial (Z1) Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_5", "Range Department Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_7", "All PLU Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_9", "All Normal CLERK Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_10", "All Training CLERK Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_12", "Time Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_13", "Training Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_14", "Financial (Z2) Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_16", "Full Report for EJ"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_20", "All PLU Stock Report"},
    {"FRM_REPORT_EXPORT_CHK_REPORT_21", "Mini PLU Stock Report"},
    {"FRM_REPORT_EXPORT_NO_CSV_MSG", "No CSV file was written for these reports:"},
    {"FRM_REPORT_EXPORT_NOT_RECEIVED_MSG", "not received from the cash register"},
    {"FRM_REPORT_EXPORT_NOT_READ_MSG", "the file received from the cash register could not be read"},
    {"FRM_REPORT_EXPORT_CSV_KO_MSG", "the CSV file could not be written"},
});

namespace {

// The field's design value; report_window_min_quantity_text also returns it while the window is
// not loaded.
constexpr char kMinQuantityDesign[] = "0";
// Four characters, to match the "(max. 9999)" label.
constexpr int kMinQuantityLength = 4;
constexpr char kMaxLabel[] = "(max. 9999)";
constexpr int kOpenTable = 15;  // the KV40 has no tables
// Shown in the reason when the transfer program did not start.
constexpr char kTransferMissingKey[] = "FRM_PRINCIPALE_ECR_VOROVA_KO_MSG";

// Kinds 8 and 11 are the only boxes with enabled false, and both are hidden as well.
struct ReportBox {
    int kind;
    std::string_view caption;
    std::string_view key;  // empty: a box the window never shows
    bool enabled = true;
};

// Each kind appears once. The constructor and load_step reach the boxes by kind through
// Chk_Report.
constexpr std::array<ReportBox, 19> kBoxes{{
    {3, "Cash In Drawer Report", "FRM_REPORT_EXPORT_CHK_REPORT_3"},
    {4, "Financial (Z1) Report", "FRM_REPORT_EXPORT_CHK_REPORT_4"},
    {5, "Range Department Report", "FRM_REPORT_EXPORT_CHK_REPORT_5"},
    {6, "Department Group Report", ""},
    {7, "All PLU Report", "FRM_REPORT_EXPORT_CHK_REPORT_7"},
    {8, "Range PLU Report", "", false},
    {9, "All Normal CLERK Report", "FRM_REPORT_EXPORT_CHK_REPORT_9"},
    {10, "All Training CLERK Report", "FRM_REPORT_EXPORT_CHK_REPORT_10"},
    {11, "Normal + Training CLERK Report", "", false},
    {12, "Time Report", "FRM_REPORT_EXPORT_CHK_REPORT_12"},
    {13, "Training Report", "FRM_REPORT_EXPORT_CHK_REPORT_13"},
    {14, "Financial (Z2) Report", "FRM_REPORT_EXPORT_CHK_REPORT_14"},
    {15, "Open Table Report", ""},
    {16, "Full Report for EJ", "FRM_REPORT_EXPORT_CHK_REPORT_16"},
    {17, "Oldest Report for EJ", ""},
    {18, "Lastest Report for EJ", ""},
    {19, "Daily Report for EJ", ""},
    {20, "All PLU Stock Report", "FRM_REPORT_EXPORT_CHK_REPORT_20"},
    {21, "Mini PLU Stock Report", "FRM_REPORT_EXPORT_CHK_REPORT_21"},
}};

// Where the boxes stand, top to bottom; the never-shown boxes follow the right column.
constexpr int kLeftColumn[] = {3, 4, 5, 7, 9, 20, 21};
// The two columns together list each of the 19 kinds once. layout places only the boxes named
// here, so a kind left out would not be placed.
constexpr int kRightColumn[] = {10, 12, 13, 14, 16, 6, 8, 11, 15, 17, 18, 19};

// Why a report got no CSV, in the user's language: the fixed words, and what the system said.
std::string reason_text(const ReportExportFailure& failure) {
    using Cause = ReportExportFailure::Cause;
    // The detail starts as the failure's own. TransferNotStarted replaces it with the text for a
    // missing transfer program and keeps the not-received key. For example, NotReceived with
    // detail "exit 3" reads "not received from the cash register (exit 3)".
    std::string detail = failure.detail;
    const char* key = "FRM_REPORT_EXPORT_NOT_RECEIVED_MSG";
    switch (failure.cause) {
        case Cause::TransferNotStarted: detail = lang_or_english(kTransferMissingKey); break;
        case Cause::NotReceived: break;
        case Cause::NotWhole: key = "FRM_REPORT_EXPORT_NOT_WHOLE_MSG"; break;
        case Cause::NotRead: key = "FRM_REPORT_EXPORT_NOT_READ_MSG"; break;
        case Cause::CsvNotWritten: key = "FRM_REPORT_EXPORT_CSV_KO_MSG"; break;
    }
    std::string text = lang_or_english(key);
    // An empty detail adds nothing, so the reason is then the message alone.
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

}  // namespace

// The constructor sets English captions; load_step later replaces the shown ones with the user's
// language.
FrmReportExport::FrmReportExport()
    : ShellWindow("FrmReportExport", english_text("FRM_REPORT_EXPORT_TITLE"), parent_window<FrmSetup>(),
                  {"FrmReportExport form_load: ", "FrmReportExport Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_REPORT_EXPORT_L_TITOLO"));
    // Hidden boxes get their caption too, because not_exported_text names a failed report by its
    // box's caption.
    for (const ReportBox& b : kBoxes) {
        forms::CheckBox& box = Chk_Report[b.kind];
        box.set_caption(std::string(b.caption));
        box.set_visible(!b.key.empty());
        box.set_enabled(b.enabled);
    }
    L_MPS_Level.set_caption(english_text("FRM_REPORT_EXPORT_L_MPS_LEVEL"));
    Txt_MPS_Min.set_text(kMinQuantityDesign);
    Txt_MPS_Min.set_max_length(kMinQuantityLength);
    L_MPS_Min.set_caption(kMaxLabel);
    C_Annulla.set_caption(english_text("FRM_ALL_C_ANNULLA"));
    C_Salva.set_caption(english_text("FRM_REPORT_EXPORT_C_SALVA"));
    C_Export.set_caption(english_text("FRM_REPORT_EXPORT_C_EXPORT"));
    I_Help.set_tool_tip("Click here for open the guide");

    Txt_MPS_Min.on_key_press = [](int& key) { solo_numeri(key); };
    Txt_MPS_Min.set_numeric(true);
    C_Annulla.on_click = [this] { chiudi_form(); };
    C_Salva.on_click = [this] { C_Salva_Click(); };
    C_Export.on_click = [this] { C_Export_Click(); };
    I_Help.on_click = [this] { apri_guida(help_page(*this)); };
}

void FrmReportExport::form_load() {
    load_help_picture(I_Help);
    ShellWindow::form_load();
}

void FrmReportExport::load_step() {
    set_window_picture();
    applica_lingua({{L_Titolo, "FRM_REPORT_EXPORT_L_TITOLO"},
                    {L_MPS_Level, "FRM_REPORT_EXPORT_L_MPS_LEVEL"},
                    {L_MPS_Min, "MSG_MAX_9999"},
                    {C_Annulla, "FRM_ALL_C_ANNULLA"},
                    {C_Salva, "FRM_REPORT_EXPORT_C_SALVA"},
                    {C_Export, "FRM_REPORT_EXPORT_C_EXPORT"}},
                   "FRM_REPORT_EXPORT_TITLE");
    for (const ReportBox& b : kBoxes)
        if (!b.key.empty()) caption_from_lang(Chk_Report[b.kind], b.key);
    // Read_ExportOption must run first, since export_box_value reads the values it loaded.
    Read_ExportOption();
    // A stored value that is no box value shows unticked (with its log line); the boxes after it
    // still get theirs, so a later save keeps them.
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) Chk_Report[kind].set_value(export_box_value(kind));
    // Once the open-table box is hidden, run_report_export skips kind 15 even if a tick was
    // stored, because it requires a visible box.
    if (settings().ModelIndex == 0) {
        Chk_Report[kOpenTable].set_value(0);
        Chk_Report[kOpenTable].set_visible(false);
    }
    set_mouse_pointer(forms::MousePointer::Default);
}

void FrmReportExport::C_Salva_Click() {
    // A save that stops says so once, like every editor's save; a failed write with its own words.
    std::string message;
    try {
        // ExportFlags is indexed by kind, and each entry holds the box value (0, 1 or 2) as one
        // byte.
        auto& flags = export_options().ExportFlags;
        for (int kind = kFirstKind; kind <= kLastKind; ++kind)
            flags[static_cast<std::size_t>(kind)] = static_cast<std::uint8_t>(Chk_Report[kind].value());
        // A write that returns false shows its own message, not the one for a save that threw.
        if (!Write_ExportOption()) message = save_not_written_message();
    } catch (...) {
        log_error(log_prefixes().save, std::current_exception());
        message = save_failed_message();
    }
    if (!message.empty()) show_critical(message);
}

void FrmReportExport::C_Export_Click() {
    ReportExportHooks hooks;
    // Any throw from these lambdas is caught for each kind by run_report_export, which skips that
    // kind and names the error in its closing log line.
    hooks.box_value = [this](int kind) { return Chk_Report.at(kind).value(); };
    hooks.box_visible = [this](int kind) { return Chk_Report.at(kind).visible(); };
    const std::vector<FailedReport> failed = run_report_export(hooks);
    // The pointer is set back to the default before a message box can open.
    set_mouse_pointer(forms::MousePointer::Default);
    if (!failed.empty()) show_critical(not_exported_text(failed));
}

std::string FrmReportExport::not_exported_text(const std::vector<FailedReport>& failed) {
    // One line per reason, naming every report that got no CSV for it, as its box names it: when
    // the register is not there, one line says so for all of them.
    std::vector<std::pair<std::string, std::string>> lines;  // reason, reports
    for (const FailedReport& f : failed) {
        const std::string reason = reason_text(f.why);
        const std::string name = Chk_Report.at(f.kind).caption();
        // Reasons are grouped by their whole text, detail included. Kinds 4 and 12, both not
        // received with the same detail, share one line: "Financial (Z1) Report, Time Report: not
        // received from the cash register". Different details give separate lines.
        auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == reason; });
        if (same == lines.end()) lines.emplace_back(reason, name);
        else same->second += ", " + name;
    }
    std::string text = lang_or_english("FRM_REPORT_EXPORT_NO_CSV_MSG");
    // Each reason line starts after a "\r", below the heading.
    for (const auto& [reason, names] : lines) text += "\r" + names + ": " + reason;
    return text;
}

forms::layout::Node FrmReportExport::layout() {
    using namespace forms::layout;
    std::vector<Node> left, right;
    // The order in the two arrays is the order of the boxes from top to bottom.
    for (int kind : kLeftColumn) left.emplace_back(Chk_Report[kind]);
    for (int kind : kRightColumn) right.emplace_back(Chk_Report[kind]);
    return column({
        L_Titolo,
        row({column(std::move(left)), column(std::move(right))}),
        row({L_MPS_Level, sized(Txt_MPS_Min, 60, 0), L_MPS_Min, stretch()}),
        row({sized(I_Help, 32, 32), stretch(), C_Annulla, C_Salva, C_Export}),
    });
}

std::string report_window_min_quantity_text() {
    auto& w = forms::window<FrmReportExport>();
    // A window that is not loaded gives "0", so callers get the design value without opening the
    // window.
    return w.loaded() ? w.Txt_MPS_Min.text() : std::string(kMinQuantityDesign);
}

void install_report_window() { link_hooks().msk_min_quantity_text = report_window_min_quantity_text; }

namespace {

// The comma expression runs the install when this file's statics are initialised; the bool itself
// is never read.
const bool report_window_installed = (install_report_window(), true);

}  // namespace

// The screenshot shows a few stored ticks.
TAVOLEX_REGISTER_WINDOW(FrmReportExport, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // One byte per kind index, as C_Salva_Click fills ExportFlags; kinds 4, 12 and 16 are stored
    // ticked.
    std::string flags(24, '\0');
    for (int kind : {4, 12, 16}) flags[static_cast<std::size_t>(kind)] = 1;
    os::write_file_atomic(settings().PathSetup + "ExportOption.ini", std::string_view(flags));
});

}  // namespace tavolex
