// The pop-up PLU list window driven through the headless forms layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/items/plu_table.h"
#include "editors/items/popup_plu_list.h"
#include "image/conversions.h"
#include "image/plu.h"
#include "image/program_image.h"
#include "link/hooks.h"
#include "platform/forms/forms.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"
#include "tests/editors/dept_editor_fixture.h"

namespace tavolex {
namespace {

using testing::read_file;

// The fixture drives the window through the forms layer, on top of the item-editor fixture.
class PopUpPluListTest : public testing::ItemEditorTest {
protected:
    // Lists and rows are counted from 1, as the window shows them. at() throws on an index out of
    // range.
    static Bytes<8>& entry(int l, int k) {
        return program_image().PluLists.at(static_cast<std::size_t>(l - 1)).at(static_cast<std::size_t>(k - 1));
    }
    FrmPopUpPluList& open() {
        auto& w = forms::window<FrmPopUpPluList>();
        w.show();
        return w;
    }
    // The lists sit in PRG_PLU.BIN from byte 2: five lists of 20 eight-byte entries, 160 bytes a
    // list, 800 in all.
    std::string lists_in_file() const { return read_file(dati() + "PRG_PLU.BIN").substr(2, 800); }
};

// Saving lists that are all free writes 800 zero bytes and shows no message. Cancel returns to the
// menu.
TEST_F(PopUpPluListTest, OpensFromTheMenuAndWritesFreeListsBackAsZeros) {
    auto& menu = forms::window<FrmProgramMode>();
    menu.show();
    menu.C_PopUpPluList.click();
    auto& w = forms::window<FrmPopUpPluList>();
    ASSERT_TRUE(w.visible());
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Pop Up Plu List");
    EXPECT_EQ(w.L_Titolo.caption(), "POP UP PLU LIST");
    EXPECT_EQ(w.Tab_PopUpPluList.tabs(), 5);
    EXPECT_EQ(w.Tab_PopUpPluList.tab_caption(4), "5");
    // Without language texts, each row label is "PLU n:".
    EXPECT_EQ(w.L_Plu3[7].caption(), "PLU 7:");
    for (int l = 1; l <= 5; ++l)
        w.entries(l).for_each([&](forms::TextBox& b) { EXPECT_EQ(b.text(), "0") << l << "," << b.index(); });
    w.C_Salva.click();
    EXPECT_EQ(lists_in_file(), std::string(800, '\0'));
    EXPECT_TRUE(ui.shown.empty());
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());
}

TEST_F(PopUpPluListTest, EntriesAreSavedInPlaceAndNoPluChanges) {
    number_to_bcds(entry(2, 3), 8, std::int64_t{1001});
    number_to_bcds(entry(5, 20), 8, std::int64_t{77});
    PluRecord& p = program_image().PluTable[0];
    number_to_bcds(p.Code, 8, std::int64_t{1001});
    p.PluListLink = 2;
    auto& w = open();
    EXPECT_EQ(w.E_Plu2[3].text(), "1001");
    w.Tab_PopUpPluList.click_tab(1);
    w.E_Plu2[3].set_focus();
    w.E_Plu2[3].user_replace_text("");  // cleared here, the PLU keeps its link
    w.Tab_PopUpPluList.click_tab(3);
    w.E_Plu4[1].set_focus();
    EXPECT_EQ(w.E_Plu4[1].text(), "");  // a free entry is typed into from scratch
    w.E_Plu4[1].type("42");
    w.Tab_PopUpPluList.click_tab(4);
    w.E_Plu5[20].set_focus();
    w.E_Plu5[20].user_replace_text("abc");  // pasted text: the entry stays as it was
    w.C_Salva.click();
    // After the save, a box cleared to nothing shows "0" again.
    EXPECT_EQ(w.E_Plu2[3].text(), "0");
    EXPECT_EQ(plu_code_value(entry(2, 3)), 0u);
    EXPECT_EQ(plu_code_value(entry(4, 1)), 42u);
    EXPECT_EQ(plu_code_value(entry(5, 20)), 77u);
    // Clearing the list entry leaves the PLU's own link to list 2 untouched.
    EXPECT_EQ(p.PluListLink, 2);
    const std::string file = lists_in_file();
    // List 4, row 1 is at offset 3 × 160. The code is stored in BCD with its lowest digits first,
    // so 42 becomes the byte 0x42.
    EXPECT_EQ(file.substr(3 * 160, 8), std::string("\x42\0\0\0\0\0\0\0", 8));
    // List 5, row 20 is at 4 × 160 + 19 × 8. The pasted "abc" left 77 there.
    EXPECT_EQ(file.substr(4 * 160 + 19 * 8, 8), std::string("\x77\0\0\0\0\0\0\0", 8));
}

TEST_F(PopUpPluListTest, PastedTextKeepsItsEntryAlsoAfterAnotherVisit) {
    number_to_bcds(entry(1, 2), 8, std::int64_t{55});
    auto& w = open();
    w.E_Plu1[2].set_focus();
    // A pasted non-number is kept in the box, while the stored entry keeps 55.
    w.E_Plu1[2].user_replace_text("12a");
    w.E_Plu1[3].set_focus();
    w.E_Plu1[2].set_focus();  // got focus empties only a text of value 0
    EXPECT_EQ(w.E_Plu1[2].text(), "12a");
    w.C_Salva.click();
    EXPECT_EQ(w.E_Plu1[2].text(), "12a");
    EXPECT_EQ(plu_code_value(entry(1, 2)), 55u);
}

// A save goes on over a box whose text is not a number and writes the rest; then one warning
// names each box it left as it was, by its list and row as the window shows them, with its text,
// in the user's language. A save that left no box says nothing.
TEST_F(PopUpPluListTest, BoxesLeftAsTheyWereAreNamedAfterTheSave) {
    number_to_bcds(entry(1, 7), 8, std::int64_t{55});
    number_to_bcds(entry(4, 20), 8, std::int64_t{66});
    auto& w = open();
    w.E_Plu1[7].set_focus();
    w.E_Plu1[7].user_replace_text("abc");
    w.E_Plu1[8].set_focus();
    w.E_Plu1[8].user_replace_text("88");
    w.Tab_PopUpPluList.click_tab(3);
    w.E_Plu4[20].set_focus();
    w.E_Plu4[20].user_replace_text("1x");
    w.C_Salva.click();
    expect_shown_once("The setup was saved, but these boxes hold a text that cannot be stored and their values were not changed. "
                      "Correct them and click Save Setup again.\r\r"
                      "List 1, PLU 7: \"abc\"\rList 4, PLU 20: \"1x\"",
                      os::MsgIcon::Exclamation);
    const std::string file = lists_in_file();
    // Rows 7 and 8 of list 1 are at offsets 48 and 56. The save went on past "abc", kept 55 and
    // wrote 88.
    EXPECT_EQ(file.substr(6 * 8, 16), std::string("\x55\0\0\0\0\0\0\0\x88\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(file.substr(3 * 160 + 19 * 8, 8), std::string("\x66\0\0\0\0\0\0\0", 8));

    // Once both boxes hold numbers, a save shows nothing and stores them.
    ui.shown.clear();
    w.E_Plu4[20].set_focus();
    w.E_Plu4[20].user_replace_text("20");
    w.Tab_PopUpPluList.click_tab(0);
    w.E_Plu1[7].set_focus();
    w.E_Plu1[7].user_replace_text("7");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(plu_code_value(entry(4, 20)), 20u);

    // The warning, the list word and the PLU word are all taken from the language texts loaded
    // when the save runs.
    set_lang_text("FRM_ALL_SAVE_BOX_KEPT_MSG", "Gespeichert, diese Felder nicht:");
    set_lang_text("FRM_POP_UP_PLU_LIST_TAB_MSG", "Liste");
    set_lang_text("FRM_ALL_PLU_MSG", "PLU");
    w.C_Annulla.click();
    open();
    w.Tab_PopUpPluList.click_tab(4);
    w.E_Plu5[1].set_focus();
    w.E_Plu5[1].user_replace_text("5 5");
    w.C_Salva.click();
    expect_shown_once("Gespeichert, diese Felder nicht:\r\rListe 5, PLU 1: \"5 5\"", os::MsgIcon::Exclamation);
}

// A blank pasted in front hides a code from the box's limit while it is typed into; the save
// holds it to that limit all the same: nothing is stored, and the message names the box by its
// list and row (it was stored, up to the field's sixteen digits).
TEST_F(PopUpPluListTest, APastedCodeAboveTheLimitStopsTheSave) {
    number_to_bcds(entry(2, 5), 8, std::int64_t{55});
    auto& w = open();
    w.Tab_PopUpPluList.click_tab(1);
    w.E_Plu2[4].set_focus();
    w.E_Plu2[4].user_replace_text(" 99999999999999");
    w.E_Plu2[5].set_focus();
    // The box's limit is 14 digits. The leading blank lets fifteen digits in, and the save then
    // refuses them.
    w.E_Plu2[5].user_replace_text(" 100000000000000");
    w.C_Salva.click();
    // Here nothing is stored at all: row 4, which does fit, still stays 0.
    expect_shown_once(english_text("FRM_ALL_SAVE_BOX_KO_MSG") + "\r\rList 2, PLU 5: \" 100000000000000\"");
    EXPECT_EQ(plu_code_value(entry(2, 4)), 0u);
    EXPECT_EQ(plu_code_value(entry(2, 5)), 55u);
    ui.shown.clear();
    // Blanks around a code that fits are accepted.
    w.E_Plu2[5].user_replace_text(" 100 ");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(plu_code_value(entry(2, 4)), 99999999999999u);
    EXPECT_EQ(plu_code_value(entry(2, 5)), 100u);
}

TEST_F(PopUpPluListTest, CodesAboveFourteenDigitsAreCutDigitByDigit) {
    number_to_bcds(entry(1, 1), 8, std::string_view("1234567890123456"));
    auto& w = open();
    // Sixteen digits cut to fourteen take two cuts, so two warnings are shown.
    EXPECT_EQ(texts_shown(), std::vector<std::string>(2, "Value insert to high!"));
    EXPECT_EQ(too_high_shown(), 2);
    EXPECT_EQ(w.E_Plu1[1].text(), "12345678901234");
    w.C_Salva.click();
    EXPECT_EQ(bcds_to_number(entry(1, 1), 8), "12345678901234");

    ui.shown.clear();
    w.Tab_PopUpPluList.click_tab(2);
    w.E_Plu3[9].set_focus();
    // The fifteenth typed digit is refused with one warning, and a non-digit is refused without
    // one.
    w.E_Plu3[9].type("999999999999999");
    EXPECT_EQ(w.E_Plu3[9].text(), "99999999999999");
    EXPECT_EQ(too_high_shown(), 1);
    w.E_Plu3[9].type("x");
    EXPECT_EQ(w.E_Plu3[9].text(), "99999999999999");
}

TEST_F(PopUpPluListTest, LanguageTextsNameTheRowsAndTheTitle) {
    set_lang_text("FRM_ALL_PLU_MSG", "PLU");
    set_lang_text("FRM_POP_UP_PLU_LIST_TITLE_MSG", "Liste PLU");
    set_lang_text("FRM_ALL_C_SALVA", "Speichern");
    auto& w = open();
    EXPECT_EQ(w.caption(), "Liste PLU");
    EXPECT_EQ(w.L_Titolo.caption(), "Liste PLU");
    EXPECT_EQ(w.C_Salva.caption(), "Speichern");
    EXPECT_EQ(w.L_Plu1[1].caption(), "PLU 1");
    EXPECT_EQ(w.L_Plu5[20].caption(), "PLU 20");
    EXPECT_EQ(w.Tab_PopUpPluList.tab_caption(0), "1");
}

TEST_F(PopUpPluListTest, SendToEcrSendsTheListsAsLastSavedWithTheButtonsEnabled) {
    auto& w = open();
    w.E_Plu1[1].set_focus();
    w.E_Plu1[1].type("5");
    w.C_Salva.click();
    const std::string saved = read_file(dati() + "PRG_PLU.BIN");
    w.E_Plu1[2].set_focus();
    w.E_Plu1[2].type("6");  // not saved: not sent
    bool enabled_while_sending = false;
    LinkHooks& h = link_hooks();
    // The hook wraps the real send, so the window's state can be sampled while the send is under
    // way.
    h.send_cmd_to_ecr = [&, real = h.send_cmd_to_ecr](const std::string& dir, std::uint8_t direction, std::uint8_t file,
                                                       std::int32_t& code, std::int32_t timeout, std::uint8_t port) {
        enabled_while_sending = w.C_Salva.enabled() && w.C_Annulla.enabled() && w.C_Invia_Ecr.enabled() &&
                                w.mouse_pointer() == forms::MousePointer::Hourglass;
        return real(dir, direction, file, code, timeout, port);
    };
    w.C_Invia_Ecr.click();
    EXPECT_TRUE(enabled_while_sending);
    EXPECT_TRUE(ui.shown.empty());
    // The register receives exactly the saved file, without the unsaved "6" and without
    // PRG_MODE.BIN.
    EXPECT_TRUE(folder->in_register("PRG_PLU.BIN") == saved);
    EXPECT_FALSE(folder->in_register("PRG_MODE.BIN"));

    // The next send is answered first with the release text and then with a failure. That shows
    // one critical message and brings back the default pointer.
    folder->queue_vorova("ok");  // the release text
    folder->queue_vorova("fail 2050");
    w.C_Invia_Ecr.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Programmation sending Failed"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(PopUpPluListTest, FailedPluFileWriteIsShownOnce) {
    auto& w = open();
    // A directory where the file should be makes the write fail.
    std::filesystem::remove(dati() + "PRG_PLU.BIN");
    std::filesystem::create_directory(dati() + "PRG_PLU.BIN");
    w.E_Plu1[1].user_replace_text("77");
    w.E_Plu1[2].user_replace_text("abc");  // no word of it: nothing was saved
    w.C_Salva.click();
    // Only the write failure is shown, not also the warning for "abc", and the window stays open.
    EXPECT_EQ(testing::texts_of(ui.shown), (std::vector<std::string>{save_not_written_message()}));
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_TRUE(w.visible());
}

}  // namespace
}  // namespace tavolex
