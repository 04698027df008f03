// Behaviour of the real windows under real input: keyboard focus moved by Tab, what the screen
// shows before a step blocks, clicks made while it blocks, and what assistive technology reads.
// These tests read the screen and move the pointer, so they run alone (no other test's window may
// lie over theirs).
#include "platform/wx/accessibility.h"
#include "platform/forms/cell_view.h"
#include "platform/forms/forms.h"
#include "platform/os/services.h"
#include "platform/wx/backend.h"
#include "platform/wx/services.h"
#include "tests/platform_wx/wx_environment.h"

#include <gmock/gmock.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tavolex::forms::testing {
namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Two boxes with a label and a picture between them, as numeric boxes stand beside their limits.
class FocusForm : public Form {
public:
    FocusForm() : Form("FocusForm", "Focus") {
        E_A.on_lost_focus = [this] { log.push_back("E_A.LostFocus"); };
        E_A.on_got_focus = [this] { log.push_back("E_A.GotFocus"); };
        E_B.on_lost_focus = [this] { log.push_back("E_B.LostFocus"); };
        E_B.on_got_focus = [this] { log.push_back("E_B.GotFocus"); };
        L_Note.set_caption("(Max Value 99)");
    }
    TextBox E_A{*this, "E_A"};
    Label L_Note{*this, "L_Note"};
    Image I_Pic{*this, "I_Pic"};
    TextBox E_B{*this, "E_B"};
    std::vector<std::string> log;

protected:
    layout::Node layout() override { return layout::row({E_A, L_Note, I_Pic, E_B}); }
};

void settle_focus(Form& f, Control& expected) {
    for (int i = 0; i < 50 && f.focused() != &expected; ++i) {
        wx::dispatch_events();
        wxMilliSleep(10);
    }
    for (int i = 0; i < 5; ++i) wx::dispatch_events();
}

TEST_F(WxOnly, TabAndShiftTabRunTheFocusStepsOfTheBoxesTheyLeaveAndReach) {
    FocusForm& f = window<FocusForm>();
    f.show();
    wx::window_of(f)->Raise();
    settle_focus(f, f.E_A);
    ASSERT_EQ(f.focused(), &f.E_A);
    f.log.clear();
    wx::widget_of(f.E_A)->Navigate(wxNavigationKeyEvent::IsForward);  // Tab
    settle_focus(f, f.E_B);
    EXPECT_EQ(f.focused(), &f.E_B);
    EXPECT_EQ(wxWindow::FindFocus(), wx::widget_of(f.E_B));
    EXPECT_THAT(f.log, ::testing::ElementsAre("E_A.LostFocus", "E_B.GotFocus"));
    f.log.clear();
    wx::widget_of(f.E_B)->Navigate(wxNavigationKeyEvent::IsBackward);  // Shift+Tab
    settle_focus(f, f.E_A);
    EXPECT_EQ(f.focused(), &f.E_A);
    EXPECT_THAT(f.log, ::testing::ElementsAre("E_B.LostFocus", "E_A.GotFocus"));
}

TEST_F(WxOnly, LabelsAreReadByTheirCaptionAndNameTheBoxBesideThem) {
    FocusForm& f = window<FocusForm>();
    f.show();
    EXPECT_EQ(wx::accessible_name(wx::widget_of(f.L_Note)), "(Max Value 99)");
    EXPECT_EQ(wx::accessible_role(wx::widget_of(f.L_Note)), "label");
    EXPECT_EQ(wx::accessible_name(wx::widget_of(f.E_B)), "(Max Value 99)");
    EXPECT_EQ(wx::accessible_name(wx::widget_of(f.E_A)), "");
    f.L_Note.set_caption("Quantit\xe9:");  // a language change
    EXPECT_EQ(wx::accessible_name(wx::widget_of(f.L_Note)), "Quantit\xc3\xa9:");
    EXPECT_EQ(wx::accessible_name(wx::widget_of(f.E_B)), "Quantit\xc3\xa9:");
    f.unload();
    f.show();  // the kept real window, back to the design caption
    EXPECT_EQ(wx::accessible_name(wx::widget_of(f.E_B)), "(Max Value 99)");
}

