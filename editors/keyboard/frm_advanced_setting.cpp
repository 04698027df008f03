/*
 * Edits three parts of PrgModeImage: the bits of one report chain at a time, the function code of
 * each keyboard position for the loaded model, and the pop-up key select bits of every pop-up
 * page. The chain and pop-up check boxes are built in the constructor from chain_reports() and
 * popup_functions(), in table order, so box i always belongs to table entry i. load_step copies
 * KeyboardLayout into key_code_of_position_, loads the boxes and paints the keys. Key clicks and
 * Restore Default change only that copy and the boxes, and salva_step writes them back into the
 * image. The rest registers screenshot programs for each model and page.
 */
#include "editors/keyboard/frm_advanced_setting.h"

#include "image/conversions.h"
#include "image/messages.h"
#include "image/prg_mode.h"
#include "image/start.h"
#include "platform/forms/registry.h"
#include "image/default_files.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "shell/frm_setup.h"
#include "shell/lang_text.h"
#include "shell/shell_start.h"

#include <stdexcept>

namespace tavolex {

namespace {

// Written before the error that carica_chain or carica_popup logs; carica_popup uses this chain
// prefix too.
constexpr char kChainPrefix[] = "FrmAdvancedSetting carica_chain ";
// One key shared by the keyboard's Restore Default button and the button on each pop-up page.
constexpr char kRestoreKey[] = "FRM_ADVANCED_SETTING_C_RESTORE_DEFAULT_MSG";
// The order gives the page index: 0 report chains, 1 keyboard, 2 pop-up keys, matching the order
// of the pages in layout().
constexpr std::string_view kPageKeys[] = {"FRM_ADVANCED_SETTINF_TAB1_ADVANCED_OPTION",
                                          "FRM_ADVANCED_SETTINF_TAB2_ADVANCED_OPTION",
                                          "FRM_ADVANCED_SETTINF_TAB3_ADVANCED_OPTION"};
// The labels' narrow font.
constexpr forms::Font kKeyFont{6, false};

TAVOLEX_ENGLISH_TEXTS(advanced_setting, {
    {"FRM_ADVANCED_SETTING_L_KEY_ASSIGN_HELP",
     "To assigne a function to a key select the function in the key list then click on the desired button."},
    {"FRM_ADVANCED_SETTING_L_KEY_LIST", "Key List:"},
    {"FRM_CAPTION_PREVIEW", "Preview"},
    {"FRM_ADVANCED_SETTINF_TAB1_ADVANCED_OPTION", "CHAIN REPORT SELECT"},
    {"FRM_ADVANCED_SETTINF_TAB2_ADVANCED_OPTION", "FREE KEY LAYOUT"},
    {"FRM_ADVANCED_SETTINF_TAB3_ADVANCED_OPTION", "POP UP KEY SELECT"},
    {"FRM_ADVANCED_SETTING_C_RESTORE_DEFAULT_MSG", "Restore Default"},
});

// The captions of the chain and pop-up boxes, from their tables.
bool register_box_texts() {
    // The call stands before "&& ok", so every text is still registered after one fails; ok only
    // records that a failure happened.
    bool ok = true;
    // Chain reports with an empty key get no language text; applica_lingua_finestra leaves their
    // English caption as it is.
    for (const ChainReport& r : chain_reports())
        if (!r.key.empty()) ok = register_english_texts({{r.key, r.english}}) && ok;
    for (const PopUpFunction& f : popup_functions()) ok = register_english_texts({{f.key, f.english}}) && ok;
    return ok;
}
// Runs at static initialization; the constructor names it, so the registration stays part of the
// program.
const bool box_texts_registered = register_box_texts();

// Bit b of a record of bytes.
template <class Record>
bool bit_of(const Record& record, int byte, int bit) {
    // at() throws for a byte past the record's end; carica_chain and carica_popup catch this and
    // log it.
    return byte_bit_tst(record.at(static_cast<std::size_t>(byte)), bit);
}

// A clear bit ticks the box; a clear box sets the bit, a ticked or grey one clears it.
void load_box(forms::CheckBox& box, bool bit_set) { box.set_value(bit_set ? 0 : 1); }
template <class Record>
void save_box(const forms::CheckBox& box, Record& record, int byte, int bit) {
    byte_bit_change(record.at(static_cast<std::size_t>(byte)), bit, box.value() == 0);
}

}  // namespace

FrmAdvancedSetting::FrmAdvancedSetting()
    : EditorWindow("FrmAdvancedSetting", english_text("FRM_ADVANCED_SETTING_TITLE_MSG"), parent_window<FrmSetup>(),
                   {"FrmAdvancedSetting Form_Load :", "FrmAdvancedSetting Salva: "}) {
    (void)box_texts_registered;
    // Three pages; the window opens on the keyboard page.
    Tab_AdvancedOption.set_tabs(3);
    for (int i = 0; i < 3; ++i) Tab_AdvancedOption.set_tab_caption(i, english_text(kPageKeys[i]));
    Tab_AdvancedOption.set_tab(kKeyboardPage);

    // Five chains on Tab_Chain and five pop-up pages on SSTab1, captioned "1" to "5".
    Tab_Chain.set_tabs(5);
    SSTab1.set_tabs(5);
    for (int i = 0; i < 5; ++i) {
        Tab_Chain.set_tab_caption(i, std::to_string(i + 1));
        SSTab1.set_tab_caption(i, std::to_string(i + 1));
    }
    for (const ChainReport& r : chain_reports()) {
        // One box per chain report, pushed in table order, so chain_boxes_[i] matches
        // chain_reports()[i].
        chain_boxes_.push_back(std::make_unique<forms::CheckBox>(*this, std::string(r.control)));
        chain_boxes_.back()->set_caption(std::string(r.english));
    }
    for (const PopUpFunction& f : popup_functions()) {
        // Indices 0 to 4, one box for each pop-up page, so popup_boxes_[i]->at(page) is function i
        // on that page.
        popup_boxes_.push_back(std::make_unique<forms::ControlArray<forms::CheckBox>>(*this, std::string(f.control), 0, 4));
        popup_boxes_.back()->for_each([&](forms::CheckBox& b) { b.set_caption(std::string(f.english)); });
    }
    C_RestoreDefaultPop.for_each([](forms::Button& b) { b.set_caption("Restore Defaut"); });

    Tab_Keyboard.set_tabs(2);
    Tab_Keyboard.set_tab_caption(0, "ECR KV40");
    Tab_Keyboard.set_tab_caption(1, "ECRKV60");
    // Until keep_keyboard_on_model runs at the end of load_step, the KV60 tab is in front.
    Tab_Keyboard.set_tab(1);
    for (auto* labels : {&L_key, &L_key2})
        labels->for_each([](forms::Label& l) {
            l.set_caption("Preview");
            l.set_font(kKeyFont);
            l.set_back_color(forms::rgb(keyboard::kKeyCapColor[0], keyboard::kKeyCapColor[1], keyboard::kKeyCapColor[2]));
        });
    L_KeyList.set_caption(english_text("FRM_ADVANCED_SETTING_L_KEY_LIST"));
    L_Preview.set_caption("Preview");
    L_KeyAssignHelp.set_caption(english_text("FRM_ADVANCED_SETTING_L_KEY_ASSIGN_HELP"));
    C_RestoreDefault.set_caption(english_text(kRestoreKey));
    C_nuovi_default.set_caption("Salva Default");
    C_nuovi_default.set_visible(false);

    // The boxes are reloaded from the image for the chosen chain; salva_step writes only the chain
    // whose tab is current when Save runs.
    Tab_Chain.on_click = [this](int) {
        chain_corrente_ = static_cast<std::uint8_t>(Tab_Chain.tab());
        carica_chain(chain_corrente_);
    };
    // A click on either tab strip brings the loaded model's keyboard back to the front.
    Tab_AdvancedOption.on_click = [this](int) { keep_keyboard_on_model(); };
    Tab_Keyboard.on_click = [this](int) { keep_keyboard_on_model(); };
    // Only the loaded model's keyboard takes clicks.
    L_key.bind(&forms::Label::on_click, [this](int n) {
        // model_ is -1 until inizializza_tastiera runs, so key clicks before a load do nothing.
        if (model_ == 0) assegna_tasto_selezionato(static_cast<std::uint8_t>(n));
    });
    L_key2.bind(&forms::Label::on_click, [this](int n) {
        if (model_ == 1) assegna_tasto_selezionato(static_cast<std::uint8_t>(n));
    });
    Cmb_KeyList.on_click = [this] { show_preview(); };
    C_RestoreDefault.on_click = [this] { restore_default_layout(); };
    C_nuovi_default.on_click = [] { Write_Key_Default(); };
    // The bound handler receives the array index, which is the pop-up page to restore.
    C_RestoreDefaultPop.bind(&forms::Button::on_click, [this](int page) { restore_default_popup(page); });
}

// Finds the function by code in table order and returns its box on that page; a code missing from
// the table throws.
forms::CheckBox& FrmAdvancedSetting::popup_box(int page, std::uint8_t code) {
    const auto functions = popup_functions();
    for (std::size_t i = 0; i < functions.size(); ++i)
        if (functions[i].code == code) return popup_boxes_[i]->at(page);
    throw std::out_of_range("no pop-up key box for code " + std::to_string(code));
}

forms::ControlArray<forms::Label>* FrmAdvancedSetting::model_labels() {
    // No model has been loaded yet, so there are no labels to draw on.
    if (model_ < 0) return nullptr;
    return model_ == 1 ? &L_key2 : &L_key;
}

// ---- load ----

void FrmAdvancedSetting::load_step() {
    PrgModeRecord& image = program_image().PrgModeImage;
    // The key table first: a load that stops early leaves Save writing the keys as they are.
    key_code_of_position_ = image.KeyboardLayout;
    // All key numbers 0 until inizializza_tastiera: if the load stops before then, salva_step
    // writes no position and KeyboardLayout stays as it was.
    key_number_of_position_ = {};
    model_ = -1;
    // A missing picture is skipped so the rest of the load still runs.
    skip_on_error([&] { Image1.set_picture(settings().PathSetup + kKeyboardPictureKV40); });
    skip_on_error([&] { Image2.set_picture(settings().PathSetup + kKeyboardPictureKV60); });

    chain_corrente_ = 0;
    carica_chain(0);
    carica_popup();
    // Must come before the painting loop below, which needs model_ and the model's key numbers.
    inizializza_tastiera();
    applica_lingua_finestra();
    Cmb_KeyList.clear();
    for (const std::string& item : key_list_items()) Cmb_KeyList.add_item(item);
    // Black marks codes as loaded; keys the user assigns are painted red.
    for (int p = 0; p < keyboard::kPositions; ++p)
        assegna_Code_key(image.KeyboardLayout[static_cast<std::size_t>(p)], p, forms::colors::black);
    // The first pop-up function's boxes are hidden, but salva_step still writes their loaded
    // values back.
    popup_boxes_.front()->for_each([](forms::CheckBox& b) { b.set_visible(false); });  // RECEIPT ON/OFF
    if (settings().DebugMode) C_nuovi_default.set_visible(true);
    keep_keyboard_on_model();
}

void FrmAdvancedSetting::carica_chain(std::uint8_t chain) {
    try {
        // at() throws for a chain number past ReportChain; the error is logged and the boxes keep
        // their previous values.
        const auto& record = program_image().PrgModeImage.ReportChain.at(chain);
        const auto reports = chain_reports();
        for (std::size_t i = 0; i < reports.size(); ++i)
            load_box(*chain_boxes_[i], bit_of(record, reports[i].byte, reports[i].bit));
    } catch (...) {
        log_error(kChainPrefix, std::current_exception());
    }
}

void FrmAdvancedSetting::carica_popup() {
    try {
        const auto& records = program_image().PrgModeImage.PopUpKeySelect;
        const auto functions = popup_functions();
        // A function's bit number counts across the record: bit 11, for example, is byte 1, bit 3.
        for (int page = 0; page < static_cast<int>(kPopUpLists); ++page)
            for (std::size_t i = 0; i < functions.size(); ++i)
                load_box(popup_boxes_[i]->at(page),
                         bit_of(records[static_cast<std::size_t>(page)], functions[i].bit / 8, functions[i].bit % 8));
    } catch (...) {
        log_error(kChainPrefix, std::current_exception());
    }
}

void FrmAdvancedSetting::inizializza_tastiera() {
    // Any ModelIndex other than 1 is taken as model 0, the KV40 keyboard.
    model_ = settings().ModelIndex == 1 ? 1 : 0;
    key_number_of_position_ = key_map_of_model(model_);
}

void FrmAdvancedSetting::applica_lingua_finestra() {
    applica_lingua_pulsanti();
    applica_lingua({}, "FRM_ADVANCED_SETTING_TITLE_MSG");
    const auto reports = chain_reports();
    for (std::size_t i = 0; i < reports.size(); ++i)
        if (!reports[i].key.empty()) caption_from_lang(*chain_boxes_[i], reports[i].key);
    applica_lingua({{L_KeyAssignHelp, "FRM_ADVANCED_SETTING_L_KEY_ASSIGN_HELP"},
                    {L_KeyList, "FRM_ADVANCED_SETTING_L_KEY_LIST"},
                    {L_Preview, "FRM_CAPTION_PREVIEW"}});
    // Each page captioned is brought to the front first, so the last one captioned stays there.
    for (int page = 0; page < 3; ++page) {
        const std::string& t = LangText(kPageKeys[page]);
        // A page without a language text keeps its English caption and is not brought to the
        // front.
        if (t.empty()) continue;
        Tab_AdvancedOption.set_tab(page);
        Tab_AdvancedOption.set_caption(t);
    }
    caption_from_lang(C_RestoreDefault, kRestoreKey);
    const auto functions = popup_functions();
    for (int page = 0; page < static_cast<int>(kPopUpLists); ++page) {
        caption_from_lang(C_RestoreDefaultPop[page], kRestoreKey);
        for (std::size_t i = 0; i < functions.size(); ++i)
            caption_from_lang(popup_boxes_[i]->at(page), functions[i].key);
    }
}

// ---- keyboard ----

void FrmAdvancedSetting::assegna_Code_key(std::uint8_t code_key, int position, forms::Color colore_testo) {
    const auto p = static_cast<std::size_t>(position);
    // Key number 0 means the position has no key on this model: nothing is drawn, but the code is
    // still recorded below.
    const std::uint8_t n = key_number_of_position_.at(p);
    if (n != 0) {
        if (forms::ControlArray<forms::Label>* labels = model_labels()) {
            forms::Label& l = labels->at(n);
            const std::string& name = key_function_name(code_key);
            l.set_caption(key_label_caption(name));
            l.set_tool_tip(name);
            l.set_fore_color(colore_testo);
        }
    }
    // Recorded even for positions without a key; salva_step skips those when it writes the image.
    key_code_of_position_.at(p) = code_key;
}

void FrmAdvancedSetting::assegna_tasto_selezionato(std::uint8_t tasto) {
    // The function code is the number in the list text before the "."; a code of 0 becomes
    // kNoOperation.
    std::uint8_t code = ottieni_numero(Cmb_KeyList.text(), ".");
    if (code == 0) code = kNoOperation;
    // A key without a position changes nothing: no function moves onto position 0.
    const std::optional<int> p = n_tasto_to_key_position(key_number_of_position_, tasto);
    if (!p) return;
    assegna_Code_key(code, *p, forms::colors::red);
    // kNoOperation may sit on any number of keys, so only a real function is removed from other
    // keys.
    if (code == kNoOperation) return;
    // Each function stays on one key: every other position holding the same code, keyless ones
    // included, is set to kNoOperation and painted red.
    for (int q = 0; q < keyboard::kPositions; ++q) {
        const auto i = static_cast<std::size_t>(q);
        if (key_number_of_position_[i] != tasto && key_code_of_position_[i] == code)
            assegna_Code_key(kNoOperation, q, forms::colors::red);
    }
}

void FrmAdvancedSetting::keep_keyboard_on_model() { Tab_Keyboard.set_tab(settings().ModelIndex == 1 ? 1 : 0); }

void FrmAdvancedSetting::restore_default_layout() {
    // Read_Key_Default fills KeyDefault; the defaults are painted black like a fresh load, and the
    // image changes only on Save.
    Read_Key_Default();
    const auto& defaults = program_image().KeyDefault;
    for (int p = 0; p < keyboard::kPositions; ++p)
        assegna_Code_key(defaults[static_cast<std::size_t>(p)], p, forms::colors::black);
}

void FrmAdvancedSetting::show_preview() {
    const std::string& t = Cmb_KeyList.text();
    const std::size_t point = t.find('.');
    // k is the point's position counted from 1, so the preview starts two characters after the
    // point: "12. TOTAL" shows "TOTAL". A text without a point loses its first character.
    const std::size_t k = point == std::string::npos ? 0 : point + 1;  // counted from 1
    L_Preview.set_caption(k + 1 >= t.size() ? std::string() : t.substr(k + 1));
    // The tool tip repeats the caption, so a preview too wide for the label can still be read.
    L_Preview.set_tool_tip(L_Preview.caption());
}

// ---- pop-up lists ----

void FrmAdvancedSetting::restore_default_popup(int page) {
    // popup_default_ticked decides each box for the model, page and function code; the image
    // changes only when Save runs.
    const int model = settings().ModelIndex;
    const auto functions = popup_functions();
    for (std::size_t i = 0; i < functions.size(); ++i)
        popup_boxes_[i]->at(page).set_value(popup_default_ticked(model, page, functions[i].code) ? 1 : 0);
}

// ---- save ----

void FrmAdvancedSetting::salva_step() {
    PrgModeRecord& image = program_image().PrgModeImage;
    // Only the chain on screen is written; the other chains keep their image bytes.
    auto& chain = image.ReportChain.at(chain_corrente_);
    const auto reports = chain_reports();
    for (std::size_t i = 0; i < reports.size(); ++i) save_box(*chain_boxes_[i], chain, reports[i].byte, reports[i].bit);

    // Positions without a key on this model keep the code already in KeyboardLayout.
    for (std::size_t p = 0; p < key_number_of_position_.size(); ++p)
        if (key_number_of_position_[p] > 0) image.KeyboardLayout.at(p) = key_code_of_position_[p];

    const auto functions = popup_functions();
    for (int page = 0; page < static_cast<int>(kPopUpLists); ++page)
        for (std::size_t i = 0; i < functions.size(); ++i)
            save_box(popup_boxes_[i]->at(page), image.PopUpKeySelect.at(static_cast<std::size_t>(page)),
                     functions[i].bit / 8, functions[i].bit % 8);
}

// ---- layout ----

forms::layout::Node FrmAdvancedSetting::layout() {
    using namespace forms::layout;
    std::vector<Node> chain_cells;
    for (auto& b : chain_boxes_) chain_cells.emplace_back(*b);
    // The chain tabs carry no controls: the frame below shows the chain chosen.
    Node chain_page = column({tabs(Tab_Chain, {space(1), space(1), space(1), space(1), space(1)}), frame(F_Chain, grid_by_columns(2, std::move(chain_cells))), stretch()});

    const auto keyboard_picture = [](forms::Image& image, forms::ControlArray<forms::Label>& labels, int model) {
        std::vector<Node> placed;
        // The model's grid of rows and columns of key cells on the keyboard picture.
        const keyboard::KeyboardShape s = keyboard::kShapes[model];
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.columns; ++c) {
                const int n = keyboard::cell(model, r, c);
                // The top-left cell and cells with no key number get no label.
                if (r + c == 0 || n <= 0) continue;
                // Each label fills its cell less the inset on every side: column c starts at c
                // times kCellWidth plus kLabelInset.
                placed.push_back(at(labels[n], c * keyboard::kCellWidth + keyboard::kLabelInset,
                                    r * keyboard::kCellHeight + keyboard::kLabelInset,
                                    keyboard::kCellWidth - 2 * keyboard::kLabelInset,
                                    keyboard::kCellHeight - 2 * keyboard::kLabelInset));
            }
        return overlay(image, std::move(placed));
    };
    Node keyboard_page = column({
        tabs(Tab_Keyboard, {keyboard_picture(Image1, L_key, 0), keyboard_picture(Image2, L_key2, 1)}),
        row({L_KeyList, sized(Cmb_KeyList, 220, 0), L_Preview, stretch(), C_RestoreDefault, C_nuovi_default}),
        L_KeyAssignHelp,
    });

