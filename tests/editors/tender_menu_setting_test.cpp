/*
 * Drives the payment-media window of the clerk keys editor through the keys-editor fixture, which
 * names the tender records and seeds their HDLO and TenderBits bytes before saving them to the
 * file. Each test opens the window, acts on its controls as a user would, and checks the controls
 * or the file. expect_file compares the whole file with the bytes from before plus the listed
 * offset changes. Records map to controls by index: three frames hold records 1, 0 and 2, and six
 * tab pages hold records 3 to 8. Every save rewrites record 4's out-of-range HDLO to zero, so each
 * change list starts with that byte.
 */
#include "editors/clerks_keys/tender_menu_setting.h"

#include "tests/editors/keys_editor_fixture.h"

namespace tavolex::testing {
namespace {

class TenderTest : public KeysEditorTest {
protected:
    void SetUp() override {
        KeysEditorTest::SetUp();
        const char* names[] = {"CASH", "CHEQUE", "CREDIT", "VISA", "MASTER", "AMEX", "DEBIT", "VOUCHER", "GIFT"};
        for (std::size_t n = 0; n < kTenderCount; ++n) {
            set_fixed_text(image().Tender[n].Name, names[n]);
            // HDLO cycles 0 to 4 by record, so record 7 gets 2 and record 1 gets 1. Bits 0-2 of
            // TenderBits carry the record number: record 5 gets 0xFD and record 2 gets 0xFA.
            image().Tender[n].HDLO = static_cast<std::uint8_t>(n % 5);
            image().Tender[n].TenderBits = static_cast<std::uint8_t>(0xF8 | n);  // bits 3-7 set: not ours
        }
        image().Tender[4].HDLO = 7;  // outside the list
        save_image();
    }
    FrmTenderMenuSetting& open() {
        auto& w = forms::window<FrmTenderMenuSetting>();
        w.show();
        return w;
    }
    // File offset of record n's name. The expected changes put HDLO at +12 and TenderBits at +13.
    static std::size_t name_at(int n) { return kTenderAt + kTenderSize * static_cast<std::size_t>(n); }
};

// Each frame holds the controls of the medium its table gives: frame 0 (CHECK) record 1, frame 1
// (TOTAL) record 0, frame 2 (CHARGE) record 2; the cards' pages records 3 to 8.
TEST_F(TenderTest, FramesAndPagesHoldTheirMediumsControls) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Program Payment Media");
    struct Frame {
        int frame, record;
        const char* caption;
        const char* name;
    };
    for (const Frame& f : {Frame{0, 1, "CHECK", "CHEQUE"}, Frame{1, 0, "TOTAL", "CASH"}, Frame{2, 2, "CHARGE", "CREDIT"}}) {
        SCOPED_TRACE(f.caption);
        // frame_record swaps the first two: frame 0 shows record 1, frame 1 shows record 0, and
        // frame 2 keeps record 2.
        EXPECT_EQ(FrmTenderMenuSetting::frame_record(f.frame), f.record);
        EXPECT_EQ(w.F_Payment[f.frame].caption(), f.caption);
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &w.E_Name[f.record], &w.Cmb_Halo[f.record], &w.Cmb_TenderingAmount[f.record],
                 &w.Cmb_ChangeAllowed[f.record], &w.Cmb_Drawer[f.record], &w.L_Nome[f.record], &w.L_Drawer[f.record]})
            EXPECT_EQ(c->container(), &w.F_Payment[f.frame]) << c->full_name();
        EXPECT_EQ(w.E_Name[f.record].text(), f.name);
    }
    ASSERT_EQ(w.Tab_Credit.tabs(), 6);
    EXPECT_EQ(w.Tab_Credit.tab(), 0);
    const char* cards[] = {"VISA", "MASTER", "AMEX", "DEBIT", "VOUCHER", "GIFT"};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(w.Tab_Credit.tab_caption(p), "CARD " + std::to_string(p + 1));
        EXPECT_EQ(w.E_Name[3 + p].container(), &w.Tab_Credit);
        EXPECT_EQ(w.E_Name[3 + p].container_page(), p);
        EXPECT_EQ(w.Cmb_Drawer[3 + p].container_page(), p);
        EXPECT_EQ(w.E_Name[3 + p].text(), cards[p]);
        // Only the page on show can be reached, and the window opens on page 0.
        EXPECT_EQ(w.E_Name[3 + p].reachable(), p == 0);
    }
}

