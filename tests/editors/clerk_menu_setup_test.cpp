/*
 * Checks the clerk setup window, which shows four bits of option byte 9 of the image as four
 * two-item pick-only lists. SetUp stores 0xA5 there and saves. The save cases show that list i
 * maps to bit 4+i and the other four bits pass through, with image and file both equal to the old
 * bytes except byte 9.
 */
#include "editors/clerks_keys/clerk_menu_setup.h"

#include "tests/editors/dept_editor_fixture.h"

namespace tavolex::testing {
namespace {

// File offset of the option byte the window edits.
constexpr std::size_t kOptionBits9 = 9;

class ClerkSetupTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        image().OptionFlags.OptionBits9 = 0xA5;  // bits 5 and 7 of the window, 0 and 2 of others
        save_image();
    }
    std::uint8_t& byte() { return image().OptionFlags.OptionBits9; }
    FrmClerkMenuSetup& open() {
        auto& w = forms::window<FrmClerkMenuSetup>();
        w.show();
        return w;
    }
    // Lists in window order; in the save cases, list i stands for bit 4+i.
    static std::vector<forms::ComboBox*> lists(FrmClerkMenuSetup& w) {
        return {&w.Cmb_ClerkSystem, &w.Cmb_MustClerkPassword, &w.Cmb_EachTransactionOfClerk, &w.Cmb_LoginClerkDisplay};
    }
};

TEST_F(ClerkSetupTest, OpensWithTheFourSwitchesOfTheImage) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Clerk Setup");
    EXPECT_EQ(w.L_Titolo.caption(), "CLERK SETUP");
    EXPECT_EQ(w.L_EachTransactionOfClerk.caption(), "Clerk Pwd for Each Transaction");
    EXPECT_EQ(w.picture(), root() + "Setup/Logo_Angolo.gif");
    const std::vector<std::vector<std::string>> items{{"0. INACTIVE", "1. ACTIVE"}, {"0. NO", "1. YES"},
                                                      {"0. NO", "1. YES"}, {"0. INACTIVE", "1. ACTIVE"}};
    // 0xA5 has bits 5 and 7 set and bits 4 and 6 clear, so the second and fourth lists open on
    // item 1.
    const std::vector<int> shown{0, 1, 0, 1};
    const auto l = lists(w);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(l[i]->items(), items[i]) << i;
        EXPECT_EQ(l[i]->list_index(), shown[i]) << i;
        EXPECT_EQ(l[i]->style(), forms::ComboStyle::PickOnly) << i;
    }
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ClerkSetupTest, SaveChangesOnlyItsFourBits) {
    struct Case {
        std::uint8_t before;
        int choice[4];
        std::uint8_t after;
    };
    // E.g. 0x0F with choices 1, 0, 1, 0 sets bits 4 and 6 and clears 5 and 7, giving 0x5F with the
    // low four bits kept.
    const Case cases[] = {
        {0xA5, {0, 1, 0, 1}, 0xA5},  // nothing changed
        {0xA5, {1, 1, 1, 1}, 0xF5},
        {0xA5, {0, 0, 0, 0}, 0x05},
        {0x0F, {1, 0, 1, 0}, 0x5F},
        {0xF0, {0, 1, 1, 0}, 0x60},
    };
    for (const Case& c : cases) {
        byte() = c.before;
        save_image();
        const std::string before = image_bytes();
        auto& w = open();
        const auto l = lists(w);
        for (std::size_t i = 0; i < 4; ++i) l[i]->choose(c.choice[i]);
        w.C_Salva.click();
        std::string expected = before;
        expected[kOptionBits9] = static_cast<char>(c.after);
        EXPECT_EQ(first_difference(file_bytes(), expected), -1) << int(c.before);
        EXPECT_EQ(first_difference(image_bytes(), expected), -1) << int(c.before);
        EXPECT_EQ(l[0]->list_index(), c.choice[0]);  // the window stays as it is
        w.unload();
    }
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ClerkSetupTest, ListsArePickOnly) {
    auto& w = open();
    // Typed keys pick the item they begin: "1" gives "1. ACTIVE", while "x" begins no item and
    // leaves the list as it was. The save sets bit 4, so 0xA5 becomes 0xB5.
    w.Cmb_ClerkSystem.type("1");
    EXPECT_EQ(w.Cmb_ClerkSystem.text(), "1. ACTIVE");
    w.Cmb_LoginClerkDisplay.type("x");
    EXPECT_EQ(w.Cmb_LoginClerkDisplay.text(), "1. ACTIVE");
    w.C_Salva.click();
    EXPECT_EQ(byte(), 0xB5);
}

