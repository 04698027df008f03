// The caption editor: receipt header and footer, extra-invoice, other and ABR texts with their
// receipt previews, the 78 short captions in a grid with a small editor, and the customer-display
// scroll messages with the display's wait time and scroll speed.
#pragma once

#include "platform/forms/cell_view.h"
#include "shell/editor_window.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavolex {

// Rows of the receipt preview T_Preview: header 1-10, footer 1-10, extra invoice 1-5.
inline constexpr int kHeaderRow = 0, kFooterRow = 10, kExtraRow = 20, kPreviewRows = 25;
inline constexpr int kReceiptCells = 24, kShortCaptionCells = 10, kShortCaptions = 78;
inline constexpr char kDescCaptionFile[] = "DescCaption.ini";

// One preview row drawn from a text: a marker's cell stays empty and makes the next cell bold;
// with `colours`, a cell goes red when the register cannot hold its character (the character 215
// shown for a register character without a PC equivalent, or one stored as 127), else white.
std::vector<forms::Cell> preview_cells(std::string_view text, int cells, bool colours);

class FrmCaptionSetting : public EditorWindow {
public:
    FrmCaptionSetting();

    forms::TabStrip Tab_Print{*this, "Tab_Print"};
    forms::TabStrip Tab_Invoice{*this, "Tab_Invoice"};

    forms::ControlArray<forms::Label> L_ReceiptHeader{*this, "L_ReceiptHeader", 0, 9};
    forms::ControlArray<forms::TextBox> E_ReceiptHeader{*this, "E_ReceiptHeader", 0, 9};
    forms::ControlArray<forms::Label> L_ReceiptFooter{*this, "L_ReceiptFooter", 0, 9};
    forms::ControlArray<forms::TextBox> E_ReceiptFooter{*this, "E_ReceiptFooter", 0, 9};
    forms::ControlArray<forms::Label> L_ExtraInvoice{*this, "L_ExtraInvoice", 0, 4};
    forms::ControlArray<forms::TextBox> E_ExtraInvoice{*this, "E_ExtraInvoice", 0, 4};
    forms::ControlArray<forms::Label> L_Other{*this, "L_Other", 0, 22};
    forms::ControlArray<forms::TextBox> E_Other{*this, "E_Other", 0, 22};
    forms::ControlArray<forms::Label> L_Abr{*this, "L_Abr", 0, 6};
    forms::ControlArray<forms::TextBox> E_Abr{*this, "E_Abr", 0, 6};
    forms::Label L_Preview3{*this, "L_Preview3"};
    forms::CellView T_Abr{*this, "T_Abr", 7, kReceiptCells};

    forms::Label L_Preview{*this, "L_Preview"};
    forms::CellView T_Preview{*this, "T_Preview", kPreviewRows, kReceiptCells};
    forms::CheckBox Chk_Double{*this, "Chk_Double"};

    forms::Grid FG_Caption{*this, "FG_Caption"};
    forms::Label L_Desc{*this, "L_Desc"};
    forms::TextBox E_Valore{*this, "E_Valore"};
    forms::Button C_Apply{*this, "C_Apply"};
    forms::Button C_Cancel{*this, "C_Cancel"};
    forms::CheckBox ChK_Double2{*this, "ChK_Double2"};
    forms::Label L_Preview2{*this, "L_Preview2"};
    forms::Shape S_Preview{*this, "S_Preview"};
    forms::CellView E_ValorePrev{*this, "E_ValorePrev", 1, kShortCaptionCells};

    forms::Label L_OffModeScrollMessage{*this, "L_OffModeScrollMessage"};
    forms::TextBox E_OffModeScrollMessage{*this, "E_OffModeScrollMessage"};
    forms::Label L_PrgXZ_ModeScrollMessage{*this, "L_PrgXZ_ModeScrollMessage"};
    forms::TextBox E_PrgXZ_ModeScrollMessage{*this, "E_PrgXZ_ModeScrollMessage"};
    forms::Label L_RegModeSalesScrollMessage{*this, "L_RegModeSalesScrollMessage"};
    forms::TextBox E_RegModeSalesScrollMessage{*this, "E_RegModeSalesScrollMessage"};
    forms::Label L_IdleAMScrollMessage{*this, "L_IdleAMScrollMessage"};
    forms::TextBox E_IdleAMScrollMessage{*this, "E_IdleAMScrollMessage"};
    forms::Label L_IdlePMScrollMessage{*this, "L_IdlePMScrollMessage"};
    forms::TextBox E_IdlePMScrollMessage{*this, "E_IdlePMScrollMessage"};
    forms::Frame F_LcdOption{*this, "F_LcdOption"};
    forms::Label L_WaitTime{*this, "L_WaitTime"};
    forms::ComboBox Cmb_WaitTime{*this, "Cmb_WaitTime"};
    forms::Label L_ScrollSpeed{*this, "L_ScrollSpeed"};
    forms::ComboBox Cmb_ScrollSpeed{*this, "Cmb_ScrollSpeed"};

    // The texts of the image into the boxes.
    void carica_all_caption();
    void ShortCaptionWriteble_ena();
    // Descriptions of the short captions and labels of the other texts from "DescCaption.ini".
    void read_caption();
    void show_caption_editor(bool visible);
    // The receipt preview, the other-texts preview and the short-caption preview.
    void Anteprima();
    void anteprima_other();
    void Anteprima_Valore();

    bool caption_writable(int row) const { return writable_.at(static_cast<std::size_t>(row)); }

protected:
    void load_step() override;
    void salva_step() override;
    void write_file() override;
    forms::layout::Node layout() override;

private:
    // Grid rows 1 to 78: column 1 the image's short captions, coloured by CaptionWritable.
    void carica_short_caption();
    void FG_Caption_Click();
    void scroll_boxes(const std::function<void(forms::TextBox&, int)>& f);
    // Draws one text into a row of a preview; the drawing stops at the first error.
    void draw(forms::CellView& view, int row, const std::string& text, bool colours);

    bool double_receipt_ = false;
    bool double_short_ = false;
    int editor_row_ = 0;  // the grid row the short-caption editor was opened for
    std::vector<bool> writable_ = std::vector<bool>(kShortCaptions + 1, true);
    std::string msg_no_desc_file_;
    std::vector<std::string> wait_items_, speed_items_;
};

}  // namespace tavolex
