/*
 * Tests for the foreign-currency window, which has four frames. Each frame has a name, an exchange
 * rate and two decimal-position lists. The fixture writes four currency records into the image and
 * saves them. One record has decimal bytes outside both lists, and one has a space-padded name. A
 * rate is kept as a whole number in four BCD bytes, and the exchanged-rate decimal position only
 * moves the point shown in the box. Tests check the display, then edit, save or send. They compare
 * the file with expect_file and with offsets from at().
 */
#include "editors/clerks_keys/fc_rating_setting.h"

#include "image/conversions.h"

#include "tests/editors/keys_editor_fixture.h"

namespace tavolex::testing {
namespace {

// One currency record as the tests supply it: the name, the rate as a whole number, and the raw
// bytes for the two decimal positions.
struct Currency {
    std::string name;
    std::int64_t rate;
    std::uint8_t exchanged_decimals, rate_decimals;
};

class ForeignCurrencyTest : public KeysEditorTest {
protected:
    void SetUp() override {
        KeysEditorTest::SetUp();
        // 12345 with 2 exchanged-rate decimals displays as "123.45".
        put(0, {"EURO", 12345, 2, 8});
        // Eight digits fill all four BCD bytes of the rate.
        put(1, {"DOLLAR", 12345678, 0, 0});
        put(2, {"POUND", 4321, 7, 9});  // both decimal bytes outside their lists
        // The trailing spaces test that the name box trims the padding on load.
        put(3, {"YEN  ", 5, 3, 1});
        save_image();
    }
    void put(int i, const Currency& c) {
        // The rate is written with number_to_bcds over 4 bytes, and the decimal bytes are copied
        // as given, even values outside the lists.
        ForeignCurrencyRecord& r = image().ForeignCurrency[static_cast<std::size_t>(i)];
        set_fixed_text(r.Name, c.name);
        number_to_bcds(r.ExchangeRate, 4, c.rate);
        r.DecimalPosForExchangedRate = c.exchanged_decimals;
        r.DecimalPosForRate = c.rate_decimals;
    }
    FrmFCRatingSetting& open() {
        auto& w = forms::window<FrmFCRatingSetting>();
        w.show();
        return w;
    }
    // File offset of record i. In the expected bytes, the name starts at offset 0, the
    // exchanged-rate decimals are at +10 and the rate decimals are at +11.
    static std::size_t at(int i) { return kForeignCurrencyAt + kForeignCurrencySize * static_cast<std::size_t>(i); }
    // Returns the stored rate's digits as a string, for example "12345", whatever decimals are
    // shown.
    std::string rate_of(int i) { return bcds_to_number(image().ForeignCurrency[static_cast<std::size_t>(i)].ExchangeRate, 4); }
};

TEST_F(ForeignCurrencyTest, ShowsTheFourCurrencies) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program Foreign Currencies");
    EXPECT_EQ(w.picture(), "");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.F_FC[i].caption(), "Foreign Currency " + std::to_string(i + 1) + " Setting");
        EXPECT_EQ(w.L_DecimalPositionForExchangedRate[i].caption(), "Decimal Position for Exchanged Rate");
        EXPECT_EQ(w.E_Name[i].container(), &w.F_FC[i]);
        EXPECT_EQ(w.E_ExchangeRate[i].container(), &w.F_FC[i]);
        EXPECT_EQ(w.E_Name[i].max_length(), 10);
    }
    EXPECT_EQ(w.Cmb_DecimalPositionForRate[0].items(),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(w.Cmb_DecimalPositionForExchangedRate[0].items(), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(w.E_Name[0].text(), "EURO");
    EXPECT_EQ(w.E_ExchangeRate[0].text(), "123.45");
    EXPECT_EQ(w.Cmb_DecimalPositionForExchangedRate[0].text(), "2");
    EXPECT_EQ(w.Cmb_DecimalPositionForRate[0].text(), "8");
    // Record 1, with a zero decimal byte, allows 6 characters. Records 0 and 2, whose decimal
    // bytes are nonzero, allow 7.
    EXPECT_EQ(w.E_ExchangeRate[0].max_length(), 7);
    // The 8-digit stored rate is shown whole, even though it is longer than the box limit.
    EXPECT_EQ(w.E_ExchangeRate[1].text(), "12345678");
    EXPECT_EQ(w.E_ExchangeRate[1].max_length(), 6);
    // Bytes outside the lists: no item, and the rate has no decimals.
    EXPECT_EQ(w.Cmb_DecimalPositionForExchangedRate[2].list_index(), -1);
    EXPECT_EQ(w.Cmb_DecimalPositionForRate[2].list_index(), -1);
    // A decimal byte of 7, outside the list, places no point, so 4321 shows plainly.
    EXPECT_EQ(w.E_ExchangeRate[2].text(), "4321");
    EXPECT_EQ(w.E_ExchangeRate[2].max_length(), 7);
    EXPECT_EQ(w.E_Name[3].text(), "YEN");
    // 5 with 3 decimals is padded with zeros: "0.005".
    EXPECT_EQ(w.E_ExchangeRate[3].text(), "0.005");
}

TEST_F(ForeignCurrencyTest, SaveWithoutChangesWritesTheSameFile) {
    const std::string before = file_bytes();
    auto& w = open();
    w.C_Salva.click();
    expect_file(before, {});
    EXPECT_TRUE(log_lines().empty());
}

// The box shows the kept whole number on focus, the point placed by the decimal list otherwise,
// and the save stores the whole number, under either separator.
TEST_F(ForeignCurrencyTest, RateKeepsItsDigitsWhileThePointMoves) {
    // The body runs once with each decimal separator, and with_sep puts the current one into the
    // expected text.
    under_both_separators([&](char sep) {
        auto& w = open();
        auto& box = w.E_ExchangeRate[0];
        EXPECT_EQ(box.text(), with_sep("123.45", sep));
        box.set_focus();
        EXPECT_EQ(box.text(), "12345");
        w.E_Name[0].set_focus();
        EXPECT_EQ(box.text(), with_sep("123.45", sep));
        w.Cmb_DecimalPositionForExchangedRate[0].choose(3);
        EXPECT_EQ(box.text(), with_sep("12.345", sep));
        box.set_focus();
        EXPECT_EQ(box.text(), "12345");
        w.Cmb_DecimalPositionForExchangedRate[0].choose(0);
        // With 0 decimals no point is drawn, even when the box does not have focus.
        EXPECT_EQ(box.text(), "12345");
        w.Cmb_DecimalPositionForExchangedRate[0].choose(1);
        EXPECT_EQ(box.text(), with_sep("1234.5", sep));
        w.C_Salva.click();
        EXPECT_EQ(rate_of(0), "12345");
        EXPECT_EQ(image().ForeignCurrency[0].DecimalPosForExchangedRate, 1);
        // A typed rate: its digits are the rate.
        box.set_focus();
        box.user_replace_text("");
        // Only digits are accepted, so "2.9x9" becomes 299. With 1 decimal it then shows "29.9".
        box.type("2.9x9");
        EXPECT_EQ(box.text(), "299");
        w.Cmb_DecimalPositionForRate[0].set_focus();
        EXPECT_EQ(box.text(), with_sep("29.9", sep));
        w.C_Salva.click();
        EXPECT_EQ(rate_of(0), "299");
        w.unload();
        // Restoring record 0 lets the second separator pass start from the same data.
        put(0, {"EURO", 12345, 2, 8});
        save_image();
    });
}

TEST_F(ForeignCurrencyTest, EmptiedRateBoxCountsAsZero) {
    under_both_separators([&](char sep) {
        auto& w = open();
        // With '.', record 2 is used: its decimal byte of 7 is outside the list, so the empty box
        // shows "0". With ',', record 3 is used: 3 decimals show "0,000".
        auto& box = w.E_ExchangeRate[2 + (sep == ',')];  // d 0 (no item), then d 3
        box.set_focus();
        box.user_replace_text("");
        w.C_Salva.click();
        EXPECT_EQ(box.text(), sep == ',' ? "0,000" : "0");
        EXPECT_EQ(rate_of(2 + (sep == ',')), "0");
        EXPECT_TRUE(log_lines().empty());
        w.unload();
    });
}

TEST_F(ForeignCurrencyTest, RateBoxTakesSixDigitsOrSevenWithStoredDecimals) {
    auto& w = open();
    for (int i : {0, 1}) {
        w.E_ExchangeRate[i].set_focus();
        w.E_ExchangeRate[i].user_replace_text("");
        // Nine digits are typed. Box 0 (limit 7) keeps 1234567 and shows it with 2 decimals. Box 1
        // (limit 6) keeps 123456.
        w.E_ExchangeRate[i].type("123456789");
    }
    w.E_Name[0].set_focus();
    EXPECT_EQ(w.E_ExchangeRate[0].text(), "12345.67");
    EXPECT_EQ(w.E_ExchangeRate[1].text(), "123456");
    EXPECT_TRUE(texts_shown().empty());  // no limit and no message
    // Pasted text counts by its leading digits; without decimals the box then shows that number.
    w.E_ExchangeRate[1].set_focus();
    // From "42a7" only the leading digits 42 count. kept_rate exposes that whole number.
    w.E_ExchangeRate[1].user_replace_text("42a7");
    w.E_Name[0].set_focus();
    EXPECT_EQ(w.E_ExchangeRate[1].text(), "42");
    EXPECT_EQ(w.kept_rate(1), 42);
}

TEST_F(ForeignCurrencyTest, EnterMovesToSaveAndFormatsWithoutSaving) {
    const std::string before = file_bytes();
    auto& w = open();
    w.E_ExchangeRate[0].set_focus();
    w.E_ExchangeRate[0].user_replace_text("");
    w.E_ExchangeRate[0].type("777");
    // Enter moves focus to Save and formats 777 with 2 decimals as "7.77". Nothing is written
    // until the click.
    w.E_ExchangeRate[0].type_key(forms::keys::enter);
    EXPECT_TRUE(w.C_Salva.has_focus());
    EXPECT_EQ(w.E_ExchangeRate[0].text(), "7.77");
    expect_file(before, {});
    w.C_Salva.click();
    EXPECT_EQ(rate_of(0), "777");
}

// The decimal lists show plain numbers and store the number shown; a byte outside a list is
// written back as stored.
TEST_F(ForeignCurrencyTest, DecimalListsStoreTheNumberShown) {
    const std::string before = file_bytes();
    auto& w = open();
    // Record 1 gets 3 exchanged-rate decimals, so 12345678 shows as "12345.678". Rate decimals 8
    // and record 3's 0 are stored as shown.
    w.Cmb_DecimalPositionForRate[1].choose(8);
    w.Cmb_DecimalPositionForExchangedRate[1].choose(3);
    EXPECT_EQ(w.E_ExchangeRate[1].text(), "12345.678");
    w.Cmb_DecimalPositionForRate[3].choose(0);
    w.C_Salva.click();
    // Record 2's out-of-list bytes 7 and 9 appear among no changed offsets, so they are written
    // back as they were.
    expect_file(before, {{at(1) + 10, 3}, {at(1) + 11, 8}, {at(3) + 11, 0}});
}

TEST_F(ForeignCurrencyTest, UntouchedNamesKeepTheirBytes) {
    // The byte has no PC counterpart, so the box shows a substitute for it. Saving must not turn
    // that substitute back into different file bytes.
    const char odd = byte_without_pc_equivalent();
    put(1, {std::string("  D") + odd + "LLAR", 12345678, 0, 0});
    save_image();
    const std::string before = file_bytes();
    auto& w = open();
    EXPECT_EQ(w.E_Name[1].text(), "  D" + sostituzione_from_ecr(std::string(1, odd)) + "LLAR");
    w.E_Name[3].user_replace_text(" YUAN");
    w.C_Salva.click();
    // Only the five typed characters of " YUAN" change in record 3. The untouched DOLLAR name
    // keeps its odd byte.
    expect_file(before, {{at(3), ' '}, {at(3) + 1, 'Y'}, {at(3) + 2, 'U'}, {at(3) + 3, 'A'}, {at(3) + 4, 'N'}});
    // A name typed to the full ten characters fills the field.
    w.E_Name[0].user_replace_text("ABCDEFGHIJK");
    w.C_Salva.click();
    EXPECT_EQ(fixed_text(image().ForeignCurrency[0].Name), "ABCDEFGHIJ");
}

TEST_F(ForeignCurrencyTest, NameChangedBackAfterASaveIsStored) {
    auto& w = open();
    // The helper changes the DOLLAR name to EURO and back across saves, checking the 10 bytes at
    // at(1).
    expect_name_changed_back_is_stored(w.E_Name[1], w.C_Salva, at(1), 10, "DOLLAR", "EURO");
}

TEST_F(ForeignCurrencyTest, LanguageTextsSetTheCaptions) {
    set_lang_text("FRM_FC_RATING_SETTING_F_FC3_TITLE", "Valuta 3");
    set_lang_text("FRM_FC_RATING_SETTING_L_EXCHANGE_RATE", "Cambio");
    set_lang_text("FRM_FC_RATING_SETTING_TITLE", "Valute");
    auto& w = open();
    EXPECT_EQ(w.caption(), "Valute");
    // The F_FC3 key applies to index 2. Frame 2 has no language text and keeps its English
    // caption.
    EXPECT_EQ(w.F_FC[2].caption(), "Valuta 3");
    EXPECT_EQ(w.F_FC[1].caption(), "Foreign Currency 2 Setting");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.L_ExchangeRate[i].caption(), "Cambio");
}

TEST_F(ForeignCurrencyTest, SendToEcrSendsWhatWasLastSaved) {
    auto& w = open();
    const std::string saved = file_bytes();
    // This choice is unsaved, so the send transfers the file as it was before it.
    w.Cmb_DecimalPositionForRate[0].choose(1);
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(ForeignCurrencyTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmFCRatingSetting>(); }

}  // namespace
}  // namespace tavolex::testing