TEST_F(ClerkSetupTest, AListWithoutItemMakesTheSaveStoreNothing) {
    auto& w = open();
    w.Cmb_ClerkSystem.choose(1);
    w.Cmb_LoginClerkDisplay.clear();  // as a load that stopped early leaves it
    const std::string before = image_bytes();
    // With one list empty nothing is stored, not even the first list's change; the refusal names
    // the list by its label.
    w.C_Salva.click();
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"FrmClerkMenuSetup Salva: Invalid property value"});
    expect_shown_once(box_refused("Login Clerk Display", ""));
}

TEST_F(ClerkSetupTest, LanguageTextsGiveTheItemsTheirWords) {
    set_lang_text("FRM_CLERK_MENU_SETUP_TITLE", "Caissiers");
    set_lang_text("FRM_CLERK_MENU_SETUP_LOGIN_CLERK_DISPLAY", "Affichage caissier");
    set_lang_text("FRM_ALL_NO", "NON");
    set_lang_text("FRM_ALL_ACTIVE", "ACTIF");
    set_lang_text("FRM_ALL_INACTIVE", "INACTIF");
    auto& w = open();
    EXPECT_EQ(w.caption(), "Caissiers");
    EXPECT_EQ(w.L_LoginClerkDisplay.caption(), "Affichage caissier");
    // Item words come from the shared language keys; YES has no language text here and stays
    // English.
    EXPECT_EQ(w.Cmb_MustClerkPassword.items(), (std::vector<std::string>{"0. NON", "1. YES"}));
    // Item 0 inactive and item 1 active in every language, for both lists.
    EXPECT_EQ(w.Cmb_ClerkSystem.items(), (std::vector<std::string>{"0. INACTIF", "1. ACTIF"}));
    EXPECT_EQ(w.Cmb_LoginClerkDisplay.items(), (std::vector<std::string>{"0. INACTIF", "1. ACTIF"}));
    EXPECT_EQ(w.Cmb_LoginClerkDisplay.text(), "1. ACTIF");
    w.C_Salva.click();
    // The saved byte depends on item indexes, not their words, so it stays 0xA5.
    EXPECT_EQ(byte(), 0xA5);
}

TEST_F(ClerkSetupTest, OpensFromTheSettingMenuAndClosesBackToIt) {
    auto& menu = forms::window<FrmSettingMode>();
    menu.show();
    menu.C_Clerk_Setup.click();
    auto& w = forms::window<FrmClerkMenuSetup>();
    EXPECT_TRUE(w.visible());
    EXPECT_FALSE(menu.visible());
    w.Cmb_ClerkSystem.choose(1);
    // Closing drops the unsaved choice, and reopening reloads item 0 from the image.
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());
    EXPECT_EQ(byte(), 0xA5);  // closing dropped the choice
    menu.C_Clerk_Setup.click();
    EXPECT_EQ(w.Cmb_ClerkSystem.list_index(), 0);
}

TEST_F(ClerkSetupTest, SendToEcrSendsWhatWasLastSaved) {
    auto& w = open();
    w.Cmb_ClerkSystem.choose(1);
    w.C_Salva.click();
    const std::string saved = file_bytes();
    w.Cmb_ClerkSystem.choose(0);
    // Sending sends the last saved file, not the choice made since.
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(ClerkSetupTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmClerkMenuSetup>(); }

}  // namespace
}  // namespace tavolex::testing
