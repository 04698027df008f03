/*
 * Tests the instore barcode window. Ten formats are stored in the image. A selector picks the
 * format shown in a flag code box and six lists, and a grid shows every format below a header row.
 * A save stores the shown format and steps the selector on, but not past format 9. A typed text
 * that names no item or number refuses the whole save with one message, leaving the file and image
 * untouched. Values outside a list are shown as stored and either kept or saved as 1.
 */
#include "editors/items/instore_barcode_setting.h"

#include "image/conversions.h"

#include "tests/editors/dept_editor_fixture.h"

namespace tavolex::testing {
namespace {

class InstoreTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        // Every format n gets flag code 20 + n, 2 flag digits, 5 price digits and FC number 1,
        // with all flags 0. Formats 1 and 2 are then overwritten.
        for (int n = 1; n <= 10; ++n) put(n, 20 + n, 2, 5, 1, 0, 0, 0);
        put(1, 21, 2, 5, 4, 1, 1, 0);
        put(2, 2345, 3, 12, 0, 5, 0, 7);  // a digit count outside its list, flags other than 0/1
        save_image();
    }
    // Stores the flag code as two BCD bytes and casts the other fields straight to bytes, so
    // values outside the lists can be planted.
    void put(int n, int flag, int digits_flag, int digits_price, int fc, int length, int check, int news) {
        InstoreBarcodeFormat& f = image().InstoreBarcode[static_cast<std::size_t>(n - 1)];
        number_to_bcds(f.FlagCode, 2, static_cast<std::int64_t>(flag));
        f.DigitsOfFlag = static_cast<std::uint8_t>(digits_flag);
        f.DigitsOfPrice = static_cast<std::uint8_t>(digits_price);
        f.NumberOfFc = static_cast<std::uint8_t>(fc);
        f.CodeLength = static_cast<std::uint8_t>(length);
        f.PriceCheckDigit = static_cast<std::uint8_t>(check);
        f.Newspaper = static_cast<std::uint8_t>(news);
    }
    const InstoreBarcodeFormat& format(int n) { return image().InstoreBarcode[static_cast<std::size_t>(n - 1)]; }
    FrmInstoreBarcodeSetting& open() {
        auto& w = forms::window<FrmInstoreBarcodeSetting>();
        w.show();
        return w;
    }
    static constexpr std::size_t kFormats = 94;
};

TEST_F(InstoreTest, OpensOnFormatOneWithTheGrid) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program Instore Barcodes");
    EXPECT_EQ(w.Cmb_InstoreBarcodeSettingNumber.text(), "1");
    // The selector lists only the ten formats stored in the image.
    EXPECT_EQ(w.Cmb_InstoreBarcodeSettingNumber.list_count(), 10);
    EXPECT_EQ(w.E_FlagCode.text(), "21");
    EXPECT_EQ(w.Cmb_DigitsOfFlag.text(), "2");
    EXPECT_EQ(w.Cmb_DigitsOfPrice.items().back(), "8");
    EXPECT_EQ(w.Cmb_NumberOfFc.text(), "4");
    EXPECT_EQ(w.Cmb_CodeLenght.text(), "1. SHORT");
    EXPECT_EQ(w.Cmb_PriceCheckDigit.text(), "1. YES");
    EXPECT_EQ(w.Cmb_NewsPaper.text(), "0. NO");

    const auto& g = w.FG_InstoreBarcode;
    // One header row plus one row for each of the ten formats.
    ASSERT_EQ(g.rows(), 11);
    ASSERT_EQ(g.cols(), 8);
    const std::vector<std::string> header{"Inst.Bar N\xB0", "Flag Code", "Digits in Flag", "Digits in Price",
                                          "FC Number", "Code length", "Price check", "Newspaper"};
    // Row 2 shows the price digits 12 as stored. Its nonzero length 5 and newspaper 7 read as item
    // 1, and its check digit 0 reads as item 0.
    const std::vector<std::string> row2{"2", "2345", "3", "12", "0", "1. SHORT", "0. NO", "1. YES"};
    const int widths[] = {1020, 1585, 1575, 1505, 1505, 1500, 1650, 1405};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(g.text_matrix(0, c), header[c]);
        EXPECT_EQ(g.text_matrix(2, c), row2[c]);
        EXPECT_EQ(g.col_width(c), widths[c]);
    }
    for (int c = 1; c < 8; ++c) EXPECT_EQ(g.cell_back_color(1, c), forms::colors::cyan);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(InstoreTest, SaveWritesTheFormatAndMovesOnBelowFormatNine) {
    auto& w = open();
    // Each pair is the format saved and the one shown afterwards: 1 goes to 2 and 8 goes to 9,
    // while saving 9 or 10 stays put.
    for (auto [saved, shown] : {std::pair{1, 2}, std::pair{8, 9}, std::pair{9, 9}, std::pair{10, 10}}) {
        w.Cmb_InstoreBarcodeSettingNumber.choose(saved - 1);
        w.C_Salva.click();
        EXPECT_EQ(w.Cmb_InstoreBarcodeSettingNumber.text(), std::to_string(shown)) << saved;
        EXPECT_EQ(w.shown_format(), shown) << saved;
    }
    // Saving without edits writes the formats back as they were.
    EXPECT_EQ(first_difference(file_bytes(), image_bytes()), -1);
    EXPECT_EQ(format(1).NumberOfFc, 4);
}

