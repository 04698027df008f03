// A window that a menu opens by name shows what its load alone shows: the program never runs the
// screenshot program's sample steps.
#include "platform/forms/forms.h"
#include "shell/frm_menus.h"
#include "shell/frm_principale.h"
#include "shell/frm_setup.h"

#include <set>
#include <sstream>

#include "tests/shell/shell_fixture.h"

namespace tavolex::testing {
namespace {

// Everything a control shows, one line per control.
std::string describe(const forms::Form& f) {
    // Builds a text picture of the window: its caption and picture, then one line per control with
    // its name, state, caption and its kind's value. Two equal texts mean that nothing visible
    // differs.
    std::ostringstream out;
    out << f.caption() << " picture " << f.picture() << '\n';
    for (const forms::Control* c : f.controls()) {
        out << c->full_name() << (c->visible() ? " shown" : " hidden") << (c->enabled() ? " on" : " off") << " ["
            << c->caption() << "]";
        // The kind chooses the cast and the value written; kinds not listed add only the common
        // part.
        switch (c->kind()) {
        case forms::Kind::TextBox:
            out << " text " << static_cast<const forms::TextBox*>(c)->text();
            break;
        case forms::Kind::ComboBox: {
            const auto* l = static_cast<const forms::ComboBox*>(c);
            out << " text " << l->text() << " index " << l->list_index() << " items " << l->list_count();
            break;
        }
        case forms::Kind::CheckBox:
            out << " value " << static_cast<const forms::CheckBox*>(c)->value();
            break;
        case forms::Kind::OptionButton:
            out << " value " << static_cast<const forms::OptionButton*>(c)->value();
            break;
        case forms::Kind::Image:
            out << " picture " << static_cast<const forms::Image*>(c)->picture();
            break;
        case forms::Kind::TabStrip:
            out << " tab " << static_cast<const forms::TabStrip*>(c)->tab();
            break;
        case forms::Kind::Grid: {
            const auto* g = static_cast<const forms::Grid*>(c);
            out << " " << g->rows() << "x" << g->cols();
            // Every cell's text and back colour are written row by row, so a changed highlight
            // also shows as a difference.
            for (int r = 0; r < g->rows(); ++r)
                for (int col = 0; col < g->cols(); ++col)
                    out << '|' << g->text_matrix(r, col) << '/' << g->cell_back_color(r, col);
            break;
        }
        default:
            break;
        }
        out << '\n';
    }
    return out.str();
}

using ButtonOf = forms::Button& (*)();

// Each window a menu opens by name, and the menu button that opens it.
const std::vector<std::pair<std::string, ButtonOf>>& menu_buttons() {
    // Built once, on the first call. Each lambda fetches its menu through forms::window only when
    // it is called, so the menu is built after the test has prepared the data and the model.
    static const std::vector<std::pair<std::string, ButtonOf>> buttons = {
        {"FrmSetLogo", []() -> forms::Button& { return forms::window<FrmPrincipale>().C_Logo; }},
        {"FrmCaptionSetting", []() -> forms::Button& { return forms::window<FrmSetup>().C_MessageSetup; }},
        {"FrmAdvancedSetting", []() -> forms::Button& { return forms::window<FrmSetup>().C_AdvancedSetting; }},
        {"FrmReportExport", []() -> forms::Button& { return forms::window<FrmSetup>().C_Report; }},
        {"FrmSetVatRate", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_SetVatRate; }},
        {"FrmDepartmentProgram", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_DepartmentProgram; }},
        {"FrmDeptGroupSetting", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_DeptGroupProgram; }},
        {"FrmPrgPlu", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_PluProgram; }},
        {"FrmPluPageProgram", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_PluPageProgram; }},
        {"FrmPercentageMenu", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_PercentageProgram; }},
        {"FrmPORAMPKeyMenu", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_PO_RA_M_P_Key_Program; }},
        {"FrmPopUpPluList", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_PopUpPluList; }},
        {"FrmTenderMenuSetting", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_TenderProgram; }},
        {"FrmNSMenuSetting", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_NSProgram; }},
        {"FrmFCRatingSetting", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_ForeignCurrencyProgram; }},
        {"FrmClerkSystemProgram", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_ClerkSystemProgram; }},
        {"FrmPermissionProgram", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_PermissionProgram; }},
        {"FrmInstoreBarcodeSetting",
         []() -> forms::Button& { return forms::window<FrmProgramMode>().C_InstoreBarcodeSetting; }},
        {"FrmSystemOption", []() -> forms::Button& { return forms::window<FrmProgramMode>().C_SystemOption; }},
        {"FrmInitialMenu", []() -> forms::Button& { return forms::window<FrmSettingMode>().C_Initial_Setup; }},
        {"FrmWorkingMode", []() -> forms::Button& { return forms::window<FrmSettingMode>().C_Working_Mode; }},
        {"FrmPrintMode", []() -> forms::Button& { return forms::window<FrmSettingMode>().C_Print_Out_Mode; }},
        {"FrmClerkMenuSetup", []() -> forms::Button& { return forms::window<FrmSettingMode>().C_Clerk_Setup; }},
        {"FrmEJSetup", []() -> forms::Button& { return forms::window<FrmSettingMode>().C_EJ_Setup; }},
        {"FrmReportSetup", []() -> forms::Button& { return forms::window<FrmSettingMode>().C_Report_Setup; }},
        {"FrmHospitalitySetup", []() -> forms::Button& { return forms::window<FrmSettingMode>().C_Hospitality_Setup; }},
    };
    return buttons;
}

