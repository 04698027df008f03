/*
 * Edits the caption block of the program image. The receipt header and footer, ABR, extra-invoice
 * and other texts sit in arrays of text boxes; short captions sit in a two-column grid; there are
 * five scroll messages and two VFD display bytes. Texts are converted from the register's
 * character set when loaded and back through store when saved. preview_cells renders a text into
 * cells: a cell after the double-width marker is bold, and characters with no counterpart can be
 * shown red. Short captions are edited one grid row at a time: a click opens the editor on that
 * row, OK copies E_Valore into column 1, and only salva_step moves column 1 into the image. After
 * each write, write_file reloads boxes and grid from what was stored.
 */
#include "editors/texts_print/caption_setting.h"

#include "editors/texts_print/receipt_text.h"
#include "image/charset.h"
#include "image/log.h"
#include "image/messages.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "platform/os/files.h"
#include "shell/frm_setup.h"
#include "shell/lang_text.h"

#include <fstream>
#include <stdexcept>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(caption_setting, {
    {"FRM_CAPTION_SETTING_MODE_TITLE", "Caption Setup Mode"},
    {"FRM_CAPTION_TAB_PRINT1", "ON RECEIPT"},
    {"FRM_CAPTION_TAB_PRINT2", "CUSTOM TEXT"},
    {"FRM_CAPTION_TAB_PRINT3", "SCROLL MESSAGE"},
    {"FRM_CAPTION_TAB_INVOICE1", "HEADER"},
    {"FRM_CAPTION_TAB_INVOICE2", "FOOTER"},
    {"FRM_CAPTION_TAB_INVOICE3", "EXTRA INVOICE"},
    {"FRM_CAPTION_TAB_INVOICE4", "OTHER"},
    {"FRM_CAPTION_TAB_INVOICE5", "ABR"},
    {"FRM_CAPTION_HEADER_N", "Row"},
    {"FRM_CAPTION_FOOTER_N", "Row"},
    {"FRM_CAPTION_EXTRA_INVOICE_N", "Row"},
    {"FRM_CAPTION_EXTRA_OTHER_N", "Other"},
    {"FRM_CAPTION_ABR_N", "Row"},
    {"FRM_CAPTION_L_DESC", "Description"},
    {"FRM_CAPTION_PREVIEW", "Preview"},
    {"FRM_CAPTION_CHK_DOUBLE", "Double Character"},
    {"FRM_CAPTION_C_APPLY", "OK"},
    {"FRM_CAPTION_C_CANCEL", "Cancel"},
    {"FRM_CAPTION_LANG_NOT_DEFINE_MSG_DEF", "Warning! The Language file definition is not present"},
    {"FRM_CAPTION_OFF_MODE_SCROLL_MESSAGE_MSG", "Off Mode"},
    {"FRM_CAPTION_PRG_X_Z_MODE_SCROLL_MESSAGE_MSG", "Pgr, X, Z Mode"},
    {"FRM_CAPTION_REG_MODE_SALES_SCROLL_MESSAGE_MSG", "Sales"},
    {"FRM_CAPTION_IDLE_AM_SCROLL_MESSAGE_MSG", "Courtesy 1 (AM)"},
    {"FRM_CAPTION_IDEL_PM_MODE_SCROLL_MESSAGE_MSG", "Courtesy 2 (PM)"},
    {"FRM_CAPTION_F_LCDOPTION_MSG", "Lcd Parameters"},
    {"FRM_CAPTION_L_WAIT_TIME_MSG", "Wait Time for VFD"},
    {"FRM_CAPTION_L_SCROLL_SPEED_MSG", "Scroll Speed for VFD"},
    {"FRM_CAPTION_WAIT_TIME_0_MSG", "NO"},
    {"FRM_CAPTION_WAIT_TIME_1_MSG", "3 minutes"},
    {"FRM_CAPTION_WAIT_TIME_2_MSG", "5 minutes"},
    {"FRM_CAPTION_WAIT_TIME_3_MSG", "10 minutes"},
    {"FRM_CAPTION_SCROLL_SPEED_0_MSG", "SLOW"},
    {"FRM_CAPTION_SCROLL_SPEED_1_MSG", "MEDIUM"},
    {"FRM_CAPTION_SCROLL_SPEED_2_MSG", "FAST"},
});

