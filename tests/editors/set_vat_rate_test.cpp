#include "editors/settings/set_vat_rate.h"

#include "image/conversions.h"
#include "tests/editors/dept_editor_fixture.h"
#include "tests/support/test_support.h"

namespace tavolex::testing {
namespace {

class VatRateTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        const std::int64_t rates[] = {500, 0, 5, 22000};
        for (int k = 0; k < 4; ++k) number_to_bcds(image().VatRate[static_cast<std::size_t>(k)], 4, rates[k]);
        image().VatRate[0][3] = 0x00;
        image().DecimalPosition = 2;  // a neighbour that a save must leave alone
        save_image();
    }
    FrmSetVatRate& open() {
        auto& w = forms::window<FrmSetVatRate>();
        w.show();
        return w;
    }
    std::string rate(int k) { return bcds_to_number(image().VatRate[static_cast<std::size_t>(k - 1)], 4); }
    std::vector<std::string> log() const { return log_lines(); }
};

TEST_F(VatRateTest, LoadShowsPercentagesWithThreeDecimalsAndChangesNothing) {
    const std::string before = image_bytes();
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Set VAT Rate");
    EXPECT_EQ(w.L_Titolo.caption(), "SET VAT RATE");
    EXPECT_EQ(w.L_VatRate[1].caption(), "VAT Rate 1:");
    EXPECT_EQ(w.L_VatRate[4].caption(), "VAT Rate 4");
    EXPECT_EQ(w.L_MaxValue[3].caption(), "(Max Value 99999)");
    const char* shown[] = {"0.500 %", "0.000 %", "0.005 %", "22.000 %"};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(w.E_VatRate[k].text(), shown[k - 1]) << k;
    EXPECT_EQ(image_bytes(), before);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(VatRateTest, FocusShowsThousandthsAndLeavingShowsTheShortPercentage) {
    auto& w = open();
    struct Case {
        int k;
        std::string on_focus, after;
    };
    for (const Case& c : {Case{1, "500", "0.5 %"}, Case{2, "", "0 %"}, Case{3, "5", "0.005 %"}, Case{4, "22000", "22 %"}}) {
        w.E_VatRate[c.k].set_focus();
        EXPECT_EQ(w.E_VatRate[c.k].text(), c.on_focus) << c.k;
        w.C_Annulla.set_focus();
        EXPECT_EQ(w.E_VatRate[c.k].text(), c.after) << c.k;
    }
    w.C_Salva.click();
    const char* stored[] = {"500", "0", "5", "22000"};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(rate(k), stored[k - 1]);
    EXPECT_EQ(file_bytes(), image_bytes());
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(VatRateTest, TypingAboveTheLimitDropsTheLastDigit) {
    auto& w = open();
    w.E_VatRate[2].set_focus();
    w.E_VatRate[2].type("123456");
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_VatRate[2].text(), "12345");
    w.E_VatRate[2].type("a-.");  // discarded without a message
    EXPECT_EQ(w.E_VatRate[2].text(), "12345");
    w.E_VatRate[2].type_key(forms::keys::enter);  // Enter moves the focus to Save, nothing is saved
    EXPECT_EQ(w.focused(), &w.C_Salva);
    EXPECT_EQ(w.E_VatRate[2].text(), "12.345 %");
    EXPECT_EQ(rate(2), "0");
    w.C_Salva.click();
    EXPECT_EQ(rate(2), "12345");
    EXPECT_EQ(ui.shown.size(), 1u);
}

// Every change the user makes is held to the limit, pasted or typed.
TEST_F(VatRateTest, PastedRatesAreHeldToTheLimit) {
    struct Case {
        std::string pasted, kept;
        int messages;
    };
    for (const Case& c : {Case{"123456789", "12345", 4}, Case{"99999", "99999", 0}, Case{"100000", "10000", 1}}) {
        ui.shown.clear();
        auto& w = open();
        w.E_VatRate[1].set_focus();
        w.E_VatRate[1].user_replace_text(c.pasted);
        EXPECT_EQ(w.E_VatRate[1].text(), c.kept) << c.pasted;
        EXPECT_EQ(too_high_shown(), c.messages) << c.pasted;
        w.C_Salva.click();
        EXPECT_EQ(rate(1), c.kept) << c.pasted;
        w.unload();
    }
    // Typing at the end of a pasted 1234567 gives 12345678: three messages, 12345 left.
    ui.shown.clear();
    auto& w = open();
    w.E_VatRate[3].set_focus();
    w.E_VatRate[3].user_replace_text("9999");
    w.E_VatRate[3].type("9");
    EXPECT_EQ(too_high_shown(), 0);
    w.E_VatRate[3].type("9");
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_VatRate[3].text(), "99999");
}

TEST_F(VatRateTest, StoredRatesAboveTheTypingLimitOpenUnchanged) {
    number_to_bcds(image().VatRate[0], 4, std::int64_t{12345678});
    save_image();
    auto& w = open();
    EXPECT_EQ(w.E_VatRate[1].text(), "12345.678 %");
    w.E_VatRate[1].set_focus();
    EXPECT_EQ(w.E_VatRate[1].text(), "12345678");
    w.C_Salva.click();
    EXPECT_TRUE(texts_shown().empty());
    EXPECT_EQ(rate(1), "12345678");
}

