// The advanced setting window driven through the headless forms layer: report chains, key
// layout and pop-up key lists, and the models' factory pop-up key lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/default_source.h"
#include "editors/keyboard/frm_advanced_setting.h"
#include "image/default_files.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "platform/forms/forms.h"
#include "shell/frm_setup.h"
#include "shell/lang_text.h"
#include "tests/editors/dept_editor_fixture.h"

namespace tavolex {
namespace {

using testing::read_file;
using testing::write_file;

// Function codes used below. The window names them "VOID", "%1" and "RA".
constexpr std::uint8_t kVoid = 41, kP1 = 34, kRa = 38;

// Starts every test on model 0, the KV40 keyboard. TearDown clears DebugMode because one test sets
// it on the shared settings.
class AdvancedSettingTest : public testing::ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        use_model(0);
    }
    void TearDown() override {
        settings().DebugMode = false;
        ItemEditorTest::TearDown();
    }
    // A layout of the model: digit keys in place, key n holding DEPT n (code 81 + n) up to 20,
    // PLU n - 20 beyond, fixed cells NO OPERATION.
    void use_model(int model) {
        settings().ModelIndex = model;
        auto& layout = image().KeyboardLayout;
        const keyboard::KeyMap& map = key_map_of_model(model);
        for (std::size_t p = 0; p < layout.size(); ++p) {
            const int n = map[p];
            // Each position's key number n from the model's map becomes code 81 + n, and a cell
            // with n 0 gets NO OPERATION. For example key 26 gets 107, which the window shows as
            // "PLU 6".
            layout[p] = n == 0 ? kNoOperation : static_cast<std::uint8_t>(n <= 20 ? 81 + n : 81 + n);
        }
        // The digit block's first position and row step. On the KV40, rows start at 12, 23 and 34,
        // so positions 12 to 14 get 7, 8 and 9, and positions 34 to 36 get 1, 2 and 3. These
        // overwrite the codes set just above.
        const int first = model == 1 ? 39 : 12, step = model == 1 ? 15 : 11;
        const std::uint8_t digits[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) layout[static_cast<std::size_t>(first + r * step + k)] = digits[r][k];
        // Written so the file matches the image before the window opens, which the byte
        // comparisons in the tests rely on.
        save_image();
    }
    FrmAdvancedSetting& open() {
        auto& w = forms::window<FrmAdvancedSetting>();
        w.show();
        return w;
    }
    // Chooses the key list item of code in the list.
    static void choose(FrmAdvancedSetting& w, std::uint8_t code) {
        // Items start with the code and ". ", and rfind at 0 is a starts-with test. The dot keeps
        // code 3 from matching the "38. " item.
        const std::string prefix = std::to_string(code) + ". ";
        for (int i = 0; i < w.Cmb_KeyList.list_count(); ++i)
            if (w.Cmb_KeyList.item(i).rfind(prefix, 0) == 0) return w.Cmb_KeyList.choose(i);
        FAIL() << "no item for " << int(code);
    }
    static std::size_t position_of(int model, std::uint8_t key) {
        // The key must exist on that model's map, because the result is dereferenced unchecked.
        return static_cast<std::size_t>(*n_tasto_to_key_position(key_map_of_model(model), key));
    }
    // The name a key label shows: its caption, a long name broken over two lines, and the whole
    // name as its tool tip.
    static std::string name_on(const forms::Label& l) {
        // Line breaks become blanks, so the caption "PAYMENT\nTRANSFER" must equal the tool tip
        // "PAYMENT TRANSFER".
        std::string c = l.caption();
        for (char& ch : c)
            if (ch == '\n') ch = ' ';
        EXPECT_EQ(c, l.tool_tip());
        return c;
    }
    std::uint8_t layout_at(int model, std::uint8_t key) { return image().KeyboardLayout[position_of(model, key)]; }
    // The 5 x 8 bytes of the pop-up lists, and the chains' 10 bytes, as the file holds them.
    std::string popup_in_file() const { return file_bytes().substr(176, 40); }
    // Two bytes per chain, chain i at offset 316 + 2i.
    std::string chains_in_file() const { return file_bytes().substr(316, 10); }
};

