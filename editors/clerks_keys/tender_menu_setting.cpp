/*
 * Edits the program image's payment media records: a name, an HDLO byte and bits 0 to 2 of
 * TenderBits for each record. Every control array is indexed by record number; layout puts records
 * 1, 0 and 2 in three frames and records 3 to 8 on the six tab pages. load_step puts the language
 * texts on the controls, fills them from the records and keeps each name as the box shows it.
 * salva_step hands save_name the box text together with that kept name, and salva_step_done then
 * refreshes the kept names, so a second save compares against what the first one stored.
 */
#include "editors/clerks_keys/tender_menu_setting.h"

#include "editors/clerks_keys/keys_common.h"
#include "image/program_image.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(tender_menu_setting, {
    {"FRM_TENDER_MENU_SETTING_TITLE", "Program Payment Media"},
    {"FRM_TENDER_MENU_SETTING_L_NOME", "Name"},
    {"FRM_TENDER_MENU_SETTING_L_HDLO", "HDLO"},
    {"FRM_TENDER_MENU_SETTING_L_TENDERING_AMOUNT", "Amount"},
    {"FRM_TENDER_MENU_SETTING_L_CHANGE_ALLOWED", "Change Allowed"},
    {"FRM_TENDER_MENU_SETTING_L_DRAWER", "Drawer"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT0", "CHECK"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT1", "TOTAL"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT2", "CHARGE"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT3", "CARD 1"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT4", "CARD 2"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT5", "CARD 3"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT6", "CARD 4"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT7", "CARD 5"},
    {"FRM_TENDER_MENU_SETTING_F_PAYMENT8", "CARD 6"},
    {"FRM_TENDER_MENU_SETTING_CMB_TENDERING_AMOUNT_0_MSG", "NOT COMPULSORY"},
    {"FRM_TENDER_MENU_SETTING_CMB_TENDERING_AMOUNT_1_MSG", "COMPULSORY"},
    {"FRM_TENDER_MENU_SETTING_CMB_CHANGE_ALLOWED_0_MSG", "YES"},
    {"FRM_TENDER_MENU_SETTING_CMB_CHANGE_ALLOWED_1_MSG", "NO"},
});

namespace {

// One set of controls for each medium record.
constexpr int kMedia = static_cast<int>(kTenderCount);
constexpr int kFrames = 3;
constexpr int kCards = 6;
constexpr int kFirstCard = 3;  // record of CARD 1, on page 0
constexpr std::size_t kNameWidth = 12;
// Frame f shows record kRecordOfFrame[f]: frame 0, captioned by key PAYMENT0 "CHECK", holds record
// 1; frame 1 ("TOTAL") holds record 0.
constexpr int kRecordOfFrame[kFrames] = {1, 0, 2};

// Keyed by frame index, not by record number; the PAYMENT0 to PAYMENT2 texts follow the frame
// order.
std::string frame_key(int f) { return "FRM_TENDER_MENU_SETTING_F_PAYMENT" + std::to_string(f); }
// Keyed by record number: page 0 takes key PAYMENT3, "CARD 1".
std::string card_key(int page) { return "FRM_TENDER_MENU_SETTING_F_PAYMENT" + std::to_string(kFirstCard + page); }

TenderRecord& tender(int n) { return program_image().PrgModeImage.Tender.at(static_cast<std::size_t>(n)); }

}  // namespace

// Reads the table without a range check: f must be 0 to 2.
int FrmTenderMenuSetting::frame_record(int f) { return kRecordOfFrame[f]; }

