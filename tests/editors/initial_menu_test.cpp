/*
 * Tests the initial setup window. It shows the language, date, time, key tone, winding motor,
 * rounding and register mode options, and it keeps the business ID in a hidden box. A save with no
 * edits keeps every byte. A new language shows one message, then loads up to 148 captions from the
 * language's file in Setup, each cut or padded to its field width. A missing file warns and leaves
 * the captions alone, and a stored value outside a list is never taken as a change. In debug mode
 * an extra button loads captions without saving the language.
 */
#include "editors/settings/initial_menu.h"

#include "image/conversions.h"
#include "image/settings.h"
#include "tests/editors/settings_fixture.h"

namespace tavolex::testing {
namespace {

using W = FrmInitialMenu;

// SetUp puts "OLD n" into all 148 captions and fixes the option bytes. It saves the image and
// writes a German caption file, so a caption load shows up as a change.
class InitialMenuTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        settings().DebugMode = false;
        for (int n = 1; n <= 148; ++n) set_caption(n, "OLD " + std::to_string(n));
        image().OptionFlags.EcrLanguage = 0;
        image().OptionFlags.EuropeanRounding = 2;
        // 0xF5 is 1111 0101: bit 0 set gives "1. MM-DD-YY", bit 1 clear gives "0. 24 HOUR", and
        // bit 2 set gives "1. NO SOUND".
        image().OptionFlags.OptionBits9 = 0xF5;   // date and key tone here; bits 3-7 are others'
        // 0xFE leaves bit 0 clear, so the winding motor list reads "0. ONLY EJ".
        image().OptionFlags.OptionBits10 = 0xFE;  // winding motor clear
        // 0x20 is bit 5 alone, so the register mode list reads "1. RECEIPT MODE".
        image().OptionFlags.OptionBits11 = 0x20;  // receipt mode
        // The box shows these five bytes as "12345678".
        image().BusinessID = {0x78, 0x56, 0x34, 0x12, 0x00};
        save_image();
        // German captions: one line per text, the header cut to its width.
        std::string german;
        // Caption 11 gets 30 'K's, which is longer than its field, so the load must cut it. The
        // test below expects 24 of them to remain.
        for (int n = 1; n <= 148; ++n) german += (n == 11 ? std::string(30, 'K') : "DE " + std::to_string(n)) + "\r\n";
        write_file(root() + "Setup/German.txt", german);
    }
    // Writes through the field view returned by caption_text, cutting the text at the field width
    // and filling the rest with blanks.
    void set_caption(int n, const std::string& text) {
        const auto field = caption_text(image(), n);
        for (std::size_t i = 0; i < field.size(); ++i) field[i] = i < text.size() ? text[i] : ' ';
    }
    std::string caption(int n) {
        const auto field = caption_text(image(), n);
        return std::string(field.data(), field.size());
    }
    // The 2430 image bytes starting at offset 3137, compared whole to prove that no caption moved.
    std::string captions() { return image_bytes().substr(3137, 2430); }
};