TEST_F(AdvancedSettingTest, OpensFromTheSetupMenuOnTheModelsKeyboardAndReturnsToIt) {
    auto& menu = forms::window<FrmSetup>();
    menu.show();
    // Opening from the setup menu hides the menu, and Annulla at the end shows it again.
    menu.C_AdvancedSetting.click();
    auto& w = forms::window<FrmAdvancedSetting>();
    ASSERT_TRUE(w.visible());
    EXPECT_FALSE(menu.visible());
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Advanced Setting");
    // No language text is loaded: the design page stays in front.
    EXPECT_EQ(w.Tab_AdvancedOption.tab(), FrmAdvancedSetting::kKeyboardPage);
    EXPECT_EQ(w.Tab_AdvancedOption.tab_caption(0), "CHAIN REPORT SELECT");
    EXPECT_EQ(w.Tab_Keyboard.tab(), 0);
    EXPECT_EQ(w.Tab_Keyboard.tab_caption(1), "ECRKV60");
    EXPECT_EQ(w.Tab_Chain.tab_caption(3), "4");
    EXPECT_EQ(w.SSTab1.tab_caption(4), "5");
    EXPECT_EQ(w.C_RestoreDefault.caption(), "Restore Default");
    EXPECT_EQ(w.C_RestoreDefaultPop[2].caption(), "Restore Defaut");
    EXPECT_EQ(w.chain_box(3).caption(), "Sales Clerk");
    EXPECT_EQ(w.popup_box(4, 62).caption(), "TABLE#/NEW BAL.");
    EXPECT_FALSE(w.C_nuovi_default.visible());
    // The key list starts with no item chosen.
    EXPECT_EQ(w.Cmb_KeyList.list_count(), 133);
    EXPECT_EQ(w.Cmb_KeyList.text(), "");
    // Code 23 has a box on each pop-up page, but it is hidden on all five.
    for (int page = 0; page < 5; ++page) EXPECT_FALSE(w.popup_box(page, 23).visible());
    EXPECT_EQ(name_on(w.L_key[1]), "DEPT 1");
    EXPECT_EQ(name_on(w.L_key[26]), "PLU 6");
    EXPECT_EQ(w.L_key[26].fore_color(), forms::colors::black);
    EXPECT_EQ(w.key_code_of_position(), image().KeyboardLayout);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(log_lines().empty());
    w.C_Annulla.click();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(menu.visible());
}

TEST_F(AdvancedSettingTest, LanguageTextsDecideTheOpeningPageAndReplaceTheCaptions) {
    struct Case {
        std::vector<int> pages_with_text;
        int opens_on;
    };
    // The window opens on the highest-numbered page whose caption text is loaded. With no text it
    // opens on page 1, the same page as without any language file.
    const Case cases[] = {{{0, 1, 2}, 2}, {{0}, 0}, {{0, 1}, 1}, {{}, 1}};
    const char* keys[] = {"FRM_ADVANCED_SETTINF_TAB1_ADVANCED_OPTION", "FRM_ADVANCED_SETTINF_TAB2_ADVANCED_OPTION",
                          "FRM_ADVANCED_SETTINF_TAB3_ADVANCED_OPTION"};
    for (const Case& c : cases) {
        reset_lang_text();
        for (int page : c.pages_with_text) set_lang_text(keys[page], "PAGE " + std::to_string(page));
        // One text serves the keyboard's restore button and every pop-up page's restore button.
        set_lang_text("FRM_ADVANCED_SETTING_C_RESTORE_DEFAULT_MSG", "Werkseinstellung");
        set_lang_text("FRM_ADVANCED_SETTING_CHK_GUEST_MSG", "GAST");
        set_lang_text("FRM_ADVANCED_SETTING_CHK_HOURLY_MSG", "Stunden");
        auto& w = open();
        EXPECT_EQ(w.Tab_AdvancedOption.tab(), c.opens_on);
        for (int page : c.pages_with_text) EXPECT_EQ(w.Tab_AdvancedOption.tab_caption(page), "PAGE " + std::to_string(page));
        EXPECT_EQ(w.Tab_Keyboard.tab(), 0);  // the model's keyboard, whatever page the strip passed
        EXPECT_EQ(w.C_RestoreDefault.caption(), "Werkseinstellung");
        EXPECT_EQ(w.C_RestoreDefaultPop[4].caption(), "Werkseinstellung");
        EXPECT_EQ(w.popup_box(3, 63).caption(), "GAST");
        EXPECT_EQ(w.chain_box(5).caption(), "Stunden");
        EXPECT_EQ(w.Tab_Chain.tab_caption(0), "1");
        w.C_Annulla.click();
    }
}

