/*
 * Tests the system options window. It shows counters as zero-filled digit boxes, decimal position
 * and rounding as value lists, and serial ports as read-only lists. The tests check that an
 * unchanged save keeps every byte and how focus and leaving a box reformat counters. They also
 * check how pasted or over-long counter text is read or refused, that the decimals list also sets
 * the working decimals, and that stored values the lists cannot show survive a save.
 */
#include "editors/settings/system_option.h"

#include "image/conversions.h"
#include "image/settings.h"
#include "tests/editors/settings_fixture.h"

namespace tavolex::testing {
namespace {

using W = FrmSystemOption;

// SetUp stores known values in every field, including an eight-digit invoice number in a box that
// is seven digits wide.
class SystemOptionTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        image().DecimalPosition = 2;
        image().FractionRounding = 0x01;
        image().SerialPortDevice = {2, 3, 0x5A};
        number_to_bcds(image().ConsecutiveReceipt, 4, std::int64_t{42});
        number_to_bcds(image().InvoiceNumber, 4, std::int64_t{12345678});  // longer than its box
        number_to_bcds(image().Z1Counter, 2, std::int64_t{7});
        number_to_bcds(image().Z2Counter, 2, std::int64_t{9999});
        number_to_bcds(image().GTCounter, 8, std::string_view("9876543210987653"));
        save_image();
    }
    // Decodes a BCD field over its whole byte count into a digit string.
    std::string counter(std::span<const std::uint8_t> field) { return bcds_to_number_str(field, static_cast<int>(field.size())); }
};

TEST_F(SystemOptionTest, LoadShowsEveryFieldAndAnUnchangedSaveKeepsEveryByte) {
    const std::string before = image_bytes();
    auto& w = open<W>();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "System Options");
    EXPECT_EQ(w.L_FractionRound.caption(), "Fraction Rounding ");
    EXPECT_EQ(w.L_Max[1].caption(), "(Max Value 9999999)");
    EXPECT_EQ(w.L_Max[4].caption(), "(Max Value 9999999999999999)");
    EXPECT_EQ(w.Cmb_DecimalPosition.items(),
              (std::vector<std::string>{"0. (ex x)", "1. (ex x.x)", "2. (ex x.xx)", "3. (ex x.xxx)"}));
    EXPECT_EQ(w.Cmb_DecimalPosition.text(), "2. (ex x.xx)");
    EXPECT_EQ(w.Cmb_FractionRound.text(), "1. ROUND OFF");
    EXPECT_EQ(w.Cmb_ComPort1.items(), (std::vector<std::string>{"1. PC", "2. BCR", "3. EFT"}));
    EXPECT_EQ(w.Cmb_ComPort1.text(), "2. BCR");
    EXPECT_EQ(w.Cmb_ComPort2.text(), "3. EFT");
    // The serial port frame is disabled, so the user cannot reach the port lists.
    EXPECT_FALSE(w.F_Seriali.enabled());
    EXPECT_FALSE(w.Cmb_ComPort1.reachable());
    // The stored 42 is shown zero-filled to the box width of seven.
    EXPECT_EQ(w.E_ConsecutiveReceipt.text(), "0000042");
    // The stored eight digits are shown whole, although the box takes at most seven.
    EXPECT_EQ(w.E_InvoiceNumber.text(), "12345678");
    EXPECT_EQ(w.E_Z1CounterSetting.text(), "0007");
    EXPECT_EQ(w.E_Z2CounterSetting.text(), "9999");
    EXPECT_EQ(w.E_GTCounterSetting.text(), "9876543210987653");
    const int widths[] = {7, 7, 4, 4, 16};
    forms::TextBox* boxes[] = {&w.E_ConsecutiveReceipt, &w.E_InvoiceNumber, &w.E_Z1CounterSetting,
                               &w.E_Z2CounterSetting, &w.E_GTCounterSetting};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[i]->max_length(), widths[i]);
    // Visiting every box changes nothing either.
    for (forms::TextBox* b : boxes) b->set_focus();
    w.C_Salva.click();
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_EQ(w.E_GTCounterSetting.text(), "9876543210987653");
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(SystemOptionTest, CounterBoxesShowPlainDigitsOnFocusAndZeroFilledAfter) {
    auto& w = open<W>();
    w.E_ConsecutiveReceipt.set_focus();
    EXPECT_EQ(w.E_ConsecutiveReceipt.text(), "42");
    // An emptied box is read as 0 and shown as seven zeros after leaving it.
    w.E_ConsecutiveReceipt.user_replace_text("");
    w.E_GTCounterSetting.set_focus();
    EXPECT_EQ(w.E_ConsecutiveReceipt.text(), "0000000");
    EXPECT_EQ(w.E_GTCounterSetting.text(), "9876543210987653");
    w.E_GTCounterSetting.user_replace_text("");
    w.E_GTCounterSetting.type("9999999999999999x.9");  // a seventeenth digit and other keys are refused
    EXPECT_EQ(w.E_GTCounterSetting.text(), "9999999999999999");
    w.E_Z1CounterSetting.set_focus();
    EXPECT_EQ(w.E_Z1CounterSetting.text(), "7");
    // With the caret after the 7, the typed zeros are appended up to the four-digit limit, giving
    // 7000.
    w.E_Z1CounterSetting.set_sel_start(1);
    w.E_Z1CounterSetting.type("0000");
    EXPECT_EQ(w.E_Z1CounterSetting.text(), "7000");
    w.E_InvoiceNumber.set_focus();
    EXPECT_EQ(w.E_Z1CounterSetting.text(), "7000");
    w.C_Salva.click();
    EXPECT_EQ(counter(image().ConsecutiveReceipt), "0");
    EXPECT_EQ(counter(image().GTCounter), "9999999999999999");
    EXPECT_EQ(counter(image().Z1Counter), "7000");
    EXPECT_EQ(counter(image().InvoiceNumber), "12345678");
    EXPECT_EQ(first_difference(file_bytes(), image_bytes()), -1);
    EXPECT_TRUE(texts_shown().empty());

    // A grand total of zero shows sixteen zeros, and "0" on focus.
    number_to_bcds(image().GTCounter, 8, std::int64_t{0});
    // Reloading the window reads the zero just written into the image.
    w.unload();
    w.show();
    EXPECT_EQ(w.E_GTCounterSetting.text(), "0000000000000000");
    w.E_GTCounterSetting.set_focus();
    EXPECT_EQ(w.E_GTCounterSetting.text(), "0");
}

