// What the keyboard and the mouse do to text boxes, lists and tab pages on a real screen: a key
// typed over a selection replaces it, the caret shows where a box's focus step put it or where the
// pointer then placed it, a typed list shows the text its model holds, keys typed into an open list
// reach its box, the wheel and F4 do to a list what the user expects, and Ctrl+Tab changes the
// page. Keys, clicks and the wheel reach the X server (wxUIActionSimulator, XTest), so these tests
// run alone, as the others of this program.
#include "editors/items/dept_program.h"
#include "editors/items/instore_barcode_setting.h"
#include "editors/items/plu_program.h"
#include "editors/texts_print/caption_setting.h"
#include "image/charset.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "platform/forms/forms.h"
#include "platform/forms/registry.h"
#include "platform/os/services.h"
#include "platform/wx/backend.h"
#include "platform/wx/services.h"
#include "platform/wx/typed_list.h"
#include "tests/platform_wx/wx_environment.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavolex::forms::testing {
namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

void settle() {
    for (int i = 0; i < 10; ++i) {
        wx::dispatch_events();
        wxMilliSleep(10);
    }
}

// The user's hands.
class User {
public:
    void key(int code, int modifiers = wxMOD_NONE) {
        sim_.Char(code, modifiers);
        settle();
    }
    void type(const std::string& text) {
        sim_.Text(text.c_str());
        settle();
    }
    // A click or double click `x` pixels into the widget, half way down (GTK takes no click on a
    // box's padding, left of its text).
    void click(wxWindow* w, int x = 14) { pointer(w->GetScreenPosition() + wxPoint(x, w->GetSize().y / 2), [this] { sim_.MouseClick(); }); }
    void click_at(wxPoint on_screen) { pointer(on_screen, [this] { sim_.MouseClick(); }); }
    // The middle button, which pastes the primary selection where it is pressed.
    void middle_click(wxWindow* w, int x = 14) {
        pointer(w->GetScreenPosition() + wxPoint(x, w->GetSize().y / 2), [this] { sim_.MouseClick(wxMOUSE_BTN_MIDDLE); });
    }
    // The right button, which opens a box's own menu.
    void right_click(wxWindow* w, int x = 14) {
        pointer(w->GetScreenPosition() + wxPoint(x, w->GetSize().y / 2), [this] { sim_.MouseClick(wxMOUSE_BTN_RIGHT); });
    }
    void double_click(wxWindow* w, int x = 14) {
        wxMilliSleep(600);  // not one more click of an earlier one
        pointer(w->GetScreenPosition() + wxPoint(x, w->GetSize().y / 2), [this] { sim_.MouseDblClick(); });
    }
    // One notch of the wheel, down or up, `x` pixels into the widget (from its right edge when
    // negative): the X server's buttons 5 and 4, as a mouse gives them (the simulator has no wheel).
    void wheel(wxWindow* w, int x, bool down) {
        using button_fn = int (*)(void* display, unsigned button, int press, unsigned long delay);
        using flush_fn = int (*)(void* display);
        static const auto button = reinterpret_cast<button_fn>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
        static const auto flush = reinterpret_cast<flush_fn>(dlsym(RTLD_DEFAULT, "XFlush"));
        if (!button || !flush) return ADD_FAILURE() << "no XTest";
        const wxPoint at(x < 0 ? w->GetSize().x + x : x, w->GetSize().y / 2);
        pointer(w->GetScreenPosition() + at, [&] {
            void* display = wxGetX11Display();
            button(display, down ? 5 : 4, 1, 0);
            button(display, down ? 5 : 4, 0, 0);
            flush(display);
        });
    }

    // A press at `from` and a release at `to`, the pointer moved between them as a hand moves it.
    void drag(wxPoint from, wxPoint to) {
        sim_.MouseMove(from);
        settle();
        sim_.MouseDown();
        settle();
        for (int step = 1; step <= 4; ++step) {
            sim_.MouseMove(from + (to - from) * step / 4);
            settle();
        }
        sim_.MouseUp();
        settle();
    }

private:
    void pointer(wxPoint on_screen, const std::function<void()>& press) {
        sim_.MouseMove(on_screen);
        settle();
        press();
        settle();
    }
    wxUIActionSimulator sim_;
};

wxTextEntry* entry_of(Control& c) { return dynamic_cast<wxTextEntry*>(wx::widget_of(c)); }
std::string shown(Control& c) {
    if (auto* choice = dynamic_cast<wxChoice*>(wx::widget_of(c))) return wx::from_wx(choice->GetStringSelection());
    return wx::from_wx(entry_of(c)->GetValue());
}
std::pair<long, long> shown_selection(Control& c) {
    long from = 0, to = 0;
    entry_of(c)->GetSelection(&from, &to);
    return {from, to};
}

// Where on the screen a press puts the caret in front of character `pos` of a box: the first
// pixel the box counts as that character (GTK places the caret at the nearer edge).
wxPoint before_character(Control& box, long pos) {
    auto* w = dynamic_cast<wxTextCtrl*>(wx::widget_of(box));
    const int y = w->GetSize().y / 2;
    const long byte = static_cast<long>(std::strlen(w->GetValue().Left(pos).utf8_str()));  // HitTest counts bytes
    for (int x = 0; x < w->GetSize().x; ++x) {
        long at = -1;
        if (w->HitTest(wxPoint(x, y), &at) == wxTE_HT_ON_TEXT && at >= byte) return w->ClientToScreen(wxPoint(x, y));
    }
    ADD_FAILURE() << "no character " << pos << " in " << box.full_name();
    return w->GetScreenPosition();
}

void put_on_clipboard(const std::string& text) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wx::to_wx(text)));
    wxTheClipboard->Close();
}

