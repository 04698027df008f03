#include "editors/items/plu_pages.h"

#include "image/conversions.h"

#include "tests/editors/dept_editor_fixture.h"

#include <array>
#include <string>

namespace tavolex::testing {
namespace {

class PluPagesTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        set_pages("0", "1000", "2000");
    }
    void set_pages(const std::string& p1, const std::string& p2, const std::string& p3) {
        number_to_bcds(image().PluPage[0], 8, std::string_view(p1));
        number_to_bcds(image().PluPage[1], 8, std::string_view(p2));
        number_to_bcds(image().PluPage[2], 8, std::string_view(p3));
        save_image();
    }
    std::string page(int k) { return bcds_to_number(image().PluPage[static_cast<std::size_t>(k - 1)], 8); }
    FrmPluPageProgram& open() {
        auto& w = forms::window<FrmPluPageProgram>();
        w.show();
        return w;
    }
    // The user pastes each text into its page's box, then clicks Save Setup.
    static void paste_and_save(FrmPluPageProgram& w, const std::array<std::string, 3>& pasted) {
        for (int k = 1; k <= 3; ++k) {
            w.E_PluPage[k].set_focus();
            w.E_PluPage[k].user_replace_text(pasted[static_cast<std::size_t>(k - 1)]);
        }
        w.C_Salva.click();
    }
};

TEST_F(PluPagesTest, ShowsThePagesAndWritesThemBackUnchanged) {
    const std::string before = file_bytes();
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Plu Page Program");
    EXPECT_EQ(w.E_PluPage[1].text(), "0");
    EXPECT_EQ(w.E_PluPage[2].text(), "1000");
    EXPECT_EQ(w.E_PluPage[3].text(), "2000");
    EXPECT_EQ(w.L_PageMax[2].caption(), "(Max Value 9999999999999)");
    EXPECT_EQ(w.L_Desc[0].caption(), "PLU Start #");
    w.C_Salva.click();
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(PluPagesTest, BoxesTakeThirteenDigitsAndZeroShowsEmptyWhileEditing) {
    const std::string before = file_bytes();
    auto& w = open();
    w.E_PluPage[1].set_focus();
    EXPECT_EQ(w.E_PluPage[1].text(), "");
    w.E_PluPage[1].type("12345678901234");
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_PluPage[1].text(), "1234567890123");
    w.E_PluPage[2].set_focus();
    w.E_PluPage[2].user_replace_text("");
    w.C_Salva.click();  // the emptied box loses the focus first and becomes "0"
    EXPECT_EQ(w.E_PluPage[2].text(), "0");

    EXPECT_EQ(page(1), "1234567890123");
    EXPECT_EQ(page(2), "0");
    EXPECT_EQ(page(3), "2000");
    std::string expected = before;
    expected.replace(70, 24, image_bytes().substr(70, 24));
    EXPECT_EQ(first_difference(file_bytes(), expected), -1);
}

TEST_F(PluPagesTest, PastedTextThatIsNoNumberLeavesItsPage) {
    auto& w = open();
    w.E_PluPage[2].set_focus();
    w.E_PluPage[2].user_replace_text("abc");
    w.E_PluPage[3].set_focus();
    w.E_PluPage[3].user_replace_text("20x0");
    w.C_Salva.click();  // leaving a box fills only an empty one: the pasted texts stay
    EXPECT_EQ(w.E_PluPage[2].text(), "abc");
    EXPECT_EQ(w.E_PluPage[3].text(), "20x0");
    EXPECT_EQ(page(2), "1000");
    EXPECT_EQ(page(3), "2000");
    w.E_PluPage[3].set_focus();  // a value other than 0 is kept as it is for editing
    EXPECT_EQ(w.E_PluPage[3].text(), "20x0");
    w.E_PluPage[2].set_focus();  // a text of value 0 is emptied
    EXPECT_EQ(w.E_PluPage[2].text(), "");
    EXPECT_TRUE(log_lines().empty());
}

