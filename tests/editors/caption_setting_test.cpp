/*
 * Checks the caption setup window through the shared item-editor fixture. SetUp seeds every
 * caption array and the two display bytes of the image with numbered texts, saves the image and
 * writes a 96-line description file. open() then shows the window for a chosen model index. Tests
 * act as a user would (focus, type, click tabs and grid cells, save) and read back controls,
 * previews and the program file. File checks patch a copy of the earlier bytes at the expected
 * offsets and widths and require first_difference to find no differing byte, so any stray write
 * fails.
 */
#include "editors/texts_print/caption_setting.h"

#include "image/charset.h"
#include "shell/frm_setup.h"
#include "tests/editors/dept_editor_fixture.h"

#include <filesystem>

namespace tavolex::testing {
namespace {

// Character the boxes show in front of a character typed in double width. The save test shows it
// stored in the file as byte 0xFF, and the description test shows a 0xFF read back as this
// character.
constexpr char kMark = static_cast<char>(183);
// Offsets in "PRG_MODE.BIN".
constexpr std::size_t kHeader = 3257, kFooter = 3497, kScroll = 3737, kAbr = 3947, kExtra = 4115, kShort = 4235,
                      kOther = 5015, kWait = 174, kSpeed = 175;

std::string desc_file(int lines, const char* eol = "\r\n", bool final_eol = true) {
    std::string s;
    for (int n = 1; n <= lines; ++n) {
        s += n <= 78 ? "Caption " + std::to_string(n) : "Label " + std::to_string(n);
        // The separator follows every line but the last, which gets one only when final_eol is
        // set; desc_file(2) gives "Caption 1\r\nCaption 2\r\n".
        if (n < lines || final_eol) s += eol;
    }
    return s;
}

class CaptionTest : public ItemEditorTest {
protected:
    // Every test starts from what this leaves behind: the seeded image, the saved file and the
    // description file.
    void SetUp() override {
        ItemEditorTest::SetUp();
        // Each array is filled with texts numbered from 1 (10 headers and footers, 7 ABR, 5
        // extra-invoice, 23 other, 78 short and 5 scroll texts), so a control or preview row shows
        // which slot it came from.
        auto& cb = image().CaptionBlock;
        for (std::size_t i = 0; i < 10; ++i) {
            set_fixed_text(cb.ReceiptHeader[i], "HEADER " + std::to_string(i + 1));
            set_fixed_text(cb.ReceiptFooter[i], "FOOTER " + std::to_string(i + 1));
        }
        for (std::size_t i = 0; i < 7; ++i) set_fixed_text(cb.AbrText[i], "ABR " + std::to_string(i + 1));
        for (std::size_t i = 0; i < 5; ++i) set_fixed_text(cb.ExtraInvoiceText[i], "EXTRA " + std::to_string(i + 1));
        for (std::size_t i = 0; i < 23; ++i) set_fixed_text(cb.OtherText[i], "OTHER " + std::to_string(i + 1));
        // Short captions are kept short because their stored width is 10, as the save test's
        // kShort slots show.
        for (std::size_t i = 0; i < 78; ++i) set_fixed_text(cb.ShortCaption[i], "SC" + std::to_string(i + 1));
        for (std::size_t i = 0; i < 5; ++i) set_fixed_text(cb.ScrollMessage[i], "SCROLL " + std::to_string(i + 1));
        // These are the bytes the opening test expects to see as "2. 5 minutes" and "1. MEDIUM".
        image().VfdWaitTime = 2;
        image().VfdScrollSpeed = 1;
        // Makes the file on disk match the seeded image, so tests that compare file_bytes() before
        // and after a save start from these texts.
        save_image();
        // The 96-line file gives descriptions to all 78 grid rows and to the other labels up to
        // L_Other[17].
        write_file(root() + "Setup/DescCaption.ini", desc_file(96));
    }
    // Sets the model index before show so the window is built for that model. The tests treat
    // index 0 as the model that locks the extra-invoice texts and hides their preview rows, and 1
    // as the one that allows them. forms::window returns the same window object on each call, so a
    // test can unload it and open it again.
    FrmCaptionSetting& open(int model = 1) {
        settings().ModelIndex = model;
        auto& w = forms::window<FrmCaptionSetting>();
        w.show();
        return w;
    }
    // Focus into a box, then type.
    static void type_into(forms::TextBox& box, std::string_view keys) {
        // Focus must come before typing: gaining focus trims the padded text and puts the caret at
        // its end, as the double-width test shows, so the keys land after the text.
        box.set_focus();
        box.type(keys);
    }
};

TEST_F(CaptionTest, OpensWithTheImagesTextsAndFilledPreviews) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Caption Setup Mode");
    EXPECT_TRUE(w.picture().empty());
    EXPECT_EQ(w.find("L_Titolo"), nullptr);
    EXPECT_EQ(w.Tab_Print.tab(), 0);
    EXPECT_EQ(w.Tab_Invoice.tab(), 0);
    EXPECT_EQ(w.Tab_Invoice.tab_caption(2), "EXTRA INVOICE");
    // Boxes show the stored text padded with blanks to the field width: 24 for receipt texts and
    // 42 for the scroll message (34 blanks after "SCROLL 1").
    EXPECT_EQ(w.E_ReceiptHeader[0].text(), "HEADER 1                ");
    EXPECT_EQ(w.E_ReceiptHeader[0].max_length(), 24);
    EXPECT_EQ(w.E_OffModeScrollMessage.text(), "SCROLL 1" + std::string(34, ' '));
    EXPECT_EQ(w.E_OffModeScrollMessage.max_length(), 42);
    // Preview rows run headers 0-9, footers 10-19 and extra-invoice texts from 20, so row 24 holds
    // the fifth extra text.
    EXPECT_EQ(w.T_Preview.row_text(0), "HEADER 1                ");
    EXPECT_EQ(w.T_Preview.row_text(10), "FOOTER 1                ");
    EXPECT_EQ(w.T_Preview.row_text(24), "EXTRA 5                 ");
    EXPECT_EQ(w.T_Abr.row_text(6), "ABR 7                   ");
    EXPECT_EQ(w.FG_Caption.rows(), 79);
    EXPECT_EQ(w.FG_Caption.text_matrix(0, 1), "Custom Definition");
    EXPECT_EQ(w.FG_Caption.col_width(0), 6000);
    EXPECT_EQ(w.FG_Caption.text_matrix(78, 0), "Caption 78");
    EXPECT_EQ(w.FG_Caption.text_matrix(78, 1), "SC78      ");
    EXPECT_EQ(w.FG_Caption.cell_back_color(5, 1), 65280u);
    EXPECT_EQ(w.L_Other[17].caption(), "Label 96");
    EXPECT_EQ(w.L_Other[18].caption(), "Other 19");
    // The short-caption editor and its preview stay hidden until a grid cell is clicked.
    EXPECT_FALSE(w.E_Valore.visible() || w.C_Apply.visible() || w.E_ValorePrev.visible() || w.S_Preview.visible());
    EXPECT_EQ(w.Cmb_WaitTime.text(), "2. 5 minutes");
    EXPECT_EQ(w.Cmb_ScrollSpeed.text(), "1. MEDIUM");
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(CaptionTest, DoubleWidthTypingAndBackspaceInTheBoxesAndPreview) {
    auto& w = open();
    forms::TextBox& h = w.E_ReceiptHeader[1];
    // Typing nothing only focuses the box, which trims "HEADER 2" of its padding.
    type_into(h, "");
    EXPECT_EQ(h.text(), "HEADER 2");  // trimmed on entry, caret at the end
    w.Chk_Double.click();
    // With double width on, each typed character gets a marker before it: " A" becomes marker,
    // blank, marker, A.
    h.type(" A");
    EXPECT_EQ(h.text(), std::string("HEADER 2") + kMark + " " + kMark + "A");
    // Row 1 shows header 2. "HEADER 2" fills columns 0-7, the marker and blank take 8-9, the
    // second marker leaves column 10 empty, and A sits bold in 11.
    const forms::Cell& bold = w.T_Preview.cell(1, 11);
    EXPECT_EQ(bold.text, "A");
    EXPECT_TRUE(bold.bold);
    EXPECT_EQ(w.T_Preview.cell(1, 10).text, "");
    h.type_key(forms::keys::enter);  // no lone marker
    h.type_key(22);                  // Ctrl+V as a key
    EXPECT_EQ(h.text(), std::string("HEADER 2") + kMark + " " + kMark + "A");
    // Backspace removes the last character together with its marker, leaving the marked blank.
    h.type_key(forms::keys::backspace);
    EXPECT_EQ(h.text(), std::string("HEADER 2") + kMark + " ");
    h.user_replace_text(h.text() + "PASTED");  // a paste gets no marker
    EXPECT_EQ(h.text(), std::string("HEADER 2") + kMark + " PASTED");
    // Moving focus away pads the text back to 24 places.
    w.E_ReceiptHeader[2].set_focus();
    EXPECT_EQ(h.text().size(), 24u);  // padded on exit
    w.Tab_Invoice.click_tab(4);
    // The ABR box takes no marker, even though the double-width box is still checked.
    type_into(w.E_Abr[0], "Z");
    EXPECT_EQ(w.E_Abr[0].text().find(kMark), std::string::npos);
    // The short-caption box follows its own check box only.
    w.Tab_Print.click_tab(1);
    // Row 3, column 1 opens the short-caption editor on "SC3"; the caret is then placed after it
    // before typing.
    w.FG_Caption.click_cell(3, 1);
    w.E_Valore.set_sel_start(3);
    w.E_Valore.type("X");
    EXPECT_EQ(w.E_Valore.text(), "SC3X");
    w.ChK_Double2.click();
    w.Chk_Double.set_value(0);
    w.E_Valore.type("Y");
    EXPECT_EQ(w.E_Valore.text(), std::string("SC3X") + kMark + "Y");
    // The 10-wide preview shows the marker as a blank at column 4 and Y bold at column 5.
    EXPECT_EQ(w.E_ValorePrev.row_text(0), "SC3X Y    ");
    EXPECT_TRUE(w.E_ValorePrev.cell(0, 5).bold);
}

// The header holds 23 of 24 places and the short caption 9 of 10. One free place is too few for
// marker plus character, so both refuse the key. A Backspace frees a second place, and the marked
// A then fits, giving ten characters.
TEST_F(CaptionTest, AMarkedCharacterNeedsTwoFreePlaces) {
    set_fixed_text(image().CaptionBlock.ReceiptHeader[0], "12345678901234567890123");
    set_fixed_text(image().CaptionBlock.ShortCaption[0], "123456789");
    auto& w = open();
    forms::TextBox& h = w.E_ReceiptHeader[0];
    type_into(h, "");
    w.Chk_Double.click();
    h.type("A");
    EXPECT_EQ(h.text(), "12345678901234567890123");
    w.Tab_Print.click_tab(1);
    w.FG_Caption.click_cell(1, 1);
    w.ChK_Double2.click();
    w.E_Valore.set_sel_start(9);
    w.E_Valore.type("A");
    EXPECT_EQ(w.E_Valore.text(), "123456789");
    w.E_Valore.type_key(forms::keys::backspace);
    w.E_Valore.type("A");
    EXPECT_EQ(w.E_Valore.text(), std::string("12345678") + kMark + "A");
}

TEST_F(CaptionTest, SaveWritesEachTextInItsPlaceAndNothingElse) {
    const std::string before = file_bytes();
    auto& w = open();
    w.E_ReceiptHeader[2].user_replace_text("NEW HEADER");
    w.Tab_Invoice.click_tab(1);
    w.E_ReceiptFooter[9].user_replace_text(std::string(1, kMark) + "W");
    w.Tab_Invoice.click_tab(4);
    w.E_Abr[6].user_replace_text("ABR");
    w.Tab_Invoice.click_tab(2);
    w.E_ExtraInvoice[0].user_replace_text("EXTRA");
    w.Tab_Invoice.click_tab(3);
    w.E_Other[22].user_replace_text("LAST OTHER");
    w.Tab_Print.click_tab(1);
    w.FG_Caption.click_cell(78, 1);
    w.E_Valore.user_replace_text("LAST");
    // Apply moves the editor's text into the grid; without it the save would not store "LAST".
    w.C_Apply.click();
    w.Tab_Print.click_tab(2);
    w.E_IdlePMScrollMessage.user_replace_text("GOOD NIGHT");
    // Items are chosen by index, and the saved byte is that index: 3 and 0 here.
    w.Cmb_WaitTime.choose(3);
    w.Cmb_ScrollSpeed.choose(0);
    w.C_Salva.click();

    std::string expected = before;
    // Builds the expected bytes: each text is padded with blanks to its slot width at its offset,
    // e.g. kHeader + 2 * 24 is the third 24-byte header.
    auto put = [&](std::size_t at, std::size_t width, const std::string& text) {
        expected.replace(at, width, text + std::string(width - text.size(), ' '));
    };
    put(kHeader + 2 * 24, 24, "NEW HEADER");
    // The marker typed as kMark is stored as 0xFF.
    put(kFooter + 9 * 24, 24, "\xFFW");
    put(kAbr + 6 * 24, 24, "ABR");
    put(kExtra, 24, "EXTRA");
    put(kOther + 22 * 24, 24, "LAST OTHER");
    // The idle scroll message is the fifth 42-byte scroll slot.
    put(kScroll + 4 * 42, 42, "GOOD NIGHT");
    // Grid row 78 is the last 10-byte short caption, index 77.
    put(kShort + 77 * 10, 10, "LAST");
    expected[kWait] = 3;
    expected[kSpeed] = 0;
    // -1 means the two byte strings differ nowhere.
    EXPECT_EQ(first_difference(file_bytes(), expected), -1);
    // The window shows what was stored.
    EXPECT_EQ(w.E_ReceiptHeader[2].text(), "NEW HEADER              ");
    EXPECT_EQ(w.FG_Caption.text_matrix(78, 1), "LAST      ");
    EXPECT_FALSE(w.E_Valore.visible());
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(CaptionTest, ExtraInvoiceTextsAreReadOnlyOnTheKV40) {
    const std::string before = file_bytes();
    auto& w = open(0);
    w.Tab_Invoice.click_tab(2);  // a single click shows the page
    EXPECT_EQ(w.Tab_Invoice.tab(), 2);
    EXPECT_EQ(w.E_ExtraInvoice[0].text(), "EXTRA 1                 ");
    // On model 0 the extra texts are shown but locked: Backspace, typing and a paste all leave the
    // text, and a save writes nothing.
    EXPECT_TRUE(w.E_ExtraInvoice[0].locked());
    w.E_ExtraInvoice[0].set_focus();
    w.E_ExtraInvoice[0].type_key(forms::keys::backspace);
    w.E_ExtraInvoice[0].type("X");
    w.E_ExtraInvoice[0].user_replace_text("CHANGED");
    EXPECT_EQ(w.E_ExtraInvoice[0].text().substr(0, 7), "EXTRA 1");
    w.C_Salva.click();
    EXPECT_EQ(first_difference(file_bytes(), before), -1);

    // A double click on the extra-invoice tab shows a message with no icon and returns to the
    // first page; other tabs show no message.
    w.Tab_Invoice.dbl_click_tab(2);
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Option not supported on ZORUZ40"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::None);
    EXPECT_EQ(w.Tab_Invoice.tab(), 0);
    ui.shown.clear();
    w.Tab_Invoice.dbl_click_tab(1);
    EXPECT_TRUE(ui.shown.empty());
    // Unloading lets the next open build the window for model 1.
    w.unload();

    auto& kv60 = open(1);
    EXPECT_FALSE(kv60.E_ExtraInvoice[0].locked());
    kv60.Tab_Invoice.dbl_click_tab(2);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(kv60.Tab_Invoice.tab(), 2);
}

TEST_F(CaptionTest, PreviewRowsFollowThePageAndTheModel) {
    set_fixed_text(image().CaptionBlock.ReceiptHeader[0], "A\xFF" "B");  // A, marker, B
    set_fixed_text(image().CaptionBlock.ReceiptHeader[1], "\xFF\xFF" "C");
    int unknown = 128;  // a register byte without a PC equivalent: shown as 215
    while (substitution_tables().SubstFromEcr[static_cast<std::size_t>(unknown)] != 215) ++unknown;
    image().CaptionBlock.ReceiptHeader[2][0] = static_cast<char>(unknown);
    // Row 3 is overwritten by the paste below before it is checked.
    image().CaptionBlock.ReceiptHeader[3][0] = static_cast<char>(0x7E);
    auto& w = open(0);
    // A, an empty cell, a bold B.
    EXPECT_EQ(w.T_Preview.cell(0, 0).text, "A");
    // The marker's cell stays empty, the character after it is bold, and the one after that is
    // plain.
    EXPECT_EQ(w.T_Preview.cell(0, 1).text, "");
    EXPECT_TRUE(w.T_Preview.cell(0, 2).bold);
    EXPECT_FALSE(w.T_Preview.cell(0, 3).bold);
    // Two markers in a row: the cell after the first is bold and empty, and C after it is bold
    // too.
    EXPECT_TRUE(w.T_Preview.cell(1, 1).bold);
    EXPECT_EQ(w.T_Preview.cell(1, 1).text, "");
    EXPECT_TRUE(w.T_Preview.cell(1, 2).bold);
    // The unmapped byte gets a red cell, and the rest of the row stays white.
    EXPECT_EQ(w.T_Preview.cell(2, 0).back, forms::colors::red);
    EXPECT_EQ(w.T_Preview.cell(2, 1).back, forms::colors::white);
    // A character the register would store as 127 is red too.
    w.E_ReceiptHeader[3].user_replace_text("\xF5");
    // Guards the table mapping the red cell relies on: 0xF5 typed on the PC becomes 127 in the
    // register.
    ASSERT_EQ(substitution_tables().SubstToEcr[0xF5], 127);
    EXPECT_EQ(w.T_Preview.cell(3, 0).back, forms::colors::red);
    // The KV40 hides the extra-invoice rows; page OTHER shows other texts 21-23 there.
    EXPECT_FALSE(w.T_Preview.cell(20, 0).visible);
    w.Tab_Invoice.click_tab(3);
    // On the OTHER page rows 0-22 show other texts 1-23 and row 23 stays hidden; typing into an
    // other box redraws its row at once.
    EXPECT_EQ(w.T_Preview.row_text(0), "OTHER 1                 ");
    EXPECT_EQ(w.T_Preview.row_text(22), "OTHER 23                ");
    EXPECT_TRUE(w.T_Preview.cell(22, 0).visible);
    EXPECT_FALSE(w.T_Preview.cell(23, 0).visible);
    w.E_Other[0].user_replace_text("TYPED");
    EXPECT_EQ(w.T_Preview.row_text(0), "TYPED                   ");
    w.Tab_Invoice.click_tab(0);
    EXPECT_EQ(w.T_Preview.row_text(0).substr(0, 3), "A B");
    EXPECT_FALSE(w.T_Preview.cell(20, 0).visible);
    // ABR rows wait for the next receipt preview.
    w.Tab_Invoice.click_tab(4);
    w.E_Abr[0].user_replace_text("NEW ABR");
    // The ABR preview keeps the old text until the receipt page is shown again.
    EXPECT_EQ(w.T_Abr.row_text(0), "ABR 1                   ");
    w.Tab_Invoice.click_tab(0);
    EXPECT_EQ(w.T_Abr.row_text(0), "NEW ABR                 ");
}

TEST_F(CaptionTest, ShortCaptionEditorWritesTheRowItWasOpenedFor) {
    auto& w = open();
    w.Tab_Print.click_tab(1);
    // A click in the description column opens the editor too and moves the grid to column 1.
    w.FG_Caption.click_cell(4, 0);
    EXPECT_TRUE(w.E_Valore.visible());
    EXPECT_EQ(w.L_Desc.caption(), "Caption 4");
    EXPECT_EQ(w.E_Valore.text(), "SC4");
    EXPECT_EQ(w.FG_Caption.col(), 1);
    w.E_Valore.user_replace_text("NEW4");
    w.FG_Caption.set_row(9);  // an arrow key moves the current row without a click
    // Apply writes row 4, the row the editor was opened for, not the current row 9. The grid cell
    // holds the text unpadded until a save.
    w.C_Apply.click();
    EXPECT_EQ(w.FG_Caption.text_matrix(4, 1), "NEW4");
    EXPECT_EQ(w.FG_Caption.text_matrix(9, 1), "SC9       ");
    EXPECT_FALSE(w.E_Valore.visible());
    // Cancel puts the grid's caption back.
    w.FG_Caption.click_cell(5, 1);
    w.E_Valore.user_replace_text("DROPPED");
    w.FG_Caption.set_row(6);
    // Cancel restores the box and grid from the stored caption of the row the editor opened on,
    // and hides the editor buttons.
    w.C_Cancel.click();
    EXPECT_EQ(w.E_Valore.text(), "SC5");
    EXPECT_EQ(w.FG_Caption.text_matrix(5, 1), "SC5       ");
    EXPECT_FALSE(w.C_Cancel.visible());
    // Closing without saving drops the applied edit.
    w.C_Annulla.click();
    EXPECT_TRUE(forms::window<FrmSetup>().visible());
    // Showing again reloads from the image, where the applied edit was never saved.
    w.show();
    EXPECT_EQ(w.FG_Caption.text_matrix(4, 1), "SC4       ");
}

TEST_F(CaptionTest, DescriptionFileOfAnyLengthNeverBlanksCaptions) {
    // Each case gives the file text (if any), how many grid rows get a description, and the log
    // lines expected.
    struct Case {
        std::string file;
        bool present;
        int descriptions;
        std::vector<std::string> log;
    };
    std::string with_255 = desc_file(96, "\n", false);
    // Replaces the "L" of "Label 80" with 0xFF.
    with_255.replace(with_255.find("Label 80"), 1, "\xFF");
    const Case cases[] = {
        {with_255, true, 78, {}},
        {desc_file(40), true, 40, {}},
        {desc_file(98), true, 78, {"Number of caption description to High"}},
        {"", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptions);
        // Each case starts with no log and no description file, then writes its own file; a save
        // with no edits must leave the program file unchanged whatever the file held.
        std::filesystem::remove(root() + "Log/memo_log.txt");
        std::filesystem::remove(root() + "Setup/DescCaption.ini");
        if (c.present) write_file(root() + "Setup/DescCaption.ini", c.file);
        ui.shown.clear();
        const std::string before = file_bytes();
        auto& w = open();
        EXPECT_EQ(w.FG_Caption.rows(), 79);
        for (int r = 1; r <= 78; ++r) {
            // The caption column always holds the image's short captions. For row 5, "SC5  " cut
            // to "SC5 " matches the padded "SC5       "; for row 78 both give "SC78".
            EXPECT_EQ(w.FG_Caption.text_matrix(r, 1).substr(0, 4), ("SC" + std::to_string(r) + "  ").substr(0, 4));
            // Only the first 78 lines reach the grid, and rows past the end of a short file stay
            // blank.
            EXPECT_EQ(w.FG_Caption.text_matrix(r, 0), r <= c.descriptions ? "Caption " + std::to_string(r) : "");
        }
        if (c.present) {
            EXPECT_TRUE(ui.shown.empty());
        } else {
            // A missing file gives one warning and leaves the other labels their defaults.
            EXPECT_EQ(texts_shown(), std::vector<std::string>{"Warning! The Language file definition is not present"});
            EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Exclamation);
            EXPECT_EQ(w.L_Other[0].caption(), "Other 1");
        }
        w.C_Salva.click();
        EXPECT_EQ(first_difference(file_bytes(), before), -1);
        // Only the 98-line file logs, naming too many descriptions.
        EXPECT_EQ(log_lines(), c.log);
        w.unload();
    }
    // LF-only lines, no final line end; line 80 read through the register's character set.
    write_file(root() + "Setup/DescCaption.ini", with_255);
    auto& w = open();
    EXPECT_EQ(w.L_Other[1].caption(), std::string(1, kMark) + "abel 80");
    EXPECT_EQ(w.L_Other[17].caption(), "Label 96");
}

TEST_F(CaptionTest, InstalledDescriptionFileHas96AsciiLines) {
    // The installed description file must be printable ASCII with CR LF line ends, have 96 lines
    // and a final line end, and start with the subtotal key label.
    const std::string text = read_file(TAVOLEX_DESC_CAPTION_SOURCE);
    ASSERT_FALSE(text.empty());
    int lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        ASSERT_TRUE((c >= 32 && c < 127) || c == '\r' || c == '\n') << i;
        if (c == '\n') {
            ASSERT_EQ(text[i - 1], '\r');
            ++lines;
        }
    }
    EXPECT_EQ(lines, 96);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.substr(0, 20), "Subtotal key label\r\n");
}