TEST_F(InitialMenuTest, LoadShowsTheOptionsAndAnUnchangedSaveKeepsEveryByte) {
    const std::string before = image_bytes();
    auto& w = open<W>();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Initial Setup");
    EXPECT_EQ(w.L_Titolo.caption(), "INITIAL SETUP MENU");
    EXPECT_EQ(w.Cmb_Lingua.items(), (std::vector<std::string>{"0. ENGLISH", "1. SPANISH", "2. FRENCH", "3. GERMAN",
                                                              "4. DUTCH", "5. PORTOGUESE", "6. DANISH", "7. NORWEGIAN"}));
    EXPECT_EQ(w.Cmb_Lingua.text(), "0. ENGLISH");
    EXPECT_EQ(w.Cmb_DateFormat.items(), (std::vector<std::string>{"0. DD-MM-YY", "1. MM-DD-YY"}));
    EXPECT_EQ(w.Cmb_DateFormat.text(), "1. MM-DD-YY");
    EXPECT_EQ(w.Cmb_TimeFormat.text(), "0. 24 HOUR");
    EXPECT_EQ(w.Cmb_KeyTone.text(), "1. NO SOUND");
    EXPECT_EQ(w.Cmb_WindingMotor.items(), (std::vector<std::string>{"0. ONLY EJ", "1. PRG, X.Z MODE"}));
    EXPECT_EQ(w.Cmb_WindingMotor.text(), "0. ONLY EJ");
    EXPECT_EQ(w.Cmb_EuRoundigSel.items(), (std::vector<std::string>{"0. NO", "1. EURO", "2. SWISS", "3. DANISH"}));
    EXPECT_EQ(w.Cmb_EuRoundigSel.text(), "2. SWISS");
    EXPECT_EQ(w.Cmb_RegisterMode.text(), "1. RECEIPT MODE");
    EXPECT_EQ(w.E_BusinessID.text(), "12345678");
    EXPECT_EQ(w.E_BusinessID.max_length(), 10);
    EXPECT_FALSE(w.E_BusinessID.visible());
    EXPECT_FALSE(w.L_BusinessID.visible());
    // DebugMode is false from SetUp, so the debug load button stays hidden.
    EXPECT_FALSE(w.C_SettaLingua.visible());
    w.C_Salva.click();
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    // Both the written file and the image in memory must be unchanged.
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(InitialMenuTest, EachBitListOwnsItsBit) {
    expect_each_list_owns_its_bit<W>({{&W::Cmb_DateFormat, 9, 0},
                                      {&W::Cmb_TimeFormat, 9, 1},
                                      {&W::Cmb_KeyTone, 9, 2},
                                      {&W::Cmb_WindingMotor, 10, 0},
                                      {&W::Cmb_RegisterMode, 11, 5}});
}

TEST_F(InitialMenuTest, ANewLanguageLoadsItsCaptionsAfterOneMessage) {
    auto& w = open<W>();
    // Item 3 is "3. GERMAN", the language whose caption file SetUp wrote.
    w.Cmb_Lingua.choose(3);
    w.C_Salva.click();
    ASSERT_EQ(texts_shown(), std::vector<std::string>{"Changing the language resets all ECR parameters"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Information);
    EXPECT_EQ(image().OptionFlags.EcrLanguage, 3);
    // Field widths follow from the padding: caption 1 is 12 wide ("DE 1" plus 8 blanks), while
    // captions 11 and 148 are 24 wide (6 characters plus 18 blanks).
    EXPECT_EQ(caption(1), "DE 1        ");
    EXPECT_EQ(caption(11), std::string(24, 'K'));
    EXPECT_EQ(caption(148), "DE 148" + std::string(18, ' '));
    // The captions are loaded before the file is written, so the file matches the image, captions
    // included.
    EXPECT_EQ(first_difference(file_bytes(), image_bytes()), -1);

    // The same language again: no message, the captions stay as they are.
    ui.shown.clear();
    // The edited caption proves that a second save of the same language does not reload the file
    // over it.
    set_caption(2, "EDITED");
    w.C_Salva.click();
    EXPECT_TRUE(texts_shown().empty());
    EXPECT_EQ(caption(2), "EDITED      ");
}

TEST_F(InitialMenuTest, AMissingCaptionFileKeepsTheCaptionsAndTheSaveGoesOn) {
    const std::string old_captions = captions();
    auto& w = open<W>();
    // Item 5 is Portuguese, and no file for it exists in Setup.
    w.Cmb_Lingua.choose(5);
    w.C_Salva.click();
    EXPECT_EQ(texts_shown(), (std::vector<std::string>{"Changing the language resets all ECR parameters",
                                                       "Warning! The Language file definition is not present"}));
    EXPECT_EQ(ui.shown[1].icon, os::MsgIcon::Exclamation);
    EXPECT_EQ(log().back(), "The file language 5 is not present");
    EXPECT_EQ(captions(), old_captions);
    // The language byte, byte 0 of the file, is still saved as 5 even though no captions were
    // loaded.
    EXPECT_EQ(file_bytes()[0], 5);
}

// A stored language without an item shows none, and a list showing none means "unchanged": no
// message, no caption load, the byte kept.
TEST_F(InitialMenuTest, AnUnknownStoredLanguageNeverWipesTheCaptions) {
    // An English file now exists, so any caption load would visibly change caption 1. Debug mode
    // also shows the load button, so both paths are exercised.
    write_file(root() + "Setup/English.txt", "EN 1\r\n");
    settings().DebugMode = true;
    // 8 is one past the last item, 7, and 200 is far beyond it; both leave the list with no
    // selection.
    for (const std::uint8_t stored : {std::uint8_t{8}, std::uint8_t{200}}) {
        image().OptionFlags.EcrLanguage = stored;
        save_image();
        const std::string before = image_bytes();
        auto& w = open<W>();
        EXPECT_EQ(w.Cmb_Lingua.list_index(), -1);
        EXPECT_EQ(w.Cmb_Lingua.text(), "");
        w.C_SettaLingua.click();
        w.C_Salva.click();
        EXPECT_TRUE(texts_shown().empty());
        EXPECT_EQ(first_difference(file_bytes(), before), -1) << int(stored);
        // Unloading lets the next pass open the window afresh on the new stored value.
        w.unload();
    }
}

TEST_F(InitialMenuTest, TheBusinessIdIsNeverRewrittenFromItsHiddenBox) {
    // The box is emptied before each save, yet the five ID bytes, at file offset 25, must stay
    // exactly as set.
    for (const Bytes<5> id : {Bytes<5>{0x78, 0x56, 0x34, 0x12, 0x00}, Bytes<5>{0xAB, 0xFF, 0x1A, 0x00, 0x99}}) {
        image().BusinessID = id;
        auto& w = open<W>();
        w.E_BusinessID.user_replace_text("");  // whatever the box holds
        w.C_Salva.click();
        EXPECT_EQ(image().BusinessID, id);
        EXPECT_EQ(file_bytes().substr(25, 5), std::string(id.begin(), id.end()));
        w.unload();
    }
}

TEST_F(InitialMenuTest, RoundingOutsideTheListIsSavedAsZero) {
    // 4 lies outside the four items 0 to 3, so the list shows none and the save stores 0. After
    // choosing "3. DANISH", byte 4 of the file holds 3.
    image().OptionFlags.EuropeanRounding = 4;
    auto& w = open<W>();
    EXPECT_EQ(w.Cmb_EuRoundigSel.list_index(), -1);
    w.C_Salva.click();
    EXPECT_EQ(image().OptionFlags.EuropeanRounding, 0);
    w.Cmb_EuRoundigSel.choose(3);
    w.C_Salva.click();
    EXPECT_EQ(file_bytes()[4], 3);
}

TEST_F(InitialMenuTest, TheDebugButtonLoadsCaptionsWithoutChangingTheLanguage) {
    // The debug button loads the chosen language's captions into the image but stores no language,
    // writes no file and shows no message.
    settings().DebugMode = true;
    const std::string saved = file_bytes();
    auto& w = open<W>();
    EXPECT_TRUE(w.C_SettaLingua.visible());
    w.Cmb_Lingua.choose(3);
    w.C_SettaLingua.click();
    EXPECT_EQ(caption(1), "DE 1        ");
    EXPECT_EQ(image().OptionFlags.EcrLanguage, 0);
    EXPECT_EQ(file_bytes(), saved);
    EXPECT_TRUE(texts_shown().empty());
}

// The date keys are read crosswise; with the English file loaded each item reads what it stores.
TEST_F(InitialMenuTest, LanguageTextsFollowTheirNumbers) {
    write_file(root() + "Setup/FrmDescEng.txt", english_language_file());
    // With this file loaded the items must still read in stored order: "0. DD-MM-YY" first.
    ASSERT_TRUE(load_language_file("FrmDescEng.txt"));
    auto& menu = open<FrmSettingMode>();
    menu.C_Initial_Setup.click();
    auto& w = forms::window<W>();
    EXPECT_EQ(w.Cmb_DateFormat.items(), (std::vector<std::string>{"0. DD-MM-YY", "1. MM-DD-YY"}));
    EXPECT_EQ(w.Cmb_Lingua.item(5), "5. PORTOGUESE");
    w.C_Annulla.click();
    EXPECT_TRUE(menu.visible());

    // An emptied language text falls back to the English item, so item 3 reads "3. GERMAN". The
    // text set for date format 1 appears on item 0, the crosswise reading. Showing the window
    // again rebuilds the items.
    for (int n = 0; n < 8; ++n) set_lang_text("FRM_INITIAL_MENU_CMB_LINGUA" + std::to_string(n) + "_MSG", "L" + std::to_string(n));
    set_lang_text("FRM_INITIAL_MENU_CMB_LINGUA3_MSG", "");
    set_lang_text("FRM_INITIAL_MENU_CMB_DATA_FORMAT1_MSG", "JJ-MM-AA");
    w.show();
    EXPECT_EQ(w.Cmb_Lingua.item(2), "2. L2");
    EXPECT_EQ(w.Cmb_Lingua.item(3), "3. GERMAN");
    EXPECT_EQ(w.Cmb_Lingua.item(7), "7. L7");
    EXPECT_EQ(w.Cmb_DateFormat.item(0), "0. JJ-MM-AA");
}

TEST_F(InitialMenuTest, AFailedSendIsReportedOnce) { expect_failed_send_is_reported<W>(); }

}  // namespace
}  // namespace tavolex::testing
