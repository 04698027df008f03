/*
 * Checks the clerk programming window, which edits one of 15 clerk records at a time (name,
 * password and eight option bits) beside a grid of all clerks. Each record is 28 bytes from
 * kClerkTable: a 24-byte name, the bits byte, a spare byte and a two-byte BCD password, as the
 * save test's expected bytes lay out. SetUp seeds the records and saves. Tests pick a clerk
 * through the selector or grid, edit and save, then compare image and file bytes with copies
 * patched at at(n).
 */
#include "editors/clerks_keys/clerk_system_program.h"

#include "image/conversions.h"
#include "image/settings.h"

#include "tests/editors/dept_editor_fixture.h"

namespace tavolex::testing {
namespace {

// Clerk records start at this file offset and are kClerkSize bytes each.
constexpr std::size_t kClerkTable = 2507;
constexpr std::size_t kClerkSize = 28;

class ClerkTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        settings().ModelIndex = 1;
        // Every clerk gets a numbered name, no bits and its number as password; clerks 1 and 2 are
        // then seeded again.
        for (int n = 1; n <= 15; ++n) put(n, "CLERK " + std::to_string(n), 0, n);
        // Clerk 1: void and refund disabled, training; spare byte 0x5A (never touched).
        put(1, "ANNA", 0x83, 7, 0x5A);
        // Clerk 2: every bit set, a four-digit password.
        put(2, "MARCO", 0xFF, 1234);
        save_image();
    }

    // Writes one record into the image only; the password goes in as two BCD bytes.
    void put(int n, const std::string& name, std::uint8_t bits, std::int64_t password, std::uint8_t spare = 0) {
        ClerkRecord& c = clerk(n);
        set_fixed_text(c.Name, name);
        c.ClerkBits = bits;
        c.Spare = spare;
        number_to_bcds(c.Password, 2, password);
    }
    ClerkRecord& clerk(int n) { return image().Clerk[static_cast<std::size_t>(n - 1)]; }
    // File offset of clerk n, counted from 1: at(2) = 2507 + 28 = 2535.
    static std::size_t at(int n) { return kClerkTable + kClerkSize * static_cast<std::size_t>(n - 1); }
    // Reads the stored two-byte BCD password back as decimal text, e.g. "42".
    std::string password(int n) { return bcds_to_number(clerk(n).Password, 2); }

    FrmClerkSystemProgram& open() {
        auto& w = forms::window<FrmClerkSystemProgram>();
        w.show();
        return w;
    }
    // Lists in window order, not bit order. The save test shows Void, Refund, Discount, Extra
    // Invoice and Mode on bits 0, 1, 2, 6 and 7.
    static std::vector<forms::ComboBox*> bit_lists(FrmClerkSystemProgram& w) {
        return {&w.Cmb_Void, &w.Cmb_Refund, &w.Cmb_Discount, &w.Cmb_PaidOut,
                &w.Cmb_NegativeDeptPlu, &w.Cmb_Coupon, &w.Cmb_ExtraInvoice, &w.Cmb_Mode};
    }
};