// A window whose "Send" blocks as a transfer does: hourglass, buttons disabled and drawn, then
// `during` stands for the transfer.
class SendForm : public Form {
public:
    SendForm() : Form("SendForm", "Send") {
        C_Save.set_caption("Save Setup");
        C_Send.set_caption("Send to ECR");
        C_Save.on_click = [this] { ++saves; };
        C_Send.on_click = [this] {
            set_mouse_pointer(MousePointer::Hourglass);
            C_Save.set_enabled(false);
            C_Send.set_enabled(false);
            refresh();
            if (during) during();
            C_Save.set_enabled(true);
            C_Send.set_enabled(true);
            set_mouse_pointer(MousePointer::Default);
        };
    }
    Button C_Save{*this, "C_Save"};
    Button C_Send{*this, "C_Send"};
    int saves = 0;
    std::function<void()> during;

protected:
    layout::Node layout() override { return layout::row({C_Save, C_Send}); }
};

// What the screen shows of a control (read back from the display, not drawn anew).
wxImage on_screen(Control& c) {
    wxWindow* w = wx::widget_of(c);
    wxWindow* parent = w->GetParent();
    wxRect r = w->GetRect();
    wxBitmap bmp(r.width, r.height);
    wxMemoryDC mem(bmp);
    wxClientDC screen(parent);
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    mem.SelectObject(wxNullBitmap);
    return bmp.ConvertToImage();
}