// Pasted counter text: its leading digits give the value, a text without any counts as 0.
TEST_F(SystemOptionTest, PastedCounterTextCountsItsLeadingDigits) {
    struct Case {
        std::string pasted, shown_after, stored;
    };
    // Only leading digits count: "12ab3" gives 12, while " 5" starts with a blank and gives 0.
    // "0099" is stored as 99. The nine-digit paste is cut to the box's seven digits.
    for (const Case& c : {Case{"12ab3", "0000012", "12"}, Case{"abc", "0000000", "0"}, Case{" 5", "0000000", "0"},
                          Case{"0099", "0000099", "99"}, Case{"123456789", "1234567", "1234567"}}) {
        auto& w = open<W>();
        w.E_ConsecutiveReceipt.set_focus();
        w.E_ConsecutiveReceipt.user_replace_text(c.pasted);
        w.C_Salva.click();
        // After the save the box shows the stored value zero-filled.
        EXPECT_EQ(w.E_ConsecutiveReceipt.text(), c.shown_after) << c.pasted;
        EXPECT_EQ(counter(image().ConsecutiveReceipt), c.stored) << c.pasted;
        w.unload();
    }
}

// A stored counter longer than its box goes back as it was, but a new one above the limit the box
// states is refused, not stored: a paste as long as the stored text is not cut to the box.
TEST_F(SystemOptionTest, ACounterAboveTheLimitItsBoxStatesIsRefusedUnlessStoredSo) {
    auto& w = open<W>();
    // A new eight-digit value is refused at the invoice box, and the stored value and the file
    // stay unchanged.
    expect_save_refused_at(w.E_InvoiceNumber, "87654321", "Invoice Number", w.C_Salva);
    EXPECT_EQ(counter(image().InvoiceNumber), "12345678");
    EXPECT_EQ(first_difference(file_bytes(), image_bytes()), -1);
    ui.shown.clear();
    // Pasting the stored eight-digit value back is accepted and stored as it was.
    w.E_InvoiceNumber.user_replace_text("12345678");
    w.C_Salva.click();
    EXPECT_TRUE(texts_shown().empty());
    EXPECT_EQ(counter(image().InvoiceNumber), "12345678");
}