namespace {

// The double-width marker as a char, compared against each text character in preview_cells.
constexpr char kMarker = static_cast<char>(DoubleWidthMarker);
// Characters with this code get a red background in coloured previews.
constexpr unsigned char kNoPcEquivalent = 215;
// A character whose SubstToEcr entry equals this value also gets a red background.
constexpr std::uint8_t kLostOnTheRegister = 127;
constexpr int kOtherLabels = 18;     // labels of other texts 1 to 18 come from the description file
constexpr int kDescriptionLines = kShortCaptions + kOtherLabels;  // 96

// Every load and save works directly on this block of the shared program image.
CaptionBlockRecord& captions() { return program_image().PrgModeImage.CaptionBlock; }

template <std::size_t N>
void store(FixedText<N>& field, const std::string& text) {
    set_fixed_text(field, sostituzione_to_ecr(text));
}

// Removes trailing blanks only. An all-blank text becomes empty, because find_last_not_of returns
// npos and npos + 1 wraps to 0.
std::string trim_right(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The caption of a numbered label: the language text, a blank and the number, or the design text.
void numbered_caption(forms::Label& label, std::string_view key, int number) {
    const std::string& t = LangText(key);
    if (!t.empty()) label.set_caption(t + " " + std::to_string(number));
}

}  // namespace

// Returns one cell per column, matched to text positions. Characters past the last cell are
// dropped and cells past the text stay empty.
std::vector<forms::Cell> preview_cells(std::string_view text, int cells, bool colours) {
    std::vector<forms::Cell> row(static_cast<std::size_t>(cells));
    bool pending = false;
    const auto& to_ecr = substitution_tables().SubstToEcr;
    for (int c = 0; c < cells; ++c) {
        forms::Cell& cell = row[static_cast<std::size_t>(c)];
        // Bold comes only from a marker in the previous position and lasts for one cell, since
        // pending is cleared straight after.
        cell.bold = pending;
        pending = false;
        if (static_cast<std::size_t>(c) < text.size()) {
            const char ch = text[static_cast<std::size_t>(c)];
            if (ch == kMarker) {
                // The marker's own cell stays blank, so a marked "W" at positions 2 and 3 shows a
                // blank cell 2 and a bold "W" in cell 3.
                pending = true;
            } else {
                cell.text = std::string(1, ch);
                const auto u = static_cast<unsigned char>(ch);
                // Red marks a character only when colours is on and the character is either code
                // 215 or one whose SubstToEcr entry is 127.
                if (colours && (u == kNoPcEquivalent || to_ecr[u] == kLostOnTheRegister)) cell.back = forms::colors::red;
            }
        }
    }
    return row;
}

FrmCaptionSetting::FrmCaptionSetting()
    : EditorWindow("FrmCaptionSetting", english_text("FRM_CAPTION_SETTING_MODE_TITLE"), parent_window<FrmSetup>(),
                   {"FrmCaptionSetting form_load: ", "FrmCaptionSetting Salva: "}) {
    Tab_Print.set_tabs(3);
    for (int t = 0; t < 3; ++t)
        Tab_Print.set_tab_caption(t, english_text("FRM_CAPTION_TAB_PRINT" + std::to_string(t + 1)));
    Tab_Invoice.set_tabs(5);
    for (int t = 0; t < 5; ++t)
        Tab_Invoice.set_tab_caption(t, english_text("FRM_CAPTION_TAB_INVOICE" + std::to_string(t + 1)));
    // Numbers labels from 1 by array index, e.g. "Row 1". load_step may replace the word with the
    // language text.
    auto rows = [](forms::ControlArray<forms::Label>& labels, const char* word) {
        labels.for_each([&](forms::Label& l) { l.set_caption(std::string(word) + " " + std::to_string(l.index() + 1)); });
    };
    rows(L_ReceiptHeader, "Row");
    rows(L_ReceiptFooter, "Row");
    rows(L_ExtraInvoice, "Row");
    rows(L_Other, "Other");
    rows(L_Abr, "Row");
    L_Preview.set_caption("Preview");
    L_Preview2.set_caption("Preview");
    L_Preview3.set_caption("Preview");
    Chk_Double.set_caption("Double Character");
    ChK_Double2.set_caption("Double Character");
    L_Desc.set_caption("Description");
    C_Apply.set_caption("OK");
    C_Cancel.set_caption("Cancel");
    L_OffModeScrollMessage.set_caption("Off Mode");
    L_PrgXZ_ModeScrollMessage.set_caption("Pgr, X, Z Mode");
    L_RegModeSalesScrollMessage.set_caption("Sales");
    L_IdleAMScrollMessage.set_caption("Courtesy 1 (AM)");
    L_IdlePMScrollMessage.set_caption("Courtesy 2 (PM)");
    F_LcdOption.set_caption("Lcd Parameters");
    L_WaitTime.set_caption("Wait Time for VFD");
    L_ScrollSpeed.set_caption("Scroll Speed for VFD");
    FG_Caption.set_rows(2);
    FG_Caption.set_cols(2);

    // Receipt boxes: double-width keys, trimmed on entry and padded on exit, previews on change.
    auto receipt_family = [this](forms::ControlArray<forms::TextBox>& boxes, const std::string& handler,
                                 bool other) {
        // A change redraws only the preview on show: the other texts when Tab_Invoice is on page
        // 3, the receipt texts on pages 0 to 2.
        boxes.bind(&forms::TextBox::on_change, [this, other](int) {
            if (other && Tab_Invoice.tab() == 3) anteprima_other();
            if (!other && Tab_Invoice.tab() < 3) Anteprima();
        });
        // The captured reference is to a member array of the window, so it outlives these
        // handlers.
        boxes.bind(&forms::TextBox::on_got_focus, [&boxes](int i) { receipt_got_focus(boxes[i]); });
        boxes.bind(&forms::TextBox::on_lost_focus, [&boxes](int i) { receipt_lost_focus(boxes[i]); });
        // Every receipt box reads the current double_receipt_ flag, which Chk_Double sets for all
        // of them.
        boxes.bind(&forms::TextBox::on_key_press, [this, &boxes, handler](int i, int& key) {
            receipt_key_press(boxes[i], key, double_receipt_, handler);
        });
    };
    receipt_family(E_ReceiptHeader, "E_ReceiptHeader_KeyPress", false);
    receipt_family(E_ReceiptFooter, "E_ReceiptFooter_KeyPress", false);
    receipt_family(E_ExtraInvoice, "E_ExtraInvoice_KeyPress", false);
    receipt_family(E_Other, "E_Other_KeyPress", true);
    // The short-caption editor has its own flag, double_short_, set by ChK_Double2.
    E_Valore.on_key_press = [this](int& key) { receipt_key_press(E_Valore, key, double_short_, "E_Valore_KeyPress"); };
    E_Valore.on_change = [this] { Anteprima_Valore(); };
    Chk_Double.on_click = [this] { double_receipt_ = Chk_Double.value() == 1; };
    ChK_Double2.on_click = [this] { double_short_ = ChK_Double2.value() == 1; };

    // Page 3 previews the other texts; every other page previews the receipt texts.
    Tab_Invoice.on_click = [this](int) {
        if (Tab_Invoice.tab() == 3)
            anteprima_other();
        else
            Anteprima();
    };
    // Only on model 0 and only on page 2 (extra invoice) does a double click warn and send the tab
    // back to page 0; in every other case it does nothing.
    Tab_Invoice.on_dbl_click = [this] {
        if (settings().ModelIndex != 0 || Tab_Invoice.tab() != 2) return;
        show_message(shared_messages().MsgOptionNotSupported, os::MsgIcon::None);
        Tab_Invoice.set_tab(0);
    };
    FG_Caption.on_click = [this] {
        // The clicked row is saved before FG_Caption_Click, which reads editor_row_ and not the
        // grid's row.
        editor_row_ = FG_Caption.row();
        FG_Caption_Click();
    };
    C_Apply.on_click = [this] {
        skip_on_error([this] {
            // OK changes only grid column 1 of the remembered row; the image changes when
            // salva_step runs.
            FG_Caption.set_text_matrix(editor_row_, 1, E_Valore.text());
            show_caption_editor(false);
        });
    };
    C_Cancel.on_click = [this] {
        // Cancel reloads the editor from the grid, dropping what was typed, then hides it.
        FG_Caption_Click();
        show_caption_editor(false);
    };
}

// Calls f with each scroll box and its index 0 to 4, the same order as the ScrollMessage entries.
void FrmCaptionSetting::scroll_boxes(const std::function<void(forms::TextBox&, int)>& f) {
    forms::TextBox* boxes[] = {&E_OffModeScrollMessage, &E_PrgXZ_ModeScrollMessage, &E_RegModeSalesScrollMessage,
                               &E_IdleAMScrollMessage, &E_IdlePMScrollMessage};
    for (int i = 0; i < 5; ++i) f(*boxes[i], i);
}

void FrmCaptionSetting::load_step() {
    // Boxes are filled first so the previews drawn later in this method show the loaded texts.
    carica_all_caption();

    // Language.
    applica_lingua({{L_Desc, "FRM_CAPTION_L_DESC"},
                    {L_Preview, "FRM_CAPTION_PREVIEW"},
                    {L_Preview2, "FRM_CAPTION_PREVIEW"},
                    {Chk_Double, "FRM_CAPTION_CHK_DOUBLE"},
                    {ChK_Double2, "FRM_CAPTION_CHK_DOUBLE"},
                    {C_Apply, "FRM_CAPTION_C_APPLY"},
                    {C_Cancel, "FRM_CAPTION_C_CANCEL"},
                    {L_OffModeScrollMessage, "FRM_CAPTION_OFF_MODE_SCROLL_MESSAGE_MSG"},
                    {L_PrgXZ_ModeScrollMessage, "FRM_CAPTION_PRG_X_Z_MODE_SCROLL_MESSAGE_MSG"},
                    {L_RegModeSalesScrollMessage, "FRM_CAPTION_REG_MODE_SALES_SCROLL_MESSAGE_MSG"},
                    {L_IdleAMScrollMessage, "FRM_CAPTION_IDLE_AM_SCROLL_MESSAGE_MSG"},
                    {L_IdlePMScrollMessage, "FRM_CAPTION_IDEL_PM_MODE_SCROLL_MESSAGE_MSG"},
                    {F_LcdOption, "FRM_CAPTION_F_LCDOPTION_MSG"},
                    {L_WaitTime, "FRM_CAPTION_L_WAIT_TIME_MSG"},
                    {L_ScrollSpeed, "FRM_CAPTION_L_SCROLL_SPEED_MSG"}},
                   "FRM_CAPTION_SETTING_MODE_TITLE");
    applica_lingua_pulsanti();
    // caption_from_lang gets the tab control rather than a page, so each page is selected before
    // its call; both controls end on page 0.
    for (int t = 0; t < 3; ++t) {
        Tab_Print.set_tab(t);
        caption_from_lang(Tab_Print, "FRM_CAPTION_TAB_PRINT" + std::to_string(t + 1));
    }
    for (int t = 0; t < 5; ++t) {
        Tab_Invoice.set_tab(t);
        caption_from_lang(Tab_Invoice, "FRM_CAPTION_TAB_INVOICE" + std::to_string(t + 1));
    }
    Tab_Print.set_tab(0);
    Tab_Invoice.set_tab(0);
    L_ReceiptHeader.for_each([](forms::Label& l) { numbered_caption(l, "FRM_CAPTION_HEADER_N", l.index() + 1); });
    L_ReceiptFooter.for_each([](forms::Label& l) { numbered_caption(l, "FRM_CAPTION_FOOTER_N", l.index() + 1); });
    L_ExtraInvoice.for_each([](forms::Label& l) { numbered_caption(l, "FRM_CAPTION_EXTRA_INVOICE_N", l.index() + 1); });
    L_Abr.for_each([](forms::Label& l) { numbered_caption(l, "FRM_CAPTION_ABR_N", l.index() + 1); });
    // Labels 1 to 19 of the other texts take the language word. read_caption may then overwrite
    // the first 18 from the description file.
    for (int i = 0; i <= 18; ++i) numbered_caption(L_Other[i], "FRM_CAPTION_EXTRA_OTHER_N", i + 1);
    // Fetched before read_caption, which shows it when the description file is missing.
    msg_no_desc_file_ = lang_or_english("FRM_CAPTION_LANG_NOT_DEFINE_MSG_DEF");
    wait_items_.clear();
    for (int v = 0; v < 4; ++v) {
        const std::string key = "FRM_CAPTION_WAIT_TIME_" + std::to_string(v) + "_MSG";
        // English fallbacks carry the value prefix, e.g. "1. 3 minutes".
        wait_items_.push_back(voce_lingua(v, key, std::to_string(v) + ". " + english_text(key)));
    }
    speed_items_.clear();
    for (int v = 0; v < 3; ++v) {
        const std::string key = "FRM_CAPTION_SCROLL_SPEED_" + std::to_string(v) + "_MSG";
        speed_items_.push_back(voce_lingua(v, key, std::to_string(v) + ". " + english_text(key)));
    }

    // Both tabs are on page 0 here, so this draws the receipt preview.
    Anteprima();
    // Order matters: writable flags, then grid size and column 1, then column 0 from the
    // description file.
    ShortCaptionWriteble_ena();
    carica_short_caption();
    read_caption();
    E_Valore.set_max_length(kShortCaptionCells);
    // Scroll messages accept up to 42 characters.
    scroll_boxes([](forms::TextBox& b, int) { b.set_max_length(42); });
    show_caption_editor(false);
    // The display bytes are plain values; one outside its list shows no item.
    const PrgModeRecord& image = program_image().PrgModeImage;
    voce_numerata::carica_byte(Cmb_WaitTime, wait_items_, image.VfdWaitTime);
    voce_numerata::carica_byte(Cmb_ScrollSpeed, speed_items_, image.VfdScrollSpeed);
}

// Errors are logged, not thrown, so a failure leaves the remaining boxes as they were. For
// example, a box index beyond its field array throws out_of_range in at() and stops the filling
// there.
void FrmCaptionSetting::carica_all_caption() {
    try {
        CaptionBlockRecord& cb = captions();
        auto fill = [](forms::ControlArray<forms::TextBox>& boxes, const auto& fields) {
            boxes.for_each([&](forms::TextBox& b) {
                b.set_max_length(kReceiptCells);
                b.set_text(sostituzione_from_ecr(fixed_text(fields.at(static_cast<std::size_t>(b.index())))));
            });
        };
        fill(E_ReceiptHeader, cb.ReceiptHeader);
        fill(E_ReceiptFooter, cb.ReceiptFooter);
        fill(E_Abr, cb.AbrText);
        fill(E_ExtraInvoice, cb.ExtraInvoiceText);
        fill(E_Other, cb.OtherText);
        // The KV40 prints no extra-invoice lines: they are shown and kept, not edited.
        const bool kv40 = settings().ModelIndex == 0;
        // Locked on model 0 and unlocked on any other, so each reload resets the lock.
        E_ExtraInvoice.for_each([&](forms::TextBox& b) { b.set_locked(kv40); });
        scroll_boxes([&](forms::TextBox& b, int i) {
            b.set_text(sostituzione_from_ecr(fixed_text(cb.ScrollMessage.at(static_cast<std::size_t>(i)))));
        });
    } catch (...) {
        log_error("FrmCaptionSetting Carica_All_Caption: ", std::current_exception());
    }
}

// Sized kShortCaptions + 1 so grid rows 1 to kShortCaptions index it directly; slot 0 matches the
// header row.
void FrmCaptionSetting::ShortCaptionWriteble_ena() { writable_.assign(kShortCaptions + 1, true); }

void FrmCaptionSetting::carica_short_caption() {
    FG_Caption.set_cols(2);
    FG_Caption.set_rows(kShortCaptions + 1);
    FG_Caption.set_col_width(0, 6000);
    FG_Caption.set_col_width(1, 3000);
    FG_Caption.set_text_matrix(0, 0, "Definition");
    FG_Caption.set_text_matrix(0, 1, "Custom Definition");
    for (int r = 1; r <= kShortCaptions; ++r) {
        // Row r shows ShortCaption[r - 1]; column 0 is filled later by read_caption.
        FG_Caption.set_text_matrix(r, 1, sostituzione_from_ecr(fixed_text(captions().ShortCaption.at(static_cast<std::size_t>(r - 1)))));
        // Green marks rows the editor opens on, red marks rows it refuses.
        FG_Caption.set_cell_back_color(r, 1, caption_writable(r) ? forms::colors::green : forms::colors::red);
    }
}

void FrmCaptionSetting::read_caption() {
    try {
        // The file is looked for in the setup folder. When it is missing, the user is warned and
        // column 0 and the other labels keep what they had.
        const std::string path = settings().PathSetup + kDescCaptionFile;
        if (!os::file_exists(path)) {
            show_message(msg_no_desc_file_, os::MsgIcon::Exclamation);
            return;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("Cannot open " + path);
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            // Strips a carriage return so files with CRLF line ends read the same as LF ones.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++n;
            if (n <= kShortCaptions) {
                FG_Caption.set_text_matrix(n, 0, line);
            } else if (n <= kDescriptionLines) {
                L_Other[n - kShortCaptions - 1].set_caption(sostituzione_from_ecr(line));
            } else {
                memo_log("Number of caption description to High");
                break;
            }
        }
    } catch (...) {
        log_error("FrmCaptionSetting read_caption. ", std::current_exception());
    }
}

void FrmCaptionSetting::show_caption_editor(bool visible) {
    // The editor controls are always shown or hidden together.
    forms::Control* editor[] = {&E_Valore, &L_Desc, &C_Apply, &C_Cancel, &ChK_Double2, &E_ValorePrev, &L_Preview2,
                                &S_Preview};
    for (forms::Control* c : editor) c->set_visible(visible);
}

void FrmCaptionSetting::FG_Caption_Click() {
    skip_on_error([this] {
        const int r = editor_row_;
        // Row 0 is the header. That row, a row outside the grid, or a row not marked writable
        // closes the editor instead of opening it.
        if (r < 1 || r >= FG_Caption.rows() || !caption_writable(r)) {
            show_caption_editor(false);
            return;
        }
        // Stored texts are padded, so trailing blanks are cut and editing starts at the end of the
        // real text.
        L_Desc.set_caption(trim_right(FG_Caption.text_matrix(r, 0)));
        E_Valore.set_text(trim_right(FG_Caption.text_matrix(r, 1)));
        show_caption_editor(true);
        // Reselects column 1 of the edited row so the grid shows where E_Valore will write.
        FG_Caption.set_row(r);
        FG_Caption.set_col(1);
    });
}

void FrmCaptionSetting::draw(forms::CellView& view, int row, const std::string& text, bool colours) {
    // Fills exactly view.cols() cells of one row, padding or cutting the text as preview_cells
    // does.
    const std::vector<forms::Cell> cells = preview_cells(text, view.cols(), colours);
    for (int c = 0; c < view.cols(); ++c) view.set_cell(row, c, cells[static_cast<std::size_t>(c)]);
}

namespace {
// Cells keep their content and are only made invisible.
void hide_row(forms::CellView& view, int row) {
    for (int c = 0; c < view.cols(); ++c) {
        forms::Cell cell = view.cell(row, c);
        cell.visible = false;
        view.set_cell(row, c, std::move(cell));
    }
}
}  // namespace

void FrmCaptionSetting::Anteprima() {
    try {
        // Ten header rows and ten footer rows go to T_Preview, and seven ABR rows go to T_Abr.
        for (int r = 0; r < 10; ++r) draw(T_Preview, kHeaderRow + r, E_ReceiptHeader[r].text(), true);
        for (int r = 0; r < 10; ++r) draw(T_Preview, kFooterRow + r, E_ReceiptFooter[r].text(), true);
        for (int r = 0; r < 7; ++r) draw(T_Abr, r, E_Abr[r].text(), true);
        for (int r = 0; r < 5; ++r) {
            // Extra-invoice rows are drawn only on model 1 and hidden on every other model.
            if (settings().ModelIndex == 1)
                draw(T_Preview, kExtraRow + r, E_ExtraInvoice[r].text(), true);
            else
                hide_row(T_Preview, kExtraRow + r);
        }
    } catch (...) {
        log_error("FrmCaptionSetting Anteprima: ", std::current_exception());
    }
}

// Draws all 23 other texts over the receipt layout: 0 to 9 in the header rows, 10 to 19 in the
// footer rows, 20 to 22 in the first three extra rows. The last two extra rows are hidden.
void FrmCaptionSetting::anteprima_other() {
    try {
        for (int r = 0; r < 10; ++r) draw(T_Preview, kHeaderRow + r, E_Other[r].text(), true);
        for (int r = 0; r < 10; ++r) draw(T_Preview, kFooterRow + r, E_Other[10 + r].text(), true);
        for (int r = 0; r < 3; ++r) draw(T_Preview, kExtraRow + r, E_Other[20 + r].text(), true);
        hide_row(T_Preview, kExtraRow + 3);
        hide_row(T_Preview, kExtraRow + 4);
    } catch (...) {
        log_error("FrmCaptionSetting anteprima_other: ", std::current_exception());
    }
}

void FrmCaptionSetting::Anteprima_Valore() {
    try {
        // The editor preview is drawn without red marks.
        draw(E_ValorePrev, 0, E_Valore.text(), false);
    } catch (...) {
        log_error("FrmCaptionSetting Anteprima_Valore: ", std::current_exception());
    }
}

void FrmCaptionSetting::salva_step() {
    // Every short caption must have its grid row: a missing one would be stored as blanks.
    if (FG_Caption.rows() < kShortCaptions + 1 || FG_Caption.cols() < 2)
        throw std::runtime_error("The short captions are not loaded");
    CaptionBlockRecord& cb = captions();
    for (int i = 0; i < 10; ++i) store(cb.ReceiptHeader.at(static_cast<std::size_t>(i)), E_ReceiptHeader[i].text());
    for (int i = 0; i < 10; ++i) store(cb.ReceiptFooter.at(static_cast<std::size_t>(i)), E_ReceiptFooter[i].text());
    for (int i = 0; i < 7; ++i) store(cb.AbrText.at(static_cast<std::size_t>(i)), E_Abr[i].text());
    // Extra-invoice texts are written only on model 1; on other models the stored texts are kept.
    if (settings().ModelIndex == 1)
        for (int i = 0; i < 5; ++i) store(cb.ExtraInvoiceText.at(static_cast<std::size_t>(i)), E_ExtraInvoice[i].text());
    for (int i = 0; i < 23; ++i) store(cb.OtherText.at(static_cast<std::size_t>(i)), E_Other[i].text());
    FG_Caption.set_col(1);
    for (int r = 1; r <= kShortCaptions; ++r)
        store(cb.ShortCaption.at(static_cast<std::size_t>(r - 1)), FG_Caption.text_matrix(r, 1));
    scroll_boxes([&](forms::TextBox& b, int i) { store(cb.ScrollMessage.at(static_cast<std::size_t>(i)), b.text()); });
    PrgModeRecord& image = program_image().PrgModeImage;
    voce_numerata::salva_byte(Cmb_WaitTime, image.VfdWaitTime);
    voce_numerata::salva_byte(Cmb_ScrollSpeed, image.VfdScrollSpeed);
    show_caption_editor(false);
}

void FrmCaptionSetting::write_file() {
    // The base write runs first, so the reload below reads the stored form of each text.
    EditorWindow::write_file();
    // The boxes and the grid show what was stored: cut, padded and converted back.
    carica_all_caption();
    carica_short_caption();
}

forms::layout::Node FrmCaptionSetting::layout() {
    using namespace forms::layout;
    // Label and box pairs from index from to to inclusive, laid out in two columns.
    auto pairs = [](forms::ControlArray<forms::Label>& labels, forms::ControlArray<forms::TextBox>& boxes, int from,
                    int to) {
        std::vector<Node> cells;
        for (int i = from; i <= to; ++i) {
            cells.emplace_back(labels[i]);
            cells.emplace_back(sized(boxes[i], 250, 0));  // room for 24 characters
        }
        return grid(2, std::move(cells));
    };
    // Pages follow the Tab_Invoice indices the handlers test: 3 is OTHER, split 0 to 11 and 12 to
    // 22, and 4 is ABR.
    Node invoice = tabs(Tab_Invoice, {
        pairs(L_ReceiptHeader, E_ReceiptHeader, 0, 9),
        pairs(L_ReceiptFooter, E_ReceiptFooter, 0, 9),
        pairs(L_ExtraInvoice, E_ExtraInvoice, 0, 4),
        row({pairs(L_Other, E_Other, 0, 11), pairs(L_Other, E_Other, 12, 22)}),
        row({pairs(L_Abr, E_Abr, 0, 6), column({L_Preview3, T_Abr})}),
    });
    Node on_receipt = row({invoice, column({L_Preview, T_Preview, Chk_Double})});
    Node custom = row({sized(FG_Caption, 480, 420).grow(),
                       column({L_Desc, E_Valore, row({C_Apply, C_Cancel}), ChK_Double2, L_Preview2, E_ValorePrev,
                               sized(S_Preview, 160, 4)})});
    Node scroll = column({
        grid(2, {L_OffModeScrollMessage, sized(E_OffModeScrollMessage, 420, 0), L_PrgXZ_ModeScrollMessage,
                 sized(E_PrgXZ_ModeScrollMessage, 420, 0), L_RegModeSalesScrollMessage,
                 sized(E_RegModeSalesScrollMessage, 420, 0), L_IdleAMScrollMessage,
                 sized(E_IdleAMScrollMessage, 420, 0), L_IdlePMScrollMessage, sized(E_IdlePMScrollMessage, 420, 0)}),
        frame(F_LcdOption, grid(2, {L_WaitTime, Cmb_WaitTime, L_ScrollSpeed, Cmb_ScrollSpeed})),
    });
    // Tab_Print pages: 0 the receipt texts, 1 the short-caption grid, 2 the scroll messages and
    // VFD options.
    return column({tabs(Tab_Print, {on_receipt, custom, scroll}), buttons_row()});
}

namespace {

// Sample texts with a few marked and unprintable characters, so that every preview shows its
// kinds of cell; DescCaption.ini as installed.
void prepare_caption_sample(const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    CaptionBlockRecord& cb = captions();
    const char* header[] = {"BELLAVISTA CAFE", "12 HARBOUR ROAD", "TEL 0123 456789", "VAT 01234567890"};
    for (std::size_t i = 0; i < std::size(header); ++i) set_fixed_text(cb.ReceiptHeader[i], header[i]);
    // Each letter is preceded by the marker, so the preview shows WELCOME in bold letters with
    // blank cells between them. This text goes through sostituzione_to_ecr, unlike the raw texts
    // around it.
    set_fixed_text(cb.ReceiptHeader[4], sostituzione_to_ecr(std::string("  ") + kMarker + "W" + kMarker + "E" + kMarker +
                                                            "L" + kMarker + "C" + kMarker + "O" + kMarker + "M" +
                                                            kMarker + "E"));
    set_fixed_text(cb.ReceiptFooter[0], "THANK YOU");
    set_fixed_text(cb.ReceiptFooter[1], "SEE YOU SOON");
    set_fixed_text(cb.ReceiptFooter[2], std::string("PRICE IN ") + static_cast<char>(0xF5) + "UR");
    for (int i = 0; i < 7; ++i) set_fixed_text(cb.AbrText[static_cast<std::size_t>(i)], "ABR LINE " + std::to_string(i + 1));
    for (int i = 0; i < 5; ++i)
        set_fixed_text(cb.ExtraInvoiceText[static_cast<std::size_t>(i)], "INVOICE NOTE " + std::to_string(i + 1));
    const char* others[] = {"*** TRAINING MODE ***", "*** VOID RECEIPT ***", "*** COPY ***", "NON FISCAL RECEIPT",
                            "OPEN DRAWER", "CLOSE DRAWER", "PAPER END", "CHANGE PAPER"};
    for (std::size_t i = 0; i < std::size(others); ++i) set_fixed_text(cb.OtherText[i], others[i]);
    // Fills the last other text, the one anteprima_other shows in the third extra row.
    set_fixed_text(cb.OtherText[22], "END OF REPORT");
    const char* shorts[] = {"SUBTOTAL", "TOTAL", "CASH", "CHANGE", "CHECK", "CHARGE", "CARD 1", "CARD 2"};
    for (std::size_t i = 0; i < std::size(shorts); ++i) set_fixed_text(cb.ShortCaption[i], shorts[i]);
    const char* scrolls[] = {"CLOSED", "PROGRAM MODE", "WELCOME", "GOOD MORNING", "GOOD EVENING"};
    for (std::size_t i = 0; i < 5; ++i) set_fixed_text(cb.ScrollMessage[i], scrolls[i]);
    program_image().PrgModeImage.VfdWaitTime = 1;
    program_image().PrgModeImage.VfdScrollSpeed = 1;
    // Copies the description file into the setup folder, where read_caption looks for it.
    std::ifstream source(std::string(TAVOLEX_DESC_CAPTION_SOURCE), std::ios::binary);
    std::ofstream(settings().PathSetup + kDescCaptionFile, std::ios::binary) << source.rdbuf();
}

// The window on one of its other pages: page of Tab_Print, page of Tab_Invoice, and with the
// short-caption editor opened on grid row 1.
void caption_page(const char* name, int print_page, int invoice_page) {
    // The callback runs on the window before the picture is taken. Print page 1 clicks grid cell
    // (1, 1), which opens the short-caption editor on row 1.
    forms::register_picture<FrmCaptionSetting>(name, "FrmCaptionSetting", prepare_caption_sample,
                                               [print_page, invoice_page](FrmCaptionSetting& w) {
                                                   w.Tab_Print.set_tab(print_page);
                                                   w.Tab_Invoice.set_tab(invoice_page);
                                                   if (print_page == 1) w.FG_Caption.click_cell(1, 1);
                                               });
}

}  // namespace

TAVOLEX_REGISTER_WINDOW(FrmCaptionSetting, prepare_caption_sample);
// One picture per page for the screenshot program.
static const bool tavolex_caption_pages = [] {
    caption_page("FrmCaptionSetting_Other", 0, 3);
    caption_page("FrmCaptionSetting_Abr", 0, 4);
    caption_page("FrmCaptionSetting_CustomText", 1, 0);
    caption_page("FrmCaptionSetting_ScrollMessage", 2, 0);
    return true;
}();

}  // namespace tavolex