bool same_pixels(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

void settle_screen() {
    for (int i = 0; i < 20; ++i) {
        wx::dispatch_events();
        wxMilliSleep(10);
    }
}

TEST_F(WxOnly, ABlockingStepShowsItsDisabledButtonsAndDropsTheClicksMadeMeanwhile) {
    SendForm& f = window<SendForm>();
    f.show();
    settle_screen();
    const wxImage enabled = on_screen(f.C_Save);
    wxImage during;
    f.during = [&] {
        during = on_screen(f.C_Save);
        EXPECT_TRUE(wxIsBusy());
        // The user clicks Save Setup while the transfer runs.
        wxUIActionSimulator sim;
        sim.MouseMove(wx::widget_of(f.C_Save)->GetScreenRect().GetPosition() + wxPoint(10, 10));
        sim.MouseClick();
        wxMilliSleep(200);
    };
    wxCommandEvent click(wxEVT_BUTTON, wx::widget_of(f.C_Send)->GetId());
    send(wx::widget_of(f.C_Send), click);
    settle_screen();
    EXPECT_FALSE(same_pixels(enabled, during)) << "the disabled button was not drawn before the step blocked";
    EXPECT_EQ(f.saves, 0) << "a click made during the step ran afterwards";
    EXPECT_FALSE(wxIsBusy());
    // Once the step is over, clicks count again.
    wxUIActionSimulator sim;
    sim.MouseClick();
    settle_screen();
    EXPECT_EQ(f.saves, 1);
}

// A label over a box on the window and on a tab page, as the record editors and the payment media
// window hold them.
class PageForm : public Form {
public:
    PageForm() : Form("PageForm", "Pages") {
        Tab_P.set_tabs(2);
        Tab_P.set_tab_caption(0, "FIRST");
        Tab_P.set_tab_caption(1, "SECOND");
        L_Name.set_caption("Name");
        L_Number.set_caption("Number");
    }
    Label L_Number{*this, "L_Number"};
    TextBox E_Number{*this, "E_Number"};
    TabStrip Tab_P{*this, "Tab_P"};
    Label L_Name{*this, "L_Name"};
    TextBox E_Name{*this, "E_Name"};
    TextBox E_Other{*this, "E_Other"};

protected:
    layout::Node layout() override {
        return layout::column({L_Number, E_Number,
                               layout::tabs(Tab_P, {layout::column({L_Name, E_Name}), layout::column({E_Other})})});
    }
};

// A label stands on the ground of what it lies on, the window's or a tab page's (the theme draws
// pages lighter than the window), with no box of another colour around its text.
TEST_F(WxOnly, ALabelIsDrawnOnTheColourItStandsOn) {
    auto& f = window<PageForm>();
    f.show();
    settle_screen();
    for (auto [label, box] : {std::pair<Control*, Control*>{&f.L_Number, &f.E_Number}, {&f.L_Name, &f.E_Name}}) {
        SCOPED_TRACE(label->name());
        const wxPoint corner = wx::widget_of(*label)->GetScreenPosition();
        const int below = wx::widget_of(*box)->GetScreenPosition().y - 1 - corner.y;  // the ground between the two
        ASSERT_GE(below, wx::widget_of(*label)->GetSize().y);
        // A column of pixels from the label's corner down to the ground below it.
        wxBitmap bmp(1, below + 1);
        wxMemoryDC mem(bmp);
        wxScreenDC screen;
        mem.Blit(0, 0, 1, below + 1, &screen, corner.x + 1, corner.y);
        mem.SelectObject(wxNullBitmap);
        const wxImage column = bmp.ConvertToImage();
        const auto colour = [&column](int y) {
            return std::string(wxColour(column.GetRed(0, y), column.GetGreen(0, y), column.GetBlue(0, y)).GetAsString(wxC2S_HTML_SYNTAX).utf8_str());
        };
        EXPECT_EQ(colour(1), colour(below)) << "label corner against the ground below it";
    }
}

// Tab stops for the controls the model can focus, and for nothing else: a pick-only list takes the
// focus (its focus steps run), a typed list is one stop (not its box and its button), display-only
// cells take none, a grid gives the focus on at once.
class TabOrderForm : public Form {
public:
    TabOrderForm() : Form("TabOrderForm", "Tab order") {
        for (Control* c : std::vector<Control*>{&E_A, &Cmb_Pick, &Cmb_Typed, &Fg_Rows, &E_B}) {
            c->on_lost_focus = [this, c] { log.push_back(c->name() + ".LostFocus"); };
            c->on_got_focus = [this, c] { log.push_back(c->name() + ".GotFocus"); };
        }
    }
    TextBox E_A{*this, "E_A"};
    ComboBox Cmb_Pick{*this, "Cmb_Pick"};
    ComboBox Cmb_Typed{*this, "Cmb_Typed", -1, ComboStyle::TypedText};
    CellView V_Cells{*this, "V_Cells", 1, 3};
    Grid Fg_Rows{*this, "Fg_Rows"};
    TextBox E_B{*this, "E_B"};
    std::vector<std::string> log;

protected:
    void form_load() override {
        Cmb_Pick.add_item("0. NO");
        Cmb_Pick.add_item("1. YES");
        for (const char* n : {"1", "2", "3"}) Cmb_Typed.add_item(n);
        Fg_Rows.set_cols(3);
        Fg_Rows.set_rows(4);
        Fg_Rows.set_fixed_rows(1);
    }
    layout::Node layout() override { return layout::row({E_A, Cmb_Pick, Cmb_Typed, V_Cells, layout::sized(Fg_Rows, 200, 100), E_B}); }
};

// Whether GTK's keyboard focus is in the control's widget.
bool has_keyboard_focus(Control& c) {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
        if (w == wx::widget_of(c)) return true;
    return false;
}

TEST_F(WxOnly, TabStopsOnEachControlTheModelCanFocusAndNowhereElse) {
    TabOrderForm& f = window<TabOrderForm>();
    f.show();
    wx::window_of(f)->Raise();
    f.E_A.set_focus();
    settle_focus(f, f.E_A);
    f.log.clear();
    wxUIActionSimulator sim;
    struct Step {
        int modifiers;
        Control* to;
    } steps[] = {{wxMOD_NONE, &f.Cmb_Pick},  {wxMOD_NONE, &f.Cmb_Typed},  {wxMOD_NONE, &f.Fg_Rows},
                 {wxMOD_NONE, &f.E_B},       {wxMOD_SHIFT, &f.Fg_Rows},  {wxMOD_SHIFT, &f.Cmb_Typed},
                 {wxMOD_SHIFT, &f.Cmb_Pick}};
    Control* from = &f.E_A;
    for (const Step& step : steps) {
        SCOPED_TRACE(from->name() + (step.modifiers ? " Shift+Tab" : " Tab"));
        sim.Char(WXK_TAB, step.modifiers);
        settle_screen();
        EXPECT_EQ(f.focused(), step.to) << (f.focused() ? f.focused()->name() : "none");
        EXPECT_TRUE(has_keyboard_focus(*step.to));
        EXPECT_THAT(f.log, ::testing::ElementsAre(from->name() + ".LostFocus", step.to->name() + ".GotFocus"));
        f.log.clear();
        from = step.to;
    }
}

// A click on a tab shows the page the model then holds, which may be another one; a page changed
// by code leaves the keyboard focus where the model has it.
class PagesForm : public Form {
public:
    PagesForm() : Form("PagesForm", "Pages") {
        Tab_Pages.set_tabs(3);
        for (int t = 0; t < 3; ++t) Tab_Pages.set_tab_caption(t, "PAGE " + std::to_string(t + 1));
        Tab_Pages.on_click = [this](int) {
            if (Tab_Pages.tab() == 2) Tab_Pages.set_tab(1);  // the last page is not to be shown
        };
    }
    TabStrip Tab_Pages{*this, "Tab_Pages"};
    TextBox E_1{*this, "E_1"};
    TextBox E_2{*this, "E_2"};
    TextBox E_3{*this, "E_3"};
    Button C_Ok{*this, "C_Ok"};

protected:
    layout::Node layout() override {
        return layout::column({layout::tabs(Tab_Pages, {layout::row({E_1}), layout::row({E_2}), layout::row({E_3})}), C_Ok});
    }
};

// The window shown in front; its strip's notebook.
wxNotebook* shown_pages(PagesForm& f) {
    f.show();
    wx::window_of(f)->Raise();
    settle_screen();
    return dynamic_cast<wxNotebook*>(wx::widget_of(f.Tab_Pages));
}

TEST_F(WxOnly, AClickOnATabShowsThePageTheModelHoldsAndCodeLeavesTheFocusWhereTheModelHasIt) {
    PagesForm& f = window<PagesForm>();
    wxNotebook* nb = shown_pages(f);
    ASSERT_NE(nb, nullptr);
    f.C_Ok.set_focus();
    settle_focus(f, f.C_Ok);
    f.Tab_Pages.set_tab(1);
    settle_screen();
    EXPECT_EQ(nb->GetSelection(), 1);
    EXPECT_EQ(wxWindow::FindFocus(), wx::widget_of(f.C_Ok)) << "a page changed by code took the focus";
    f.Tab_Pages.set_tab(0);
    wxUIActionSimulator sim;
    struct Click {
        int tab, shows;
    } clicks[] = {{1, 1}, {2, 1}, {0, 0}};
    for (const Click& c : clicks) {
        SCOPED_TRACE("tab " + std::to_string(c.tab));
        wxPoint at(-1, -1);
        for (int x = 0; x < nb->GetSize().x && at.x < 0; x += 2)
            for (int y = 4; y < 40 && at.x < 0; y += 4)
                if (nb->HitTest(wxPoint(x, y)) == c.tab) at = wxPoint(x + 8, y + 4);
        ASSERT_GE(at.x, 0);
        sim.MouseMove(nb->GetScreenPosition() + at);
        sim.MouseClick();
        settle_screen();
        EXPECT_EQ(f.Tab_Pages.tab(), c.shows);
        EXPECT_EQ(nb->GetSelection(), c.shows);
    }
}

// Ctrl+Tab changes the page as a click on its tab does: the strip's click step runs and the page
// it keeps is the one shown.
TEST_F(WxOnly, CtrlTabChangesThePageThroughTheStripsClickStep) {
    PagesForm& f = window<PagesForm>();
    wxNotebook* nb = shown_pages(f);
    ASSERT_NE(nb, nullptr);
    struct Step {
        Control* from;  // nullptr: where the last step left the focus
        int modifiers;
        int shows;
    } steps[] = {{&f.E_1, wxMOD_CONTROL, 1},
                 {nullptr, wxMOD_CONTROL, 1},  // the last page is not to be shown
                 {nullptr, wxMOD_CONTROL | wxMOD_SHIFT, 0},
                 {&f.C_Ok, wxMOD_CONTROL | wxMOD_SHIFT, 1}};
    wxUIActionSimulator sim;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.from ? s.from->name() : "the strip") +
                     (s.modifiers & wxMOD_SHIFT ? " Ctrl+Shift+Tab" : " Ctrl+Tab"));
        if (s.from) {
            s.from->set_focus();
            settle_focus(f, *s.from);
        }
        sim.Char(WXK_TAB, s.modifiers);
        settle_screen();
        EXPECT_EQ(f.Tab_Pages.tab(), s.shows);
        EXPECT_EQ(nb->GetSelection(), s.shows);
        EXPECT_EQ(f.focused(), &f.Tab_Pages);
    }
}

}  // namespace
}  // namespace tavolex::forms::testing
