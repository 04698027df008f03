/*
 * Runs one behaviour suite against every forms driver the parameter supplies. Each test drives
 * TestForm through d, which acts as the user and reads back what is displayed. The test also
 * checks the form's event log and the values its controls report in code. The recorded services in
 * rec answer message boxes, file dialogs and help from queues, and keep what was asked.
 */
#include "tests/platform_forms/behaviour_suite.h"

#include <gmock/gmock.h>

namespace tavolex::forms::testing {

using ::testing::ElementsAre;

// Services are installed before the driver is created. The form must be shown and settled before
// the focus is moved, and the log is cleared last so that setup events never reach a test.
void FormsBehaviour::SetUp() {
    os::set_services(&rec);
    d = GetParam()();
    form().show();
    d->settle();
    // Showing gave the focus to the first control; start every test from a neutral one.
    form().C_Close.set_focus();
    d->settle();
    form().log.clear();
}

// The driver goes first, before windows are reset and the services it may still use are removed.
void FormsBehaviour::TearDown() {
    d.reset();
    reset_windows();
    os::set_services(nullptr);
}

// window<TestForm>() hands back the same object even after an unload, as the life-cycle test
// checks.
TestForm& FormsBehaviour::form() { return window<TestForm>(); }

// The box's LostFocus comes before the button's GotFocus and Click; KeyPress logs the character
// code, 97 for "a".
TEST_P(FormsBehaviour, FocusLeavesTheBoxBeforeTheButtonsClick) {
    TestForm& f = form();
    d->type(f.E_Text, "ab");
    d->click(f.C_Ok);
    EXPECT_THAT(f.log, ElementsAre("E_Text.GotFocus", "E_Text.KeyPress:97", "E_Text.Change:a", "E_Text.KeyPress:98",
                                   "E_Text.Change:ab", "E_Text.LostFocus", "C_Ok.GotFocus", "C_Ok.Click"));
    EXPECT_EQ(d->shown_text(f.E_Text), "ab");
}

TEST_P(FormsBehaviour, KeyPressCanDropOrChangeTheKey) {
    TestForm& f = form();
    // Non-digits are dropped and backspace deletes, leaving "13"; then typing stops at MaxLength
    // 5, giving "13456".
    d->type(f.E_Digits, "1x2\x08" "345678");  // x dropped, backspace removes 2, then MaxLength 5
    EXPECT_EQ(f.E_Digits.text(), "13456");
    EXPECT_EQ(d->shown_text(f.E_Digits), "13456");
    d->type(f.E_Line[1], "ab");
    EXPECT_EQ(f.E_Line[1].text(), "AB");
    EXPECT_EQ(d->shown_text(f.E_Line[1]), "AB");
    // E_Line's KeyPress turns letters to upper case and logs its array index, 1.
    EXPECT_THAT(f.log, ElementsAre("E_Line.KeyPress:1", "E_Line.KeyPress:1"));
}

TEST_P(FormsBehaviour, CodeSetsTextPastMaxLengthAndRaisesChangeReentrantly) {
    TestForm& f = form();
    f.E_Digits.set_text("1234567");  // MaxLength limits typing only
    EXPECT_EQ(d->shown_text(f.E_Digits), "1234567");
    // The Change handler trims the text and so raises a second Change inside the first.
    f.E_Trim.set_text("abc  ");
    EXPECT_THAT(f.log, ElementsAre("E_Trim.Change:abc  ", "E_Trim.Change:abc"));
    EXPECT_EQ(d->shown_text(f.E_Trim), "abc");
    f.log.clear();
    f.E_Trim.set_text("abc");  // same text: no Change
    EXPECT_TRUE(f.log.empty());
    f.E_Text.set_text("Caf\xe9");  // Windows-1252 bytes survive the round trip
    EXPECT_EQ(d->shown_text(f.E_Text), "Caf\xe9");
    d->type(f.E_Text, "\xe8");
    EXPECT_EQ(f.E_Text.text(), "\xe8" "Caf\xe9");  // code put the caret at the start
}

// Setting the index in code raises no Click unless set_click_on_code_select is on; choosing as the
// user always does.
TEST_P(FormsBehaviour, ListsTellCodeFromUserChoices) {
    TestForm& f = form();
    for (const char* s : {"0. NO", "1. YES", "2. MAYBE"}) f.Cmb_Pick.add_item(s);
    f.Cmb_Pick.set_list_index(1);
    EXPECT_TRUE(f.log.empty());  // not a user choice
    EXPECT_EQ(d->shown_list_index(f.Cmb_Pick), 1);
    EXPECT_EQ(d->shown_list_count(f.Cmb_Pick), 3);
    d->choose(f.Cmb_Pick, 2);
    EXPECT_EQ(f.Cmb_Pick.text(), "2. MAYBE");
    // Text that names no item clears the selection to -1.
    f.Cmb_Pick.set_text("7. NONE");  // no such item: nothing shown
    EXPECT_EQ(f.Cmb_Pick.list_index(), -1);
    EXPECT_EQ(d->shown_list_index(f.Cmb_Pick), -1);
    f.Cmb_Pick.set_click_on_code_select(true);
    f.Cmb_Pick.set_list_index(0);
    EXPECT_THAT(f.log, ElementsAre("Cmb_Pick.Click:2. MAYBE", "Cmb_Pick.Click:0. NO"));
}

TEST_P(FormsBehaviour, TypedListRaisesChangeThenKeyUp) {
    TestForm& f = form();
    f.Cmb_Typed.add_item("12");
    d->type(f.Cmb_Typed, "12");
    EXPECT_THAT(f.log, ElementsAre("Cmb_Typed.Change:1", "Cmb_Typed.KeyUp:1", "Cmb_Typed.Change:12", "Cmb_Typed.KeyUp:12"));
    // Typing raises Change then KeyUp per key, and the index follows the text: "12" selects item 0
    // and "99" gives -1.
    EXPECT_EQ(f.Cmb_Typed.list_index(), 0);  // the typed text names an item
    f.Cmb_Typed.set_text("99");
    EXPECT_EQ(d->shown_text(f.Cmb_Typed), "99");
    EXPECT_EQ(f.Cmb_Typed.list_index(), -1);
}

// A set_value in code also raises Click. A user click moves 2 to 1 and 1 to 0, and 3 is out of
// range.
TEST_P(FormsBehaviour, CheckBoxHoldsThreeValues) {
    TestForm& f = form();
    f.Chk_Option.set_value(2);
    EXPECT_EQ(d->shown_value(f.Chk_Option), 2);
    d->click(f.Chk_Option);
    EXPECT_EQ(d->shown_value(f.Chk_Option), 1);
    d->click(f.Chk_Option);
    EXPECT_EQ(f.Chk_Option.value(), 0);
    EXPECT_THAT(f.log, ElementsAre("Chk_Option.Click:2", "Chk_Option.Click:1", "Chk_Option.Click:0"));
    EXPECT_THROW(f.Chk_Option.set_value(3), Error);
}

// Opt_Outside sits in another container, so choosing Opt_B clears only Opt_A. Disabling the frame
// makes its children ignore clicks and become unreachable.
TEST_P(FormsBehaviour, OptionButtonsGroupByContainerAndFramesMakeChildrenInert) {
    TestForm& f = form();
    f.Opt_Outside.set_value(true);
    d->click(f.Opt_A);
    d->click(f.Opt_B);
    EXPECT_FALSE(f.Opt_A.value());
    EXPECT_TRUE(f.Opt_B.value());
    EXPECT_TRUE(f.Opt_Outside.value());  // another group
    EXPECT_FALSE(d->shown_value(f.Opt_A));
    EXPECT_TRUE(d->shown_value(f.Opt_B));
    f.F_Group.set_enabled(false);
    f.log.clear();
    d->click(f.C_InFrame);
    d->click(f.Opt_A);
    EXPECT_TRUE(f.log.empty());
    EXPECT_FALSE(f.C_InFrame.reachable());
    EXPECT_FALSE(d->shown_enabled(f.F_Group));
}

// Click logs old>new for user and code changes alike. Setting the current tab again raises
// nothing. With keep_off_page2 set, the handler moves back to tab 0, giving 0>2 then 2>0.
TEST_P(FormsBehaviour, TabStripClickGetsThePreviousTabFromUserAndCode) {
    TestForm& f = form();
    d->click_tab(f.Tab_Pages, 1);
    f.Tab_Pages.set_tab(0);
    f.Tab_Pages.set_tab(0);  // same tab: nothing
    f.keep_off_page2 = true;
    d->click_tab(f.Tab_Pages, 2);
    EXPECT_THAT(f.log, ElementsAre("Tab_Pages.Click:0>1", "Tab_Pages.Click:1>0", "Tab_Pages.Click:0>2", "Tab_Pages.Click:2>0"));
    EXPECT_EQ(d->shown_tab(f.Tab_Pages), 0);
    f.Tab_Pages.set_caption("UNO");  // the current tab's caption
    EXPECT_EQ(f.Tab_Pages.tab_caption(0), "UNO");
    EXPECT_FALSE(f.E_Page1.reachable());  // on a page not shown
    f.Tab_Pages.set_tab(1);
    EXPECT_TRUE(f.E_Page1.reachable());
}

// Row 0 holds the "Col n" headers and column 0 the row numbers. A click on column 0 selects column
// 1 of that row, and a row index of 3001 throws.
TEST_P(FormsBehaviour, GridCellsColoursWidthsAndClick) {
    TestForm& f = form();
    Grid& g = f.Fg_Table;
    f.Tab_Pages.set_tab(2);
    g.set_rows(3001);
    g.set_text_matrix(3000, 3, "last");
    g.set_cell_back_color(2, 1, colors::cyan);
    EXPECT_EQ(d->shown_rows(g), 3001);
    EXPECT_EQ(d->shown_cell(g, 3000, 3), "last");
    EXPECT_EQ(d->shown_cell(g, 0, 1), "Col 1");
    EXPECT_EQ(d->shown_cell(g, 0, 0), "Col 0");  // the corner above the row numbers
    EXPECT_EQ(g.cell_back_color(2, 1), colors::cyan);
    EXPECT_EQ(g.cell_back_color(2, 2), colors::system_default);
    EXPECT_EQ(g.col_width(1), 1500);
    d->click_cell(g, 4, 2);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.text(), "");
    g.set_text("x");
    EXPECT_EQ(d->shown_cell(g, 4, 2), "x");
    d->click_cell(g, 5, 0);  // the row's number: its first scrolling cell
    EXPECT_EQ(g.row(), 5);
    EXPECT_EQ(g.col(), 1);
    EXPECT_THAT(f.log, ElementsAre("Tab_Pages.Click:0>2", "Fg_Table.Click:4,2", "Fg_Table.Click:5,1"));
    g.set_top_row(2500);
    EXPECT_EQ(g.top_row(), 2500);
    EXPECT_THROW(g.set_text_matrix(3001, 0, "x"), Error);
    // Shrinking to 2 columns keeps columns 0 and 1, including the headers.
    g.set_cols(2);  // shrinking keeps what fits
    EXPECT_EQ(g.text_matrix(4, 1), "");
    EXPECT_EQ(g.text_matrix(0, 1), "Col 1");
}

