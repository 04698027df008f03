// The boxes whose limit is a value name the texts they show at that limit, which the real windows
// draw whole: the limit's plain digits while editing and its display form, which follows the
// decimal position and the locale's separator at each show.
#include "editors/clerks_keys/clerk_system_program.h"
#include "editors/clerks_keys/percentage_menu.h"
#include "editors/clerks_keys/permission_program.h"
#include "editors/items/dept_program.h"
#include "editors/items/instore_barcode_setting.h"
#include "editors/items/plu_pages.h"
#include "editors/items/plu_program.h"
#include "editors/items/popup_plu_list.h"
#include "editors/settings/set_vat_rate.h"
#include "image/settings.h"
#include "platform/forms/forms.h"
#include "platform/os/locale.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavolex {
namespace {

using Texts = std::vector<std::string>;

class LimitWidths : public ::testing::Test {
protected:
    void SetUp() override { forms::reset_windows(); }
    void TearDown() override {
        forms::reset_windows();
        os::clear_decimal_separator_override();
        settings().DecimalPos = decimals_;
    }
    const int decimals_ = settings().DecimalPos;
};

TEST_F(LimitWidths, EachBoxWithAValueLimitNamesItsDigitsAndItsDisplayForm) {
    settings().DecimalPos = 2;
    os::set_decimal_separator_override(',');
    struct Case {
        std::function<forms::TextBox&()> box;
        Texts texts;
    } cases[] = {
        {[]() -> forms::TextBox& { return forms::window<FrmPopUpPluList>().E_Plu1[1]; }, {"99999999999999"}},
        {[]() -> forms::TextBox& { return forms::window<FrmPopUpPluList>().E_Plu5[20]; }, {"99999999999999"}},
        {[]() -> forms::TextBox& { return forms::window<FrmPluPageProgram>().E_PluPage[3]; }, {"9999999999999"}},
        {[]() -> forms::TextBox& { return forms::window<FrmDepartmentProgram>().E_Price; }, {"9999999", "99999,99"}},
        {[]() -> forms::TextBox& { return forms::window<FrmDepartmentProgram>().E_DeptGroupNumber; }, {"10"}},
        {[]() -> forms::TextBox& { return forms::window<FrmPrgPlu>().E_Price2; }, {"9999999", "99999,99"}},
        {[]() -> forms::TextBox& { return forms::window<FrmPrgPlu>().E_StockCount; }, {"-9999999,9999"}},
        {[]() -> forms::TextBox& { return forms::window<FrmSetVatRate>().E_VatRate[4]; }, {"99999", "99,999 %"}},
        {[]() -> forms::TextBox& { return forms::window<FrmPercentageMenu>().E_P2KeyRateLimit; }, {"9999", "99,99 %"}},
        {[]() -> forms::TextBox& { return forms::window<FrmPermissionProgram>().E_ManagerModePassword; }, {"9999", "9999"}},
        {[]() -> forms::TextBox& { return forms::window<FrmClerkSystemProgram>().E_Password; }, {"999", "999"}},
        {[]() -> forms::TextBox& { return forms::window<FrmInstoreBarcodeSetting>().E_FlagCode; }, {"9999"}},
    };
    for (const Case& c : cases) {
        forms::TextBox& box = c.box();
        EXPECT_EQ(box.limit_texts(), c.texts) << box.form().class_name() << '.' << box.full_name();
    }

    // A price box follows a change of the decimal position made after the window was created.
    settings().DecimalPos = 3;
    EXPECT_EQ(forms::window<FrmDepartmentProgram>().E_Price.limit_texts(), (Texts{"9999999", "9999,999"}));
    settings().DecimalPos = 0;
    EXPECT_EQ(forms::window<FrmPrgPlu>().E_Price1.limit_texts(), (Texts{"9999999", "9999999"}));
}

}  // namespace
}  // namespace tavolex