TEST_F(ClerkTest, OpensOnClerkOneWithTheGridOfTheImage) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program Clerk System");
    EXPECT_EQ(w.L_NegativeDeptPlu.caption(), "Negative Dept & PLU");
    EXPECT_EQ(w.L_PswMax.caption(), "(Max 999)");
    EXPECT_EQ(w.Cmb_ClerkNumber.text(), "1");
    EXPECT_EQ(w.Cmb_ClerkNumber.list_count(), 15);
    EXPECT_EQ(w.E_Name.text(), "ANNA");
    EXPECT_EQ(w.E_Name.max_length(), 24);
    // The box shows the password as three digits, so 7 appears as "007".
    EXPECT_EQ(w.E_Password.text(), "007");
    // Clerk 1's bits 0x83 set Void, Refund and Mode; a list shows item 1 for a set bit.
    const std::vector<std::string> shown{"1. DISABLE", "1. DISABLE", "0. ENABLE", "0. ENABLE",
                                         "0. ENABLE",  "0. ENABLE",  "0. ENABLE", "1. TRAINING"};
    const auto lists = bit_lists(w);
    for (std::size_t b = 0; b < 8; ++b) {
        EXPECT_EQ(lists[b]->text(), shown[b]) << b;
        EXPECT_EQ(lists[b]->style(), forms::ComboStyle::PickOnly) << b;
        EXPECT_TRUE(lists[b]->visible()) << b;
    }
    EXPECT_EQ(w.Cmb_Mode.items(), (std::vector<std::string>{"0. NORMAL", "1. TRAINING"}));

    const auto& g = w.Fg_Clerk;
    // A header row plus one row per clerk, and 11 columns in the header order below, which differs
    // from the list order.
    ASSERT_EQ(g.rows(), 16);
    ASSERT_EQ(g.cols(), 11);
    const std::vector<std::string> header{"Clerk",  "Name",      "Pdw",      "Void",       "Refund", "Discount",
                                          "Coupon", "E.Invoice", "Paid Out", "N. Dep&PLU", "Mode"};
    const std::vector<std::string> row1{"1",      "ANNA                    ", "007",    "disable", "disable", "enable",
                                        "enable", "enable",                   "enable", "enable",  "training"};
    const std::vector<std::string> row2{"2",       "MARCO                   ", "1234",    "disable", "disable", "disable",
                                        "disable", "disable",                  "disable", "disable", "training"};
    const int widths[] = {570, 3330, 540, 1170, 1070, 905, 890, 910, 900, 1275, 770};
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(g.text_matrix(0, c), header[c]) << c;
        EXPECT_EQ(g.text_matrix(1, c), row1[c]) << c;
        EXPECT_EQ(g.text_matrix(2, c), row2[c]) << c;
        EXPECT_EQ(g.col_width(c), widths[c]) << c;
    }
    // The clerk on show has its row cyan except the number column.
    for (int c = 1; c < 11; ++c) EXPECT_EQ(g.cell_back_color(1, c), forms::colors::cyan) << c;
    EXPECT_NE(g.cell_back_color(1, 0), forms::colors::cyan);
    EXPECT_TRUE(log_lines().empty());
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(ClerkTest, SaveWritesOnlyTheClerkOnShowAndMovesOn) {
    const std::string before = image_bytes();
    auto& w = open();
    w.E_Name.user_replace_text("BEATRICE");
    w.Cmb_Void.choose(0);
    w.Cmb_Discount.choose(1);
    w.Cmb_ExtraInvoice.choose(1);
    w.Cmb_Mode.choose(0);
    w.E_Password.set_focus();
    EXPECT_EQ(w.E_Password.text(), "007");  // got focus keeps the leading zeros
    w.E_Password.user_replace_text("42");
    w.C_Salva.click();

    std::string expected = before;
    expected.replace(at(1), 24, "BEATRICE                ");
    // 0x46 sets bits 1, 2 and 6: Refund kept, Discount and Extra Invoice chosen, Void and Mode
    // cleared.
    expected[at(1) + 24] = static_cast<char>(0x46);  // refund, discount, extra invoice
    // The spare byte stays as seeded.
    expected[at(1) + 25] = static_cast<char>(0x5A);
    // Password 42 as BCD, low pair first: 0x42, then 0x00.
    expected[at(1) + 26] = static_cast<char>(0x42);
    expected[at(1) + 27] = 0;
    EXPECT_EQ(first_difference(file_bytes(), expected), -1);
    EXPECT_EQ(first_difference(image_bytes(), expected), -1);
    // A save moves on to the next clerk, and the highlight moves with it.
    EXPECT_EQ(w.Cmb_ClerkNumber.text(), "2");
    EXPECT_EQ(w.E_Name.text(), "MARCO");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(1, 1), "BEATRICE                ");
    // The grid shows the password three digits wide.
    EXPECT_EQ(w.Fg_Clerk.text_matrix(1, 2), "042");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(1, 5), "disable");
    EXPECT_EQ(w.Fg_Clerk.cell_back_color(1, 3), forms::colors::white);
    EXPECT_EQ(w.Fg_Clerk.cell_back_color(2, 3), forms::colors::cyan);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ClerkTest, SaveMovesToTheNextClerkBelowFourteen) {
    auto& w = open();
    // Saving clerks 1 to 13 moves on by one; after 14 and 15 the window stays where it is.
    for (auto [saved, shown] : {std::pair{1, 2}, std::pair{13, 14}, std::pair{14, 14}, std::pair{15, 15}}) {
        w.Cmb_ClerkNumber.choose(saved - 1);
        w.E_Name.user_replace_text("SAVED " + std::to_string(saved));
        w.C_Salva.click();
        EXPECT_EQ(w.Cmb_ClerkNumber.text(), std::to_string(shown)) << saved;
        EXPECT_EQ(w.shown_clerk(), shown) << saved;
        // "SAVED n" is padded to 24: for 13, that is 24 - 6 - 2 = 16 blanks after it.
        EXPECT_EQ(fixed_text(clerk(saved).Name), "SAVED " + std::to_string(saved) + std::string(24 - 6 - std::to_string(saved).size(), ' '));
    }
}

