// A double click on a button that opens a window in its own place: the second click does not act
// on the window that the first one opened. Clicks reach the X server (wxUIActionSimulator, XTest),
// so these tests run alone, as the others of this program.
#include "editors/items/plu_program.h"
#include "platform/forms/forms.h"
#include "platform/forms/registry.h"
#include "platform/wx/backend.h"
#include "platform/wx/services.h"
#include "shell/editor_window.h"
#include "tests/platform_wx/wx_environment.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

namespace tavolex::forms::testing {
namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

void settle(int ms = 100) {
    for (int i = 0; i < ms / 10; ++i) {
        wx::dispatch_events();
        wxMilliSleep(10);
    }
}

wxPoint centre_of(wxWindow* w) { return w->GetScreenRect().GetPosition() + w->GetSize() / 2; }
wxPoint centre_of(Control& c) { return centre_of(wx::widget_of(c)); }

// The class names of the windows on the screen.
std::vector<std::string> shown_windows() {
    std::vector<std::string> names;
    for (Form* f : all_windows())
        if (f->visible()) names.push_back(f->class_name());
    return names;
}

Form* shown_window(const std::string& class_name) {
    for (Form* f : all_windows())
        if (f->visible() && f->class_name() == class_name) return f;
    return nullptr;
}

// The two clicks of a double click: sent together, so that both reach the X server before the
// program has handled the first (the second lands on the window that the first hides), or 80 ms
// apart with the program handling the first meanwhile (the second lands on the window shown).
struct DoubleClick {
    const char* what;
    bool at_once;
};
const DoubleClick kDoubleClicks[] = {{"sent together", true}, {"80 ms apart", false}};

void double_click(wxPoint at, const DoubleClick& how) {
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    settle(50);
    if (how.at_once) {
        sim.MouseDblClick();
    } else {
        sim.MouseClick();
        settle(80);
        sim.MouseClick();
    }
    settle(200);
}

void click(wxPoint at, bool twice = false) {
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    settle(50);
    if (twice) {
        sim.MouseDblClick();
    } else {
        sim.MouseClick();
    }
    settle(100);
}

// Two windows of one look, as the menus are: the first one's button opens the second in its place.
class SecondMenu : public Form {
public:
    SecondMenu() : Form("SecondMenu", "Menu") {
        C_Go.set_caption("Go on");
        C_Go.on_click = [this] { ++clicks; };
    }
    Button C_Go{*this, "C_Go"};
    int clicks = 0;

protected:
    layout::Node layout() override { return layout::column({layout::sized(C_Go, 200, 80)}); }
};

class FirstMenu : public Form {
public:
    FirstMenu() : Form("FirstMenu", "Menu") {
        C_Open.set_caption("Open");
        C_Open.on_click = [this] {
            window<SecondMenu>().show();
            hide();
        };
    }
    Button C_Open{*this, "C_Open"};

protected:
    layout::Node layout() override { return layout::column({layout::sized(C_Open, 200, 80)}); }
};

TEST_F(WxOnly, ADoubleClickOnAButtonOpensItsWindowAndDoesNotClickTheButtonShownInItsPlace) {
    for (const DoubleClick& how : kDoubleClicks) {
        SCOPED_TRACE(how.what);
        FirstMenu& first = window<FirstMenu>();
        first.show();
        wx::window_of(first)->Raise();
        wait_out_double_click();
        const wxPoint at = centre_of(first.C_Open);
        double_click(at, how);
        SecondMenu& second = window<SecondMenu>();
        EXPECT_THAT(shown_windows(), ::testing::ElementsAre("SecondMenu"));
        ASSERT_TRUE(wx::widget_of(second.C_Go)->GetScreenRect().Contains(at)) << "not in the same place";
        EXPECT_EQ(second.clicks, 0);
        wait_out_double_click();
        click(at);  // once the time is over, a click acts
        EXPECT_EQ(second.clicks, 1);
        reset_windows();
        settle();
    }
}

// What a click does to each kind of control.
class Controls : public Form {
public:
    Controls() : Form("Controls", "Controls") {
        C_Ok.set_caption("OK");
        C_Ok.on_click = [this] { ++clicks; };
        Fg_Rows.set_cols(2);
        Fg_Rows.set_rows(8);
        Fg_Rows.set_fixed_rows(1);
        Fg_Rows.set_fixed_cols(1);
        for (int r = 1; r < 8; ++r) Fg_Rows.set_text_matrix(r, 1, "ROW " + std::to_string(r));
        Fg_Rows.set_row(1);
        Tab_P.set_tabs(2);
        Tab_P.set_tab_caption(0, "FIRST");
        Tab_P.set_tab_caption(1, "SECOND");
        Tab_P.on_dbl_click = [this] { ++tab_double_clicks; };
        Chk_A.set_caption("Ticked");
        Opt_A.set_caption("Chosen");
        for (const char* item : {"0. NO", "1. YES"}) Cmb_A.add_item(item);
        Cmb_A.set_list_index(0);
    }
    Button C_Ok{*this, "C_Ok"};
    Grid Fg_Rows{*this, "Fg_Rows"};
    TabStrip Tab_P{*this, "Tab_P"};
    Label L_First{*this, "L_First"};
    Label L_Second{*this, "L_Second"};
    CheckBox Chk_A{*this, "Chk_A"};
    OptionButton Opt_A{*this, "Opt_A"};
    ComboBox Cmb_A{*this, "Cmb_A"};
    TextBox E_Text{*this, "E_Text"};
    int clicks = 0, tab_double_clicks = 0;

protected:
    layout::Node layout() override {
        return layout::column({C_Ok, layout::sized(Fg_Rows, 300, 180),
                               layout::tabs(Tab_P, {layout::row({L_First}), layout::row({L_Second})}), Chk_A, Opt_A, Cmb_A,
                               E_Text});
    }
};

// GTK's double-click time, set for a test and put back afterwards.
class DoubleClickTime {
public:
    explicit DoubleClickTime(int ms) : before_(wx::double_click_time()) { set(ms); }
    ~DoubleClickTime() { set(before_); }

private:
    static void set(int ms) {
        using settings_fn = void* (*)();
        using set_fn = void (*)(void* object, const char* property, ...);
        static const auto settings = reinterpret_cast<settings_fn>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
        static const auto set = reinterpret_cast<set_fn>(dlsym(RTLD_DEFAULT, "g_object_set"));
        ASSERT_TRUE(settings && set && settings());
        set(settings(), "gtk-double-click-time", ms, nullptr);
    }
    int before_;
};

wxPoint on_tab(Controls& f, int tab) {
    auto* nb = dynamic_cast<wxNotebook*>(wx::widget_of(f.Tab_P));
    for (int x = 0; x < nb->GetSize().x; x += 2)
        for (int y = 4; y < 40; y += 4)
            if (nb->HitTest(wxPoint(x, y)) == tab) return nb->GetScreenPosition() + wxPoint(x + 8, y + 4);
    ADD_FAILURE() << "no tab " << tab;
    return {};
}

wxPoint on_row(Controls& f, int row) {
    auto* grid = dynamic_cast<wxGrid*>(wx::widget_of(f.Fg_Rows));
    const wxRect cell = grid->CellToRect(row - 1, 0);  // the fixed row is the grid's header
    return grid->GetGridWindow()->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2);
}