// Text copied in another program: the clipboard held by an X connection of its own, which answers
// only in answer(), so a paste ends after its key, as GTK pastes from another program. Xlib is
// reached at run time (no X headers).
class ClipboardOfAnotherProgram {
public:
    explicit ClipboardOfAnotherProgram(std::string text) : text_(std::move(text)) {
        display_ = x<void* (*)(const char*)>("XOpenDisplay")(nullptr);
        if (!display_) return;
        const auto atom = x<unsigned long (*)(void*, const char*, int)>("XInternAtom");
        clipboard_ = atom(display_, "CLIPBOARD", 0);
        targets_ = atom(display_, "TARGETS", 0);
        const unsigned long root = x<unsigned long (*)(void*)>("XDefaultRootWindow")(display_);
        window_ = x<unsigned long (*)(void*, unsigned long, int, int, unsigned, unsigned, unsigned, unsigned long,
                                      unsigned long)>("XCreateSimpleWindow")(display_, root, 0, 0, 1, 1, 0, 0, 0);
        x<int (*)(void*, unsigned long, unsigned long, unsigned long)>("XSetSelectionOwner")(display_, clipboard_,
                                                                                            window_, 0);
        x<int (*)(void*)>("XFlush")(display_);
    }
    ~ClipboardOfAnotherProgram() {
        if (display_) x<int (*)(void*)>("XCloseDisplay")(display_);
    }
    bool ok() const { return display_ != nullptr; }
    // Gives the text to each request that came for it.
    void answer() {
        struct Request {  // XSelectionRequestEvent
            int type;
            unsigned long serial;
            int send_event;
            void* display;
            unsigned long owner, requestor, selection, target, property, time;
        };
        struct Notify {  // XSelectionEvent
            int type;
            unsigned long serial;
            int send_event;
            void* display;
            unsigned long requestor, selection, target, property, time;
        };
        union Event {
            int type;
            Request request;
            Notify notify;
            long pad[24];
        };
        constexpr int kSelectionRequest = 30, kSelectionNotify = 31;
        while (x<int (*)(void*)>("XPending")(display_) > 0) {
            Event e{};
            x<int (*)(void*, Event*)>("XNextEvent")(display_, &e);
            if (e.type != kSelectionRequest) continue;
            const Request r = e.request;
            Event reply{};
            reply.notify = {kSelectionNotify, 0, 1, display_, r.requestor, r.selection, r.target, 0, r.time};
            if (r.target != targets_) {  // any form of text: it is plain ASCII
                x<int (*)(void*, unsigned long, unsigned long, unsigned long, int, int, const char*, int)>(
                    "XChangeProperty")(display_, r.requestor, r.property, r.target, 8, 0, text_.data(),
                                       static_cast<int>(text_.size()));
                reply.notify.property = r.property;
            }
            x<int (*)(void*, unsigned long, int, long, Event*)>("XSendEvent")(display_, r.requestor, 0, 0, &reply);
            x<int (*)(void*)>("XFlush")(display_);
        }
    }

private:
    template <class F>
    static F x(const char* name) {
        return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }
    std::string text_;
    void* display_ = nullptr;
    unsigned long clipboard_ = 0, targets_ = 0, window_ = 0;
};

// Boxes as the editors have them: a name box full at 7 characters, a box of digits only (the
// KeyPress drops other keys) held to 2000 by its change step, which says so and drops the last
// digit, and a typed list of numbers.
class TypingForm : public Form {
public:
    TypingForm() : Form("TypingForm", "Typing") {
        E_Number.on_key_press = [](int& key) {
            if (key != keys::backspace && (key < '0' || key > '9')) key = 0;
        };
        E_Number.on_change = [this] {
            if (E_Number.text().empty() || std::stol(E_Number.text()) <= 2000) return;
            os::services().message_box({"Value too high", os::MsgButtons::Ok, os::MsgIcon::Critical, "", false});
            E_Number.set_text(E_Number.text().substr(0, E_Number.text().size() - 1));
        };
    }
    TextBox E_Name{*this, "E_Name"};
    TextBox E_Number{*this, "E_Number"};
    ComboBox Cmb_Number{*this, "Cmb_Number", -1, ComboStyle::TypedText};

protected:
    void form_load() override {
        E_Name.set_max_length(7);
        E_Name.set_text("DEPT 01");
        E_Number.set_text("1500");
        for (int i = 1; i <= 20; ++i) Cmb_Number.add_item(std::to_string(i));
        Cmb_Number.set_text("12");
    }
    layout::Node layout() override { return layout::row({E_Name, E_Number, Cmb_Number}); }
};

struct Edit {
    const char* what;
    std::function<void(User&, wxWindow*)> select;
    bool types;                         // then each box's own text
    std::function<void(User&)> finish;  // or this
    const char* name;                   // what each box then shows: "DEPT 01"
    const char* number;                 // "1500"
    const char* list;                   // "12"
};

TEST_F(WxOnly, AnEditOverTheSelectionTheUserSeesReplacesItAndIsJudgedAsTheResult) {
    const Edit edits[] = {
        {"select all and type", [](User& u, wxWindow*) { u.key('A', wxMOD_CONTROL); }, true, {}, "MILK", "9", "7"},
        {"Shift+Home and type",
         [](User& u, wxWindow*) {
             u.key(WXK_END);
             u.key(WXK_HOME, wxMOD_SHIFT);
         },
         true, {}, "MILK", "9", "7"},
        {"double click and type", [](User& u, wxWindow* w) { u.double_click(w); }, true, {}, "MILK 01", "9", "7"},
        {"Backspace over a selection",
         [](User& u, wxWindow*) {
             u.key(WXK_END);
             u.key(WXK_LEFT, wxMOD_SHIFT);
             u.key(WXK_LEFT, wxMOD_SHIFT);
         },
         false, [](User& u) { u.key(WXK_BACK); }, "DEPT ", "15", ""},
        {"Delete over a selection",
         [](User& u, wxWindow*) {
             u.key(WXK_HOME);
             u.key(WXK_RIGHT, wxMOD_SHIFT);
             u.key(WXK_RIGHT, wxMOD_SHIFT);
         },
         false, [](User& u) { u.key(WXK_DELETE); }, "PT 01", "00", ""},
        {"paste over a selection", [](User& u, wxWindow*) { u.key('A', wxMOD_CONTROL); }, false,
         [](User& u) { u.key('V', wxMOD_CONTROL); }, "34", "34", "34"},
    };
    put_on_clipboard("34");
    User user;
    for (const Edit& e : edits) {
        TypingForm& f = window<TypingForm>();
        f.show();
        wx::window_of(f)->Raise();
        settle();
        struct Box {
            EditableText& box;
            const char* typed;
            const char* expected;
        } boxes[] = {{f.E_Name, "MILK", e.name}, {f.E_Number, "9", e.number}, {f.Cmb_Number, "7", e.list}};
        for (Box& b : boxes) {
            SCOPED_TRACE(std::string(e.what) + " in " + b.box.name());
            wxWindow* w = wx::widget_of(b.box);
            user.click(w);
            e.select(user, w);
            if (e.types) user.type(b.typed);
            if (e.finish) e.finish(user);
            EXPECT_EQ(b.box.text(), b.expected);
            EXPECT_EQ(shown(b.box), b.expected);
        }
        EXPECT_THAT(rec.shown, ::testing::IsEmpty()) << e.what;
        f.unload();
        rec.shown.clear();
    }
}