TEST_F(ClerkTest, NameIsBlankPaddedOrCutToTwentyFourCharacters) {
    auto& w = open();
    w.E_Name.user_replace_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // typing stops at 24
    EXPECT_EQ(w.E_Name.text(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    w.C_Salva.click();
    // After this save the window is on clerk 2, so the next save writes clerk 2.
    EXPECT_EQ(fixed_text(clerk(1).Name), "ABCDEFGHIJKLMNOPQRSTUVWX");
    w.E_Name.set_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // a longer text set by code is cut at save
    w.C_Salva.click();
    EXPECT_EQ(fixed_text(clerk(2).Name), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST_F(ClerkTest, PasswordBoxLimitAndThreeDigits) {
    struct Case {
        const char* typed;
        const char* after_focus;
        int messages;
        const char* stored;
    };
    // Each case gives the typed text, the box after focus leaves it, how many too-high messages
    // the typing raised, and the stored value. "1000" refuses its fourth digit with one message
    // and keeps 100; "0042" becomes 42 and shows as "042".
    const Case cases[] = {
        {"5", "005", 0, "5"},     {"", "000", 0, "0"},    {"999", "999", 0, "999"},
        {"1000", "100", 1, "100"}, {"0042", "042", 0, "42"}, {"9999", "999", 1, "999"},
    };
    auto& w = open();
    for (const Case& c : cases) {
        ui.shown.clear();
        w.Cmb_ClerkNumber.choose(4);
        w.E_Password.set_focus();
        EXPECT_EQ(w.E_Password.text(), "005") << c.typed;  // clerk 5's password, zeros kept
        w.E_Password.user_replace_text("");
        w.E_Password.type(c.typed);
        EXPECT_EQ(too_high_shown(), c.messages) << c.typed;
        w.E_Name.set_focus();
        // Leaving the box pads it to three digits.
        EXPECT_EQ(w.E_Password.text(), c.after_focus) << c.typed;
        w.C_Salva.click();
        EXPECT_EQ(password(5), c.stored) << c.typed;
        // The save moved the window to clerk 6; putting 5 back lets the next choose(4) reload
        // "005".
        number_to_bcds(clerk(5).Password, 2, std::int64_t{5});
    }
    // A password of 0 empties the box for editing.
    w.Cmb_ClerkNumber.choose(4);
    w.E_Password.set_text("000");
    w.E_Password.set_focus();
    EXPECT_EQ(w.E_Password.text(), "");
    // Keys other than digits and Backspace are dropped.
    w.E_Password.type("1a2.3");
    EXPECT_EQ(w.E_Password.text(), "123");
}

TEST_F(ClerkTest, PastedPasswordThatIsNotANumberFailsTheSave) {
    auto& w = open();
    const std::string before = image_bytes();
    w.E_Name.user_replace_text("ANNIE");
    w.E_Password.set_focus();
    w.E_Password.user_replace_text("1x2");
    // A pasted password that is not a number refuses the whole save. Nothing is written, one
    // message names the box and its text, and the window keeps clerk 1 with the edits.
    w.C_Salva.click();
    EXPECT_EQ(w.E_Password.text(), "1x2");
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"FrmClerkSystemProgram Salva: Type mismatch"});
    expect_shown_once(box_refused("Password", "1x2"));
    EXPECT_EQ(w.Cmb_ClerkNumber.text(), "1");
    EXPECT_EQ(w.E_Name.text(), "ANNIE");
}

TEST_F(ClerkTest, FourDigitPasswordIsCutWhenShown) {
    auto& w = open();
    // Clerk 2's four-digit password raises the too-high message when shown and is cut to 123 in
    // the box; the grid keeps 1234 until the save stores 123.
    w.Cmb_ClerkNumber.choose(1);
    EXPECT_EQ(too_high_shown(), 1);
    EXPECT_EQ(w.E_Password.text(), "123");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(2, 2), "1234");
    w.C_Salva.click();
    EXPECT_EQ(password(2), "123");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(2, 2), "123");
}