// Any control of a window shown or shown again takes no click for the double-click time (here
// GTK's setting made long, so that a slow machine stays inside it); keys go on as always.
TEST_F(WxOnly, AWindowJustShownTakesNoClickOnAnyControlForTheDoubleClickTime) {
    DoubleClickTime long_time(1500);
    ASSERT_EQ(wx::double_click_time(), 1500);
    Controls& f = window<Controls>();
    struct Case {
        const char* control;
        std::function<wxPoint()> where;
        std::function<bool()> acted;
        bool twice = false;  // a double click
    } cases[] = {
        {"button", [&] { return centre_of(f.C_Ok); }, [&] { return f.clicks == 1; }},
        {"grid row", [&] { return on_row(f, 5); }, [&] { return f.Fg_Rows.row() == 5; }},
        {"tab", [&] { return on_tab(f, 1); }, [&] { return f.Tab_P.tab() == 1; }},
        {"tab, double click", [&] { return on_tab(f, 0); }, [&] { return f.tab_double_clicks == 1; }, true},
        {"check box", [&] { return wx::widget_of(f.Chk_A)->GetScreenPosition() + wxPoint(8, 8); }, [&] { return f.Chk_A.value() == 1; }},
        {"option button", [&] { return wx::widget_of(f.Opt_A)->GetScreenPosition() + wxPoint(8, 8); }, [&] { return f.Opt_A.value(); }},
        {"list", [&] { return centre_of(f.Cmb_A); }, [&] { return f.focused() == &f.Cmb_A; }},
        {"text box", [&] { return centre_of(f.E_Text); }, [&] { return f.focused() == &f.E_Text; }},
    };
    f.show();
    settle();
    f.C_Ok.set_focus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        f.hide();
        settle(50);
        f.show();
        wx::window_of(f)->Raise();
        settle();
        click(c.where(), c.twice);
        EXPECT_FALSE(c.acted()) << "a click on the window just shown acted";
    }
    // A key typed at once reaches the window.
    f.hide();
    settle(50);
    f.show();
    f.E_Text.set_focus();
    settle();
    wxUIActionSimulator sim;
    sim.Text("k");
    settle();
    EXPECT_EQ(f.E_Text.text(), "k");
    f.C_Ok.set_focus();
    settle();
    wait_out_double_click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        click(c.where(), c.twice);
        EXPECT_TRUE(c.acted()) << "a click after the double-click time did not act";
        sim.Char(WXK_ESCAPE);  // a list dropped down goes up again
        settle();
    }
}