// A text of several lines pasted into a box of one line goes in as its first line, with the
// clipboard's key or the middle button: a number copied from a spreadsheet cell comes with a line
// break, which left the box holding no number for the save to read.
TEST_F(WxOnly, ATextOfSeveralLinesPastesAsItsFirstLine) {
    TypingForm& f = window<TypingForm>();
    f.show();
    wx::window_of(f)->Raise();
    wait_out_double_click();
    User user;
    for (EditableText* box : std::initializer_list<EditableText*>{&f.E_Name, &f.E_Number, &f.Cmb_Number}) {
        SCOPED_TRACE(box->name());
        wxWindow* w = wx::widget_of(*box);
        put_on_clipboard("12\r\n34\r\n");
        user.click(w);
        user.key('A', wxMOD_CONTROL);
        user.key('V', wxMOD_CONTROL);
        EXPECT_EQ(box->text(), "12");
        EXPECT_EQ(shown(*box), "12");

        user.key('A', wxMOD_CONTROL);
        user.key(WXK_DELETE);
        wxTheClipboard->UsePrimarySelection(true);
        put_on_clipboard("7\n8");
        wxTheClipboard->UsePrimarySelection(false);
        user.middle_click(w);
        EXPECT_EQ(box->text(), "7");
        EXPECT_EQ(shown(*box), "7");
    }
    EXPECT_THAT(rec.shown, ::testing::IsEmpty());
    f.unload();
}

// The program's own windows, each with the sample data it registers for the screenshot program.
class Editors : public ProgramWindows {
protected:
    User user;
};