// The seven lists that took typed text are pick-only: a typed "1" picks item 1 and sets the bit.
TEST_F(ClerkTest, OptionListsArePickOnlySoATypedDigitPicksItsItem) {
    auto& w = open();
    w.Cmb_ClerkNumber.choose(2);  // clerk 3: every bit clear
    const auto lists = bit_lists(w);
    for (forms::ComboBox* list : lists) {
        list->type("1");
        EXPECT_EQ(list->list_index(), 1) << list->name();
    }
    w.Cmb_Void.type("x");  // no item starts with it: nothing changes
    EXPECT_EQ(w.Cmb_Void.text(), "1. DISABLE");
    w.C_Salva.click();
    // Typing "1" in each list set its bit, all eight of them: 0xFF.
    EXPECT_EQ(clerk(3).ClerkBits, 0xFF);
    // The save moved on to clerk 4, so clerk 3 is chosen again.
    w.Cmb_ClerkNumber.choose(2);
    for (forms::ComboBox* list : lists) list->type("0");
    w.C_Salva.click();
    EXPECT_EQ(clerk(3).ClerkBits, 0x00);
}

// The selector takes only its items: a typed key or a pasted text leaves the clerk on show, and
// the save stores that clerk.
TEST_F(ClerkTest, TheSelectorTakesNoTypedOrPastedText) {
    auto& w = open();
    w.Cmb_ClerkNumber.choose(2);
    for (const char* pasted : {" 07", "16", "0", "abc", ""}) {
        // Each round types a key, then pastes; neither moves the selector off clerk 3.
        w.Cmb_ClerkNumber.type("7");
        w.Cmb_ClerkNumber.user_replace_text(pasted);
        EXPECT_EQ(w.Cmb_ClerkNumber.text(), "3") << pasted;
        EXPECT_EQ(w.shown_clerk(), 3) << pasted;
    }
    w.E_Name.user_replace_text("EDITED");
    w.C_Salva.click();
    EXPECT_EQ(fixed_text(clerk(3).Name), "EDITED" + std::string(18, ' '));
    EXPECT_EQ(fixed_text(clerk(7).Name), "CLERK 7" + std::string(17, ' '));
    // The save stored clerk 3 and moved to 4; clerk 7 was not touched.
    EXPECT_EQ(w.Cmb_ClerkNumber.text(), "4");
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ClerkTest, AGridClickOutsideTheClerksSelectsNothing) {
    auto& w = open();
    // A click that reaches the grid on its header row selects nothing either.
    w.Cmb_ClerkNumber.choose(2);
    // set_row and on_click together stand for a click that lands on the header row.
    w.Fg_Clerk.set_row(0);
    w.Fg_Clerk.on_click();
    EXPECT_EQ(w.Cmb_ClerkNumber.text(), "3");
    EXPECT_EQ(w.shown_clerk(), 3);
    EXPECT_EQ(w.Fg_Clerk.cell_back_color(3, 1), forms::colors::cyan);
}