TEST_F(AdvancedSettingTest, AFunctionOtherThanNoOperationSitsOnOneKeyOnly) {
    auto& layout = image().KeyboardLayout;
    layout[position_of(0, 2)] = kVoid;
    // The window keeps duplicates until a click assigns that function again.
    layout[position_of(0, 3)] = kVoid;  // a loaded layout may hold one function twice
    layout[12] = kRa;                   // a fixed digit position holding the code
    layout[position_of(0, 5)] = kRa;
    auto& w = open();
    EXPECT_EQ(name_on(w.L_key[2]), "VOID");

    choose(w, kRa);
    EXPECT_EQ(w.L_Preview.caption(), "RA");
    // Placing RA on key 1 takes it off key 5, which was its only holder among the programmable
    // keys. Both changed keys turn red.
    w.L_key[1].click();
    EXPECT_EQ(name_on(w.L_key[1]), "RA");
    EXPECT_EQ(w.L_key[1].fore_color(), forms::colors::red);
    EXPECT_EQ(name_on(w.L_key[5]), "NO OPERATION");
    EXPECT_EQ(w.L_key[5].fore_color(), forms::colors::red);
    // Position 12 is a fixed digit cell. The window's copy also drops RA there, but Save skips
    // that position.
    EXPECT_EQ(w.key_code_of_position()[12], kNoOperation);  // set, but never written back

    choose(w, kVoid);  // key 2 already holds it: key 2 turns red, key 3 loses it
    w.L_key[2].click();
    EXPECT_EQ(name_on(w.L_key[2]), "VOID");
    EXPECT_EQ(w.L_key[2].fore_color(), forms::colors::red);
    EXPECT_EQ(name_on(w.L_key[3]), "NO OPERATION");

    choose(w, kNoOperation);  // NO OPERATION changes the clicked key only
    w.L_key[4].click();
    EXPECT_EQ(name_on(w.L_key[4]), "NO OPERATION");
    EXPECT_EQ(name_on(w.L_key[6]), "DEPT 6");
    EXPECT_EQ(w.L_key[6].fore_color(), forms::colors::black);

    w.Cmb_KeyList.set_focus();
    w.Cmb_KeyList.user_replace_text("");  // an empty text puts NO OPERATION
    w.L_key[7].click();
    EXPECT_EQ(name_on(w.L_key[7]), "NO OPERATION");
    w.Cmb_KeyList.set_focus();
    // The typed text is parsed up to its first dot, so "200." gives code 200. That code has no
    // name in the list.
    w.Cmb_KeyList.user_replace_text("200.");  // a code without a name shows an empty label
    w.L_key[8].click();
    EXPECT_EQ(name_on(w.L_key[8]), "");
    EXPECT_EQ(w.L_key[8].tool_tip(), "");
    w.Cmb_KeyList.set_focus();
    w.Cmb_KeyList.user_replace_text("PAYMENT");  // no point: NO OPERATION
    w.L_key[9].click();
    EXPECT_EQ(name_on(w.L_key[9]), "NO OPERATION");
    choose(w, 44);
    w.L_key[9].click();
    w.Cmb_KeyList.set_focus();
    // Clicking key 9 with 44 first puts code 44 there. Then the value 300 fails the byte range
    // check, is logged and is replaced by NO OPERATION on key 9.
    w.Cmb_KeyList.user_replace_text("300.");  // above a byte: logged, and NO OPERATION
    w.L_key[9].click();
    EXPECT_EQ(name_on(w.L_key[9]), "NO OPERATION");
    EXPECT_EQ(log_lines(), std::vector<std::string>{"ottieni_numero : value 300 out of range 0-255"});

    // Code 49 has a long name, so the label breaks it over two lines.
    choose(w, 49);
    w.L_key[10].click();
    EXPECT_EQ(w.L_key[10].caption(), "PAYMENT\nTRANSFER");
    EXPECT_EQ(w.L_key[10].tool_tip(), "PAYMENT TRANSFER");

    // Save writes only programmable positions to the image and then writes the image to the file
    // in one go.
    w.C_Salva.click();
    EXPECT_EQ(layout_at(0, 1), kRa);
    EXPECT_EQ(layout_at(0, 5), kNoOperation);
    EXPECT_EQ(layout_at(0, 2), kVoid);
    EXPECT_EQ(layout_at(0, 3), kNoOperation);
    EXPECT_EQ(layout_at(0, 8), 200);
    EXPECT_EQ(layout[12], kRa);  // positions without a programmable key keep what they hold
    EXPECT_EQ(file_bytes(), image_bytes());
    EXPECT_EQ(w.L_key[1].fore_color(), forms::colors::red);  // Save keeps the colours
}

