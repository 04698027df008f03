/*
 * Tests the department group window against a saved image where group 1 is "FOOD", group 2 fills
 * all 12 characters and the rest are "GROUP n". Each test opens the window through open(), works
 * its boxes and buttons, and checks the window, the file bytes or the messages shown.
 */
#include "editors/items/dept_group_setting.h"

#include "tests/editors/dept_editor_fixture.h"

namespace tavolex::testing {
namespace {

class DeptGroupTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        // Groups 1 and 2 are then overwritten. "TWELVE CHARS" is exactly 12 characters, so that
        // name fills its box.
        for (std::size_t i = 0; i < 10; ++i) set_fixed_text(image().CaptionBlock.DeptGroupName[i], "GROUP " + std::to_string(i + 1));
        set_fixed_text(image().CaptionBlock.DeptGroupName[0], "FOOD");
        set_fixed_text(image().CaptionBlock.DeptGroupName[1], "TWELVE CHARS");
        save_image();
    }
    FrmDeptGroupSetting& open() {
        auto& w = forms::window<FrmDeptGroupSetting>();
        w.show();
        return w;
    }
    // Byte offset of group 1's name. Each name takes 12 bytes, so group n starts at kNames + 12 *
    // (n - 1); group 4 starts at 3137 + 36 = 3173.
    static constexpr std::size_t kNames = 3137;  // the caption block: the group names first
};

TEST_F(DeptGroupTest, OpensOnGroupOne) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program Dept. Groups");
    EXPECT_EQ(w.L_Titolo.caption(), "PROGRAM DEPT. GROUPS");
    EXPECT_EQ(w.picture(), root() + "Setup/Logo_Angolo.gif");
    EXPECT_EQ(w.Cmb_DeptGroupNumber.items(),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(w.Cmb_DeptGroupNumber.text(), "1");
    EXPECT_EQ(w.E_Name.text(), "FOOD        ");
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(DeptGroupTest, SaveChangesTheGroupOnShowOnlyAndStaysOnIt) {
    const std::string before = file_bytes();
    auto& w = open();
    // The list index is zero-based, so index 3 is group 4.
    w.Cmb_DeptGroupNumber.choose(3);
    EXPECT_EQ(w.E_Name.text(), "GROUP 4     ");
    w.E_Name.user_replace_text("");
    w.E_Name.type("FRESH FRUIT & VEG");  // typing stops at 12 characters
    EXPECT_EQ(w.E_Name.text(), "FRESH FRUIT ");
    w.E_Name.user_replace_text("VEG");
    w.C_Salva.click();

    std::string expected = before;
    // Only group 4's 12 bytes change, and the name is padded with blanks.
    expected.replace(kNames + 3 * 12, 12, "VEG         ");
    EXPECT_EQ(first_difference(file_bytes(), expected), -1);
    EXPECT_EQ(w.Cmb_DeptGroupNumber.text(), "4");
    // After the save the box keeps the unpadded text and the window stays on group 4.
    EXPECT_EQ(w.E_Name.text(), "VEG");
}

TEST_F(DeptGroupTest, FullNameRefusesTypingAndUnsavedEditsAreDropped) {
    auto& w = open();
    w.Cmb_DeptGroupNumber.choose(1);
    w.E_Name.type("X");
    EXPECT_EQ(w.E_Name.text(), "TWELVE CHARS");
    w.E_Name.user_replace_text("CHANGED");
    w.Cmb_DeptGroupNumber.choose(2);
    w.Cmb_DeptGroupNumber.choose(1);
    EXPECT_EQ(w.E_Name.text(), "TWELVE CHARS");
}

TEST_F(DeptGroupTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmDeptGroupSetting>(); }

}  // namespace
}  // namespace tavolex::testing