// The box opens showing no selection but the model's, too.
TEST_F(Editors, ABoxWhoseFocusStepPutsTheCaretAtTheEndShowsItThereWhenEnteredByTab) {
    struct Case {
        const char* window;
        const char* before;  // the control Tab leaves
        const char* box;
        int index;
    } cases[] = {
        {"FrmDepartmentProgram", "E_DeptGroupNumber", "E_DeptName", -1},  // the foot of the column before
        {"FrmPrgPlu", "E_FreeCode", "E_Name", -1},
        {"FrmCaptionSetting", "E_ReceiptHeader", "E_ReceiptHeader", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Form& f = open(c.window);
        Control* before = f.find(c.before, c.index < 0 ? -1 : c.index - 1);
        auto* box = static_cast<EditableText*>(f.find(c.box, c.index));
        ASSERT_TRUE(before && box);
        const long start = box->sel_start();
        EXPECT_EQ(shown_selection(*box), std::make_pair(start, start + box->sel_length())) << "on opening";
        const std::string text = box->text().substr(0, box->text().find_last_not_of(' ') + 1);
        const long end = static_cast<long>(text.size());
        user.click(wx::widget_of(*before));
        user.key(WXK_TAB);
        EXPECT_EQ(f.focused(), box) << (f.focused() ? f.focused()->full_name() : "none");
        EXPECT_EQ(shown_selection(*box), std::make_pair(end, end)) << "entered by Tab";
        user.type("X");
        EXPECT_EQ(box->text(), text + "X");
        EXPECT_EQ(shown(*box), text + "X");
        close_all();
    }
}

// A click, a drag or a double click in such a box, coming from another control, places the caret
// or the selection where the pointer is, after the focus step; the model follows, so a key typed
// next acts there, with the receipt boxes' own rules for it.
TEST_F(Editors, APointerEnteringABoxPlacesTheCaretOrTheSelectionWhereItIs) {
    const std::string M(1, static_cast<char>(DoubleWidthMarker));
    struct Case {
        const char* what;
        const char* window;
        std::function<void(User&, Form&)> before;  // may be empty
        const char* from;  // the control clicked next
        const char* box;
        int index;
        std::string text;  // put into the box beforehand
        std::function<void(User&, Control&)> place;
        std::pair<long, long> selected;
        std::function<void(User&)> then;
        std::string gives;
    };
    const auto click_before = [](long pos) {
        return [pos](User& u, Control& box) { u.click_at(before_character(box, pos)); };
    };
    const auto drag_over = [](long from, long to) {
        return [from, to](User& u, Control& box) { u.drag(before_character(box, from), before_character(box, to)); };
    };
    const auto double_click_on = [](long pos) {
        return [pos](User& u, Control& box) {
            const wxPoint at = before_character(box, pos) + wxPoint(2, 0);
            u.double_click(wx::widget_of(box), at.x - wx::widget_of(box)->GetScreenPosition().x);
        };
    };
    const auto type = [](const char* text) { return [text](User& u) { u.type(text); }; };
    const auto backspace = [](User& u) { u.key(WXK_BACK); };
    const auto double_width = [](User& u, Form& f) {
        auto& check = static_cast<FrmCaptionSetting&>(f).Chk_Double;
        u.click(wx::widget_of(check), 8);
        ASSERT_EQ(check.value(), 1);
    };
    const Case cases[] = {
        {"click", "FrmPrgPlu", {}, "E_FreeCode", "E_Name", -1, "ITEM 20", click_before(2), {2, 2}, type("X"),
         "ITXEM 20"},
        {"drag", "FrmPrgPlu", {}, "E_FreeCode", "E_Name", -1, "ZDEFGH", drag_over(0, 3), {0, 3}, type("Q"), "QFGH"},
        {"double click", "FrmDepartmentProgram", {}, "E_Price", "E_DeptName", -1, "ITEM 20", double_click_on(1), {0, 4},
         type("Q"), "Q 20"},
        {"click, Backspace after a double-width character", "FrmCaptionSetting", {}, "E_ReceiptHeader",
         "E_ReceiptHeader", 1, "12" + M + "XYZ", click_before(4), {4, 4}, backspace, "12YZ"},
        {"click, a key in double-width mode", "FrmCaptionSetting", double_width, "E_ReceiptHeader", "E_ReceiptHeader",
         1, "12 HARBOUR", click_before(2), {2, 2}, type("A"), "12" + M + "A HARBOUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " in " + c.window);
        Form& f = open(c.window);
        Control* from = f.find(c.from, c.index < 0 ? -1 : c.index - 1);
        auto* box = static_cast<EditableText*>(f.find(c.box, c.index));
        ASSERT_TRUE(from && box);
        if (c.before) c.before(user, f);
        user.click(wx::widget_of(*from));
        box->set_text(c.text);
        settle();
        c.place(user, *box);
        EXPECT_EQ(f.focused(), box) << (f.focused() ? f.focused()->full_name() : "none");
        EXPECT_EQ(shown_selection(*box), c.selected);
        EXPECT_EQ(std::make_pair(long{box->sel_start()}, long{box->sel_start() + box->sel_length()}), c.selected)
            << "the model's";
        c.then(user);
        EXPECT_EQ(box->text(), c.gives);
        EXPECT_EQ(shown(*box), c.gives);
        close_all();
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab change the page of the strip that Ctrl+PageDown and Ctrl+PageUp
// change from the same focus: the innermost one around it, or the window's own from outside every
// strip. The page after the last is the first.
TEST_F(Editors, CtrlTabChangesThePageOfTheStripCtrlPageDownChangesFromTheSameFocus) {
    struct Case {
        const char* window;
        const char* front;  // a strip brought to a page first, by code
        int front_page;
        const char* focus;
        int index;
        const char* strip;  // the one that changes
    } cases[] = {
        {"FrmCaptionSetting", nullptr, 0, "E_ReceiptHeader", 0, "Tab_Invoice"},
        {"FrmCaptionSetting", nullptr, 0, "Tab_Invoice", -1, "Tab_Invoice"},
        {"FrmCaptionSetting", nullptr, 0, "Chk_Double", -1, "Tab_Print"},
        {"FrmCaptionSetting", nullptr, 0, "C_Annulla", -1, "Tab_Print"},
        {"FrmAdvancedSetting", "Tab_AdvancedOption", 0, "Tab_Chain", -1, "Tab_Chain"},
        {"FrmAdvancedSetting", "Tab_AdvancedOption", 2, "C_RestoreDefaultPop", 0, "SSTab1"},
        {"FrmAdvancedSetting", "Tab_AdvancedOption", 1, "Cmb_KeyList", -1, "Tab_AdvancedOption"},
        {"FrmAdvancedSetting", "Tab_AdvancedOption", 1, "C_Salva", -1, "Tab_AdvancedOption"},
    };
    struct Key {
        const char* name;
        int code, modifiers, step;
    } keys[] = {{"Ctrl+PageDown", WXK_PAGEDOWN, wxMOD_CONTROL, 1},
                {"Ctrl+Tab", WXK_TAB, wxMOD_CONTROL, 1},
                {"Ctrl+PageUp", WXK_PAGEUP, wxMOD_CONTROL, -1},
                {"Ctrl+Shift+Tab", WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, -1}};
    for (const Case& c : cases) {
        Form& f = open(c.window);
        std::vector<TabStrip*> strips;
        for (Control* s : f.controls())
            if (s->kind() == Kind::TabStrip) strips.push_back(static_cast<TabStrip*>(s));
        auto* strip = static_cast<TabStrip*>(f.find(c.strip));
        ASSERT_NE(strip, nullptr);
        if (c.front) static_cast<TabStrip*>(f.find(c.front))->set_tab(c.front_page);
        std::vector<int> before;
        for (TabStrip* s : strips) before.push_back(s->tab());
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(c.window) + ": " + k.name + " from " + c.focus);
            for (std::size_t i = 0; i < strips.size(); ++i) strips[i]->set_tab(before[i]);
            Control* focus = f.find(c.focus, c.index);
            ASSERT_NE(focus, nullptr);
            focus->set_focus();
            settle();
            ASSERT_EQ(f.focused(), focus);
            user.key(k.code, k.modifiers);
            std::vector<int> expected = before;
            const std::size_t changed = std::find(strips.begin(), strips.end(), strip) - strips.begin();
            expected[changed] = (before[changed] + k.step + strip->tabs()) % strip->tabs();
            std::vector<int> now;
            for (TabStrip* s : strips) now.push_back(s->tab());
            EXPECT_EQ(now, expected);
            EXPECT_EQ(dynamic_cast<wxNotebook*>(wx::widget_of(*strip))->GetSelection(), strip->tab());
            EXPECT_EQ(f.focused(), strip) << "as after a click on the tab";
        }
        close_all();
    }
}

// A list dropped down has the keyboard, as GTK's own drop-downs have it: Ctrl+Tab changes no page
// under it, as Ctrl+PageDown does not, and the list stays open on its own page.
TEST_F(Editors, NoPageKeyChangesThePageUnderAListDroppedDown) {
    Form& f = open("FrmAdvancedSetting");
    static_cast<TabStrip*>(f.find("Tab_AdvancedOption"))->set_tab(1);
    std::vector<TabStrip*> strips;
    std::vector<int> before;
    for (Control* s : f.controls())
        if (s->kind() == Kind::TabStrip) {
            strips.push_back(static_cast<TabStrip*>(s));
            before.push_back(strips.back()->tab());
        }
    auto& list = *static_cast<ComboBox*>(f.find("Cmb_KeyList"));
    auto* widget = dynamic_cast<wx::TypedList*>(wx::widget_of(list));
    ASSERT_NE(widget, nullptr);
    struct Key {
        const char* name;
        int code, modifiers;
    } keys[] = {{"Ctrl+Tab", WXK_TAB, wxMOD_CONTROL},
                {"Ctrl+Shift+Tab", WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT},
                {"Ctrl+PageDown", WXK_PAGEDOWN, wxMOD_CONTROL}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        list.set_focus();
        settle();
        user.key(WXK_F4);
        ASSERT_TRUE(widget->IsPopupShown());
        user.key(k.code, k.modifiers);
        std::vector<int> now;
        for (TabStrip* s : strips) now.push_back(s->tab());
        EXPECT_EQ(now, before);
        EXPECT_TRUE(widget->IsPopupShown());
        EXPECT_EQ(f.focused(), &list);
        user.key(WXK_ESCAPE);
        EXPECT_FALSE(widget->IsPopupShown());
    }
}

// After Enter or Tab, or a pick from the open list, a record selector shows what its model holds:
// the number typed, the one the key-up step put instead, or the item picked.
TEST_F(Editors, ATypedRecordSelectorShowsItsOwnTextAfterEnterTabOrAPick) {
    struct Key {
        int code, modifiers;
    };
    struct Case {
        const char* window;
        const char* selector;
        const char* typed;  // over the whole text
        std::vector<Key> then;
        const char* shows;
    } cases[] = {
        {"FrmDepartmentProgram", "Cmb_DepartmentNumber", "7", {{WXK_RETURN, 0}}, "7"},
        {"FrmDepartmentProgram", "Cmb_DepartmentNumber", "150", {{WXK_TAB, 0}}, "99"},
        {"FrmDepartmentProgram", "Cmb_DepartmentNumber", "0", {{WXK_TAB, 0}}, "0"},
        {"FrmPrgPlu", "Cmb_PluNumber", "12", {{WXK_RETURN, 0}}, "12"},
        {"FrmInstoreBarcodeSetting", "Cmb_InstoreBarcodeSettingNumber", "7", {{WXK_TAB, 0}}, "7"},
        {"FrmClerkSystemProgram", "Cmb_ClerkNumber", "5", {{WXK_RETURN, 0}}, "1"},  // it takes no key
        {"FrmClerkSystemProgram", "Cmb_ClerkNumber", "",
         {{WXK_DOWN, wxMOD_ALT}, {WXK_DOWN, 0}, {WXK_DOWN, 0}, {WXK_DOWN, 0}, {WXK_DOWN, 0}, {WXK_RETURN, 0}}, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " typed \"" + c.typed + "\"");
        Form& f = open(c.window);
        auto* selector = static_cast<EditableText*>(f.find(c.selector));
        ASSERT_NE(selector, nullptr);
        user.click(wx::widget_of(*selector));
        user.key('A', wxMOD_CONTROL);
        user.type(c.typed);
        for (const Key& k : c.then) user.key(k.code, k.modifiers);
        EXPECT_EQ(selector->text(), c.shows);
        EXPECT_EQ(shown(*selector), c.shows);
        close_all();
    }
}

// The PLU selector's 3000 numbers reach no toolkit object of their own: its drop-down is one list
// that draws the rows in sight, made when it first drops down. Keys and clicks on it pick a number
// as the user means, and the window loads that PLU.
TEST_F(Editors, ThePluSelectorDropsItsNumbersDownAsOneListDrawnRowByRowAndAPickLoadsThePlu) {
    auto& f = static_cast<FrmPrgPlu&>(open("FrmPrgPlu"));
    ComboBox& selector = f.Cmb_PluNumber;
    ASSERT_EQ(selector.list_count(), 3000);
    auto* list = dynamic_cast<wx::TypedList*>(wx::widget_of(selector));
    ASSERT_NE(list, nullptr) << "the selector is not a list drawn row by row";
    EXPECT_EQ(list->items().size(), 3000U);
    EXPECT_EQ(list->drop_down(), nullptr) << "the drop-down was made before it was asked for";
    auto picked = [&](const std::string& n) {
        EXPECT_FALSE(list->IsPopupShown());
        EXPECT_EQ(selector.text(), n);
        EXPECT_EQ(shown(selector), n);
        EXPECT_EQ(f.plu_on_show(), std::stoi(n));
    };

    user.click(list);
    user.key(WXK_DOWN, wxMOD_ALT);
    ASSERT_TRUE(list->IsPopupShown());
    wxVListBox* rows = list->drop_down();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetItemCount(), 3000U);
    EXPECT_TRUE(rows->GetChildren().empty());
    EXPECT_EQ(rows->GetSelection(), 0) << "the number the box shows is highlighted";
    const wxRect screen = wxDisplay(0U).GetGeometry();
    EXPECT_LE(rows->GetScreenRect().GetHeight(), screen.GetHeight());
    EXPECT_LE(rows->GetVisibleRowsEnd() - rows->GetVisibleRowsBegin(), 40U);
    user.key(WXK_DOWN);
    user.key(WXK_DOWN);
    user.key(WXK_RETURN);
    picked("3");

    // Escape closes it without a pick; so does Alt+Up.
    user.key(WXK_F4);
    ASSERT_TRUE(list->IsPopupShown());
    EXPECT_EQ(rows->GetSelection(), 2);
    user.key(WXK_PAGEDOWN);
    user.key(WXK_ESCAPE);
    picked("3");
    user.key(WXK_DOWN, wxMOD_ALT);
    user.key(WXK_END);
    user.key(WXK_UP, wxMOD_ALT);
    picked("3");

    // With the list closed, Down and Up step to the next and the previous number.
    user.key(WXK_DOWN);
    picked("4");
    user.key(WXK_UP);
    user.key(WXK_UP);
    picked("2");

    // The mouse: the button drops the list down, a click on a row picks it.
    user.click(list, list->GetSize().x - 8);
    ASSERT_TRUE(list->IsPopupShown());
    const std::size_t row = rows->GetVisibleRowsBegin() + 2;
    const wxRect r = rows->GetItemRect(row);
    user.click_at(rows->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2)));
    picked(std::to_string(row + 1));
}