TEST_F(SystemOptionTest, ValueListsStoreTheirItemAndSetTheWorkingDecimals) {
    settings().DecimalPos = 2;
    auto& w = open<W>();
    // Item 3 of the decimals list is stored as 3, and the save also copies it to the working
    // decimals in settings.
    w.Cmb_DecimalPosition.choose(3);
    w.Cmb_FractionRound.choose(2);
    w.C_Salva.click();
    EXPECT_EQ(settings().DecimalPos, 3);
    // The test expects the decimal position and rounding bytes at file offsets 67 and 68.
    EXPECT_EQ(file_bytes()[67], 3);
    EXPECT_EQ(file_bytes()[68], 0x02);

    // Stored values without an item show none and are saved as 0 (the decimals too).
    image().DecimalPosition = 4;
    image().FractionRounding = 0x03;
    w.unload();
    w.show();
    EXPECT_EQ(w.Cmb_DecimalPosition.list_index(), -1);
    EXPECT_EQ(w.Cmb_FractionRound.list_index(), -1);
    w.C_Salva.click();
    EXPECT_EQ(image().DecimalPosition, 0);
    EXPECT_EQ(image().FractionRounding, 0);
    EXPECT_EQ(settings().DecimalPos, 0);
}

// Serial-port bytes the lists cannot show are kept; byte 2 is never touched.
TEST_F(SystemOptionTest, PortBytesTheWindowCannotShowAreKept) {
    struct Case {
        Bytes<3> stored;
        int shown1, shown2;
    };
    // Each port list shows item index stored byte minus one for bytes 1 to 3, and no selection for
    // any other byte. The save writes all three stored bytes back as they were.
    for (const Case& c : {Case{{2, 1, 0x77}, 1, 0}, Case{{0, 7, 0x00}, -1, -1}, Case{{3, 200, 9}, 2, -1}}) {
        image().SerialPortDevice = c.stored;
        auto& w = open<W>();
        EXPECT_EQ(w.Cmb_ComPort1.list_index(), c.shown1);
        EXPECT_EQ(w.Cmb_ComPort2.list_index(), c.shown2);
        w.C_Salva.click();
        EXPECT_EQ(image().SerialPortDevice, c.stored);
        // The three serial port bytes sit at file offset 326.
        EXPECT_EQ(file_bytes().substr(326, 3), std::string(c.stored.begin(), c.stored.end()));
        w.unload();
    }
}

TEST_F(SystemOptionTest, LanguageTextsAndTheMenu) {
    // One language override changes the matching item in both port lists. The 9999 limit text
    // serves both four-digit counter labels, while the other labels keep their default text.
    set_lang_text("FRM_SYSTEM_OPTION_COM_PORT_2_MSG", "LECTEUR");
    set_lang_text("MSG_MAX_9999", "(max 9999)");
    set_lang_text("FRM_SYSTEM_OPTION_FRACTION_ROUNDING_SETTING_0_MSG", "ARRONDI BAS");
    auto& menu = open<FrmProgramMode>();
    menu.C_SystemOption.click();
    auto& w = forms::window<W>();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.Cmb_ComPort1.items(), (std::vector<std::string>{"1. PC", "2. LECTEUR", "3. EFT"}));
    EXPECT_EQ(w.Cmb_ComPort2.item(1), "2. LECTEUR");
    EXPECT_EQ(w.Cmb_FractionRound.item(0), "0. ARRONDI BAS");
    EXPECT_EQ(w.L_Max[2].caption(), "(max 9999)");
    EXPECT_EQ(w.L_Max[3].caption(), "(max 9999)");
    EXPECT_EQ(w.L_Max[0].caption(), "(Max Value 9999999)");
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());
}

// The fixture's shared check is applied to this window.
TEST_F(SystemOptionTest, AFailedSendIsReportedOnce) { expect_failed_send_is_reported<W>(); }

}  // namespace
}  // namespace tavolex::testing