TEST_F(InstoreTest, ValuesOutsideTheListsAreKeptOrReadAsOne) {
    auto& w = open();
    // Clicking any cell in row 2 selects format 2.
    w.FG_InstoreBarcode.click_cell(2, 1);
    EXPECT_EQ(w.Cmb_InstoreBarcodeSettingNumber.text(), "2");
    EXPECT_EQ(w.Cmb_DigitsOfPrice.text(), "12");
    EXPECT_EQ(w.Cmb_CodeLenght.text(), "1. SHORT");
    EXPECT_EQ(w.FG_InstoreBarcode.cell_back_color(1, 1), forms::colors::white);
    EXPECT_EQ(w.FG_InstoreBarcode.cell_back_color(2, 7), forms::colors::cyan);
    w.C_Salva.click();
    // Price digits 12 are kept, while the nonzero length and newspaper values are saved as 1.
    EXPECT_EQ(format(2).DigitsOfPrice, 12);
    EXPECT_EQ(format(2).CodeLength, 1);
    EXPECT_EQ(format(2).Newspaper, 1);
}

// The box warns and keeps a code above 9999 as typed; the save refuses it by the box's label
// rather than store its last four digits. A pasted code counts by its leading digits.
TEST_F(InstoreTest, AFlagCodeAboveFourDigitsIsKeptByTheBoxAndRefusedByTheSave) {
    auto& w = open();
    w.E_FlagCode.set_focus();
    w.E_FlagCode.user_replace_text("");
    w.E_FlagCode.type("12345");
    // Typing "12345" raises the too-high warning once, yet the box keeps the text.
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_FlagCode.text(), "12345");

    struct Case {
        const char* text;
        const char* stored;  // nullptr: the save is refused
    };
    // By their leading digits, "12-34" stores 12 and " 42 " stores 42. " 123456" is refused
    // because 123456 is above 9999, and 9999 is the highest accepted code.
    const Case cases[] = {{"12345", nullptr}, {"99999999999999999999", nullptr}, {" 123456", nullptr},
                          {"9999", "9999"},   {"12-34", "12"},                   {" 42 ", "42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui.shown.clear();
        w.Cmb_InstoreBarcodeSettingNumber.choose(0);
        const std::string before = file_bytes();
        w.E_FlagCode.set_focus();
        w.E_FlagCode.user_replace_text(c.text);
        // Clears the box's own warning so that only the save's message is counted.
        ui.shown.clear();  // the box's own warning
        // Newspaper is set to 1 so that a refused save can be seen to have left it at 0.
        w.Cmb_NewsPaper.choose(1);
        w.C_Salva.click();
        if (c.stored) {
            EXPECT_EQ(bcds_to_number(format(1).FlagCode, 2), c.stored);
            // A stored code counts as a save of format 1, so the selector moves on to 2.
            EXPECT_EQ(w.Cmb_InstoreBarcodeSettingNumber.text(), "2");
            continue;
        }
        expect_shown_once(english_text("FRM_ALL_SAVE_BOX_KO_MSG") + "\r\rFlag Code: \"" + c.text + "\"");
        EXPECT_EQ(first_difference(file_bytes(), before), -1);
        EXPECT_EQ(bcds_to_number(format(1).FlagCode, 2), "21");
        EXPECT_EQ(format(1).Newspaper, 0);
        EXPECT_EQ(w.shown_format(), 1);
        EXPECT_EQ(w.E_FlagCode.text(), c.text);
    }
}