TEST_F(AdvancedSettingTest, LayoutCodesWithoutANameShowEmptyLabelsAndAreWrittenBackUnchanged) {
    // Code 200 and code 0 have no name in the list.
    image().KeyboardLayout[position_of(0, 9)] = 200;
    image().KeyboardLayout[position_of(0, 10)] = 0;
    const std::string before = image_bytes();
    auto& w = open();
    EXPECT_EQ(name_on(w.L_key[9]), "");
    EXPECT_EQ(name_on(w.L_key[10]), "");
    // Saving unchanged keys must write back the same bytes, so codes without a name are kept
    // rather than turned into NO OPERATION.
    w.C_Salva.click();
    EXPECT_EQ(file_bytes(), before);
}

TEST_F(AdvancedSettingTest, OnlyTheModelsOwnKeyboardTakesClicksAndAKeyWithoutPositionChangesNothing) {
    image().KeyboardLayout[0] = 90;  // position 0: a cell without a programmable key
    auto& w = open();
    choose(w, kVoid);
    // The other model's keyboard page refuses the click and stays on the model's own page, also
    // after switching away from the keyboard page and back.
    w.Tab_Keyboard.click_tab(1);
    EXPECT_EQ(w.Tab_Keyboard.tab(), 0);
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kPopUpPage);
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kKeyboardPage);
    EXPECT_EQ(w.Tab_Keyboard.tab(), 0);
    const keyboard::KeyMap before = w.key_code_of_position();
    // Calls the handler directly, skipping any click guard, to show the model check lies in the
    // handler itself.
    w.L_key2[1].on_click();  // even raised directly, the KV60's labels do nothing on the KV40
    w.assegna_tasto_selezionato(34);  // no key 34 on the KV40
    w.assegna_tasto_selezionato(0);
    EXPECT_EQ(w.key_code_of_position(), before);
    EXPECT_EQ(name_on(w.L_key[7]), "DEPT 7");
    w.C_Salva.click();
    EXPECT_EQ(image().KeyboardLayout[0], 90);
}

TEST_F(AdvancedSettingTest, LoadingForTheKV40AfterTheKV60UsesOnlyTheKV40Keys) {
    use_model(1);
    auto& w = open();
    // On the KV60 the window opens on the second keyboard page, and key 69 holds code 150, shown
    // as "PLU 49".
    EXPECT_EQ(w.Tab_Keyboard.tab(), 1);
    EXPECT_EQ(name_on(w.L_key2[69]), "PLU 49");
    choose(w, kVoid);
    w.L_key2[69].click();
    // Annulla drops the VOID placed on key 69, so the image keeps no KV60 edit.
    w.C_Annulla.click();

    reset_program_image();
    use_model(0);
    open();
    EXPECT_EQ(w.Tab_Keyboard.tab(), 0);
    // Positions from 53 on hold no KV40 key number after loading, so nothing left over from the
    // KV60 map can take a click.
    for (std::size_t p = 53; p < 89; ++p) EXPECT_EQ(w.key_number_of_position()[p], 0) << p;
    EXPECT_EQ(w.key_code_of_position(), image().KeyboardLayout);
    EXPECT_EQ(name_on(w.L_key[33]), "PLU 13");
    const auto before = image().KeyboardLayout;
    w.L_key2[69].on_click();
    w.C_Salva.click();
    EXPECT_EQ(image().KeyboardLayout, before);
}

