// The painted cell window of the wx backend (the toolkit is started by the behaviour suite's
// environment in this program).
#include "platform/wx/cell_view.h"

#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "tests/platform_forms/cell_form.h"
#include "platform/wx/backend.h"

namespace tavolex::forms {
namespace {

using testing::CellForm;

void settle() {
    for (int i = 0; i < 3; ++i) wx::dispatch_events();
}

TEST(WxCellViewTest, OnePaintedWindowHoldsEveryCellAndReportsTheClickedOne) {
    auto& f = window<CellForm>();
    std::vector<std::pair<int, int>> clicks;
    f.T_Cells.on_cell_click = [&](int r, int c) { clicks.push_back({r, c}); };
    f.show();
    settle();
    auto* w = dynamic_cast<wx::CellViewWindow*>(wx::widget_of(f.T_Cells));
    ASSERT_NE(w, nullptr);
    const wxSize size = w->GetBestSize();
    EXPECT_GE(size.x, 3 * 8);
    EXPECT_GE(size.y, 2 * 10);
    Cell a;
    a.text = "A";
    a.bold = true;
    f.T_Cells.set_cell(1, 2, a);
    settle();
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(size.x * 5 / 6, size.y * 3 / 4));  // the middle of cell (1, 2)
    up.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 2}}));
    reset_windows();
}

}  // namespace
}  // namespace tavolex::forms