// A key typed while a typed list is dropped down goes into its box as with the list closed (its
// key filter, the selector's key-up step that loads the PLU as typed), and the highlight follows
// the item that begins with the box's text; Enter picks that item as a click would, and with none
// highlighted leaves the box's text.
TEST_F(Editors, AKeyTypedIntoAnOpenListGoesIntoItsBoxAndEnterPicksTheItemHighlighted) {
    struct Case {
        const char* list;
        const char* typed;  // over the whole text, the list dropped down
        const char* box;    // the box then shows
        int highlighted;    // -1: none
        const char* picked; // the box after Enter; empty: the highlighted item
    } cases[] = {
        {"Cmb_PluNumber", "42", "42", 41, "42"},
        {"Cmb_PluNumber", "5000", "3000", 2999, "3000"},  // the key-up step's number
        {"Cmb_StockUsed", "1", "1", 1, ""},  // "1. USED", or "1. YES" once a language file is read
        {"Cmb_Tax", "3", "3", 3, "3. TAX3 TAXABLE"},
        {"Cmb_StockUsed", "7", "7", -1, "7"},
        {"Cmb_Status", "2", "1. NORMAL", 1, "1. NORMAL"},  // it takes no key
    };
    auto& f = static_cast<FrmPrgPlu&>(open("FrmPrgPlu"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " typed \"" + c.typed + "\"");
        auto& list = *static_cast<ComboBox*>(f.find(c.list));
        auto* widget = dynamic_cast<wx::TypedList*>(wx::widget_of(list));
        ASSERT_NE(widget, nullptr);
        const int plu = f.plu_on_show();
        user.click(widget);
        user.key('A', wxMOD_CONTROL);
        user.key(WXK_F4);
        ASSERT_TRUE(widget->IsPopupShown());
        user.type(c.typed);
        EXPECT_TRUE(widget->IsPopupShown());
        EXPECT_EQ(list.text(), c.box);
        EXPECT_EQ(shown(list), c.box);
        EXPECT_EQ(widget->drop_down()->GetSelection(), c.highlighted);
        const bool selector = &list == &f.Cmb_PluNumber;
        EXPECT_EQ(f.plu_on_show(), selector ? std::stoi(c.box) : plu) << "loaded as typed";
        const std::string picked = *c.picked ? c.picked : list.item(c.highlighted);
        user.key(WXK_RETURN);
        EXPECT_FALSE(widget->IsPopupShown());
        EXPECT_EQ(list.text(), picked);
        EXPECT_EQ(shown(list), picked);
        EXPECT_EQ(f.plu_on_show(), selector ? std::stoi(picked) : plu);
    }
}

