// Where the keyboard is on a real screen: where a window opens its focus, the way Tab goes through
// it, and where the focus is when a window shows again after the one it opened closed. Keys and
// clicks reach the X server (wxUIActionSimulator), so these tests run alone, as the others of this
// program.
#include "editors/items/dept_program.h"
#include "editors/items/plu_program.h"
#include "image/settings.h"
#include "platform/forms/forms.h"
#include "platform/forms/registry.h"
#include "platform/os/files.h"
#include "platform/wx/backend.h"
#include "shell/frm_language.h"
#include "shell/frm_menus.h"
#include "shell/frm_pres.h"
#include "tests/platform_wx/wx_environment.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tavolex::forms::testing {
namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Whether GTK's keyboard focus is in the control's widget.
bool has_keyboard_focus(Control& c) {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
        if (w == wx::widget_of(c)) return true;
    return false;
}

std::string name_of(const Control* c) { return c ? c->full_name() : "none"; }

class Focus : public ProgramWindows {
protected:
    void key(int code, int modifiers = wxMOD_NONE) {
        sim_.Char(code, modifiers);
        settle_screen();
    }
    void click(Control& c) {
        wxWindow* w = wx::widget_of(c);
        sim_.MouseMove(w->GetScreenPosition() + wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
        settle_screen();
        sim_.MouseClick();
        settle_screen();
    }
    wxUIActionSimulator sim_;
};

// A window opens with the keyboard on its record selector, else on the first control that takes
// input and does not change what it shows on getting the focus, else on "Back"; never on a button
// that saves or sends. A window of buttons only opens on its first button.
TEST_F(Focus, AWindowOpensWhereTheUserStartsNeverOnSaveOrSend) {
    struct Case {
        const char* window;
        const char* focus;
    } cases[] = {
        {"FrmSetVatRate", "C_Annulla"},           // its boxes show "22.000 %" as "22000" on focus
        {"FrmPermissionProgram", "C_Annulla"},    // its boxes show a password of 0 empty on focus
        {"FrmPopUpPluList", "Tab_PopUpPluList"},  // a first entry of 0 is emptied on focus
        {"FrmCaptionSetting", "Tab_Print"},
        {"FrmPrgPlu", "Cmb_PluNumber"},  // the selector, not the grid above it
        {"FrmDepartmentProgram", "Cmb_DepartmentNumber"},
        {"FrmInitialMenu", "Cmb_Lingua"},
        {"FrmProgramMode", "C_SetVatRate"},
        {"FrmSetLogo", "C_Sfoglia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Form& f = open(c.window);
        Control* expected = f.find(c.focus);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(f.focused(), expected) << name_of(f.focused());
        EXPECT_TRUE(has_keyboard_focus(*expected));
        // Opening marks no record as changed.
        if (auto* d = dynamic_cast<FrmDepartmentProgram*>(&f)) {
            EXPECT_FALSE(d->modified(1));
        }
        if (auto* p = dynamic_cast<FrmPrgPlu*>(&f)) {
            EXPECT_FALSE(p->plu_modified(0));
        }
        close_all();
    }
}

// Enter straight after opening presses no save: the VAT rates close by "Back", the PLU window
// stays on PLU 1; neither writes its file.
TEST_F(Focus, EnterRightAfterOpeningSavesNothing) {
    struct Case {
        const char* window;
        const char* file;
        bool closes;
    } cases[] = {{"FrmSetVatRate", "PRG_MODE.BIN", true}, {"FrmPrgPlu", "PRG_PLU.BIN", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Form& f = open(c.window);
        // What the file holds on the disk from now on tells whether a save wrote it.
        const std::string path = settings().PathDati + c.file;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "not saved";
        key(WXK_RETURN);
        std::string held;
        ASSERT_TRUE(os::read_whole_file(path, held));
        EXPECT_EQ(held, "not saved");
        EXPECT_EQ(f.loaded(), !c.closes);
        if (auto* selector = dynamic_cast<EditableText*>(f.find("Cmb_PluNumber"))) {
            EXPECT_EQ(selector->text(), "1");
        }
        close_all();
    }
}

// Tab goes down each column, then to the next column on the right, the row of buttons last.
TEST_F(Focus, TabGoesDownEachColumnThenToTheNextWithTheButtonsLast) {
    struct Case {
        const char* window;
        std::vector<std::string> order;  // from where the window opens
    } cases[] = {
        {"FrmDepartmentProgram",
         {"Cmb_DepartmentNumber", "Cmb_Status1", "Cmb_Halo", "Cmb_Tax", "E_DeptGroupNumber", "E_DeptName", "Cmb_Status2",
          "Cmb_PriceType", "Cmb_TakeOutTax", "E_Price", "Fg_Department", "C_Annulla", "C_Invia_Ecr", "C_Salva"}},
        {"FrmPopUpPluList",
         {"Tab_PopUpPluList", "E_Plu1(1)", "E_Plu1(2)", "E_Plu1(3)", "E_Plu1(4)", "E_Plu1(5)", "E_Plu1(6)", "E_Plu1(7)",
          "E_Plu1(8)", "E_Plu1(9)", "E_Plu1(10)", "E_Plu1(11)", "E_Plu1(12)", "E_Plu1(13)", "E_Plu1(14)", "E_Plu1(15)",
          "E_Plu1(16)", "E_Plu1(17)", "E_Plu1(18)", "E_Plu1(19)", "E_Plu1(20)", "C_Annulla", "C_Invia_Ecr", "C_Salva"}},
        // The chain tabs' pages are empty: Tab goes from the tabs to the chain's boxes below.
        {"FrmAdvancedSetting_Chains",
         {"Tab_AdvancedOption", "Tab_Chain", "ChK_DepartmentAndFinancial", "Chk_DepartmentGroup", "Chk_AllPlu",
          "Chk_SalesClerk", "Chk_TrainingClerk", "Chk_Hourly", "Chk_Training", "Chk_DepartmentAndFinanciaGT", "Chk_FullEJ",
          "Chk_AllPluStock", "C_Annulla", "C_Invia_Ecr", "C_Salva"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Form& f = open(c.window);
        std::vector<std::string> went{name_of(f.focused())};
        for (std::size_t i = 1; i < c.order.size(); ++i) {
            key(WXK_TAB);
            went.push_back(name_of(f.focused()));
        }
        EXPECT_EQ(went, c.order);
        close_all();
    }
}

// A button that, as "Send to ECR" does, is disabled while its step runs.
class SendForm : public Form {
public:
    SendForm() : Form("SendForm", "Send") {
        C_Send.on_click = [this] {
            ++sent;
            C_Send.set_enabled(false);
            refresh();  // drawn disabled while the step blocks
            C_Send.set_enabled(true);
        };
    }
    TextBox E_Box{*this, "E_Box"};
    Button C_Send{*this, "C_Send"};
    int sent = 0;
};

// The button keeps the keyboard after its step: Enter presses it again.
TEST_F(Focus, AButtonDisabledWhileItsStepRanHasTheKeyboardBackAfterIt) {
    auto& f = window<SendForm>();
    f.show();
    wx::window_of(f)->Raise();
    f.C_Send.set_focus();
    settle_screen();
    ASSERT_TRUE(has_keyboard_focus(f.C_Send));
    key(WXK_RETURN);
    EXPECT_EQ(f.sent, 1);
    EXPECT_TRUE(has_keyboard_focus(f.C_Send));
    key(WXK_RETURN);
    EXPECT_EQ(f.sent, 2);
}

// Runs `step` in a modal window's event loop once that window shows and takes clicks: the
// double-click time counts from its show, not from the click that opens it (which a slow machine
// takes long over).
void once_modal_shows(std::function<void()> step) {
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER, [timer, step](wxTimerEvent&) {
        const Form* front = front_window();
        if (!front || !front->modal()) return;
        timer->Stop();
        wait_out_double_click();
        step();
        timer->CallAfter([timer] { delete timer; });
    });
    timer->Start(20);
}

// A window shown again when the one it opened closes has the keyboard on the button that opened
// it: Enter or Space opens that window again. The language choice opens on the language chosen.
TEST_F(Focus, AWindowShownAgainHasTheKeyboardOnTheButtonThatOpenedTheOneThatClosed) {
    auto& pres = static_cast<FrmPres&>(open("FrmPres"));
    settings().LinguaIndex = 3;
    int opened = 0;
    Control* language_focus = nullptr;
    bool language_keyboard = false;
    // Back, once the language window shows: a click the first time, Enter on it the second.
    const auto close_language = [&](bool by_key) {
        once_modal_shows([&, by_key] {
            auto& language = window<FrmLanguage>();
            ++opened;
            language_focus = language.focused();
            language_keyboard = language_focus && has_keyboard_focus(*language_focus);
            if (by_key) {
                language.C_Annulla.set_focus();
                settle_screen();
                key(WXK_RETURN);
            } else {
                click(language.C_Annulla);
            }
        });
    };
    close_language(false);
    click(pres.C_LinguaSel);
    settle_screen();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(name_of(language_focus), "Opt_Lang(3)");
    EXPECT_TRUE(language_keyboard);
    EXPECT_EQ(pres.focused(), &pres.C_LinguaSel);
    EXPECT_TRUE(has_keyboard_focus(pres.C_LinguaSel));
    close_language(true);
    key(' ');
    EXPECT_EQ(opened, 2) << "Space on the start screen after the language window closed";
    EXPECT_TRUE(has_keyboard_focus(pres.C_LinguaSel));

    close_all();
    auto& menu = static_cast<FrmProgramMode&>(open("FrmProgramMode"));
    click(menu.C_PercentageProgram);
    Form* editor = front_window();
    ASSERT_NE(editor, &menu);
    ASSERT_NE(editor, nullptr);
    wait_out_double_click();
    click(*editor->find("C_Annulla"));
    EXPECT_TRUE(menu.visible());
    EXPECT_EQ(menu.focused(), &menu.C_PercentageProgram);
    EXPECT_TRUE(has_keyboard_focus(menu.C_PercentageProgram));
    key(WXK_RETURN);
    EXPECT_EQ(front_window(), editor) << "Enter in the menu shown again";
}

}  // namespace
}  // namespace tavolex::forms::testing
