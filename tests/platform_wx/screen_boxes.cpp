// What the screen shows of text boxes, message boxes and the help window: a box shows the whole of
// what it holds, typed with real keys; a message box carries its title also for assistive
// technology; the help window opens over the window it is called from and stays where the user
// puts it. Keys reach the X server and windows are placed on the screen, so these tests run alone,
// as the others of this program.
#include "platform/forms/forms.h"
#include "platform/os/services.h"
#include "platform/wx/accessibility.h"
#include "platform/wx/backend.h"
#include "platform/wx/services.h"
#include "platform/wx/text_widths.h"
#include "tests/platform_wx/wx_environment.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/display.h>
#include <wx/html/helpfrm.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tavolex::forms::testing {
namespace {

namespace fs = std::filesystem;

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// GTK is reached at run time (the build has no GTK headers).
template <class F>
F gtk_function(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// How far GTK has scrolled the text of a box to the left to keep the caret in sight.
int scrolled_off(wxWindow* box) {
    static const auto get = gtk_function<void (*)(void*, const char*, ...)>("g_object_get");
    int offset = -1;
    if (get) get(box->GetHandle(), "scroll-offset", &offset, nullptr);
    return offset;
}

// Boxes as the editors have them: a clerk's name, a PLU code of digits only in a box the layout
// makes narrow, a payment medium's name cut by the window itself at 12 characters, a box that
// learns its length only once it shows, and a rate whose limit is a value, shown wider than its
// digits, in a box the layout makes narrow.
class BoxForm : public Form {
public:
    BoxForm() : Form("BoxForm", "Boxes") {
        L_Name.set_caption("Name");
        L_Code.set_caption("Code");
        L_Medium.set_caption("Medium");
        L_Later.set_caption("Later");
        L_Rate.set_caption("Rate");
        E_Code.set_numeric(true);
        E_Code.on_key_press = [](int& key) {
            if (key != keys::backspace && (key < '0' || key > '9')) key = 0;
        };
        E_Medium.set_shown_length(12);
        E_Medium.on_change = [this] {
            if (E_Medium.text().size() > 12) E_Medium.set_text(E_Medium.text().substr(0, 12));
        };
        E_Rate.set_limit_texts([] { return std::vector<std::string>{"99999", "99.999 %"}; });
    }
    Label L_Name{*this, "L_Name"};
    TextBox E_Name{*this, "E_Name"};
    Label L_Code{*this, "L_Code"};
    TextBox E_Code{*this, "E_Code"};
    Label L_Medium{*this, "L_Medium"};
    TextBox E_Medium{*this, "E_Medium"};
    Label L_Later{*this, "L_Later"};
    TextBox E_Later{*this, "E_Later"};
    Label L_Rate{*this, "L_Rate"};
    TextBox E_Rate{*this, "E_Rate"};

protected:
    void form_load() override {
        E_Name.set_max_length(24);
        E_Code.set_max_length(13);
    }
    layout::Node layout() override {
        return layout::grid(2, {L_Name, E_Name, L_Code, layout::sized(E_Code, 60, 0), L_Medium, E_Medium, L_Later, E_Later, L_Rate,
                                layout::sized(E_Rate, 40, 0)});
    }
};

TEST_F(WxOnly, ABoxShowsTheWholeOfWhatItHoldsTypedWithRealKeys) {
    BoxForm& f = window<BoxForm>();
    f.show();
    wx::window_of(f)->Raise();
    settle_screen();
    f.E_Later.set_max_length(16);  // a window that sets the length while it shows
    settle_screen();
    struct Case {
        TextBox& box;
        const char* typed;
    } cases[] = {
        {f.E_Name, "MARIA GONZALEZ RODRIGUEZ"},
        {f.E_Code, "1234567890123"},
        {f.E_Medium, "NNNNNNNNNNNN"},
        {f.E_Later, "NNNNNNNNNNNNNNNN"},
        {f.E_Rate, "99.999 %"},
    };
    wxUIActionSimulator keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.name());
        wxWindow* w = wx::widget_of(c.box);
        w->SetFocus();
        settle_screen();
        keys.Text(c.typed);
        settle_screen();
        EXPECT_EQ(c.box.text(), c.typed);
        EXPECT_GE(w->GetSize().x, wx::box_width_for(w, c.box));
        EXPECT_EQ(scrolled_off(w), 0) << "the start of \"" << c.typed << "\" is out of sight in a box " << w->GetSize().x
                                      << " wide";
    }
}

// The title of the message box on the screen and its name for assistive technology, read while it
// shows; then the box is closed.
struct ShownBox {
    std::string title, name;
    bool seen = false;
};

ShownBox show_and_read(os::UiServices& services, const os::MessageBoxCall& call) {
    ShownBox shown;
    struct GList {
        void* data;
        GList* next;
        GList* prev;
    };
    static const auto toplevels = gtk_function<GList* (*)()>("gtk_window_list_toplevels");
    static const auto free_list = gtk_function<void (*)(GList*)>("g_list_free");
    static const auto is_a = gtk_function<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    static const auto box_type = gtk_function<unsigned long (*)()>("gtk_message_dialog_get_type");
    static const auto visible = gtk_function<int (*)(void*)>("gtk_widget_get_mapped");
    static const auto title_of = gtk_function<const char* (*)(void*)>("gtk_window_get_title");
    static const auto respond = gtk_function<void (*)(void*, int)>("gtk_dialog_response");
    if (!toplevels || !free_list || !is_a || !box_type || !visible || !title_of || !respond) {
        ADD_FAILURE() << "GTK's windows cannot be read";
        return shown;
    }
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GList* all = toplevels();
        for (GList* l = all; l; l = l->next) {
            if (!is_a(l->data, box_type()) || !visible(l->data)) continue;
            const char* title = title_of(l->data);
            shown = {title ? title : "", wx::widget_accessible_name(l->data), true};
            constexpr int kDeleteEvent = -4;  // closed by its close box
            respond(l->data, kDeleteEvent);
            look.Stop();
            break;
        }
        free_list(all);
    });
    look.Start(20);
    services.message_box(call);
    look.Stop();
    EXPECT_TRUE(shown.seen) << "no message box was shown for \"" << call.text << "\"";
    return shown;
}