// A hidden label raises nothing, and index 4 lies past the array and throws.
TEST_P(FormsBehaviour, LabelsImagesAndArraysRaiseClickWithTheirIndex) {
    TestForm& f = form();
    d->click(f.L_key[2]);
    f.L_key[3].set_caption("NO OPERATION");
    EXPECT_EQ(d->shown_caption(f.L_key[3]), "NO OPERATION");
    f.L_key[3].set_visible(false);
    EXPECT_FALSE(d->shown_visible(f.L_key[3]));
    d->click(f.L_key[3]);  // hidden: nothing
    EXPECT_THAT(f.log, ElementsAre("L_key.Click:2"));
    EXPECT_THROW(f.L_key[4], Error);
}

// Hiding keeps the loaded state and what code changed. Closing unloads, and showing again reloads
// the same object with design captions, visibility, colours and an empty list.
TEST_P(FormsBehaviour, LifeCycleLoadsOnShowAndRestoresDesignStateOnReload) {
    TestForm& f = form();
    EXPECT_EQ(f.loads, 1);
    f.L_Title.set_caption("Changed");
    f.Cmb_Pick.add_item("0. NO");
    f.hide();
    EXPECT_FALSE(d->shown_visible(f));
    f.show();
    d->settle();
    EXPECT_EQ(f.loads, 1);  // only hidden: no new load
    EXPECT_EQ(d->shown_caption(f.L_Title), "Changed");
    f.L_key[1].set_visible(false);
    f.L_key[2].set_fore_color(colors::red);
    d->close(f);
    EXPECT_EQ(f.unloads, 1);
    EXPECT_FALSE(f.loaded());
    f.show();
    d->settle();
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(&f, &window<TestForm>());  // the same object
    EXPECT_EQ(d->shown_caption(f.L_Title), "Every control kind");
    EXPECT_TRUE(d->shown_visible(f.L_key[1]));
    EXPECT_EQ(f.L_key[2].fore_color(), colors::system_default);
    EXPECT_EQ(f.Cmb_Pick.list_count(), 0);
    EXPECT_EQ(d->shown_list_count(f.Cmb_Pick), 0);
    d->click(f.C_Close);
    EXPECT_EQ(f.unloads, 2);
    EXPECT_FALSE(d->shown_visible(f));
}

