/*
 * Edits the two percent keys: the sign of each is a bit of KeySignFlags (bit 0 for key %1, bit 1
 * for key %2), and the rate and rate limit of each are 2 BCD bytes holding hundredths of a
 * percent. The boxes show text such as "5.50 %". On getting the focus they show the plain
 * hundredths, and their numeric spec formats them back. rate_boxes and rate_fields are paired by
 * index in load_step and salva_step.
 */
#include "editors/clerks_keys/percentage_menu.h"

#include "editors/clerks_keys/keys_common.h"
#include "image/conversions.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(percentage_menu, {
    {"FRM_PERCENTAGE_MENU_TITLE", "Program % Key"},
    {"FRM_PERCENTAGE_MENU_L_TITOLO", "PROGRAM % KEY"},
    {"FRM_PERCENTAGE_MENU_L_P1_SIGN", "Key %1 Function:"},
    {"FRM_PERCENTAGE_MENU_L_P1_KEY_RATE", "Key %1 Rate"},
    {"FRM_PERCENTAGE_MENU_L_P1_KEY_RATE_LIMIT", "Key %1 Rate Limit"},
    {"FRM_PERCENTAGE_MENU_L_P2_SIGN", "Key %2 Function:"},
    {"FRM_PERCENTAGE_MENU_L_P2_KEY_RATE", "Key %2 Rate"},
    {"FRM_PERCENTAGE_MENU_L_P2_KEY_RATE_LIMIT", "Key %2 Rate Limit"},
});

namespace {

// 9999 hundredths is 99.99 %, the most that 2 bytes of two BCD digits each can hold.
constexpr long long kRateLimit = 9999;
constexpr int kRateDecimals = 2;
constexpr char kPercentSuffix[] = " %";
constexpr char kMaxValue[] = "(Max Value 9999)";

// This window's translated items have no blank after the point.
std::string sign_item(int value, std::string_view key, std::string_view english_item) {
    const std::string& t = LangText(key);
    // An empty language text falls back to the English item. Otherwise key "FRM_ALL_ADDON" with
    // value 1 gives "1." followed by the translation.
    return t.empty() ? std::string(english_item) : std::to_string(value) + "." + t;
}

// A box's text without its " %", read exactly as hundredths of a percent.
long long box_hundredths(std::string_view text) {
    // sizeof includes the terminating null, hence the - 1. For example, "5.50 %" becomes "5.50"
    // and is read as 550.
    if (text.ends_with(kPercentSuffix)) text.remove_suffix(sizeof kPercentSuffix - 1);
    return decimal_text_to_units(text, kRateDecimals);
}

// The same order as rate_boxes: key %1 rate and limit, then key %2 rate and limit.
std::array<Bytes<2>*, 4> rate_fields() {
    PrgModeRecord& img = program_image().PrgModeImage;
    return {&img.Perc1.Rate, &img.Perc1.RateLimit, &img.Perc2.Rate, &img.Perc2.RateLimit};
}

}  // namespace

// For example, 550 hundredths gives "5.50 %".
std::string percent_text(long long hundredths) {
    return format_decimals(static_cast<std::int64_t>(hundredths), kRateDecimals) + kPercentSuffix;
}

FrmPercentageMenu::FrmPercentageMenu()
    : EditorWindow("FrmPercentageMenu", english_text("FRM_PERCENTAGE_MENU_TITLE"), parent_window<FrmProgramMode>(),
                   {"FrmPercentageMenu form_load: ", "FrmPercentageMenu Salva: "}) {
    english_captions(captions());
    // These labels keep their fixed English text; they are not in captions(), so load_step does
    // not translate them.
    L_RateMax.for_each([](forms::Label& l) { l.set_caption(kMaxValue); });
    L_RateLimitMax.for_each([](forms::Label& l) { l.set_caption(kMaxValue); });

    for (forms::TextBox* box : rate_boxes()) {
        // The spec rejects values above 9999 and formats the typed digits as percent text. Enter
        // moves the focus to Save.
        NumericBox spec(kRateLimit, [](const std::string& digits) { return percent_text(leading_number(digits)); });
        spec.enter_focus = &C_Salva;
        campo_numerico(*box, spec);
        // For editing the box shows the hundredths as plain digits, read exactly from the text.
        box->on_got_focus = [box] {
            skip_on_error([box] {
                const long long v = box_hundredths(box->text());
                // A 0 rate empties the box for typing, and "10.00 %" becomes "1000".
                box->set_text(v == 0 ? std::string() : std::to_string(v));
            });
        };
    }
}