FrmTenderMenuSetting::FrmTenderMenuSetting()
    : EditorWindow("FrmTenderMenuSetting", english_text("FRM_TENDER_MENU_SETTING_TITLE"),
                   parent_window<FrmProgramMode>(),
                   {"FrmTenderMenuSetting form_load: ", "FrmTenderMenuSetting Salva: "}) {
    L_Nome.for_each([](forms::Label& l) { l.set_caption(english_text("FRM_TENDER_MENU_SETTING_L_NOME")); });
    L_Hdlo.for_each([](forms::Label& l) { l.set_caption(english_text("FRM_TENDER_MENU_SETTING_L_HDLO")); });
    L_TenderingAmount.for_each(
        [](forms::Label& l) { l.set_caption(english_text("FRM_TENDER_MENU_SETTING_L_TENDERING_AMOUNT")); });
    L_ChangeAllowed.for_each(
        [](forms::Label& l) { l.set_caption(english_text("FRM_TENDER_MENU_SETTING_L_CHANGE_ALLOWED")); });
    L_Drawer.for_each([](forms::Label& l) { l.set_caption(english_text("FRM_TENDER_MENU_SETTING_L_DRAWER")); });
    for (int f = 0; f < kFrames; ++f) F_Payment[f].set_caption(english_text(frame_key(f)));
    // The six pages are created before their captions are set.
    Tab_Credit.set_tabs(kCards);
    for (int p = 0; p < kCards; ++p) Tab_Credit.set_tab_caption(p, english_text(card_key(p)));

    // A name longer than the field is cut at once.
    E_Name.for_each([](forms::TextBox& b) { b.set_shown_length(static_cast<int>(kNameWidth)); });
    // The handler gets the index of the box that changed.
    E_Name.bind(&forms::TextBox::on_change, [this](int n) {
        skip_on_error([this, n] {
            // Keeps the first 12 characters (bytes) of the text: a 14-character name becomes its
            // first 12.
            if (E_Name[n].text().size() > kNameWidth) E_Name[n].set_text(E_Name[n].text().substr(0, kNameWidth));
        });
    });
    // The lists offer only their items: every typed key is dropped.
    auto discard = [](int, int& key) { key = 0; };
    Cmb_Halo.bind(&forms::ComboBox::on_key_press, discard);
    Cmb_TenderingAmount.bind(&forms::ComboBox::on_key_press, discard);
    Cmb_ChangeAllowed.bind(&forms::ComboBox::on_key_press, discard);
    Cmb_Drawer.bind(&forms::ComboBox::on_key_press, discard);
}

void FrmTenderMenuSetting::apply_language() {
    applica_lingua({}, "FRM_TENDER_MENU_SETTING_TITLE");
    applica_lingua_pulsanti();
    L_Nome.for_each([](forms::Label& l) { caption_from_lang(l, "FRM_TENDER_MENU_SETTING_L_NOME"); });
    L_Hdlo.for_each([](forms::Label& l) { caption_from_lang(l, "FRM_TENDER_MENU_SETTING_L_HDLO"); });
    L_TenderingAmount.for_each(
        [](forms::Label& l) { caption_from_lang(l, "FRM_TENDER_MENU_SETTING_L_TENDERING_AMOUNT"); });
    L_ChangeAllowed.for_each([](forms::Label& l) { caption_from_lang(l, "FRM_TENDER_MENU_SETTING_L_CHANGE_ALLOWED"); });
    L_Drawer.for_each([](forms::Label& l) { caption_from_lang(l, "FRM_TENDER_MENU_SETTING_L_DRAWER"); });
    for (int f = 0; f < kFrames; ++f) caption_from_lang(F_Payment[f], frame_key(f));
    // A page takes its caption while it is the current page.
    for (int p = 0; p < kCards; ++p) {
        // An empty language text leaves that page's English caption in place.
        const std::string& t = LangText(card_key(p));
        if (t.empty()) continue;
        // Leaves the last captioned page current; load_step returns to page 0 at its end.
        Tab_Credit.set_tab(p);
        Tab_Credit.set_caption(t);
    }
    // Item lists are rebuilt on every load, so they follow the current language.
    hdlo_items_ = hdlo_items();
    amount_items_ = {voce_lingua(0, "FRM_TENDER_MENU_SETTING_CMB_TENDERING_AMOUNT_0_MSG", "0. NOT COMPULSORY"),
                     voce_lingua(1, "FRM_TENDER_MENU_SETTING_CMB_TENDERING_AMOUNT_1_MSG", "1. COMPULSORY")};
    change_items_ = {voce_lingua(0, "FRM_TENDER_MENU_SETTING_CMB_CHANGE_ALLOWED_0_MSG", "0. YES"),
                     voce_lingua(1, "FRM_TENDER_MENU_SETTING_CMB_CHANGE_ALLOWED_1_MSG", "1. NO")};
    drawer_items_ = {voce_lingua(0, "FRM_ALL_OPEN", "0. OPEN"), voce_lingua(1, "FRM_ALL_CLOSED", "1. CLOSED")};
}