TEST_F(WxOnly, AMessageBoxShowsAndIsReadByItsOwnTitleOrTheProgramsName) {
    wx::WxServices services(true);
    BoxForm& f = window<BoxForm>();
    f.show();
    settle_screen();
    struct Case {
        os::MessageBoxCall call;
        const char* title;
    } cases[] = {
        {{"Value insert to high!", os::MsgButtons::Ok, os::MsgIcon::Critical, "", false}, "Tavolex"},
        {{"Programmation sending Failed", os::MsgButtons::Ok, os::MsgIcon::Critical, "", false}, "Tavolex"},
        {{"Saved", os::MsgButtons::Ok, os::MsgIcon::Information, "", false}, "Tavolex"},
        // no icon: the wrong register's message
        {{"Wrong ECR", os::MsgButtons::Ok, os::MsgIcon::None, "", false}, "Tavolex"},
        // in French, in the register's code page: a critical box and the reset question's own title
        {{"Valeur trop \xe9" "lev\xe9" "e", os::MsgButtons::Ok, os::MsgIcon::Critical, "", false}, "Tavolex"},
        {{"R\xe9" "initialiser?", os::MsgButtons::YesNo, os::MsgIcon::None, "R\xe9" "initialiser", false}, "R\xc3\xa9" "initialiser"},
        {{"Overwrite?", os::MsgButtons::YesNo, os::MsgIcon::Exclamation, "", false}, "Tavolex"},
        {{"Are you sure you want to RESET the cash register?", os::MsgButtons::YesNo, os::MsgIcon::None, "Reset", false}, "Reset"},
        // the reset question of a language file that gives it no title
        {{"Are you sure you want to RESET the cash register?", os::MsgButtons::YesNo, os::MsgIcon::None, "", true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.text);
        const ShownBox shown = show_and_read(services, c.call);
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.name, c.title);
    }
}

// A help book of one page in a folder of its own.
std::string write_help_book(const fs::path& dir, const std::string& title) {
    fs::create_directories(dir);
    std::ofstream(dir / "start.html") << "<html><body><h1>" << title << "</h1></body></html>\n";
    std::ofstream(dir / "Tavolex.hhp") << "[OPTIONS]\nTitle=" << title << "\nDefault topic=start.html\n\n[FILES]\nstart.html\n";
    return (dir / "Tavolex.hhp").string();
}

wxWindow* help_window() {
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<wxHtmlHelpFrame*>(w) && w->IsShown()) return w;
    return nullptr;
}

class SecondForm : public Form {
public:
    SecondForm() : Form("SecondForm", "Second window of a longer title") {}
    Label L_Text{*this, "L_Text"};

protected:
    layout::Node layout() override { return layout::sized(L_Text, 500, 300); }
};

TEST_F(WxOnly, TheHelpOpensOverTheWindowItIsCalledFromAndStaysWhereTheUserPutsIt) {
    const fs::path dir = fs::temp_directory_path() / ("tavolex-help-" + std::to_string(::getpid()));
    const std::string english = write_help_book(dir / "eng", "English"), french = write_help_book(dir / "fr", "French");
    wx::WxServices services(true);
    os::set_services(&services);
    const wxRect work = wxDisplay(0u).GetClientArea();

    // The program's first window: its help opens at the corner of the screen.
    BoxForm& first = window<BoxForm>();
    first.show();
    settle_screen();
    os::services().show_help(english, "start.html");
    settle_screen();
    wxWindow* help = help_window();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetPosition(), work.GetTopLeft());
    help->Close();
    settle_screen();
    ASSERT_EQ(help_window(), nullptr);

    // Any other window: centred on it.
    SecondForm& second = window<SecondForm>();
    second.show();
    first.hide();
    settle_screen();
    os::services().show_help(english, "start.html");
    settle_screen();
    help = help_window();
    ASSERT_NE(help, nullptr);
    const wxRect over = wx::window_of(second)->GetRect();
    const wxPoint centre = help->GetRect().GetPosition() + help->GetSize() / 2;
    const wxPoint second_centre = over.GetPosition() + over.GetSize() / 2;
    EXPECT_LE(std::abs(centre.x - second_centre.x), 1) << "help at " << help->GetPosition().x << ", window at " << over.x;
    EXPECT_LE(std::abs(centre.y - second_centre.y), 1) << "help at " << help->GetPosition().y << ", window at " << over.y;

    // Once open, it stays where the user puts it: called again, from another window, in another
    // language.
    const wxPoint put(work.x + 40, work.y + 300);
    help->Move(put);
    settle_screen();
    first.show();
    second.hide();
    settle_screen();
    os::services().show_help(english, "start.html");
    settle_screen();
    EXPECT_EQ(help->GetPosition(), put);
    os::services().show_help(french, "start.html");
    settle_screen();
    help = help_window();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetPosition(), put);
    help->Close();
    settle_screen();
    os::set_services(&rec);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tavolex::forms::testing