// The keys a box takes that an open list has no use for (the caret and editing keys, Shift+Home and
// Shift+End, Ctrl+A, the clipboard) do with the list dropped down what they do with it closed: the
// box and the PLU on show end alike, the list stays open and its highlight follows the box's text,
// also where it comes after the key (a paste of text copied in another program).
TEST_F(Editors, TheBoxsCaretAndEditingKeysActInAnOpenListAsInAClosedOne) {
    struct Key {
        int code = 0, modifiers = 0;
        const char* typed = nullptr;  // text typed in place of a key
    };
    const auto typed = [](const char* text) { return Key{0, 0, text}; };
    struct Case {
        const char* what;
        std::vector<Key> keys;  // over the whole text, "1"
        const char* gives;
    } cases[] = {
        {"Right", {{WXK_RIGHT}, typed("6")}, "16"},
        {"Left", {typed("42"), {WXK_LEFT}, typed("9")}, "492"},
        {"Delete", {typed("123"), {WXK_LEFT}, {WXK_LEFT}, {WXK_DELETE}}, "13"},
        {"Shift+Left", {typed("123"), {WXK_LEFT, wxMOD_SHIFT}, {WXK_LEFT, wxMOD_SHIFT}, typed("9")}, "19"},
        {"Shift+Home", {typed("123"), {WXK_LEFT}, {WXK_HOME, wxMOD_SHIFT}, {WXK_DELETE}}, "3"},
        {"Shift+End", {typed("123"), {WXK_LEFT}, {WXK_LEFT}, {WXK_END, wxMOD_SHIFT}, typed("4")}, "14"},
        {"Ctrl+A", {typed("42"), {'A', wxMOD_CONTROL}, typed("8")}, "8"},
        {"Ctrl+V", {typed("7"), {'V', wxMOD_CONTROL}}, "734"},
    };
    ClipboardOfAnotherProgram clipboard("34");
    ASSERT_TRUE(clipboard.ok());
    auto& f = static_cast<FrmPrgPlu&>(open("FrmPrgPlu"));
    ComboBox& selector = f.Cmb_PluNumber;
    auto* widget = dynamic_cast<wx::TypedList*>(wx::widget_of(selector));
    ASSERT_NE(widget, nullptr);
    for (const Case& c : cases) {
        int closed_plu = 0;
        for (bool dropped : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dropped ? ", the list dropped down" : ", the list closed"));
            user.click(widget);
            user.key('A', wxMOD_CONTROL);
            user.type("1");
            user.key('A', wxMOD_CONTROL);
            if (dropped) user.key(WXK_F4);
            ASSERT_EQ(widget->IsPopupShown(), dropped);
            for (const Key& k : c.keys) {
                if (k.typed)
                    user.type(k.typed);
                else
                    user.key(k.code, k.modifiers);
            }
            clipboard.answer();
            settle();
            EXPECT_EQ(widget->IsPopupShown(), dropped);
            EXPECT_EQ(selector.text(), c.gives);
            EXPECT_EQ(shown(selector), c.gives);
            if (!dropped) {
                closed_plu = f.plu_on_show();
                continue;
            }
            EXPECT_EQ(f.plu_on_show(), closed_plu);
            EXPECT_EQ(widget->drop_down()->GetSelection(), std::stoi(c.gives) - 1) << "the highlight";
            user.key(WXK_ESCAPE);
        }
    }
}

// The ways a user pastes into a box: each puts `text` where the box's text was, emptied first.
struct PasteWay {
    const char* how;
    std::function<void(User&, wxWindow*)> paste;
    bool primary;  // from the primary selection, not the clipboard
};
const PasteWay kPasteWays[] = {
    {"Ctrl+V", [](User& u, wxWindow*) { u.key('V', wxMOD_CONTROL); }, false},
    {"Shift+Insert", [](User& u, wxWindow*) { u.key(WXK_INSERT, wxMOD_SHIFT); }, false},
    {"the middle button", [](User& u, wxWindow* w) { u.middle_click(w); }, true},
    {"the box's menu", [](User& u, wxWindow* w) {
         u.right_click(w);
         u.key('P');  // its Paste item
     }, false},
};

void paste_into(User& user, EditableText& box, const PasteWay& way, const std::string& text) {
    wxWindow* w = wx::widget_of(box);
    user.click(w);
    user.key('A', wxMOD_CONTROL);
    user.key(WXK_DELETE);
    wxTheClipboard->UsePrimarySelection(way.primary);
    put_on_clipboard(text);
    wxTheClipboard->UsePrimarySelection(false);
    way.paste(user, w);
}