TEST_F(ClerkTest, LoadersTrapTheirOwnErrorsAndSaveRefusesAListWithoutItem) {
    auto& w = open();
    // Carica_Clerk with 16, past the 15 clerks, logs the error and leaves clerk 1 on show.
    w.Carica_Clerk(16);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"FrmClerkSystemProgram Carica_Clerk: Subscript out of range"});
    EXPECT_EQ(w.shown_clerk(), 1);
    // A list left without an item (a load that stopped early) stores nothing.
    w.Cmb_ClerkNumber.choose(2);
    w.Cmb_Coupon.clear();
    w.E_Name.user_replace_text("EDITED");
    const std::string before = image_bytes();
    w.C_Salva.click();
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
    // The emptied list refuses the save before anything is written, and the window stays on clerk
    // 3.
    EXPECT_EQ(log_lines().back(), "FrmClerkSystemProgram Salva: Invalid property value");
    expect_shown_once(box_refused("Coupon", ""));
    EXPECT_EQ(w.Cmb_ClerkNumber.text(), "3");
}

// The message names the list by its label as the window draws it: the one "&" the label holds
// (the language file's "&&") shows as it is.
TEST_F(ClerkTest, ARefusedSaveNamesAListWhoseLabelHoldsAnAmpersand) {
    struct Case {
        const char* language_text;  // "": no language text
        const char* label;
    };
    const Case cases[] = {{"", "Negative Dept & PLU"}, {"Rayon && PLU n\xE9g.", "Rayon & PLU n\xE9g."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        reset_lang_text();
        // An empty language_text leaves the default label.
        if (*c.language_text) set_lang_text("FRM_CLERK_SYSTEM_PROGRAM_L_NEGATIVE_DEPT_PLU", c.language_text);
        auto& w = open();
        ui.shown.clear();
        w.Cmb_NegativeDeptPlu.clear();
        w.C_Salva.click();
        EXPECT_EQ(log_lines().back(), "FrmClerkSystemProgram Salva: Invalid property value");
        expect_shown_once(box_refused(c.label, ""));
        // Closing lets the next open pick up the next case's language text.
        w.C_Annulla.click();
    }
}

TEST_F(ClerkTest, GridClickShowsThatClerk) {
    auto& w = open();
    // The clicked row chooses the clerk whatever the column; row 5 is clerk 5.
    w.Fg_Clerk.click_cell(5, 4);
    EXPECT_EQ(w.Cmb_ClerkNumber.text(), "5");
    EXPECT_EQ(w.E_Name.text(), "CLERK 5");
    EXPECT_EQ(w.Fg_Clerk.cell_back_color(5, 1), forms::colors::cyan);
    EXPECT_EQ(w.Fg_Clerk.cell_back_color(1, 1), forms::colors::white);
    w.C_Salva.click();
    EXPECT_EQ(w.Cmb_ClerkNumber.text(), "6");
}

// Names keep their bytes: trailing blanks go at load, leading ones and register characters
// without a PC equivalent stay when only the password or options change.
TEST_F(ClerkTest, UnchangedNameKeepsItsStoredBytes) {
    // Leading blanks, byte 200 and trailing blanks. The box trims the trailing ones and shows byte
    // 200 as 215.
    const std::string odd = std::string("  BOB") + static_cast<char>(200) + "  ";
    put(4, odd, 0, 4);
    const std::string stored = fixed_text(clerk(4).Name);
    auto& w = open();
    w.Cmb_ClerkNumber.choose(3);
    EXPECT_EQ(w.E_Name.text(), std::string("  BOB") + static_cast<char>(215));
    w.E_Password.set_focus();
    w.E_Password.user_replace_text("321");
    w.Cmb_Mode.choose(1);
    w.C_Salva.click();
    // Only the password and options changed, so the stored name bytes, blanks and byte 200
    // included, stay as they were.
    EXPECT_EQ(fixed_text(clerk(4).Name), stored);
    EXPECT_EQ(file_bytes().substr(at(4), 24), stored);
    EXPECT_EQ(password(4), "321");

    // A changed name is written left-aligned from the box's text.
    w.Cmb_ClerkNumber.choose(3);
    w.E_Name.user_replace_text("  BOBBY");
    w.C_Salva.click();
    // Leading blanks typed in the box are kept.
    EXPECT_EQ(fixed_text(clerk(4).Name), "  BOBBY                 ");
    // Typing a name back to its loaded text counts as unchanged.
    w.Cmb_ClerkNumber.choose(3);
    // Seeding the image again and choosing clerk 4 reloads it. Typing X and then the loaded text
    // back counts as no change, so the stored bytes stay.
    put(4, odd, 0, 4);
    w.Cmb_ClerkNumber.choose(3);
    w.E_Name.user_replace_text("X");
    w.E_Name.user_replace_text(std::string("  BOB") + static_cast<char>(215));
    w.C_Salva.click();
    EXPECT_EQ(fixed_text(clerk(4).Name), stored);
}

// The name the box is compared with follows the image: not after a save that failed at a field
// (the image is put back), but after one whose only failure was the file write (the window stays
// on the clerk, whose image now holds the new name).
TEST_F(ClerkTest, NameIsComparedWithWhatTheImageHoldsAfterAFailedSave) {
    const std::string file = dati() + "PRG_MODE.BIN";
    const auto name_in = [](const std::string& bytes) { return bytes.substr(at(1), 24); };
    auto& w = open();
    w.E_Name.user_replace_text("ANNIE");
    w.E_Password.set_text("12a");  // pasted text that is not a number
    w.C_Salva.click();
    // The failed save put the image back, so the name there is still ANNA.
    EXPECT_EQ(name_in(image_bytes()), "ANNA" + std::string(20, ' '));
    w.E_Password.set_text("007");
    w.C_Salva.click();
    // The box still differs from the ANNA in the image, so the retry writes ANNIE.
    EXPECT_EQ(name_in(file_bytes()), "ANNIE" + std::string(19, ' '));

    w.Cmb_ClerkNumber.choose(0);
    ui.shown.clear();  // clerk 2's four-digit password was refused on show
    std::filesystem::remove(file);
    // A directory in the file's place makes the write fail.
    std::filesystem::create_directory(file);
    w.E_Name.user_replace_text("ANNA");
    w.C_Salva.click();
    EXPECT_EQ(texts_shown(), (std::vector<std::string>{save_not_written_message()}));
    // Only the write failed: the window stays on clerk 1, and the image keeps the new name ANNA.
    EXPECT_EQ(w.shown_clerk(), 1);
    EXPECT_EQ(name_in(image_bytes()), "ANNA" + std::string(20, ' '));
    std::filesystem::remove(file);
    w.E_Name.user_replace_text("ANNIE");
    w.C_Salva.click();
    // The box now differs from the ANNA in the image, so ANNIE is written once the file can be
    // created.
    EXPECT_EQ(name_in(file_bytes()), "ANNIE" + std::string(19, ' '));
}

TEST_F(ClerkTest, KV40HidesExtraInvoiceAndKeepsItsBit) {
    settings().ModelIndex = 0;
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_FALSE(w.L_ExtraInvoice.visible());
    EXPECT_FALSE(w.Cmb_ExtraInvoice.visible());
    // The extra-invoice column is hidden by width 0 and an empty header, but its cells still hold
    // text.
    EXPECT_EQ(w.Fg_Clerk.col_width(7), 0);
    EXPECT_EQ(w.Fg_Clerk.text_matrix(0, 7), "");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(2, 7), "disable");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(0, 8), "Paid Out");
    // Clerk 3 gets bit 6 set (0x40), which the hidden list still shows as item 1.
    put(3, "CLERK 3", 0x40, 3);
    const std::string before = image_bytes();
    for (int n : {1, 3}) {
        w.Cmb_ClerkNumber.choose(n - 1);
        EXPECT_EQ(w.Cmb_ExtraInvoice.list_index(), n == 3 ? 1 : 0);
        w.C_Salva.click();
    }
    // Saving keeps bit 6, and with nothing else changed the file equals the earlier image.
    EXPECT_EQ(clerk(3).ClerkBits, 0x40);
    EXPECT_EQ(first_difference(file_bytes(), before), -1);
}