    std::vector<Node> popup_pages;
    for (int page = 0; page < static_cast<int>(kPopUpLists); ++page) {
        std::vector<Node> cells;
        for (auto& boxes : popup_boxes_) cells.emplace_back(boxes->at(page));
        popup_pages.push_back(column({grid_by_columns(6, std::move(cells)), row({C_RestoreDefaultPop[page], stretch()})}));
    }
    Node popup_page = tabs(SSTab1, std::move(popup_pages));

    // The tab pages take all spare height, which keeps the button row at the bottom.
    return column({tabs(Tab_AdvancedOption, {chain_page, keyboard_page, popup_page}).grow(), buttons_row()});
}

// ---- screenshot program ----

namespace {

// A program folder laid out like the installed one, the model's default programming loaded, and
// two report chains with a choice of their own.
void prepare_model(const std::string& program_dir, int model) {
    // Loads the model's default programming into the image before the changes below.
    prepare_sample_program(program_dir, TAVOLEX_INSTALLED_PROGRAM_DIR, model);
    copia_def_file();
    Load_PrgMode();
    auto& chains = program_image().PrgModeImage.ReportChain;
    // Chains 1 and 2 get bytes of their own, so their boxes differ in the screenshots.
    chains[0] = {0x08, 0xFE};
    chains[1] = {0xF0, 0xFF};
}

// The window with the model's keyboard, on one of its pages.
void page_picture(const char* name, int model, int page) {
    forms::register_picture<FrmAdvancedSetting>(
        name, "FrmAdvancedSetting", [model](const std::string& dir) { prepare_model(dir, model); },
        [page](FrmAdvancedSetting& w) { w.Tab_AdvancedOption.set_tab(page); });
}

// The window as it opens with the model chosen last, then each page, the keyboard of both models.
const bool pages_registered = [] {
    forms::register_window<FrmAdvancedSetting>(
        "FrmAdvancedSetting", [](const std::string& dir) { prepare_model(dir, settings().ModelIndex); });
    page_picture("FrmAdvancedSetting_Chains", 1, FrmAdvancedSetting::kChainPage);
    // Only the KV40 keyboard picture uses model 0; the other pages are taken with model 1.
    page_picture("FrmAdvancedSetting_KeyboardKV40", 0, FrmAdvancedSetting::kKeyboardPage);
    page_picture("FrmAdvancedSetting_KeyboardKV60", 1, FrmAdvancedSetting::kKeyboardPage);
    page_picture("FrmAdvancedSetting_PopUpKeys", 1, FrmAdvancedSetting::kPopUpPage);
    return true;
}();

}  // namespace

}  // namespace tavolex