// A number pasted into a record selector, in any way the user pastes, shows its record at once, so
// the save stores what is on show into the record the selector names (a "3" pasted while PLU 1
// was on show put PLU 1 into record 3).
TEST_F(Editors, ARecordSelectorShowsTheRecordAPasteNames) {
    struct Selector {
        const char* window;
        const char* selector;
        const char* field;                                 // a box that shows the record
        std::function<std::string(int record)> expected;  // what it shows for record n
        std::function<int(Form&)> on_show;
    };
    const Selector selectors[] = {
        {"FrmPrgPlu", "Cmb_PluNumber", "E_FreeCode",
         [](int n) { return std::vector<std::string>{"1001", "1002", "2001", "3005", "3010", "4100"}.at(static_cast<std::size_t>(n - 1)); },
         [](Form& f) { return static_cast<FrmPrgPlu&>(f).plu_on_show(); }},
        {"FrmDepartmentProgram", "Cmb_DepartmentNumber", "E_DeptName",
         [](int n) { return std::vector<std::string>{"BREAD       ", "MILK        ", "FRUIT       ", "VEGETABLES  ", "MEAT        ", "FISH        "}.at(static_cast<std::size_t>(n - 1)); },
         [](Form& f) { return static_cast<FrmDepartmentProgram&>(f).shown_department(); }},
        {"FrmInstoreBarcodeSetting", "Cmb_InstoreBarcodeSettingNumber", "E_FlagCode",
         [](int n) { return std::to_string(19 + n); },
         [](Form& f) { return static_cast<FrmInstoreBarcodeSetting&>(f).shown_format(); }},
    };
    for (const Selector& sel : selectors) {
        Form& f = open(sel.window);
        auto& selector = *static_cast<EditableText*>(f.find(sel.selector));
        auto& field = *static_cast<EditableText*>(f.find(sel.field));
        int n = 2;
        for (const PasteWay& way : kPasteWays) {
            SCOPED_TRACE(std::string(sel.window) + ", " + way.how);
            paste_into(user, selector, way, std::to_string(n));
            EXPECT_EQ(selector.text(), std::to_string(n));
            EXPECT_EQ(shown(selector), std::to_string(n));
            EXPECT_EQ(sel.on_show(f), n);
            EXPECT_EQ(field.text(), sel.expected(n));
            EXPECT_EQ(shown(field), sel.expected(n));
            ++n;
        }
        EXPECT_THAT(rec.shown, ::testing::IsEmpty());
        close_all();
    }
}

