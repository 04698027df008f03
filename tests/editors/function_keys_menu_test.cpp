// The programming menu opens the function key, payment media and foreign currency windows by
// name in both models, and closing one of them shows the menu again.
#include "editors/clerks_keys/fc_rating_setting.h"
#include "editors/clerks_keys/ns_menu_setting.h"
#include "editors/clerks_keys/percentage_menu.h"
#include "editors/clerks_keys/poramp_key_menu.h"
#include "editors/clerks_keys/tender_menu_setting.h"
#include "image/settings.h"

#include "tests/editors/keys_editor_fixture.h"

namespace tavolex::testing {
namespace {

using FunctionKeysMenuTest = KeysEditorTest;

// Each entry pairs a pointer-to-member naming one of the programming menu's buttons with a lambda
// that looks up the window that button must open; the lambda is called only after the click.
TEST_F(FunctionKeysMenuTest, ProgrammingMenuOpensEachWindowInBothModels) {
    struct Entry {
        forms::Button FrmProgramMode::*button;
        std::function<EditorWindow&()> window;
    };
    const Entry entries[] = {
        {&FrmProgramMode::C_PercentageProgram, [] () -> EditorWindow& { return forms::window<FrmPercentageMenu>(); }},
        {&FrmProgramMode::C_PO_RA_M_P_Key_Program, [] () -> EditorWindow& { return forms::window<FrmPORAMPKeyMenu>(); }},
        {&FrmProgramMode::C_NSProgram, [] () -> EditorWindow& { return forms::window<FrmNSMenuSetting>(); }},
        {&FrmProgramMode::C_TenderProgram, [] () -> EditorWindow& { return forms::window<FrmTenderMenuSetting>(); }},
        {&FrmProgramMode::C_ForeignCurrencyProgram,
         [] () -> EditorWindow& { return forms::window<FrmFCRatingSetting>(); }},
    };
    // Both models run the same checks. reset_windows is called before the menu is fetched, so the
    // second pass starts from the reset rather than from windows left over from model 0.
    for (int model : {0, 1}) {
        settings().ModelIndex = model;
        forms::reset_windows();
        auto& menu = forms::window<FrmProgramMode>();
        menu.show();
        for (const Entry& e : entries) {
            (menu.*e.button).click();
            EditorWindow& w = e.window();
            // Failures are tagged with the window's class name and the model, because one loop
            // covers ten window and model pairs.
            SCOPED_TRACE(w.class_name() + " model " + std::to_string(model));
            EXPECT_TRUE(w.visible());
            EXPECT_FALSE(menu.visible());
            // An empty result from check_layout means no layout problem was found in the opened
            // window.
            EXPECT_TRUE(forms::layout::check_layout(w).empty());
            // Cancel must unload the window and bring the menu back; the next entry's click
            // depends on the menu being shown again.
            w.C_Annulla.click();
            EXPECT_FALSE(w.loaded());
            EXPECT_TRUE(menu.visible());
        }
    }
    // No load step failed.
    for (const std::string& line : log_lines()) EXPECT_EQ(line.find("oad: "), std::string::npos) << line;
}

}  // namespace
}  // namespace tavolex::testing