// A number typed or pasted into the selector shows its format at once, so the save stores what
// the window shows into the format it names; a number above 10 is format 10; a text that names no
// format leaves the one on show, and the save refuses it.
TEST_F(InstoreTest, TheSelectorShowsTheFormatItsTextNames) {
    auto& w = open();
    // "7" shows format 7 at once: flag code 27 and FC number 1, both from SetUp.
    w.Cmb_InstoreBarcodeSettingNumber.user_replace_text("7");
    EXPECT_EQ(w.shown_format(), 7);
    EXPECT_EQ(w.E_FlagCode.text(), "27");
    EXPECT_EQ(w.Cmb_NumberOfFc.text(), "1");
    w.C_Salva.click();
    EXPECT_EQ(format(7).NumberOfFc, 1);
    EXPECT_EQ(bcds_to_number(format(7).FlagCode, 2), "27");
    EXPECT_EQ(w.Cmb_InstoreBarcodeSettingNumber.text(), "8");

    w.Cmb_InstoreBarcodeSettingNumber.set_focus();
    w.Cmb_InstoreBarcodeSettingNumber.user_replace_text("");
    // Typing "12" is turned into "10", the highest format.
    w.Cmb_InstoreBarcodeSettingNumber.type("12");
    EXPECT_EQ(w.Cmb_InstoreBarcodeSettingNumber.text(), "10");
    EXPECT_EQ(w.shown_format(), 10);
    // Blanks around the number still name format 3.
    w.Cmb_InstoreBarcodeSettingNumber.user_replace_text(" 3 ");
    EXPECT_EQ(w.shown_format(), 3);
    EXPECT_EQ(w.E_FlagCode.text(), "23");

    // The text stays as the user made it, and the save reads it whole, as any list: "5." names
    // format 5, "5x" shows format 5 by its leading digits but names none.
    w.Cmb_InstoreBarcodeSettingNumber.user_replace_text("5x");
    EXPECT_EQ(w.shown_format(), 5);
    EXPECT_EQ(w.Cmb_InstoreBarcodeSettingNumber.text(), "5x");
    expect_save_refused_at(w.Cmb_InstoreBarcodeSettingNumber, "5x", "Instore Barcode Setting Number", w.C_Salva);
    ui.shown.clear();
    // "5." names format 5, so the save goes through and the selector moves on to 6.
    w.Cmb_InstoreBarcodeSettingNumber.user_replace_text("5.");
    w.Cmb_NumberOfFc.choose(3);
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(format(5).NumberOfFc, 3);
    EXPECT_EQ(w.shown_format(), 6);
    w.Cmb_InstoreBarcodeSettingNumber.user_replace_text("3");

    for (const char* none : {"abc", "", "0"}) {
        ui.shown.clear();
        const std::string before = file_bytes();
        w.Cmb_InstoreBarcodeSettingNumber.user_replace_text(none);
        EXPECT_EQ(w.shown_format(), 3) << none;
        w.C_Salva.click();
        EXPECT_EQ(first_difference(file_bytes(), before), -1) << none;
        expect_shown_once(english_text("FRM_ALL_SAVE_BOX_KO_MSG") + "\r\rInstore Barcode Setting Number: \"" + none + "\"");
    }
}

