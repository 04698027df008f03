// The behaviour suite against the wx adapters: actions arrive as the widgets' own events, and what
// the user sees is read back from the widgets.
#include "platform/wx/backend.h"
#include "platform/wx/services.h"
#include "platform/wx/typed_list.h"
#include "tests/platform_forms/behaviour_suite.h"
#include "tests/platform_wx/wx_environment.h"

#include <gmock/gmock.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <unistd.h>
#include <wx/image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace tavolex::forms::testing {
namespace {

// Registered while statics are set up, so the toolkit is started once before any test; the pointer
// is kept only so that the call runs.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Finds the real widget behind a model control and casts it to the wx class expected. A missing
// widget and a widget of another class both throw, naming the control, so a test fails with a
// message instead of dereferencing null.
template <class W>
W* as(Control& c) {
    auto* w = dynamic_cast<W*>(wx::widget_of(c));
    if (!w) throw std::runtime_error(c.full_name() + " has no widget of the expected kind");
    return w;
}

// Runs the shared behaviour suite against wx: each user action goes to the widget's own event
// handler as a wx event, and every shown_ method reads the widget, not the model.
class WxDriver : public Driver {
public:
    void settle() override {
        // Three rounds, so that events queued by handlers during an earlier round are handled as
        // well.
        for (int i = 0; i < 3; ++i) wx::dispatch_events();
    }
    // Each character becomes one wxEVT_CHAR event. It goes through to_wx so the byte converts as
    // the program's texts do. A 0x08 byte is sent with key code WXK_BACK, to delete as backspace
    // does, and every other character sends its own code.
    void type(EditableText& box, std::string_view chars) override {
        wxWindow* w = wx::widget_of(box);
        for (char ch : chars) {
            wxKeyEvent e(wxEVT_CHAR);
            wxString u = wx::to_wx(std::string(1, ch));
            e.m_uniChar = u[0];
            e.m_keyCode = ch == '\x08' ? WXK_BACK : static_cast<int>(u[0].GetValue());
            send(w, e);
        }
    }
    void click(Button& b) override {
        wxCommandEvent e(wxEVT_BUTTON, wx::widget_of(b)->GetId());
        send(wx::widget_of(b), e);
    }
    void click(CheckBox& c) override {
        auto* w = as<wxCheckBox>(c);
        // A sent event alone leaves the box as it is, so the state is set first. A checked box
        // becomes unchecked; an unchecked or undetermined one becomes checked.
        w->Set3StateValue(w->Get3StateValue() == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED);
        wxCommandEvent e(wxEVT_CHECKBOX, w->GetId());
        send(w, e);
    }
    void click(OptionButton& o) override {
        auto* w = as<wxRadioButton>(o);
        // Set first, as a real click leaves it; an option already on still gets the event.
        w->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, w->GetId());
        send(w, e);
    }
    void click(Label& l) override {
        // A label takes a click as a left-button release on its widget.
        wxMouseEvent e(wxEVT_LEFT_UP);
        send(wx::widget_of(l), e);
    }
    void choose(ComboBox& c, int item) override {
        wxWindow* w = wx::widget_of(c);
        // A combo box is backed either by a wxChoice or by the adapter's TypedList. For a choice
        // the selection is set first and the index goes in the event's int. For a TypedList only
        // the event carries the index.
        if (auto* ch = dynamic_cast<wxChoice*>(w)) {
            ch->SetSelection(item);
            wxCommandEvent e(wxEVT_CHOICE, w->GetId());
            e.SetInt(item);
            send(w, e);
        } else {
            auto* list = as<wx::TypedList>(c);  // a pick from its drop-down
            wxCommandEvent e(wxEVT_COMBOBOX, list->GetId());
            e.SetInt(item);
            send(list, e);
        }
    }
    void click_tab(TabStrip& t, int tab) override {
        auto* nb = as<wxNotebook>(t);
        // Only the page-changing notification is sent, carrying the new and the old page; the
        // notebook's selection is not set here.
        wxBookCtrlEvent e(wxEVT_NOTEBOOK_PAGE_CHANGING, nb->GetId(), tab, nb->GetSelection());
        send(nb, e);
    }
    void click_cell(Grid& g, int row, int col) override {
        auto* grid = as<wxGrid>(g);
        // wxGrid has at most one label row and one label column outside its cells, and fr and fc
        // remove them from model coordinates. A click in model column 0 of a grid with fixed
        // columns becomes a row-label click with column -1. With fixed rows and columns, model
        // cell (3,2) is wx cell (2,1).
        bool label = fc(g) && col == 0;
        wxGridEvent e(grid->GetId(), label ? wxEVT_GRID_LABEL_LEFT_CLICK : wxEVT_GRID_CELL_LEFT_CLICK, grid, row - fr(g),
                      label ? -1 : col - fc(g));
        send(grid, e);
    }
    void close(Form& f) override {
        // Close acts as the window's close box would, and settling lets the destroy and unload
        // handlers run before the test reads anything.
        wx::window_of(f)->Close();
        settle();
    }

