// The programming menu reaches each of these item windows by name, and closing one shows the
// menu again.
#include "editors/items/dept_group_setting.h"
#include "editors/items/dept_program.h"
#include "editors/items/instore_barcode_setting.h"
#include "editors/items/plu_pages.h"
#include "image/settings.h"

#include "tests/editors/dept_editor_fixture.h"

namespace tavolex::testing {
namespace {

using ItemMenuTest = ItemEditorTest;

template <class W>
void open_and_close_from_menu(forms::Button FrmProgramMode::*button) {
    auto& menu = forms::window<FrmProgramMode>();
    menu.show();
    (menu.*button).click();
    auto& w = forms::window<W>();
    EXPECT_TRUE(w.visible()) << w.class_name();
    EXPECT_FALSE(menu.visible()) << w.class_name();
    w.C_Annulla.click();
    EXPECT_FALSE(w.loaded()) << w.class_name();
    EXPECT_TRUE(menu.visible()) << w.class_name();
}

TEST_F(ItemMenuTest, ProgrammingMenuOpensEachWindow) {
    settings().ModelIndex = 1;  // the PLU page button shows on the KV60 only
    open_and_close_from_menu<FrmDepartmentProgram>(&FrmProgramMode::C_DepartmentProgram);
    open_and_close_from_menu<FrmDeptGroupSetting>(&FrmProgramMode::C_DeptGroupProgram);
    open_and_close_from_menu<FrmPluPageProgram>(&FrmProgramMode::C_PluPageProgram);
    open_and_close_from_menu<FrmInstoreBarcodeSetting>(&FrmProgramMode::C_InstoreBarcodeSetting);
}

}  // namespace
}  // namespace tavolex::testing