// A double click on a menu's button opens its window and nothing more: not the window that the
// button in the same place of the new window opens, nor a row of its grid; a double click on an
// editor's Back shows its menu again, and nothing more.
TEST_F(ProgramWindows, ADoubleClickOnAMenuButtonOrOnBackOpensOneWindow) {
    struct Case {
        const char* menu;
        const char* button;  // of the menu, or of `editor` opened from it first
        const char* editor;  // nullptr: the button is the menu's
        const char* shows;
    } cases[] = {
        {"FrmSetup", "C_ProgramMode", nullptr, "FrmProgramMode"},
        {"FrmProgramMode", "C_PluProgram", nullptr, "FrmPrgPlu"},
        {"FrmProgramMode", "C_Annulla", "FrmSetVatRate", "FrmProgramMode"},
    };
    for (const DoubleClick& how : kDoubleClicks)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.menu) + " " + (c.editor ? c.editor : "") + " " + c.button + ", " + how.what);
            Form* on = &open(c.menu);
            if (c.editor) {
                static_cast<ShellWindow*>(on)->open_child(c.editor);
                on = shown_window(c.editor);
                ASSERT_NE(on, nullptr);
                wx::window_of(*on)->Raise();
            }
            Control* button = on->find(c.button);
            ASSERT_NE(button, nullptr);
            wait_out_double_click();
            double_click(centre_of(*button), how);
            EXPECT_THAT(shown_windows(), ::testing::ElementsAre(c.shows));
            if (auto* plu = dynamic_cast<FrmPrgPlu*>(shown_window(c.shows))) {
                EXPECT_EQ(plu->Fg_Plu.row(), 1) << "a row of the grid was clicked";
            }
            close_all();
        }
}

// A window that a box opens over: one button under all of the box.
class Covered : public Form {
public:
    Covered() : Form("Covered", "Covered") {
        C_Under.set_caption("Under");
        C_Under.on_click = [this] { ++clicks; };
    }
    Button C_Under{*this, "C_Under"};
    int clicks = 0;

protected:
    layout::Node layout() override { return layout::column({layout::sized(C_Under, 1000, 800)}); }
};

// A modal window of ours, as the language choice is.
class ModalBox : public Form {
public:
    ModalBox() : Form("ModalBox", "Modal") {
        C_Close.set_caption("Back");
        C_Close.on_click = [this] { unload(); };
    }
    Button C_Close{*this, "C_Close"};

protected:
    layout::Node layout() override { return layout::column({layout::sized(C_Close, 120, 40)}); }
};

