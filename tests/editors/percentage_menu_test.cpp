/*
 * Tests the % key window, which shows two rates and two rate limits, each stored as two BCD bytes
 * of hundredths, plus the discount or add-on bits of KeySignFlags. SetUp stores rates of 12.50 %
 * and 0.05 % with limits of 99.99 % and 0.00 %, and a flag byte whose other six bits must survive
 * a save. Unfocused boxes show the value with the locale's separator and " %". A focused box shows
 * plain digits, and typing is held to digits up to 9999. Saves are checked byte by byte. Text that
 * is not a number makes Save fail, log a line and write nothing.
 */
#include "editors/clerks_keys/percentage_menu.h"

#include "image/conversions.h"

#include "tests/editors/keys_editor_fixture.h"

namespace tavolex::testing {
namespace {

class PercentageTest : public KeysEditorTest {
protected:
    void SetUp() override {
        KeysEditorTest::SetUp();
        // The arguments are hundredths: 1250 shows as 12.50 % and 5 as 0.05 %.
        put_rates(1250, 9999, 5, 0);
        // 0xC6 is binary 1100 0110: bit 0 clear gives %1 DISCOUNT and bit 1 set gives %2 ADD ON.
        image().KeySignFlags = 0xC6;  // %1 discount, %2 add-on, bits 2 to 7 belong to others
        save_image();
    }
    void put_rates(std::int64_t r1, std::int64_t l1, std::int64_t r2, std::int64_t l2) {
        // Each value is written into its field as two BCD bytes.
        number_to_bcds(image().Perc1.Rate, 2, r1);
        number_to_bcds(image().Perc1.RateLimit, 2, l1);
        number_to_bcds(image().Perc2.Rate, 2, r2);
        number_to_bcds(image().Perc2.RateLimit, 2, l2);
    }
    FrmPercentageMenu& open() {
        auto& w = forms::window<FrmPercentageMenu>();
        w.show();
        return w;
    }
    // Enters the box, replaces its digits as the user would, and leaves it for a list.
    static void enter_rate(FrmPercentageMenu& w, forms::TextBox& box, const std::string& digits) {
        // Focusing first switches the box from its display form to plain digits, which are then
        // replaced.
        box.set_focus();
        box.user_replace_text("");
        box.type(digits);
        // Moving the focus to a list makes the box leave editing, so its text returns to the
        // display form checked afterwards.
        w.Cmb_P1Sign.set_focus();
    }
};

TEST_F(PercentageTest, ShowsRatesAndFunctionsOfTheImage) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program % Key");
    EXPECT_EQ(w.L_Titolo.caption(), "PROGRAM % KEY");
    EXPECT_EQ(w.L_P2KeyRateLimit.caption(), "Key %2 Rate Limit");
    for (int i : {0, 1}) {
        EXPECT_EQ(w.L_RateMax[i].caption(), "(Max Value 9999)");
        EXPECT_EQ(w.L_RateLimitMax[i].caption(), "(Max Value 9999)");
    }
    EXPECT_EQ(w.E_P1KeyRate.text(), "12.50 %");
    EXPECT_EQ(w.E_P1KeyRateLimit.text(), "99.99 %");
    EXPECT_EQ(w.E_P2KeyRate.text(), "0.05 %");
    EXPECT_EQ(w.E_P2KeyRateLimit.text(), "0.00 %");
    EXPECT_EQ(w.Cmb_P1Sign.items(), (std::vector<std::string>{"0. DISCOUNT", "1. ADD ON"}));
    EXPECT_EQ(w.Cmb_P1Sign.text(), "0. DISCOUNT");
    EXPECT_EQ(w.Cmb_P2Sign.text(), "1. ADD ON");
    EXPECT_EQ(w.picture(), root() + "Setup/Logo_Angolo.gif");
}

TEST_F(PercentageTest, SaveWithoutChangesWritesTheSameFile) {
    const std::string before = file_bytes();
    auto& w = open();
    w.C_Salva.click();
    expect_file(before, {});
    EXPECT_TRUE(log_lines().empty());
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(PercentageTest, SaveWritesRatesAndOnlyTheTwoFunctionBits) {
    const std::string before = file_bytes();
    auto& w = open();
    enter_rate(w, w.E_P1KeyRate, "29");
    enter_rate(w, w.E_P1KeyRateLimit, "115");
    enter_rate(w, w.E_P2KeyRate, "9999");
    // Typing nothing leaves an empty box, which shows 0.00 % once the focus leaves it.
    enter_rate(w, w.E_P2KeyRateLimit, "");
    EXPECT_EQ(w.E_P1KeyRate.text(), "0.29 %");
    EXPECT_EQ(w.E_P2KeyRate.text(), "99.99 %");
    EXPECT_EQ(w.E_P2KeyRateLimit.text(), "0.00 %");
    w.Cmb_P1Sign.choose(1);
    w.Cmb_P2Sign.choose(0);
    // In the expected bytes the low digit pair comes first: 29 becomes 0x29 0x00 and 115 becomes
    // 0x15 0x01. Perc2's rate and limit follow at offsets 4 to 7. The flag byte goes from 0xC6 to
    // 0xC5, with bit 0 set and bit 1 cleared.
    w.C_Salva.click();
    // A rate above its limit is stored as it is.
    expect_file(before, {{kPerc1At, 0x29}, {kPerc1At + 1, 0x00}, {kPerc1At + 2, 0x15}, {kPerc1At + 3, 0x01},
                         {kPerc1At + 4, 0x99}, {kPerc1At + 5, 0x99}, {kPerc1At + 6, 0x00}, {kPerc1At + 7, 0x00},
                         {kKeySignFlagsAt, 0xC5}});
    // The image in memory must match the file written by the save.
    EXPECT_EQ(first_difference(image_bytes(), file_bytes()), -1);
}

// Rates are read exactly from the text (no binary fractions) under either decimal separator.
TEST_F(PercentageTest, FocusShowsHundredthsAndSaveReadsThemExactly) {
    struct Case {
        std::int64_t stored;
        const char* shown;    // with '.' for the separator
        const char* focused;  // what the box shows with the focus
    };
    // A stored 0 shows as an empty box while focused; every other value shows its digits without
    // the separator.
    const Case cases[] = {{29, "0.29", "29"}, {115, "1.15", "115"}, {1250, "12.50", "1250"},
                          {5, "0.05", "5"},   {9999, "99.99", "9999"}, {0, "0.00", ""}};
    under_both_separators([&](char sep) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.shown);
            put_rates(c.stored, 0, 0, 0);
            save_image();
            auto& w = open();
            EXPECT_EQ(w.E_P1KeyRate.text(), with_sep(c.shown, sep) + " %");
            w.E_P1KeyRate.set_focus();
            EXPECT_EQ(w.E_P1KeyRate.text(), c.focused);
            w.E_P2KeyRate.set_focus();
            EXPECT_EQ(w.E_P1KeyRate.text(), with_sep(c.shown, sep) + " %");
            // Because the image now holds 7777, the check below passes only if Save rebuilds the
            // rate from the box text.
            number_to_bcds(image().Perc1.Rate, 2, std::int64_t{7777});  // the save must write it again
            w.C_Salva.click();
            EXPECT_EQ(bcds_to_number(image().Perc1.Rate, 2), std::to_string(c.stored));
            w.unload();
        }
    });
}