TEST_F(ClerkTest, LanguageTextsReplaceCaptionsItemsAndHeaders) {
    set_lang_text("FRM_CLERK_SYSTEM_PROGRAM_TITLE", "Caissiers");
    set_lang_text("FRM_ALL_DISABLE", "D\xC9SACTIV\xC9");
    set_lang_text("FRM_CLERK_SYSTEM_PROGRAM_CMB_MODE_1_MSG", "FORMATION");
    set_lang_text("FRM_CLERK_SYSTEM_COL_VOID_MSG", "Annul.");
    set_lang_text("FRM_CLERK_SYSTEM_PROGRAM_L_NEGATIVE_DEPT_PLU", "Rayon && PLU n\xE9g.");
    auto& w = open();
    EXPECT_EQ(w.caption(), "Caissiers");
    EXPECT_EQ(w.L_NegativeDeptPlu.caption(), "Rayon & PLU n\xE9g.");
    EXPECT_EQ(w.Cmb_Void.items(), (std::vector<std::string>{"0. ENABLE", "1. D\xC9SACTIV\xC9"}));
    EXPECT_EQ(w.Cmb_Mode.text(), "1. FORMATION");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(0, 3), "Annul.");
    // Grid cells show the item words in lower case.
    EXPECT_EQ(w.Fg_Clerk.text_matrix(1, 3), "d\xE9sactiv\xE9");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(1, 10), "formation");
    EXPECT_EQ(w.Fg_Clerk.text_matrix(0, 10), "Mode");  // the last four headers stay English
    const std::string before = image_bytes();
    w.C_Salva.click();
    // The saved bits follow item indexes, not their words, so the image is unchanged.
    EXPECT_EQ(first_difference(image_bytes(), before), -1);
}