// LostFocus moves the focus elsewhere, yet the button's Click still comes; setting focus on a
// hidden tab page throws even when the control is visible.
TEST_P(FormsBehaviour, LostFocusMayMoveTheFocusElsewhere) {
    TestForm& f = form();
    f.E_Text.set_focus();
    f.E_Text.on_lost_focus = [&] { f.E_Digits.set_focus(); };
    f.log.clear();
    d->click(f.C_Ok);  // the click still comes, focus ends where LostFocus put it
    EXPECT_THAT(f.log, ElementsAre("C_Ok.Click"));
    EXPECT_TRUE(f.E_Digits.has_focus());
    f.E_Page1.set_visible(true);
    EXPECT_THROW(f.E_Page1.set_focus(), Error);  // on a page not shown
}

// Each dialog takes the next queued answer. With the file queue empty, show_open cancels and keeps
// the name. file_dialogs records the name each dialog opened with.
TEST_P(FormsBehaviour, ServicesAnswerFromTheQueue) {
    TestForm& f = form();
    rec.next_answers.push_back(os::MsgAnswer::No);
    EXPECT_EQ(os::services().message_box({"Sure?", os::MsgButtons::YesNo, os::MsgIcon::Exclamation, ""}), os::MsgAnswer::No);
    f.Comm_File.filter = "File CSV(*.csv)|*.csv";
    f.Comm_File.file_name = "last.csv";
    rec.next_files.push_back("/tmp/new.csv");
    EXPECT_TRUE(f.Comm_File.show_save());
    EXPECT_EQ(f.Comm_File.file_name, "/tmp/new.csv");
    EXPECT_FALSE(f.Comm_File.show_open());  // cancelled: the name stays
    EXPECT_EQ(f.Comm_File.file_name, "/tmp/new.csv");
    ASSERT_EQ(rec.file_dialogs.size(), 2u);
    EXPECT_EQ(rec.file_dialogs[1].file_name, "/tmp/new.csv");
    app().help_file = "/prog/help/eng/Tavolex.hhp";
    open_help();
    EXPECT_THAT(rec.help_shown, ElementsAre("/prog/help/eng/Tavolex.hhp"));
}