// What the change step cannot see (a blank pasted in front of the digits, decimals that round up
// past the limit) the save refuses by the box's text, rather than store a rate above the limit.
TEST_F(VatRateTest, APastedRateAboveTheLimitStopsTheSave) {
    const std::string before = file_bytes();
    const std::string image_before = image_bytes();
    auto& w = open();
    struct Case {
        std::string pasted, shown;
    };
    for (const Case& c : {Case{" 123456", "123.456 %"}, Case{" 99999999", "99999.999 %"},
                          Case{" 1234567890", "1234567.89 %"}, Case{"99999.5", "99.9995 %"}}) {
        ui.shown.clear();
        w.E_VatRate[2].set_focus();
        w.E_VatRate[2].user_replace_text(c.pasted);
        w.C_Salva.click();
        EXPECT_EQ(too_high_shown(), 0) << c.pasted;
        expect_shown_once(box_refused("VAT Rate 2", c.shown));
        EXPECT_EQ(first_difference(image_bytes(), image_before), -1) << c.pasted;
        EXPECT_EQ(first_difference(file_bytes(), before), -1) << c.pasted;
    }
    // Decimals that round to the limit or below are the rate they round to.
    ui.shown.clear();
    w.E_VatRate[2].set_focus();
    w.E_VatRate[2].user_replace_text("99999.4");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(rate(2), "99999");
}

TEST_F(VatRateTest, RatesAreReadWithTheLocaleSeparator) {
    os::set_decimal_separator_override(',');
    auto& w = open();
    EXPECT_EQ(w.E_VatRate[1].text(), "0,500 %");
    w.E_VatRate[4].set_focus();
    w.E_VatRate[4].user_replace_text("4500");
    w.C_Salva.click();
    EXPECT_EQ(w.E_VatRate[4].text(), "4,5 %");
    EXPECT_EQ(rate(4), "4500");
    EXPECT_EQ(rate(1), "500");
}

// The save takes a box's closing " %" off only where the text ends with it; what is then not a
// number (a pasted "19xy" or "1a2", once stored as 19 % and 1 %) stops the save at that box.
TEST_F(VatRateTest, ABoxThatIsNotARateStopsTheSaveAndLogs) {
    const std::string before = file_bytes();
    const std::string image_before = image_bytes();
    auto& w = open();
    w.E_VatRate[2].set_text("x");  // as if pasted text had survived
    w.C_Salva.click();
    EXPECT_EQ(file_bytes(), before);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back().rfind("FrmSetVatRate Salva: ", 0), 0u) << log().back();
    expect_shown_once(box_refused("VAT Rate 2", "x"));

    for (const char* pasted : {"19xy", "1a2", "19%", "19 %x", " %", "4.5 % %"}) {
        expect_save_refused_at(w.E_VatRate[2], pasted, "VAT Rate 2", w.C_Salva);
        EXPECT_EQ(w.E_VatRate[2].text(), pasted);
        EXPECT_EQ(file_bytes(), before) << pasted;
        EXPECT_EQ(image_bytes(), image_before) << pasted;
    }
    // Nor does the box read it as a rate when it gets the focus again.
    w.E_VatRate[2].set_focus();
    w.E_VatRate[2].user_replace_text("19xy");
    w.E_VatRate[3].set_focus();
    w.E_VatRate[2].set_focus();
    EXPECT_EQ(w.E_VatRate[2].text(), "19xy");
    expect_save_refused_at(w.E_VatRate[2], "19xy", "VAT Rate 2", w.C_Salva);
    EXPECT_EQ(image_bytes(), image_before);

    ui.shown.clear();
    w.E_VatRate[2].set_focus();
    w.E_VatRate[2].user_replace_text("4.5 %");  // a rate as the box shows one
    w.C_Salva.click();
    EXPECT_TRUE(texts_shown().empty());
    EXPECT_EQ(rate(2), "4500");
}

TEST_F(VatRateTest, AFailedSendIsReportedOnce) { expect_failed_send_is_reported<FrmSetVatRate>(); }

TEST_F(VatRateTest, LanguageTextsAndTheMenuRoundTrip) {
    set_lang_text("FRM_SET_VAT_RATE_L_MAX_VALUE", "(Max 99999)");
    set_lang_text("FRM_SET_VAT_RATE_L_VAT_RATE3", "IVA 3");
    auto& menu = forms::window<FrmProgramMode>();
    menu.show();
    menu.C_SetVatRate.click();
    auto& w = forms::window<FrmSetVatRate>();
    EXPECT_TRUE(w.visible());
    EXPECT_FALSE(menu.visible());
    EXPECT_EQ(w.L_MaxValue[2].caption(), "(Max 99999)");
    EXPECT_EQ(w.L_VatRate[3].caption(), "IVA 3");
    EXPECT_EQ(w.L_VatRate[2].caption(), "VAT Rate 2:");
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());
}

}  // namespace
}  // namespace tavolex::testing