void FrmTenderMenuSetting::load_step() {
    // Cleared first, so no name from an earlier load survives into this one.
    loaded_names_.fill({});
    apply_language();
    for (int n = 0; n < kMedia; ++n) {
        const TenderRecord& t = tender(n);
        const std::string name = name_for_box(t.Name);
        E_Name[n].set_text(name);
        // Read back from the box rather than copied from name, so the kept text matches what the
        // box actually holds.
        loaded_names_[static_cast<std::size_t>(n)] = E_Name[n].text();
        // Each list selects its item from the record's HDLO byte.
        voce_numerata::carica_byte(Cmb_Halo[n], hdlo_items_, t.HDLO);
        // Bits 0, 1 and 2 of TenderBits: amount compulsory, change allowed, drawer.
        voce_numerata::carica_bit(Cmb_TenderingAmount[n], amount_items_[0], amount_items_[1], t.TenderBits, 0);
        voce_numerata::carica_bit(Cmb_ChangeAllowed[n], change_items_[0], change_items_[1], t.TenderBits, 1);
        voce_numerata::carica_bit(Cmb_Drawer[n], drawer_items_[0], drawer_items_[1], t.TenderBits, 2);
    }
    Tab_Credit.set_tab(0);
}

void FrmTenderMenuSetting::salva_step() {
    for (int n = 0; n < kMedia; ++n) {
        TenderRecord& t = tender(n);
        // save_name receives both the current box text and the name kept at load or last save.
        save_name(t.Name, E_Name[n].text(), loaded_names_[static_cast<std::size_t>(n)]);
        // A list that shows no item (a stored HDLO above 4) stores 0.
        voce_numerata::salva_byte(Cmb_Halo[n], t.HDLO);
        voce_numerata::salva_bit(Cmb_TenderingAmount[n], t.TenderBits, 0);
        voce_numerata::salva_bit(Cmb_ChangeAllowed[n], t.TenderBits, 1);
        voce_numerata::salva_bit(Cmb_Drawer[n], t.TenderBits, 2);
    }
}

void FrmTenderMenuSetting::salva_step_done() {
    // Runs after a save: the saved texts become the reference for the next save.
    for (int n = 0; n < kMedia; ++n) loaded_names_[static_cast<std::size_t>(n)] = E_Name[n].text();
}

forms::layout::Node FrmTenderMenuSetting::medium(int n) {
    using namespace forms::layout;
    // Two columns: five caption/control pairs for record n.
    return grid(2, {L_Nome[n], E_Name[n], L_Hdlo[n], Cmb_Halo[n], L_TenderingAmount[n], Cmb_TenderingAmount[n],
                    L_ChangeAllowed[n], Cmb_ChangeAllowed[n], L_Drawer[n], Cmb_Drawer[n]});
}

forms::layout::Node FrmTenderMenuSetting::layout() {
    using namespace forms::layout;
    std::vector<Node> frames;
    // Frame f shows the controls of record frame_record(f).
    for (int f = 0; f < kFrames; ++f) frames.push_back(frame(F_Payment[f], medium(frame_record(f))));
    std::vector<Node> pages;
    // Page p shows record 3 + p.
    for (int p = 0; p < kCards; ++p) pages.push_back(medium(kFirstCard + p));
    // Two by two: three frames in a row (and the card pages as wide as them) passed the screen's
    // width in the languages of longer words.
    frames.push_back(tabs(Tab_Credit, std::move(pages)));
    return column({grid(2, std::move(frames)), buttons_row()});
}

// Sample media for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmTenderMenuSetting, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // Nine names, one per record; the loop reads names[n] for n below kMedia.
    const char* names[] = {"CASH", "CHECK", "CHARGE", "VISA", "MASTERCARD", "AMEX", "DEBIT", "VOUCHER", "GIFT CARD"};
    for (int n = 0; n < kMedia; ++n) {
        TenderRecord& t = tender(n);
        set_fixed_text(t.Name, names[n]);
        // n % 5 cycles through the HDLO values 0 to 4.
        t.HDLO = static_cast<std::uint8_t>(n % 5);
        // n % 8 gives every mix of the three option bits: record 5 (binary 101) sets bits 0 and 2.
        t.TenderBits = static_cast<std::uint8_t>(n % 8);
    }
});

}  // namespace tavolex