// A disabled timer never fires. A hidden but loaded form still gets ticks: 6000 ms gives two.
// After unload nothing fires.
TEST_P(FormsBehaviour, TimerFiresWhileEnabledAndLoadedEvenWhenHidden) {
    TestForm& f = form();
    elapse_timers(5000);
    EXPECT_TRUE(f.log.empty());  // disabled
    f.Timer_Tick.set_timer_enabled(true);
    f.hide();
    elapse_timers(2000);
    elapse_timers(4000);  // 6000 ms: two periods
    EXPECT_THAT(f.log, ElementsAre("Timer_Tick.Timer", "Timer_Tick.Timer"));
    f.unload();
    f.log.clear();
    elapse_timers(6000);
    EXPECT_THAT(f.log, ElementsAre());
}

// check_layout lists problems, so an empty list means every control is placed once; the grid lies
// on page 2 of the tab strip.
TEST_P(FormsBehaviour, LayoutHoldsEveryControlOnce) {
    EXPECT_THAT(layout::check_layout(form()), ElementsAre());
    EXPECT_EQ(form().Fg_Table.container(), &form().Tab_Pages);
    EXPECT_EQ(form().Fg_Table.container_page(), 2);
    EXPECT_EQ(form().Opt_A.container(), &form().F_Group);
}

}  // namespace tavolex::forms::testing