TEST_F(PercentageTest, ValueAboveTheLimitIsRefused) {
    auto& w = open();
    w.E_P1KeyRate.set_focus();
    w.E_P1KeyRate.user_replace_text("");
    w.E_P1KeyRate.type("10000");
    // The fifth digit would give 10000, above the limit 9999, so it is refused with one message
    // and the box keeps 1000.
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_P1KeyRate.text(), "1000");
    // The letter and the point are dropped as they are typed.
    w.E_P1KeyRate.type("x.");  // only digits and backspace get through
    EXPECT_EQ(w.E_P1KeyRate.text(), "1000");
}

TEST_F(PercentageTest, EnterMovesToSaveWithoutSaving) {
    const std::string before = file_bytes();
    auto& w = open();
    w.E_P1KeyRate.set_focus();
    w.E_P1KeyRate.user_replace_text("");
    w.E_P1KeyRate.type("33");
    // Enter moves the focus to Save and the box shows its display form, but nothing reaches the
    // file until Save is clicked.
    w.E_P1KeyRate.type_key(forms::keys::enter);
    EXPECT_TRUE(w.C_Salva.has_focus());
    EXPECT_EQ(w.E_P1KeyRate.text(), "0.33 %");
    expect_file(before, {});
    w.C_Salva.click();
    EXPECT_EQ(bcds_to_number(image().Perc1.Rate, 2), "33");
}