TEST_F(TenderTest, ListsShowTheStoredOptions) {
    auto& w = open();
    EXPECT_EQ(w.L_ChangeAllowed[5].caption(), "Change Allowed");
    EXPECT_EQ(w.Cmb_Halo[0].items(), (std::vector<std::string>{"0. NO LIMIT", "1. (0 - 0.99)", "2. (0 - 9.99)",
                                                               "3. (0 - 99.99)", "4. (0 - 999.99)"}));
    EXPECT_EQ(w.Cmb_Halo[3].text(), "3. (0 - 99.99)");
    // HDLO 7 matches no item, so the list shows no choice rather than a clamped one.
    EXPECT_EQ(w.Cmb_Halo[4].list_index(), -1);
    EXPECT_EQ(w.Cmb_Halo[4].text(), "");
    // Medium 5: bits 0 and 2 set, bit 1 clear.
    EXPECT_EQ(w.Cmb_TenderingAmount[5].text(), "1. COMPULSORY");
    EXPECT_EQ(w.Cmb_ChangeAllowed[5].text(), "0. YES");
    EXPECT_EQ(w.Cmb_Drawer[5].text(), "1. CLOSED");
    EXPECT_EQ(w.Cmb_TenderingAmount[0].items(), (std::vector<std::string>{"0. NOT COMPULSORY", "1. COMPULSORY"}));
    // Record 2's 0xFA has bit 1 set, which the change list shows as item 1.
    EXPECT_EQ(w.Cmb_ChangeAllowed[2].text(), "1. NO");
    EXPECT_EQ(w.Cmb_Drawer[2].items(), (std::vector<std::string>{"0. OPEN", "1. CLOSED"}));
}

TEST_F(TenderTest, SaveWithoutChangesZeroesOnlyAnHdloOutsideTheList) {
    const std::string before = file_bytes();
    auto& w = open();
    w.C_Salva.click();
    // Nothing was edited, yet record 4's HDLO byte goes from 7 to 0 and no log line is written.
    expect_file(before, {{name_at(4) + 12, 0}});
    EXPECT_TRUE(log_lines().empty());
}

// A name left alone keeps its stored bytes (leading blanks, a register character the PC lacks);
// only trailing blanks are dropped from the box.
TEST_F(TenderTest, UntouchedNamesKeepTheirBytes) {
    const char odd = byte_without_pc_equivalent();
    set_fixed_text(image().Tender[1].Name, std::string("  CH") + odd + "QUE");
    set_fixed_text(image().Tender[6].Name, " DEBIT");
    save_image();
    const std::string before = file_bytes();
    auto& w = open();
    // The byte the PC lacks reaches the box through sostituzione_from_ecr. Record 1 is never
    // edited, so its raw byte stays in the file.
    EXPECT_EQ(w.E_Name[1].text(), "  CH" + sostituzione_from_ecr(std::string(1, odd)) + "QUE");
    EXPECT_EQ(w.E_Name[6].text(), " DEBIT");
    w.E_Name[0].set_focus();
    w.E_Name[0].user_replace_text("  CONTANTI");
    w.C_Salva.click();
    // Only record 0's first ten bytes change, spelling "  CONTANTI" with both leading blanks kept.
    // Records 1 and 6 keep their stored bytes.
    expect_file(before, {{name_at(4) + 12, 0}, {name_at(0), ' '}, {name_at(0) + 1, ' '}, {name_at(0) + 2, 'C'},
                         {name_at(0) + 3, 'O'}, {name_at(0) + 4, 'N'}, {name_at(0) + 5, 'T'}, {name_at(0) + 6, 'A'},
                         {name_at(0) + 7, 'N'}, {name_at(0) + 8, 'T'}, {name_at(0) + 9, 'I'}});
}

TEST_F(TenderTest, NameChangedBackAfterASaveIsStored) {
    auto& w = open();
    expect_name_changed_back_is_stored(w.E_Name[0], w.C_Salva, name_at(0), 12, "CASH", "CASHX");
}

TEST_F(TenderTest, NameIsCutToTwelveCharacters) {
    auto& w = open();
    w.E_Name[2].user_replace_text("ABCDEFGHIJKLM");
    EXPECT_EQ(w.E_Name[2].text(), "ABCDEFGHIJKL");
    w.E_Name[2].set_sel_start(12);
    w.E_Name[2].type("N");
    // With twelve characters in the box, a key typed at the end is refused rather than pushed past
    // the limit.
    EXPECT_EQ(w.E_Name[2].text(), "ABCDEFGHIJKL");
    w.C_Salva.click();
    EXPECT_EQ(fixed_text(image().Tender[2].Name), "ABCDEFGHIJKL");
}