    // Reads from whichever widget backs the box: a text control, then a TypedList's edit text,
    // then a wxChoice's selected string. as throws if it is none of these.
    std::string shown_text(EditableText& box) override {
        wxWindow* w = wx::widget_of(box);
        if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return wx::from_wx(t->GetValue());
        if (auto* cb = dynamic_cast<wx::TypedList*>(w)) return wx::from_wx(cb->GetValue());
        return wx::from_wx(as<wxChoice>(box)->GetStringSelection());
    }
    std::string shown_caption(Control& c) override { return wx::from_wx(wx::widget_of(c)->GetLabel()); }
    int shown_value(CheckBox& c) override {
        // Maps the three states to 0 unchecked, 1 checked and 2 undetermined.
        switch (as<wxCheckBox>(c)->Get3StateValue()) {
            case wxCHK_CHECKED: return 1;
            case wxCHK_UNDETERMINED: return 2;
            default: return 0;
        }
    }
    bool shown_value(OptionButton& o) override { return as<wxRadioButton>(o)->GetValue(); }
    int shown_list_index(ComboBox& c) override {
        wxWindow* w = wx::widget_of(c);
        // A wxChoice with nothing selected gives wxNOT_FOUND, -1.
        if (auto* ch = dynamic_cast<wxChoice*>(w)) return ch->GetSelection();
        return as<wx::TypedList>(c)->shown_item();
    }
    int shown_list_count(ComboBox& c) override {
        wxWindow* w = wx::widget_of(c);
        if (auto* ch = dynamic_cast<wxChoice*>(w)) return static_cast<int>(ch->GetCount());
        return static_cast<int>(as<wx::TypedList>(c)->items().size());
    }
    int shown_tab(TabStrip& t) override { return as<wxNotebook>(t)->GetSelection(); }
    std::string shown_cell(Grid& g, int row, int col) override {
        auto* grid = as<wxGrid>(g);
        // With both a fixed row and a fixed column, model (0,0) is the corner label. Otherwise row
        // 0 reads a column label and column 0 a row label, and every other cell is shifted by fr
        // and fc. With a fixed row only, model (0,3) reads column label 3.
        if (fr(g) && fc(g) && row == 0 && col == 0) return wx::from_wx(grid->GetCornerLabelValue());
        if (fr(g) && row == 0) return wx::from_wx(grid->GetColLabelValue(col - fc(g)));
        if (fc(g) && col == 0) return wx::from_wx(grid->GetRowLabelValue(row - fr(g)));
        return wx::from_wx(grid->GetCellValue(row - fr(g), col - fc(g)));
    }
    // The label row is added back: a 50-row model grid with a fixed row has 49 wx rows and reports
    // 50.
    int shown_rows(Grid& g) override { return as<wxGrid>(g)->GetNumberRows() + fr(g); }
    // IsThisEnabled reads the widget's own flag, so a control under a disabled parent still
    // reports enabled.
    bool shown_enabled(Control& c) override { return wx::widget_of(c)->IsThisEnabled(); }
    bool shown_visible(Control& c) override { return wx::widget_of(c)->IsShown(); }
    // An unloaded form has no window, and it counts as not visible instead of being dereferenced.
    bool shown_visible(Form& f) override { return wx::window_of(f) && wx::window_of(f)->IsShown(); }

private:
    // Any count of fixed rows or columns above zero counts as one, as wxGrid has a single label
    // row and a single label column.
    static int fr(Grid& g) { return g.fixed_rows() > 0 ? 1 : 0; }
    static int fc(Grid& g) { return g.fixed_cols() > 0 ? 1 : 0; }
};