// After a save that left pages as they were, one warning names each box by its label as the
// window shows it, with its text; a save that left none says nothing.
TEST_F(PluPagesTest, PagesLeftAsTheyWereAreNamedAfterTheSave) {
    set_lang_text("FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE3", "PLU-Ebene 3:");
    auto& w = open();
    w.E_PluPage[1].set_focus();
    w.E_PluPage[1].user_replace_text("abc");
    w.E_PluPage[2].set_focus();
    w.E_PluPage[2].user_replace_text("5");
    w.E_PluPage[3].set_focus();
    w.E_PluPage[3].user_replace_text("20x0");
    w.C_Salva.click();
    expect_shown_once(english_text("FRM_ALL_SAVE_BOX_KEPT_MSG") + "\r\rPLU Page 1: \"abc\"\rPLU-Ebene 3: \"20x0\"",
                      os::MsgIcon::Exclamation);
    EXPECT_EQ(page(1), "0");
    EXPECT_EQ(page(2), "5");
    EXPECT_EQ(page(3), "2000");
    EXPECT_EQ(file_bytes(), image_bytes());

    ui.shown.clear();
    w.E_PluPage[1].set_focus();
    w.E_PluPage[1].user_replace_text("1");
    w.E_PluPage[3].set_focus();
    w.E_PluPage[3].user_replace_text("3");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(page(3), "3");
}

// A pasted number with blanks around it is the number, as in the pop-up lists (it was left as it
// was and named as no number).
TEST_F(PluPagesTest, APastedNumberWithBlanksAroundIsStored) {
    auto& w = open();
    paste_and_save(w, {" 12 ", "0034  ", " 9999999999999"});
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(page(1), "12");
    EXPECT_EQ(page(2), "34");
    EXPECT_EQ(page(3), "9999999999999");
    EXPECT_EQ(file_bytes(), image_bytes());
}

// A blank pasted in front hides a number from the box's limit while it is typed into; the save
// holds it to that limit all the same: nothing is stored, and the message names the box (it was
// stored, up to the field's sixteen digits).
TEST_F(PluPagesTest, APastedNumberAboveTheLimitStopsTheSave) {
    auto& w = open();
    const std::string before = file_bytes();
    for (const char* pasted : {" 10000000000000", "  99999999999999 ", " 12345678901234567"}) {
        ui.shown.clear();
        paste_and_save(w, {"500", pasted, "abc"});
        expect_shown_once(box_refused("PLU Page 2", pasted));
        EXPECT_EQ(page(1), "0") << pasted;
        EXPECT_EQ(page(2), "1000") << pasted;
        EXPECT_EQ(file_bytes(), before) << pasted;
    }
}

TEST_F(PluPagesTest, StoredValueAboveThirteenDigitsIsCutWhenLoaded) {
    set_pages("1234567890123456", "5", "6");
    auto& w = open();
    EXPECT_EQ(too_high_shown(), 3);
    EXPECT_EQ(w.E_PluPage[1].text(), "1234567890123");
    w.C_Salva.click();
    EXPECT_EQ(page(1), "1234567890123");
    EXPECT_EQ(page(2), "5");
}

TEST_F(PluPagesTest, LanguageTextsApplyToEveryLabelOfTheArray) {
    set_lang_text("FRM_PLU_PAGE_PROGRAM_L_DESC", "Premier PLU");
    set_lang_text("MSG_MAX_9999999999999", "(Max 9999999999999)");
    auto& w = open();
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(w.L_Desc[i].caption(), "Premier PLU");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(w.L_PageMax[k].caption(), "(Max 9999999999999)");
    EXPECT_EQ(w.L_PluPage3.caption(), "PLU Page 3");
}

TEST_F(PluPagesTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmPluPageProgram>(); }

}  // namespace
}  // namespace tavolex::testing