TEST_F(ClerkTest, ClosingDropsEditsAndShowsTheMenu) {
    auto& w = open();
    w.E_Name.user_replace_text("CHANGED");
    w.C_Annulla.click();
    // Closing unloads the window and shows the programming menu.
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(forms::window<FrmProgramMode>().visible());
    w.Cmb_ClerkNumber.choose(3);
    w.show();
    // The next show opens on clerk 1 with the image's name, so the closed edit is gone.
    EXPECT_EQ(w.E_Name.text(), "ANNA");
    // The clerk on show survives the unload: its row is whitened in the new grid.
    w.Cmb_ClerkNumber.choose(3);
    w.unload();
    w.show();
    EXPECT_EQ(w.Fg_Clerk.cell_back_color(4, 1), forms::colors::white);
    EXPECT_EQ(w.Fg_Clerk.cell_back_color(1, 1), forms::colors::cyan);
}

TEST_F(ClerkTest, OpensFromTheProgrammingMenu) {
    auto& menu = forms::window<FrmProgramMode>();
    menu.show();
    menu.C_ClerkSystemProgram.click();
    EXPECT_TRUE(forms::window<FrmClerkSystemProgram>().visible());
    EXPECT_FALSE(menu.visible());
}

TEST_F(ClerkTest, SendToEcrSendsWhatWasLastSaved) {
    auto& w = open();
    w.C_Salva.click();
    const std::string saved = file_bytes();
    w.E_Name.user_replace_text("NOT SAVED");
    ui.shown.clear();  // clerk 2's four-digit password was cut on show
    // Sending sends the saved file, not the name typed since.
    w.C_Invia_Ecr.click();
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
    // All three buttons are enabled again after the send.
    EXPECT_TRUE(w.C_Salva.enabled() && w.C_Invia_Ecr.enabled() && w.C_Annulla.enabled());
}

TEST_F(ClerkTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmClerkSystemProgram>(); }

}  // namespace
}  // namespace tavolex::testing