// The windows opened otherwise: the start screen, the language choice, the main window and the
// menus themselves.
const std::set<std::string> kNotOpenedByName = {"FrmPres",   "FrmLanguage",    "FrmPrincipale",
                                                "FrmSetup",  "FrmProgramMode", "FrmSettingMode"};

class OpenedFromMenu : public ShellTest {};

// A registered window that is neither listed here nor opened some other way fails at once, so no
// new window can miss this check.
TEST_F(OpenedFromMenu, EveryWindowShowsWhatItsLoadAloneShows) {
    std::set<std::string> listed;
    for (const auto& [name, button] : menu_buttons()) listed.insert(name);
    for (const std::string& name : forms::registered_window_names())
        EXPECT_TRUE(kNotOpenedByName.contains(name) || listed.contains(name)) << name << " has no menu button here";

    for (const auto& [name, button_of] : menu_buttons()) {
        SCOPED_TRACE(name);
        // The registry entry with the same name; its prepare step writes the screenshot program's
        // sample data into the temporary folder.
        const forms::WindowEntry* picture = nullptr;
        for (const forms::WindowEntry& e : forms::registered_windows())
            if (e.name == name) picture = &e;
        ASSERT_NE(picture, nullptr);
        // The sample data of the screenshot program: what a stray sample step would show.
        TempFolder folder("tavolex-menu");
        if (picture->prepare) picture->prepare(folder.root());
        settings().ModelIndex = 1;  // every menu button shown
        os::set_services(&ui);

        // The button is fetched only now, so its menu is built with model 1 and the sample data.
        forms::Button& button = button_of();
        button.form().show();
        // The click must hide the menu and bring to the front a window of exactly the expected
        // class.
        button.click();
        forms::Form* w = forms::front_window();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->class_name(), name);
        EXPECT_FALSE(button.form().visible());
        // Unloading and showing again runs the window's load alone. An equal description means the
        // menu's path added no sample step.
        const std::string from_menu = describe(*w);
        w->unload();
        w->show();
        EXPECT_EQ(describe(*w), from_menu);
        // The next window starts with no window loaded.
        forms::reset_windows();
    }
}

}  // namespace
}  // namespace tavolex::testing