TEST_F(InstoreTest, ATypedTextThatNamesNoItemRefusesTheWholeSave) {
    struct Case {
        const char* digits_of_flag;
        const char* log;
    };
    // "x" is not a number, while "256" and "7" are numbers that are not items of the
    // digits-in-flag list; all three get the same log line and refusal.
    const Case cases[] = {
        {"x", "FrmInstoreBarcodeSetting C_Salva: not an item of the list: x"},
        {"256", "FrmInstoreBarcodeSetting C_Salva: not an item of the list: 256"},
        {"7", "FrmInstoreBarcodeSetting C_Salva: not an item of the list: 7"},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        auto& w = open();
        const std::string before = file_bytes();
        // Resets format 3 in the image to its SetUp values, so each pass starts from 0 code length
        // and 0 price check.
        put(3, 23, 2, 5, 1, 0, 0, 0);
        w.Cmb_InstoreBarcodeSettingNumber.choose(2);
        // Both lists are changed before the bad one, so the checks below prove that a refused save
        // leaves no field stored in the image.
        w.Cmb_CodeLenght.choose(1);
        w.Cmb_PriceCheckDigit.choose(1);
        w.Cmb_DigitsOfFlag.user_replace_text(c.digits_of_flag);
        w.C_Salva.click();
        EXPECT_EQ(log_lines().back(), c.log) << c.digits_of_flag;
        expect_shown_once(english_text("FRM_ALL_SAVE_BOX_KO_MSG") + "\r\rDigits in Flag: \"" + c.digits_of_flag + "\"");
        EXPECT_EQ(first_difference(file_bytes(), before), -1);
        // The fields before the bad one are not left in the image either.
        EXPECT_EQ(format(3).CodeLength, 0) << c.digits_of_flag;
        EXPECT_EQ(format(3).PriceCheckDigit, 0) << c.digits_of_flag;
        EXPECT_EQ(format(3).DigitsOfFlag, 2);
        w.unload();
    }
}

// A typed text is read as the item it names: the item as shown, or its value alone with or
// without its point; an empty list reads as 0, as before.
TEST_F(InstoreTest, ATypedTextIsReadAsTheItemItNames) {
    auto& w = open();
    // Accepted forms: the item with surrounding blanks, the value alone, the value with its point,
    // and "03" read as 3.
    w.Cmb_CodeLenght.user_replace_text(" 1. SHORT ");
    w.Cmb_PriceCheckDigit.user_replace_text("1");
    w.Cmb_NewsPaper.user_replace_text("1.");
    w.Cmb_DigitsOfPrice.user_replace_text("03");
    w.C_Salva.click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(format(1).CodeLength, 1);
    EXPECT_EQ(format(1).PriceCheckDigit, 1);
    EXPECT_EQ(format(1).Newspaper, 1);
    EXPECT_EQ(format(1).DigitsOfPrice, 3);
    // The previous save moved the selector to format 2, so format 1 is chosen again before each
    // save.
    w.Cmb_InstoreBarcodeSettingNumber.choose(0);
    w.Cmb_NewsPaper.user_replace_text("");
    w.C_Salva.click();
    EXPECT_EQ(format(1).Newspaper, 0);
    // "2" is a valid number, but the newspaper list holds only 0 and 1.
    for (const char* bad : {"abc", "1x", "0.5", "2"}) {
        ui.shown.clear();
        w.Cmb_InstoreBarcodeSettingNumber.choose(0);
        w.Cmb_NewsPaper.user_replace_text(bad);
        w.C_Salva.click();
        expect_shown_once(english_text("FRM_ALL_SAVE_BOX_KO_MSG") + "\r\rNews paper: \"" + bad + "\"");
    }
}

TEST_F(InstoreTest, GridHeaderFollowsTheLanguage) {
    // Only the FC number header and the YES text are replaced; the other headers stay English.
    set_lang_text("FRM_INSTORE_BARCODE_COL_NUMBER_OF_FC_MSG", "Nombre FC");
    set_lang_text("FRM_ALL_YES", "OUI");
    auto& w = open();
    EXPECT_EQ(w.FG_InstoreBarcode.text_matrix(0, 4), "Nombre FC");
    EXPECT_EQ(w.FG_InstoreBarcode.text_matrix(0, 3), "Digits in Price");
    EXPECT_EQ(w.Cmb_PriceCheckDigit.text(), "1. OUI");
}

TEST_F(InstoreTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmInstoreBarcodeSetting>(); }

}  // namespace
}  // namespace tavolex::testing