// Each FormsBehaviour test runs once, with a factory giving a fresh WxDriver; the one parameter is
// named "driver".
INSTANTIATE_TEST_SUITE_P(Wx, FormsBehaviour, ::testing::Values(DriverFactory([] { return std::make_unique<WxDriver>(); })),
                         [](const auto&) { return std::string("driver"); });

TEST_F(WxOnly, TextsCrossFromWindows1252ToUtf8AndBack) {
    std::string all;
    // Every byte from 32 to 255 must survive to_wx and from_wx unchanged; the second check pins
    // two bytes to their UTF-8 forms.
    for (int b = 32; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(wx::from_wx(wx::to_wx(all)), all);
    EXPECT_EQ(wx::to_wx("\x80 \xe9"), wxString::FromUTF8("\xe2\x82\xac \xc3\xa9"));
}

TEST_F(WxOnly, ModalWindowReturnsWhenClosedAndTimersRunOnTheRealClock) {
    TestForm& f = window<TestForm>();
    f.Timer_Tick.set_interval(10);
    f.Timer_Tick.set_timer_enabled(true);
    f.Timer_Tick.on_timer = [&] {
        // Turned off first so that the handler runs once. show_modal returns only after the close
        // made inside its own loop, and the form is then unloaded exactly once.
        f.Timer_Tick.set_timer_enabled(false);
        f.C_Close.click();  // closes the modal window from inside the loop
    };
    f.show_modal();
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(f.unloads, 1);
}

TEST_F(WxOnly, UnloadDetachesTheRealWindowAndReloadShowsTheDesignStateAgain) {
    TestForm& f = window<TestForm>();
    f.show();
    f.E_Text.set_text("typed");
    f.C_Ok.set_enabled(false);
    ASSERT_NE(wx::window_of(f), nullptr);
    // After unload the window and the widgets are null; showing again builds them from the design
    // state, so the typed text and the disabled button do not carry over.
    f.unload();
    EXPECT_EQ(wx::window_of(f), nullptr);
    EXPECT_EQ(wx::widget_of(f.E_Text), nullptr);
    f.show();
    ASSERT_NE(wx::window_of(f), nullptr);
    EXPECT_TRUE(wx::window_of(f)->IsShown());
    EXPECT_EQ(static_cast<wxTextCtrl*>(wx::widget_of(f.E_Text))->GetValue(), "");
    EXPECT_TRUE(wx::widget_of(f.C_Ok)->IsThisEnabled());
}

TEST_F(WxOnly, ATabPageIsBuiltWhenItFirstComesToTheFrontWithWhatTheModelHolds) {
    TestForm& f = window<TestForm>();
    f.show();
    EXPECT_NE(wx::widget_of(f.L_Page0), nullptr);
    // A page away from the front has no widgets yet. Text and enabled state set on the model
    // before then must be applied when set_tab builds the page.
    EXPECT_EQ(wx::widget_of(f.E_Page1), nullptr);
    EXPECT_EQ(wx::widget_of(f.Fg_Table), nullptr);
    f.E_Page1.set_text("set before");
    f.E_Page1.set_enabled(false);
    f.Tab_Pages.set_tab(1);
    auto* box = dynamic_cast<wxTextCtrl*>(wx::widget_of(f.E_Page1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), "set before");
    EXPECT_FALSE(box->IsThisEnabled());
    EXPECT_EQ(as<wxNotebook>(f.Tab_Pages)->GetSelection(), 1);
    f.Tab_Pages.set_tab(0);
    f.unload();
    // Fg_Table still has no widget after the reload, and page 1 is rebuilt with its design text.
    f.show();  // the page built stays built; the design state comes back
    EXPECT_EQ(static_cast<wxTextCtrl*>(wx::widget_of(f.E_Page1))->GetValue(), "");
    EXPECT_EQ(wx::widget_of(f.Fg_Table), nullptr);
}

TEST_F(WxOnly, ATabStripIsWideEnoughForAllItsTabs) {
    TestForm& f = window<TestForm>();
    f.show();
    const char* captions[] = {"FIRST PAGE OF MANY WORDS", "SECOND PAGE OF MANY WORDS", "THIRD PAGE OF MANY WORDS"};
    for (int t = 0; t < f.Tab_Pages.tabs() && t < 3; ++t) f.Tab_Pages.set_tab_caption(t, captions[t]);
    f.Tab_Pages.set_tab(0);
    // Extra rounds let the notebook lay itself out. The check is a lower bound only, as tab
    // padding is not added to the text widths.
    for (int i = 0; i < 5; ++i) wx::dispatch_events();
    auto* nb = as<wxNotebook>(f.Tab_Pages);
    int all = 0;
    for (int t = 0; t < f.Tab_Pages.tabs() && t < 3; ++t) all += nb->GetTextExtent(captions[t]).x;
    EXPECT_GE(nb->GetSize().x, all);
}

TEST_F(WxOnly, ChangesMadeInsideTheRealControlReachTheModel) {
    TestForm& f = window<TestForm>();
    f.show();
    f.E_Text.set_text("abc");
    f.log.clear();
    auto* box = static_cast<wxTextCtrl*>(wx::widget_of(f.E_Text));
    // SetValue raises the control's change event as editing would, so the model must take the text
    // and log a Change.
    box->SetValue("ac");  // as a Delete key or a paste would leave it
    EXPECT_EQ(f.E_Text.text(), "ac");
    EXPECT_THAT(f.log, ::testing::Contains("E_Text.Change:ac"));
    box->SetValue("1234567");  // a paste into a box of MaxLength 5 is cut
    auto* digits = static_cast<wxTextCtrl*>(wx::widget_of(f.E_Digits));
    // In E_Digits seven digits are cut to five, in the model and in the widget alike.
    digits->SetValue("1234567");
    EXPECT_EQ(f.E_Digits.text(), "12345");
    EXPECT_EQ(digits->GetValue(), "12345");
}

TEST_F(WxOnly, EventDispatchRunsOtherHandlersFromInsideAHandler) {
    // Non-interactive real services make do_events really dispatch. Work queued with CallAfter
    // must run inside the nested dispatch, and the log order shows each inner handler finishing
    // before the outer one goes on, after the two focus-change lines.
    wx::WxServices services(false);
    os::set_services(&services);
    TestForm& f = window<TestForm>();
    f.show();
    wxWindow* frame = wx::window_of(f);
    f.C_InFrame.on_click = [&] {
        f.log.push_back("C_InFrame.Click");
        frame->CallAfter([&] { f.log.push_back("later"); });
        os::services().do_events();  // dispatching again from a handler that dispatch runs
        f.log.push_back("C_InFrame.End");
    };
    f.C_Ok.on_click = [&] {
        frame->CallAfter([&] { f.C_InFrame.click(); });
        os::services().do_events();
        f.log.push_back("C_Ok.End");
    };
    f.log.clear();
    f.C_Ok.click();
    EXPECT_THAT(f.log, ::testing::ElementsAre("E_Text.LostFocus", "C_Ok.GotFocus", "C_InFrame.Click", "later", "C_InFrame.End", "C_Ok.End"));
}

TEST_F(WxOnly, MainLoopEndsWhenNoWindowIsShown) {
    TestForm& f = window<TestForm>();
    f.show();
    // The close click is queued for when the loop runs, and run_until_no_window must return once
    // the form's window is gone.
    wx::window_of(f)->CallAfter([&] { f.C_Close.click(); });
    wx::run_until_no_window();
    EXPECT_FALSE(f.loaded());
}

TEST_F(WxOnly, ScreenshotOfAShownWindowIsWritten) {
    TestForm& f = window<TestForm>();
    f.show();
    f.fill_sample();
    // A few rounds so the window has painted before the shot. The pid in the name keeps parallel
    // runs apart, and the image must match the client area.
    for (int i = 0; i < 5; ++i) wx::dispatch_events();
    auto png = std::filesystem::temp_directory_path() / ("tavolex_wx_test_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(wx::save_png(f, png.string())) << "window shown: " << wx::window_of(f)->IsShown();
    wxImage img(png.string());
    ASSERT_TRUE(img.IsOk());
    EXPECT_EQ(img.GetSize(), wx::window_of(f)->GetClientSize());
    std::filesystem::remove(png);
    f.hide();
    // A hidden window gives no shot: save_png returns false.
    EXPECT_FALSE(wx::save_png(f, png.string()));
}

class GridForm : public Form {
public:
    GridForm() : Form("GridForm", "Grid") {}
    Grid Fg_Rows{*this, "Fg_Rows"};

protected:
    // Five columns and 50 rows; rows 1 to 49 hold their number in column 1, and cell (1,1) is
    // cyan.
    void form_load() override {
        Fg_Rows.set_cols(5);
        Fg_Rows.set_rows(50);
        for (int r = 1; r < 50; ++r) Fg_Rows.set_text_matrix(r, 1, std::to_string(r));
        Fg_Rows.set_cell_back_color(1, 1, colors::cyan);
    }
    layout::Node layout() override { return layout::sized(Fg_Rows, 400, 300); }
};

TEST_F(WxOnly, AGridNoLongerReadsAWindowObjectThatIsGone) {
    GridForm& f = window<GridForm>();
    f.show();
    auto* grid = dynamic_cast<wxGrid*>(wx::widget_of(f.Fg_Rows));
    ASSERT_NE(grid, nullptr);
    // After reset_windows the grid must already have no table. The mouse motion sent meanwhile
    // must not reach the dropped form, and the test passes by not crashing.
    reset_windows();  // the form object goes; its real window is destroyed a little later
    EXPECT_EQ(grid->GetTable(), nullptr);
    wxMouseEvent move(wxEVT_MOTION);  // the pointer moves over the grid meanwhile
    move.SetPosition(wxPoint(60, 60));
    send(grid->GetGridWindow(), move);
    for (int i = 0; i < 3; ++i) wx::dispatch_events();  // the grid itself is gone after these
}

TEST_F(WxOnly, AShownGridColumnIsWideEnoughForItsHeaderAndAHiddenOneStaysHidden) {
    GridForm& f = window<GridForm>();
    f.show();
    auto* grid = dynamic_cast<wxGrid*>(wx::widget_of(f.Fg_Rows));
    ASSERT_NE(grid, nullptr);
    // Model column 1 is wx column 0 here. A width given through the model is 20 pixels, yet a
    // shown column must still grow to fit its header, while width 0 stays hidden even with a
    // heading.
    f.Fg_Rows.set_col_width(1, 300);  // 20 pixels
    f.Fg_Rows.set_col_width(2, 0);
    f.Fg_Rows.set_text_matrix(0, 1, "Tax");
    f.Fg_Rows.set_text_matrix(0, 2, "Hidden heading");
    for (int i = 0; i < 3; ++i) wx::dispatch_events();
    wxClientDC dc(grid);
    dc.SetFont(grid->GetLabelFont());
    EXPECT_GT(grid->GetColSize(0), dc.GetTextExtent("Tax").x);
    EXPECT_EQ(grid->GetColSize(1), 0);
    // A longer header, as another language has, widens the column again.
    f.Fg_Rows.set_text_matrix(0, 1, "MwSt. außer Haus");
    for (int i = 0; i < 3; ++i) wx::dispatch_events();
    EXPECT_GT(grid->GetColSize(0), dc.GetTextExtent(wxString::FromUTF8("MwSt. außer Haus")).x);
}

TEST_F(WxOnly, NonInteractiveServicesAnswerTheFirstButtonAndCancelDialogs) {
    // Non-interactive services answer a message box with its first button, Yes for YesNo, and
    // return nullopt from a file dialog, as if it were cancelled.
    wx::WxServices s(false);
    EXPECT_EQ(s.message_box({"Sure?", os::MsgButtons::YesNo, os::MsgIcon::None, ""}), os::MsgAnswer::Yes);
    EXPECT_EQ(s.file_dialog({os::FileDialogKind::Open, "t", "File CSV(*.csv)|*.csv", "", ""}), std::nullopt);
}

}  // namespace
}  // namespace tavolex::forms::testing