TEST_F(AdvancedSettingTest, RestoreDefaultShowsTheDefaultKeysAndSaveWritesOnlyProgrammableOnes) {
    // The file has one byte per layout position, 89 in all. Positions 12 and 0 have no
    // programmable key, yet hold VOID here to show that Save ignores them.
    std::string defaults(89, static_cast<char>(kVoid));  // fixed positions hold VOID too
    defaults[position_of(0, 1)] = static_cast<char>(kP1);
    write_file(dati() + "KEY_DEFAULTKV40.BIN", defaults);
    const std::string before = image_bytes();
    auto& w = open();
    choose(w, kRa);
    w.L_key[2].click();
    // Restore Default fills only the window from the model's default file. Key 2, just changed to
    // RA and red, shows VOID again and goes back to black.
    w.C_RestoreDefault.click();
    EXPECT_EQ(name_on(w.L_key[1]), "%1");
    EXPECT_EQ(name_on(w.L_key[2]), "VOID");
    EXPECT_EQ(w.L_key[2].fore_color(), forms::colors::black);
    EXPECT_EQ(image_bytes(), before);  // only the window changed
    w.C_Annulla.click();
    EXPECT_EQ(image_bytes(), before);

    // open returns the same window object as w.
    open().C_RestoreDefault.click();
    w.C_Salva.click();
    EXPECT_EQ(layout_at(0, 1), kP1);
    EXPECT_EQ(layout_at(0, 33), kVoid);
    EXPECT_TRUE(numeric_keys_in_place());  // the digit keys stay
    // Position 0 keeps the NO OPERATION that use_model gave it, not the file's VOID.
    EXPECT_EQ(image().KeyboardLayout[0], kNoOperation);  // a cell without key function
    EXPECT_EQ(file_bytes(), image_bytes());
}

TEST_F(AdvancedSettingTest, SalvaDefaultInDebugModeStoresTheLayoutAsLastSaved) {
    settings().DebugMode = true;
    const auto saved = image().KeyboardLayout;
    auto& w = open();
    EXPECT_TRUE(w.C_nuovi_default.visible());
    choose(w, kRa);
    w.L_key[3].click();  // not saved
    // Writes the image's saved layout, not the window's unsaved RA on key 3, and shows no message
    // box.
    w.C_nuovi_default.click();
    const std::string file = read_file(dati() + "KEY_DEFAULTKV40.BIN");
    EXPECT_EQ(file, std::string(saved.begin(), saved.end()));
    EXPECT_TRUE(ui.shown.empty());
    settings().DebugMode = false;
    w.C_Annulla.click();
    // The button's visibility is decided on each opening from DebugMode.
    EXPECT_FALSE(open().C_nuovi_default.visible());
}

TEST_F(AdvancedSettingTest, ChainsShowOneRecordAndSaveWritesTheChosenOneOnly) {
    auto& chains = image().ReportChain;
    // A set bit is an unticked box. Chain 0 with all bits clear shows all ten boxes ticked, and
    // chain 1 with all bits set shows none.
    chains[0] = {0, 0};
    chains[1] = {0xFF, 0xFF};
    chains[3] = {0x05, 0xFC};
    auto& w = open();
    for (std::size_t i = 0; i < kChainReports; ++i) EXPECT_EQ(w.chain_box(i).value(), 1) << i;
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kChainPage);
    w.Tab_Chain.click_tab(1);
    for (std::size_t i = 0; i < kChainReports; ++i) EXPECT_EQ(w.chain_box(i).value(), 0) << i;
    w.chain_box(0).click();
    // Changing chain reloads the boxes from the image, so box 0's unsaved tick on chain 1 is gone.
    // Chain 3, {0x05, 0xFC}, shows box 0 unticked (bit 0 set) and boxes 1 and 9 ticked.
    w.Tab_Chain.click_tab(3);  // the unsaved tick is dropped with chain 2
    EXPECT_EQ(w.chain_box(0).value(), 0);
    EXPECT_EQ(w.chain_box(1).value(), 1);
    EXPECT_EQ(w.chain_box(9).value(), 1);
    w.Tab_Chain.click_tab(1);
    EXPECT_EQ(w.chain_box(0).value(), 0);
    w.chain_box(0).click();
    w.chain_box(8).click();
    w.chain_box(9).set_value(2);  // a grey box counts as ticked
    // On chain 1, {0xFF, 0xFF}, ticking boxes 0, 8 and 9 clears those bits and gives {0xFE, 0xFC}.
    // Save stays on chain 1 and writes no other chain.
    w.C_Salva.click();
    EXPECT_EQ(w.chain_corrente(), 1);
    EXPECT_EQ(chains_in_file(), std::string("\x00\x00\xFE\xFC\x00\x00\x05\xFC\x00\x00", 10));
    w.Tab_Chain.click_tab(3);
    w.chain_box(2).click();
    w.C_Salva.click();
    EXPECT_EQ(chains[3][0], 0x01);  // bit 2 ticked: cleared
    // The second save wrote chain 3 only, so chain 1 keeps what the first save wrote.
    EXPECT_EQ(chains[1][1], 0xFC);
}

