/*
 * Builds the window used as the suite's fixture. The constructor sets the design captions, the tab
 * pages, the text limit and the timer, and it wires handlers that append
 * "<control>.<event>[:detail]" to log; some handlers also change the key or the text. form_load
 * counts loads and rebuilds the grid's headers on every load, fill_sample puts in the screenshot
 * data, and layout arranges every control.
 */
#include "tests/platform_forms/test_form.h"

namespace tavolex::forms::testing {

TestForm::TestForm() : Form("TestForm", "Every control") {
    L_Title.set_caption("Every control kind");
    C_Ok.set_caption("OK");
    C_Close.set_caption("Close");
    F_Group.set_caption("Group");
    Opt_A.set_caption("Option A");
    Opt_B.set_caption("Option B");
    C_InFrame.set_caption("In frame");
    Opt_Outside.set_caption("Outside");
    Chk_Option.set_caption("Check");
    L_Page0.set_caption("First page");
    Tab_Pages.set_tabs(3);
    Tab_Pages.set_tab_caption(0, "ONE");
    Tab_Pages.set_tab_caption(1, "TWO");
    Tab_Pages.set_tab_caption(2, "THREE");
    E_Digits.set_max_length(5);
    Timer_Tick.set_interval(3000);
    Timer_Tick.set_timer_enabled(false);
    // The array runs from 1 to 3, so its labels read "Key 1" to "Key 3".
    L_key.for_each([](Label& l) { l.set_caption("Key " + std::to_string(l.index())); });

    // note appends to this form's log; the handlers capture it by copy, so each handler writes to
    // the same log.
    auto note = [this](std::string s) { log.push_back(std::move(s)); };
    E_Text.on_got_focus = [=] { note("E_Text.GotFocus"); };
    E_Text.on_lost_focus = [=] { note("E_Text.LostFocus"); };
    E_Text.on_change = [=, this] { note("E_Text.Change:" + E_Text.text()); };
    E_Text.on_key_press = [=](int& k) { note("E_Text.KeyPress:" + std::to_string(k)); };
    E_Digits.on_key_press = [](int& k) {
        // Setting the key to 0 drops it, so only the digits 0..9 and backspace get through.
        if ((k < '0' || k > '9') && k != keys::backspace) k = 0;
    };
    E_Trim.on_change = [=, this] {
        note("E_Trim.Change:" + E_Trim.text());
        // Strips trailing blanks and sets the text again, so "ab  " becomes "ab"; the log keeps
        // the text as it was before trimming.
        std::string t = E_Trim.text();
        while (!t.empty() && t.back() == ' ') t.pop_back();
        E_Trim.set_text(t);
    };
    Cmb_Pick.on_click = [=, this] { note("Cmb_Pick.Click:" + Cmb_Pick.text()); };
    Cmb_Pick.on_key_press = [=](int& k) {
        if (k == 'x') k = 0;
    };
    Cmb_Typed.on_change = [=, this] { note("Cmb_Typed.Change:" + Cmb_Typed.text()); };
    Cmb_Typed.on_key_up = [=, this](int) { note("Cmb_Typed.KeyUp:" + Cmb_Typed.text()); };
    Cmb_Typed.on_click = [=, this] { note("Cmb_Typed.Click:" + Cmb_Typed.text()); };
    Chk_Option.on_click = [=, this] { note("Chk_Option.Click:" + std::to_string(Chk_Option.value())); };
    Opt_A.on_click = [=] { note("Opt_A.Click"); };
    Opt_B.on_click = [=] { note("Opt_B.Click"); };
    C_InFrame.on_click = [=] { note("C_InFrame.Click"); };
    Tab_Pages.on_click = [=, this](int previous) {
        note("Tab_Pages.Click:" + std::to_string(previous) + ">" + std::to_string(Tab_Pages.tab()));
        // The click is logged first, for example "0>2", and then the previous tab is set back
        // while keep_off_page2 holds.
        if (keep_off_page2 && Tab_Pages.tab() == 2) Tab_Pages.set_tab(previous);
    };
    Tab_Pages.on_dbl_click = [=] { note("Tab_Pages.DblClick"); };
    Fg_Table.on_click = [=, this] {
        note("Fg_Table.Click:" + std::to_string(Fg_Table.row()) + "," + std::to_string(Fg_Table.col()));
    };
    I_Picture.on_click = [=] { note("I_Picture.Click"); };
    L_key.bind(&Label::on_click, [=](int index) { note("L_key.Click:" + std::to_string(index)); });
    E_Line.bind(&TextBox::on_key_press, [=](int index, int& k) {
        note("E_Line.KeyPress:" + std::to_string(index));
        // Lower-case ASCII keys are shifted to upper case: 'a' (97) minus 32 gives 'A' (65).
        if (k >= 'a' && k <= 'z') k -= 32;
    });
    C_Ok.on_got_focus = [=] { note("C_Ok.GotFocus"); };
    C_Ok.on_click = [=] { note("C_Ok.Click"); };
    // Close unloads the form; the modal test uses this to end show_modal.
    C_Close.on_click = [this] { unload(); };
    Timer_Tick.on_timer = [=] { note("Timer_Tick.Timer"); };
}

void TestForm::form_load() {
    ++loads;
    log.push_back("Form.Load");
    // This runs on every load, so each load starts with a 4 x 6 grid whose row 0 reads "Col 0" to
    // "Col 3" and whose column 0 reads "1" to "5".
    Fg_Table.set_cols(4);
    Fg_Table.set_rows(6);
    for (int c = 0; c < 4; ++c) Fg_Table.set_text_matrix(0, c, "Col " + std::to_string(c));
    for (int r = 1; r < 6; ++r) Fg_Table.set_text_matrix(r, 0, std::to_string(r));
    Fg_Table.set_col_width(0, 600);
    Fg_Table.set_col_width(1, 1500);
}

void TestForm::form_unload() {
    ++unloads;
    log.push_back("Form.Unload");
}

void TestForm::fill_sample() {
    E_Text.set_text("Caf\xe9 cr\xe8me");  // Windows-1252 accents
    E_Digits.set_text("1250");
    for (const char* s : {"0. NO", "1. YES"}) Cmb_Pick.add_item(s);
    Cmb_Pick.set_list_index(1);
    Cmb_Typed.add_item("1");
    Cmb_Typed.add_item("2");
    Cmb_Typed.set_text("2");
    Chk_Option.set_value(1);
    Opt_B.set_value(true);
    // Fills only the body below and right of the headers, for example "R2C3" at row 2, column 3,
    // and colours row 1's body cyan.
    for (int r = 1; r < Fg_Table.rows(); ++r)
        for (int c = 1; c < Fg_Table.cols(); ++c) Fg_Table.set_text_matrix(r, c, "R" + std::to_string(r) + "C" + std::to_string(c));
    for (int c = 1; c < Fg_Table.cols(); ++c) Fg_Table.set_cell_back_color(1, c, colors::cyan);
    L_key[2].set_fore_color(colors::red);
    S_Box.set_back_color(colors::green);
}

layout::Node TestForm::layout() {
    using namespace layout;
    // Rows and columns nest top to bottom: the title, a two-column grid of inputs, the frame with
    // its options, the tab pages, the picture with keys placed on it, the line array, and the
    // buttons pushed right by a stretch.
    return column({
        L_Title,
        grid(2, {E_Text, E_Digits, E_Trim, Cmb_Pick, Cmb_Typed, Chk_Option}),
        row({frame(F_Group, column({Opt_A, Opt_B, C_InFrame})), Opt_Outside, sized(S_Box, 40, 20)}),
        tabs(Tab_Pages, {column({L_Page0}), column({E_Page1}), sized(Fg_Table, 360, 120).grow()}),
        overlay(I_Picture, {at(L_key[1], 4, 4, 60, 24), at(L_key[2], 70, 4, 60, 24), at(L_key[3], 136, 4, 60, 24)}),
        row(items(E_Line)),
        row({stretch(), C_Ok, C_Close}),
    });
}

}  // namespace tavolex::forms::testing