TEST_F(PercentageTest, RateThatIsNotANumberFailsTheSaveWithoutWriting) {
    const std::string before = file_bytes();
    auto& w = open();
    // set_text bypasses the typing filter, so the box holds text that the save cannot read as a
    // number.
    w.E_P2KeyRate.set_text("twelve %");
    w.C_Salva.click();
    expect_file(before, {});
    ASSERT_EQ(log_lines().size(), 1u);
    // rfind with position 0 tests that the log line starts with this prefix.
    EXPECT_EQ(log_lines()[0].rfind("FrmPercentageMenu Salva: ", 0), 0u) << log_lines()[0];
    expect_shown_once(box_refused("Key %2 Rate", "twelve %"));
}

TEST_F(PercentageTest, PastedRateThatIsNotANumberStaysAndFailsTheSave) {
    for (const char* pasted : {"ab", "12-34", "1x2"}) {
        SCOPED_TRACE(pasted);
        const std::string before = file_bytes();
        auto& w = open();
        // This rate is valid and entered before the bad box, yet the file and the image stay as
        // they were: the save fails as a whole.
        enter_rate(w, w.E_P1KeyRate, "7");  // stored before the bad box
        w.E_P1KeyRateLimit.set_focus();
        w.E_P1KeyRateLimit.user_replace_text(pasted);
        w.C_Salva.click();
        EXPECT_EQ(w.E_P1KeyRateLimit.text(), pasted);
        expect_file(before, {});
        EXPECT_EQ(first_difference(image_bytes(), before), -1);
        ASSERT_FALSE(log_lines().empty());
        EXPECT_EQ(log_lines().back().rfind("FrmPercentageMenu Salva: ", 0), 0u) << log_lines().back();
        // Focusing the box again keeps the pasted text as it is.
        w.E_P1KeyRateLimit.set_focus();
        EXPECT_EQ(w.E_P1KeyRateLimit.text(), pasted);
        w.unload();
    }
}

TEST_F(PercentageTest, TranslatedItemsHaveNoBlankAfterThePoint) {
    set_lang_text("FRM_ALL_DISCOUNT", "SCONTO");
    set_lang_text("FRM_ALL_ADDON", "MAGGIORAZIONE");
    set_lang_text("FRM_PERCENTAGE_MENU_L_P1_SIGN", "Funzione %1:");
    const std::string before = file_bytes();
    auto& w = open();
    // The English items have a blank after the point; the translated ones are built without it.
    EXPECT_EQ(w.Cmb_P1Sign.items(), (std::vector<std::string>{"0.SCONTO", "1.MAGGIORAZIONE"}));
    EXPECT_EQ(w.Cmb_P2Sign.text(), "1.MAGGIORAZIONE");
    EXPECT_EQ(w.L_P1Sign.caption(), "Funzione %1:");
    // Only the %1 label was translated, so the %2 label keeps its English caption.
    EXPECT_EQ(w.L_P2Sign.caption(), "Key %2 Function:");
    w.C_Salva.click();
    expect_file(before, {});
}

TEST_F(PercentageTest, ClosingDropsEditsAndShowsTheMenu) {
    auto& w = open();
    w.Cmb_P1Sign.choose(1);
    // Cancel unloads the window and shows the programming menu; reopening reads the image again,
    // so the choice made before is gone.
    w.C_Annulla.click();
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(forms::window<FrmProgramMode>().visible());
    w.show();
    EXPECT_EQ(w.Cmb_P1Sign.text(), "0. DISCOUNT");
}

TEST_F(PercentageTest, SendToEcrSendsWhatWasLastSaved) {
    auto& w = open();
    const std::string saved = file_bytes();
    w.Cmb_P1Sign.choose(1);
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
    // After the send, the three buttons are enabled.
    EXPECT_TRUE(w.C_Salva.enabled() && w.C_Invia_Ecr.enabled() && w.C_Annulla.enabled());
}

TEST_F(PercentageTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmPercentageMenu>(); }

}  // namespace
}  // namespace tavolex::testing