// A pasted text that is no PLU number shows the PLU its leading digits name, as typed digits
// would, and the save reads the text whole and refuses it by the selector's label.
TEST_F(Editors, APluNumberPastedWithTheMouseThatIsNoNumberStopsTheSave) {
    auto& f = static_cast<FrmPrgPlu&>(open("FrmPrgPlu"));
    const auto table = [] {
        const auto& t = program_image().PluTable;
        return std::string(reinterpret_cast<const char*>(t.data()), t.size() * sizeof(t[0]));
    };
    const std::string before = table();
    paste_into(user, f.Cmb_PluNumber, kPasteWays[2], "4,5,");
    ASSERT_EQ(f.Cmb_PluNumber.text(), "4,5,");
    EXPECT_EQ(shown(f.Cmb_PluNumber), "4,5,");
    EXPECT_EQ(f.plu_on_show(), 4);
    user.click(wx::widget_of(f.C_Salva));
    ASSERT_EQ(rec.shown.size(), 1U);
    EXPECT_THAT(rec.shown[0].text, ::testing::EndsWith("\r\rNumber: \"4,5,\""));
    EXPECT_EQ(rec.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_TRUE(table() == before);
    EXPECT_EQ(f.plu_on_show(), 4);
}

// A list that takes no typed key takes no pasted, cut or deleted text either, in any way the user
// tries: its text stays the item it shows ("abc" pasted into the PLU's Type list was stored as
// status OPEN).
TEST_F(Editors, AListThatTakesNoKeyTakesNoPaste) {
    const std::pair<const char*, const char*> lists[] = {
        {"FrmPrgPlu", "Cmb_Status"}, {"FrmPrgPlu", "Cmb_LinkDept"}, {"FrmPrgPlu", "Cmb_TakeOutTax"},
        {"FrmClerkSystemProgram", "Cmb_ClerkNumber"}};
    for (const auto& [window, name] : lists) {
        Form& f = open(window);
        auto& list = *static_cast<ComboBox*>(f.find(name));
        const std::string before = list.text();
        for (const PasteWay& way : kPasteWays) {
            SCOPED_TRACE(std::string(name) + ", " + way.how);
            paste_into(user, list, way, "abc");
            user.key(WXK_ESCAPE);  // a menu whose Paste is not offered stays open
            user.key('X', wxMOD_CONTROL);
            user.key(WXK_BACK);
            EXPECT_EQ(list.text(), before);
            EXPECT_EQ(shown(list), before);
        }
        EXPECT_THAT(rec.shown, ::testing::IsEmpty());
        close_all();
    }
}

// Page Down and Page Up in an open list move the highlight by the rows in sight, at most to the
// last or the first item.
TEST_F(Editors, PageDownAndPageUpInAnOpenListMoveTheHighlightAPageAtMostToTheEnds) {
    auto& f = static_cast<FrmPrgPlu&>(open("FrmPrgPlu"));
    struct Step {
        int key;
        int highlighted;  // -2: a page from the one before
    };
    struct Case {
        ComboBox& list;
        std::vector<Step> steps;
    } cases[] = {
        {f.Cmb_Tax, {{WXK_PAGEDOWN, 4}, {WXK_PAGEDOWN, 4}, {WXK_PAGEUP, 0}, {WXK_PAGEUP, 0}}},
        {f.Cmb_PluNumber, {{WXK_PAGEDOWN, -2}, {WXK_PAGEUP, 0}, {WXK_END, 2999}, {WXK_PAGEDOWN, 2999}, {WXK_PAGEUP, -2}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.list.name());
        auto* widget = dynamic_cast<wx::TypedList*>(wx::widget_of(c.list));
        ASSERT_NE(widget, nullptr);
        const std::string before = c.list.text();
        user.click(widget);
        user.key(WXK_F4);
        ASSERT_TRUE(widget->IsPopupShown());
        wxVListBox* rows = widget->drop_down();
        const int page = rows->GetClientSize().y / rows->GetItemRect(rows->GetVisibleRowsBegin()).height;  // the rows in sight
        for (const Step& s : c.steps) {
            const int from = rows->GetSelection();
            user.key(s.key);
            if (s.highlighted == -2)
                EXPECT_EQ(std::abs(rows->GetSelection() - from), page) << "from " << from;
            else
                EXPECT_EQ(rows->GetSelection(), s.highlighted) << "from " << from;
        }
        user.key(WXK_ESCAPE);
        EXPECT_EQ(c.list.text(), before);
    }
}

// Whether the list is dropped down: a typed list's drop-down, or GTK's for a pick-only list.
bool dropped_down(Control& list) {
    wxWindow* w = wx::widget_of(list);
    if (auto* typed = dynamic_cast<wx::TypedList*>(w)) return typed->IsPopupShown();
    using get_fn = void (*)(void* object, const char* property, ...);
    static const auto get = reinterpret_cast<get_fn>(dlsym(RTLD_DEFAULT, "g_object_get"));
    int shown = 0;
    if (get && w->GetHandle()) get(w->GetHandle(), "popup-shown", &shown, nullptr);
    return shown != 0;
}

// The wheel over a list the user has not entered changes nothing and goes on to the window; in the
// list that has the keyboard it steps through the items as before.
TEST_F(Editors, TheWheelStepsOnlyThroughTheListTheKeyboardIsIn) {
    struct List {
        const char* name;
        int x;  // the pointer into it; from its right edge when negative (a typed list's button)
    };
    struct Window {
        const char* name;
        std::vector<List> lists;
    } windows[] = {
        {"FrmPrgPlu", {{"Cmb_Tax", 14}, {"Cmb_Status", -8}, {"Cmb_LinkDept", 14}, {"Cmb_PluNumber", 14}}},
        {"FrmDepartmentProgram", {{"Cmb_Status1", 14}, {"Cmb_Halo", 14}, {"Cmb_PriceType", 14}}},
    };
    for (const Window& w : windows) {
        Form& f = open(w.name);
        Control& elsewhere = *f.find("C_Salva");
        for (const List& l : w.lists) {
            SCOPED_TRACE(std::string(w.name) + "." + l.name);
            auto& list = *static_cast<ComboBox*>(f.find(l.name));
            wxWindow* widget = wx::widget_of(list);
            auto went_on = std::make_shared<int>(0);
            for (wxWindow* up = widget->GetParent(); up; up = up->GetParent())
                up->Bind(wxEVT_MOUSEWHEEL, [went_on](wxMouseEvent& e) {
                    ++*went_on;
                    e.Skip();
                });
            elsewhere.set_focus();
            settle();
            const std::string before = list.text();
            const bool down = list.list_index() < list.list_count() - 1;
            user.wheel(widget, l.x, down);
            EXPECT_EQ(list.text(), before) << "not entered";
            EXPECT_EQ(shown(list), before);
            EXPECT_GT(*went_on, 0) << "the wheel stopped at the list";
            list.set_focus();
            settle();
            user.wheel(widget, l.x, down);
            EXPECT_NE(list.text(), before) << "entered";
            EXPECT_EQ(shown(list), list.text());
        }
        close_all();
    }
}

// F4 drops every list down as Alt+Down does, GTK's pick-only lists as the typed ones.
TEST_F(Editors, F4DropsDownEveryList) {
    struct Case {
        const char* window;
        const char* list;
    } cases[] = {
        {"FrmDepartmentProgram", "Cmb_Status1"},
        {"FrmDepartmentProgram", "Cmb_PriceType"},
        {"FrmClerkSystemProgram", "Cmb_Void"},
        {"FrmPrintMode", "Cmb_AutomaticAbr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.list);
        Form& f = open(c.window);
        auto* list = static_cast<ComboBox*>(f.find(c.list));
        ASSERT_TRUE(list && wx::widget_of(*list));
        const std::string before = list->text();
        list->set_focus();
        settle();
        user.key(WXK_F4);
        EXPECT_TRUE(dropped_down(*list));
        user.key(WXK_ESCAPE);
        EXPECT_FALSE(dropped_down(*list));
        EXPECT_EQ(list->text(), before);
        close_all();
    }
}

// A key typed in a receipt box while "Double Character" is ticked goes in after a marker and
// leaves the selection as it was; without the tick it replaces the selection.
TEST_F(Editors, AReceiptBoxInDoubleWidthModeKeepsTheSelectionTheKeyIsTypedOver) {
    const std::string marker(1, static_cast<char>(DoubleWidthMarker));
    for (bool double_width : {false, true}) {
        SCOPED_TRACE(double_width ? "double width" : "plain");
        auto& f = static_cast<FrmCaptionSetting&>(open("FrmCaptionSetting"));
        if (double_width) user.click(wx::widget_of(f.Chk_Double), 8);
        ASSERT_EQ(f.Chk_Double.value(), double_width ? 1 : 0);
        forms::TextBox& box = f.E_ReceiptHeader[0];
        user.click(wx::widget_of(box));
        ASSERT_EQ(box.text(), "BELLAVISTA CAFE");
        wxWindow* w = wx::widget_of(box);
        user.double_click(w, w->GetTextExtent("BELLAVISTA CA").x);  // on the second word
        ASSERT_EQ(shown_selection(box), std::make_pair(11L, 15L));
        user.type("A");
        const std::string expected = double_width ? "BELLAVISTA " + marker + "ACAFE" : "BELLAVISTA A";
        EXPECT_EQ(box.text(), expected);
        EXPECT_EQ(shown(box), expected);
        close_all();
    }
}


// A typed list's open drop-down is a window of its own: Tab closes it without a pick and goes on
// to the next control as from the box, and it goes when its window is hidden or unloaded.
TEST_F(WxOnly, ATypedListsOpenDropDownClosesOnTabAndWithItsWindow) {
    TypingForm& f = window<TypingForm>();
    f.show();
    User user;
    auto* list = dynamic_cast<wx::TypedList*>(wx::widget_of(f.Cmb_Number));
    ASSERT_NE(list, nullptr);
    auto drop_down = [&] {
        if (!f.visible()) f.show();
        wx::window_of(f)->Raise();
        wait_out_double_click();
        user.click(list);
        user.key(WXK_DOWN, wxMOD_ALT);
        ASSERT_TRUE(list->IsPopupShown());
        user.key(WXK_DOWN);  // highlights 13: not picked by what follows
    };
    struct Tab {
        int modifiers;
        Control* to;
    } tabs[] = {{wxMOD_NONE, &f.E_Name}, {wxMOD_SHIFT, &f.E_Number}};
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.to->name());
        drop_down();
        user.key(WXK_TAB, t.modifiers);
        EXPECT_FALSE(list->IsPopupShown());
        EXPECT_EQ(f.focused(), t.to);
        EXPECT_EQ(wxWindow::FindFocus(), wx::widget_of(*t.to));
        EXPECT_EQ(f.Cmb_Number.text(), "12");
        EXPECT_EQ(shown(f.Cmb_Number), "12");
    }
    for (const auto& [what, close] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"hidden", [&] { f.hide(); }}, {"unloaded", [&] { f.unload(); }}}) {
        SCOPED_TRACE(what);
        drop_down();
        close();
        settle();
        EXPECT_FALSE(list->IsPopupShown());
    }
    f.show();
    settle();
    EXPECT_FALSE(list->IsPopupShown()) << "shown again";
}

}  // namespace
}  // namespace tavolex::forms::testing