TEST_F(AdvancedSettingTest, ChainTabKeepsThePopUpPagesEdits) {
    auto& w = open();
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kPopUpPage);
    w.SSTab1.click_tab(2);
    // Page 2 is list 3. Clicking the ticked RA box unticks it, which sets its bit.
    w.popup_box(2, kRa).click();
    EXPECT_EQ(w.popup_box(2, kRa).value(), 0);
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kChainPage);
    w.Tab_Chain.click_tab(2);
    EXPECT_EQ(w.popup_box(2, kRa).value(), 0);
    w.C_Salva.click();
    EXPECT_EQ(image().PopUpKeySelect[2][1], 0x80);  // bit 15: RA left out of list 3
}

// Bits that no visible or hidden box owns must survive a save.
TEST_F(AdvancedSettingTest, PopUpPagesKeepTheBitsNoBoxOwns) {
    auto& lists = image().PopUpKeySelect;
    lists[0] = {0, 0, 0, 0xE0, 0, 0x80, 0xAB, 0xCD};
    lists[4] = {0x01, 0, 0, 0x01, 0, 0, 0, 0};  // RECEIPT ON/OFF left out, PLU INQUIRY left out
    auto& w = open();
    // The set bits in list 1 belong to no box, so every box on page 0 still shows ticked.
    for (const PopUpFunction& f : popup_functions()) EXPECT_EQ(w.popup_box(0, f.code).value(), 1) << f.control;
    EXPECT_EQ(w.popup_box(4, 23).value(), 0);
    EXPECT_EQ(w.popup_box(4, 47).value(), 0);  // bit 24 (byte 3, bit 0)
    EXPECT_EQ(w.popup_box(4, 39).value(), 1);  // PO, bit 16, on its own
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kPopUpPage);
    w.SSTab1.click_tab(3);
    // GUEST's bit 33 is byte 4, bit 1, giving 0x02 in list 4.
    w.popup_box(3, 63).click();  // GUEST on page 4: bit 33
    w.C_Salva.click();
    EXPECT_EQ(lists[0], (Bytes<8>{0, 0, 0, 0xE0, 0, 0x80, 0xAB, 0xCD}));
    EXPECT_EQ(lists[4], (Bytes<8>{0x01, 0, 0, 0x01, 0, 0, 0, 0}));  // the hidden box wrote back its bit
    EXPECT_EQ(lists[3][4], 0x02);
    EXPECT_EQ(popup_in_file(), image_bytes().substr(176, 40));

    w.SSTab1.click_tab(0);
    w.C_RestoreDefaultPop[0].click();  // the hidden RECEIPT ON/OFF box is cleared too
    EXPECT_EQ(w.popup_box(0, 23).value(), 0);
    w.C_Salva.click();
    // Bytes 6 and 7 still hold 0xAB and 0xCD after the restore, because no box owns them.
    EXPECT_EQ(lists[0], (Bytes<8>{0xFF, 0x87, 0xFF, 0xFF, 0xFF, 0xFF, 0xAB, 0xCD}));
}

TEST_F(AdvancedSettingTest, RestoreDefautTicksEachModelsBuiltInChoice) {
    // Each model's built-in choice is checked on all five pages against popup_default_ticked.
    for (int model : {0, 1}) {
        use_model(model);
        auto& w = open();
        w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kPopUpPage);
        for (int page = 0; page < 5; ++page) {
            w.SSTab1.click_tab(page);
            w.C_RestoreDefaultPop[page].click();
            for (const PopUpFunction& f : popup_functions())
                EXPECT_EQ(w.popup_box(page, f.code).value(), popup_default_ticked(model, page, f.code) ? 1 : 0)
                    << model << " " << page << " " << f.control;
        }
        // The built-in choices differ by model: REFUND on list 2 is ticked only on the KV60, and
        // TAKE OUT and FC on list 5 only on the KV40.
        EXPECT_EQ(w.popup_box(1, 43).value(), model == 1 ? 1 : 0);  // REFUND
        EXPECT_EQ(w.popup_box(4, 50).value(), model == 1 ? 0 : 1);  // TAKE OUT
        EXPECT_EQ(w.popup_box(4, 33).value(), model == 1 ? 0 : 1);  // FC
        w.C_Annulla.click();
    }
}