std::array<forms::TextBox*, 4> FrmPercentageMenu::rate_boxes() {
    return {&E_P1KeyRate, &E_P1KeyRateLimit, &E_P2KeyRate, &E_P2KeyRateLimit};
}

std::vector<LangCaption> FrmPercentageMenu::captions() {
    return {{L_Titolo, "FRM_PERCENTAGE_MENU_L_TITOLO"},
            {L_P1Sign, "FRM_PERCENTAGE_MENU_L_P1_SIGN"},
            {L_P1KeyRate, "FRM_PERCENTAGE_MENU_L_P1_KEY_RATE"},
            {L_P1KeyRateLimit, "FRM_PERCENTAGE_MENU_L_P1_KEY_RATE_LIMIT"},
            {L_P2Sign, "FRM_PERCENTAGE_MENU_L_P2_SIGN"},
            {L_P2KeyRate, "FRM_PERCENTAGE_MENU_L_P2_KEY_RATE"},
            {L_P2KeyRateLimit, "FRM_PERCENTAGE_MENU_L_P2_KEY_RATE_LIMIT"}};
}

void FrmPercentageMenu::load_step() {
    set_window_picture();
    applica_lingua({}, "FRM_PERCENTAGE_MENU_TITLE");
    lang_captions(captions());
    applica_lingua_pulsanti();
    // Rebuilt on each load so that the language texts apply. Both sign lists share these two
    // items.
    sign_items_ = {sign_item(0, "FRM_ALL_DISCOUNT", "0. DISCOUNT"), sign_item(1, "FRM_ALL_ADDON", "1. ADD ON")};

    const std::uint8_t flags = program_image().PrgModeImage.KeySignFlags;
    voce_numerata::carica_bit(Cmb_P1Sign, sign_items_[0], sign_items_[1], flags, 0);
    voce_numerata::carica_bit(Cmb_P2Sign, sign_items_[0], sign_items_[1], flags, 1);

    const auto boxes = rate_boxes();
    const auto fields = rate_fields();
    // Each stored field becomes a digit text, then a number, then percent text. For example,
    // stored 2500 shows as "25.00 %".
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->set_text(percent_text(std::stoll(bcds_to_number(*fields[i], 2))));
}

void FrmPercentageMenu::salva_step() {
    const auto boxes = rate_boxes();
    const auto fields = rate_fields();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The box text is read through box_hundredths, so the " %" suffix and the decimal point
        // are handled the same way as at got focus.
        const long long v = read_box(*boxes[i], box_hundredths);
        // Fields are written in order, so those before the box that throws already hold their new
        // values.
        if (v > kRateLimit) throw BoxTextError(*boxes[i], "Overflow");
        number_to_bcds(*fields[i], 2, static_cast<std::int64_t>(v));
    }
    std::uint8_t& flags = program_image().PrgModeImage.KeySignFlags;
    voce_numerata::salva_bit(Cmb_P1Sign, flags, 0);
    voce_numerata::salva_bit(Cmb_P2Sign, flags, 1);
}

forms::layout::Node FrmPercentageMenu::layout() {
    using namespace forms::layout;
    return column({
        L_Titolo,
        grid(3, {L_P1Sign, Cmb_P1Sign, space(0),
                 L_P1KeyRate, E_P1KeyRate, L_RateMax[0],
                 L_P1KeyRateLimit, E_P1KeyRateLimit, L_RateLimitMax[0],
                 L_P2Sign, Cmb_P2Sign, space(0),
                 L_P2KeyRate, E_P2KeyRate, L_RateMax[1],
                 L_P2KeyRateLimit, E_P2KeyRateLimit, L_RateLimitMax[1]}),
        buttons_row(),
    });
}

// Sample keys for the screenshot program: a 10 % discount and a 5.50 % add-on.
TAVOLEX_REGISTER_WINDOW(FrmPercentageMenu, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    PrgModeRecord& img = program_image().PrgModeImage;
    // With 2 implied decimals, 1000 is 10.00 % and the limit 2500 is 25.00 %; key %2 gets 550
    // (5.50 %) and 1000.
    number_to_bcds(img.Perc1.Rate, 2, std::int64_t{1000});
    number_to_bcds(img.Perc1.RateLimit, 2, std::int64_t{2500});
    number_to_bcds(img.Perc2.Rate, 2, std::int64_t{550});
    number_to_bcds(img.Perc2.RateLimit, 2, std::int64_t{1000});
    img.KeySignFlags = 0x02;
});

}  // namespace tavolex