TEST_F(CaptionTest, DisplayBytesArePlainValues) {
    struct Case {
        std::uint8_t wait, speed;
        const char* wait_shown;
        const char* speed_shown;
    };
    // Values with a list item show it and are saved back. Values with no item (0x10 and 0x0A, or 4
    // and 3) leave the lists empty, and the save writes 0 in their place.
    const Case cases[] = {{3, 2, "3. 10 minutes", "2. FAST"}, {0x10, 0x0A, "", ""}, {4, 3, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        image().VfdWaitTime = c.wait;
        image().VfdScrollSpeed = c.speed;
        auto& w = open();
        EXPECT_EQ(w.Cmb_WaitTime.text(), c.wait_shown);
        EXPECT_EQ(w.Cmb_ScrollSpeed.text(), c.speed_shown);
        w.C_Salva.click();
        const std::string after = file_bytes();
        // A non-empty expected text means the value had an item.
        EXPECT_EQ(after[kWait], c.wait_shown[0] ? c.wait : 0);
        EXPECT_EQ(after[kSpeed], c.speed_shown[0] ? c.speed : 0);
        w.unload();
    }
}

TEST_F(CaptionTest, LanguageTextsForLabelsPagesAndItems) {
    set_lang_text("FRM_CAPTION_HEADER_N", "Zeile");
    set_lang_text("FRM_CAPTION_EXTRA_OTHER_N", "Autre");
    set_lang_text("FRM_CAPTION_TAB_INVOICE1", "KOPF");
    set_lang_text("FRM_CAPTION_WAIT_TIME_1_MSG", "3 Minuten");
    // With no description file the language texts reach the labels: the header key changes header
    // labels, the extra-other key changes only L_Other[18] (other 19), and the wait-time key
    // changes item 1 of the list.
    std::filesystem::remove(root() + "Setup/DescCaption.ini");
    auto& w = open();
    EXPECT_EQ(w.L_ReceiptHeader[2].caption(), "Zeile 3");
    EXPECT_EQ(w.L_ReceiptFooter[2].caption(), "Row 3");
    EXPECT_EQ(w.L_Other[18].caption(), "Autre 19");
    EXPECT_EQ(w.L_Other[19].caption(), "Other 20");
    EXPECT_EQ(w.Tab_Invoice.tab_caption(0), "KOPF");
    EXPECT_EQ(w.Tab_Invoice.tab(), 0);
    EXPECT_EQ(w.Tab_Print.tab(), 0);
    EXPECT_EQ(w.Cmb_WaitTime.items(),
              (std::vector<std::string>{"0. NO", "1. 3 Minuten", "2. 5 minutes", "3. 10 minutes"}));
}

TEST_F(CaptionTest, OpensFromTheSetupMenu) {
    settings().ModelIndex = 1;
    auto& menu = forms::window<FrmSetup>();
    menu.show();
    // The setup menu's message button opens this window and hides the menu.
    menu.C_MessageSetup.click();
    EXPECT_TRUE(forms::window<FrmCaptionSetting>().visible());
    EXPECT_FALSE(menu.visible());
}

TEST_F(CaptionTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmCaptionSetting>(); }

}  // namespace
}  // namespace tavolex::testing