// The middle of the Cancel button of the toolkit's dialog on the screen (a message box, the file
// dialog), once it shows. GTK is reached at run time (the build has no GTK headers).
bool dialog_cancel(wxPoint& at) {
    struct GList {
        void* data;
        GList* next;
        GList* prev;
    };
    auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    static const auto toplevels = reinterpret_cast<GList* (*)()>(fn("gtk_window_list_toplevels"));
    static const auto free_list = reinterpret_cast<void (*)(GList*)>(fn("g_list_free"));
    static const auto is_a = reinterpret_cast<int (*)(void*, unsigned long)>(fn("g_type_check_instance_is_a"));
    static const auto dialog_type = reinterpret_cast<unsigned long (*)()>(fn("gtk_dialog_get_type"));
    static const auto mapped = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_mapped"));
    static const auto for_response = reinterpret_cast<void* (*)(void*, int)>(fn("gtk_dialog_get_widget_for_response"));
    static const auto translate =
        reinterpret_cast<int (*)(void*, void*, int, int, int*, int*)>(fn("gtk_widget_translate_coordinates"));
    static const auto width = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_allocated_width"));
    static const auto height = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_allocated_height"));
    static const auto window_of = reinterpret_cast<void* (*)(void*)>(fn("gtk_widget_get_window"));
    static const auto origin = reinterpret_cast<int (*)(void*, int*, int*)>(fn("gdk_window_get_origin"));
    if (!toplevels || !free_list || !is_a || !dialog_type || !mapped || !for_response || !translate || !width ||
        !height || !window_of || !origin) {
        ADD_FAILURE() << "GTK's windows cannot be read";
        return false;
    }
    constexpr int kCancel = -6;  // GTK_RESPONSE_CANCEL
    bool found = false;
    GList* all = toplevels();
    for (GList* l = all; l && !found; l = l->next) {
        void* button = is_a(l->data, dialog_type()) && mapped(l->data) ? for_response(l->data, kCancel) : nullptr;
        int x = 0, y = 0, ox = 0, oy = 0;
        if (!button || !mapped(button) || !translate(button, l->data, 0, 0, &x, &y)) continue;
        origin(window_of(l->data), &ox, &oy);
        at = wxPoint(ox + x + width(button) / 2, oy + y + height(button) / 2);
        found = true;
    }
    free_list(all);
    return found;
}

// A double click on the button that closes a box (a modal window of ours, a message box, the file
// dialog): the first click closes it, the second lands on the window that the box covered, which
// takes it no more than a window shown again; the box itself takes the first click at once.
TEST_F(WxOnly, ADoubleClickOnTheButtonThatClosesABoxDoesNotClickTheWindowItCovered) {
    wx::WxServices services(true);
    os::set_services(&services);
    struct Case {
        const char* box;
        std::function<void()> run;             // until the box closes
        std::function<bool(wxPoint&)> button;  // where its closing button is, once it takes clicks
    } cases[] = {
        {"modal window",
         [] { window<ModalBox>().show_modal(); },
         [](wxPoint& at) {
             ModalBox& box = window<ModalBox>();
             if (!box.visible()) return false;
             wait_out_double_click();
             at = centre_of(box.C_Close);
             return true;
         }},
        {"message box",
         [] {
             os::services().message_box(
                 {"Get Setting from Cash register?", os::MsgButtons::YesNoCancel, os::MsgIcon::None, "", false});
         },
         dialog_cancel},
        {"file dialog", [] { os::services().file_dialog({os::FileDialogKind::Open, "Import", "*.*|*.*", "", ""}); },
         dialog_cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Covered& under = window<Covered>();
        under.show();
        wx::window_of(under)->Raise();
        wait_out_double_click();
        wxUIActionSimulator sim;
        wxPoint at;
        bool first = false;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (first || !c.button(at)) return;
            first = true;
            poll.Stop();
            sim.MouseMove(at);
            sim.MouseClick();
        });
        poll.Start(20);
        c.run();
        poll.Stop();
        ASSERT_TRUE(first) << "the box closed unclicked";
        ASSERT_TRUE(wx::widget_of(under.C_Under)->GetScreenRect().Contains(at)) << "the box's button is not over it";
        settle(80);
        sim.MouseClick();
        settle(200);
        EXPECT_EQ(under.clicks, 0) << "the second click acted on the window that the box covered";
        wait_out_double_click();
        click(at);
        EXPECT_EQ(under.clicks, 1) << "a click after the double-click time did not act";
        reset_windows();
        settle();
    }
    os::set_services(&rec);
}

}  // namespace
}  // namespace tavolex::forms::testing