// A card's controls are reached through its page; a save stores the medium of the controls' index.
TEST_F(TenderTest, EditsOnAFrameAndAPageGoToTheirRecords) {
    const std::string before = file_bytes();
    auto& w = open();
    // Record 7 sits on page 4, because card page p holds record 3 + p.
    w.Cmb_Halo[7].choose(4);  // page 4 is not on show: nothing happens
    EXPECT_EQ(w.Cmb_Halo[7].text(), "2. (0 - 9.99)");
    w.Tab_Credit.click_tab(4);
    w.Cmb_Halo[7].choose(4);
    w.Cmb_TenderingAmount[7].choose(0);
    w.Cmb_ChangeAllowed[7].choose(0);
    w.Cmb_Drawer[7].choose(0);
    w.Cmb_Halo[1].choose(0);  // the CHECK frame: record 1
    w.Cmb_Drawer[1].choose(1);
    w.Cmb_Halo[2].type("4");  // the lists discard typed keys
    // The save moves record 7's HDLO from 2 to 4 and record 1's from 1 to 0. Record 2 is untouched
    // because the typed 4 was dropped.
    w.C_Salva.click();
    // Record 7: bits 0-2 of 0xFF cleared; record 1: 0xF9 gets bit 2.
    expect_file(before, {{name_at(4) + 12, 0}, {name_at(7) + 12, 4}, {name_at(7) + 13, 0xF8}, {name_at(1) + 12, 0},
                         {name_at(1) + 13, 0xFD}});
    // The page on show survives a save, but reopening the window starts again on page 0.
    EXPECT_EQ(w.Tab_Credit.tab(), 4);
    w.unload();
    w.show();
    EXPECT_EQ(w.Tab_Credit.tab(), 0);
}

TEST_F(TenderTest, LanguageTextsSetCaptionsPagesAndItems) {
    set_lang_text("FRM_TENDER_MENU_SETTING_F_PAYMENT1", "CONTANTI");
    // Frames and pages share the F_PAYMENT keys. Key 1 names frame 1, while key 5 names page 2,
    // the third card, so page keys start at 3. Keys left unset keep the built-in captions.
    set_lang_text("FRM_TENDER_MENU_SETTING_F_PAYMENT5", "CARTA 3");
    set_lang_text("FRM_TENDER_MENU_SETTING_L_DRAWER", "Cassetto");
    set_lang_text("FRM_TENDER_MENU_SETTING_CMB_CHANGE_ALLOWED_1_MSG", "NO RESTO");
    const std::string before = file_bytes();
    auto& w = open();
    EXPECT_EQ(w.F_Payment[1].caption(), "CONTANTI");
    EXPECT_EQ(w.F_Payment[0].caption(), "CHECK");
    EXPECT_EQ(w.Tab_Credit.tab_caption(2), "CARTA 3");
    EXPECT_EQ(w.Tab_Credit.tab_caption(3), "CARD 4");
    EXPECT_EQ(w.Tab_Credit.tab(), 0);
    for (int n = 0; n < 9; ++n) EXPECT_EQ(w.L_Drawer[n].caption(), "Cassetto");
    EXPECT_EQ(w.Cmb_ChangeAllowed[2].text(), "1. NO RESTO");
    w.C_Salva.click();
    // Language texts change only what is shown, so the file differs just by the usual HDLO byte.
    expect_file(before, {{name_at(4) + 12, 0}});
}

TEST_F(TenderTest, SendToEcrSendsWhatWasLastSaved) {
    auto& w = open();
    // Taken after opening: opening alone writes nothing, so this is the last saved file.
    const std::string saved = file_bytes();
    w.E_Name[0].user_replace_text("UNSAVED");
    w.C_Invia_Ecr.click();
    // The send takes the file as saved: the unsaved name edit never reaches the register, and no
    // message is shown.
    EXPECT_EQ(folder->in_register("PRG_MODE.BIN"), saved);
    EXPECT_TRUE(texts_shown().empty());
}

TEST_F(TenderTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmTenderMenuSetting>(); }

}  // namespace
}  // namespace tavolex::testing