// The models' default programming holds each pop-up list's built-in choice; "Restore Defaut" of
// every page and Save give the same bytes; the chains offer every report.
TEST_F(AdvancedSettingTest, DefaultFilesHoldTheBuiltInPopUpChoiceOfTheirModel) {
    for (int model : {0, 1}) {
        // The models' default text files are parsed the same way the program reads them.
        DefaultProgramming p;
        std::string error;
        ASSERT_TRUE(parse_default_programming(read_file(std::string(TAVOLEX_DEFAULTS_DIR) + (model == 1 ? "KV60" : "KV40") + ".txt"),
                                              p, error))
            << error;
        for (int page = 0; page < 5; ++page) {
            const auto& record = p.image.PopUpKeySelect[static_cast<std::size_t>(page)];
            // popup_default_record with no extra bits must equal each page's record in the file.
            EXPECT_EQ(record, popup_default_record(model, page, {})) << model << " " << page;
        }
        for (const auto& chain : p.image.ReportChain) EXPECT_EQ(chain, (Bytes<2>{0, 0}));

        settings().ModelIndex = model;
        image() = p.image;
        save_image();
        const std::string defaults = image_bytes();
        auto& w = open();
        for (int page = 0; page < 5; ++page) {
            w.C_RestoreDefaultPop[page].click();
            for (const PopUpFunction& f : popup_functions())  // what the window loaded is the choice
                EXPECT_EQ(w.popup_box(page, f.code).value(), popup_default_ticked(model, page, f.code) ? 1 : 0);
        }
        w.C_Salva.click();
        // first_difference returns -1 when no byte differs. Restoring every page and saving must
        // therefore reproduce the default file exactly.
        EXPECT_EQ(first_difference(file_bytes(), defaults), -1) << model;
        w.C_Annulla.click();
    }
}

TEST_F(AdvancedSettingTest, SaveWritesChainKeysAndPopUpListsOnceAndReopeningShowsTheImage) {
    auto& w = open();
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kChainPage);
    w.Tab_Chain.click_tab(2);
    w.chain_box(4).click();
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kKeyboardPage);
    choose(w, kP1);
    w.L_key[20].click();
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kPopUpPage);
    w.SSTab1.click_tab(1);
    w.popup_box(1, 24).click();
    w.C_Salva.click();
    // Chain 2 starts with all bits clear, so unticking box 4 sets bit 4 (0x10). Unticking code 24
    // on list 2 sets bit 1 of byte 0 (0x02).
    EXPECT_EQ(image().ReportChain[2][0], 0x10);
    EXPECT_EQ(layout_at(0, 20), kP1);
    EXPECT_EQ(image().PopUpKeySelect[1][0], 0x02);
    EXPECT_EQ(file_bytes(), image_bytes());
    EXPECT_TRUE(log_lines().empty());

    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kChainPage);
    // Unsaved, so the box is dropped on closing.
    w.chain_box(5).click();  // unsaved, dropped on closing
    w.C_Annulla.click();
    open();
    // Reopening starts on chain 0 and its tab and reloads the keys from the image. The saved "%1"
    // on key 20 no longer counts as changed, so it shows black.
    EXPECT_EQ(w.chain_corrente(), 0);
    EXPECT_EQ(w.Tab_Chain.tab(), 0);
    w.Tab_AdvancedOption.click_tab(FrmAdvancedSetting::kChainPage);
    w.Tab_Chain.click_tab(2);
    EXPECT_EQ(w.chain_box(4).value(), 0);
    EXPECT_EQ(w.chain_box(5).value(), 1);
    EXPECT_EQ(name_on(w.L_key[20]), "%1");
    EXPECT_EQ(w.L_key[20].fore_color(), forms::colors::black);
}

// The shared fixture check, run with this window type.
TEST_F(AdvancedSettingTest, FailedSendIsReported) { expect_failed_send_is_reported<FrmAdvancedSetting>(); }

}  // namespace
}  // namespace tavolex
