/*
 * Edits the foreign currency records of PrgModeImage, one frame per currency with a name box, an
 * exchange-rate box and two decimal-position lists. load_step copies each record into the controls
 * and fills rates_ through rate_lost_focus. Each rate is kept in rates_ as a whole number without
 * a point. The box shows that number with the point placed by the exchanged-rate decimals, and
 * while it has the focus it shows the plain digits. salva_step writes rates_ back as 4 BCD bytes
 * and leaves a name's stored bytes alone unless its box was edited. salva_step_done then makes the
 * saved names the new comparison base.
 */
#include "editors/clerks_keys/fc_rating_setting.h"

#include "editors/clerks_keys/keys_common.h"
#include "image/conversions.h"
#include "image/program_image.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

#include <stdexcept>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(fc_rating_setting, {
    {"FRM_FC_RATING_SETTING_TITLE", "Program Foreign Currencies"},
    {"FRM_FC_RATING_SETTING_F_FC1_TITLE", "Foreign Currency 1 Setting"},
    {"FRM_FC_RATING_SETTING_F_FC2_TITLE", "Foreign Currency 2 Setting"},
    {"FRM_FC_RATING_SETTING_F_FC3_TITLE", "Foreign Currency 3 Setting"},
    {"FRM_FC_RATING_SETTING_F_FC4_TITLE", "Foreign Currency 4 Setting"},
    {"FRM_FC_RATING_SETTING_L_NOME", "Name"},
    {"FRM_FC_RATING_SETTING_L_EXCHANGE_RATE", "Exchange Rate"},
    {"FRM_FC_RATING_SETTING_L_DECIMAL_POSITION_FOR_RATE", "Decimal Position for Rate"},
    {"FRM_FC_RATING_SETTING_L_DECIMAL_POSITION_FOR_EXCHANGED_RATE", "Decimal Position for Exchanged Rate"},
});

namespace {

constexpr int kCurrencies = static_cast<int>(kForeignCurrencyCount);
constexpr int kNameWidth = 10;
constexpr int kRateDigits = 6;
constexpr int kRateDigitsWithPoint = 7;
constexpr int kLastRateDecimals = 8;
constexpr int kLastExchangedRateDecimals = 3;
// Eight nines, the largest value that 4 bytes of two digits each can hold.
constexpr std::int64_t kRateMax = 99999999;  // 4 packed-BCD bytes

// Builds the caption key from a zero-based index, so i = 2 gives
// "FRM_FC_RATING_SETTING_F_FC3_TITLE".
std::string frame_key(int i) { return "FRM_FC_RATING_SETTING_F_FC" + std::to_string(i + 1) + "_TITLE"; }

// at() throws std::out_of_range for an index past the image's currency array, so a wrong index
// never reaches another record.
ForeignCurrencyRecord& currency(int i) {
    return program_image().PrgModeImage.ForeignCurrency.at(static_cast<std::size_t>(i));
}

}  // namespace

FrmFCRatingSetting::FrmFCRatingSetting()
    : EditorWindow("FrmFCRatingSetting", english_text("FRM_FC_RATING_SETTING_TITLE"), parent_window<FrmProgramMode>(),
                   {"FrmEcRatingSetting Form load: ", "FrmEcRatingSetting Salva: "}) {
    // Sets the built-in English captions once; load_step later replaces them with language texts
    // where these exist.
    for (int i = 0; i < kCurrencies; ++i) {
        F_FC[i].set_caption(english_text(frame_key(i)));
        L_Nome[i].set_caption(english_text("FRM_FC_RATING_SETTING_L_NOME"));
        L_ExchangeRate[i].set_caption(english_text("FRM_FC_RATING_SETTING_L_EXCHANGE_RATE"));
        L_DecimalPositionForRate[i].set_caption(english_text("FRM_FC_RATING_SETTING_L_DECIMAL_POSITION_FOR_RATE"));
        L_DecimalPositionForExchangedRate[i].set_caption(
            english_text("FRM_FC_RATING_SETTING_L_DECIMAL_POSITION_FOR_EXCHANGED_RATE"));
    }
    // For editing the box shows the whole number the window keeps.
    E_ExchangeRate.bind(&forms::TextBox::on_got_focus, [this](int i) {
        skip_on_error([this, i] { E_ExchangeRate[i].set_text(std::to_string(kept_rate(i))); });
    });
    E_ExchangeRate.for_each([](forms::TextBox& b) { b.set_numeric(true); });
    // Enter is swallowed and moves the focus to Save, so the box's lost-focus handler stores the
    // rate before the save. Any other key goes through solo_numeri, and a key that makes it throw
    // is cancelled by setting it to 0.
    E_ExchangeRate.bind(&forms::TextBox::on_key_press, [this](int, int& key) {
        try {
            if (key == forms::keys::enter) {
                key = 0;
                C_Salva.set_focus();
                return;
            }
            solo_numeri(key);
        } catch (...) {
            key = 0;
        }
    });
    E_ExchangeRate.bind(&forms::TextBox::on_lost_focus, [this](int i) { skip_on_error([this, i] { rate_lost_focus(i); }); });
    // The digits stay and the point moves to the new decimal position.
    Cmb_DecimalPositionForExchangedRate.bind(&forms::ComboBox::on_click, [this](int i) {
        skip_on_error([this, i] {
            E_ExchangeRate[i].set_text(std::to_string(kept_rate(i)));
            rate_lost_focus(i);
        });
    });
}

// Only reads the list's text when an item is chosen, so the fallback 0 passed to plain_number_or
// is never what it returns here.
int FrmFCRatingSetting::decimals(int i) const {
    const forms::ComboBox& list = Cmb_DecimalPositionForExchangedRate[i];
    return list.list_index() < 0 ? 0 : plain_number_or(list, 0);
}

// Parses the box into rates_ and redraws it with the implied decimals. Throwing on a value above
// kRateMax happens before the store, so rates_ keeps the previous rate. With 0 decimals, text that
// is already plain digits is left as typed.
void FrmFCRatingSetting::rate_lost_focus(int i) {
    forms::TextBox& box = E_ExchangeRate[i];
    // An emptied box counts as 0.
    if (box.text().empty()) box.set_text("0");
    const long long v = leading_number(box.text());
    if (v > kRateMax) throw std::overflow_error("Overflow");
    rates_[static_cast<std::size_t>(i)] = v;
    const int d = decimals(i);
    if (d != 0) {
        box.set_text(format_decimals(static_cast<std::int64_t>(v), d));
    } else if (box.text().find_first_not_of("0123456789") != std::string::npos) {
        box.set_text(std::to_string(v));  // a pasted text shows the number it stands for
    }
}

// Clears the kept names and rates first, so nothing from an earlier load survives into this one.
void FrmFCRatingSetting::load_step() {
    loaded_names_.fill({});
    rates_.fill(0);
    applica_lingua({}, "FRM_FC_RATING_SETTING_TITLE");
    applica_lingua_pulsanti();
    for (int i = 0; i < kCurrencies; ++i) {
        caption_from_lang(F_FC[i], frame_key(i));
        caption_from_lang(L_Nome[i], "FRM_FC_RATING_SETTING_L_NOME");
        caption_from_lang(L_ExchangeRate[i], "FRM_FC_RATING_SETTING_L_EXCHANGE_RATE");
        caption_from_lang(L_DecimalPositionForRate[i], "FRM_FC_RATING_SETTING_L_DECIMAL_POSITION_FOR_RATE");
        caption_from_lang(L_DecimalPositionForExchangedRate[i],
                          "FRM_FC_RATING_SETTING_L_DECIMAL_POSITION_FOR_EXCHANGED_RATE");
    }
    for (int i = 0; i < kCurrencies; ++i) {
        const ForeignCurrencyRecord& c = currency(i);
        E_Name[i].set_max_length(kNameWidth);
        E_Name[i].set_text(name_for_box(c.Name));
        // Recorded after the box has applied its max length, so save_name compares against exactly
        // what the box shows.
        loaded_names_[static_cast<std::size_t>(i)] = E_Name[i].text();
        // The rate-decimals list gets items 0 to 8 and the exchanged-rate list gets items 0 to 3.
        // A stored byte above the last item leaves its list showing nothing.
        fill_plain_numbers(Cmb_DecimalPositionForRate[i], kLastRateDecimals);
        show_plain_number(Cmb_DecimalPositionForRate[i], c.DecimalPosForRate);
        fill_plain_numbers(Cmb_DecimalPositionForExchangedRate[i], kLastExchangedRateDecimals);
        show_plain_number(Cmb_DecimalPositionForExchangedRate[i], c.DecimalPosForExchangedRate);
        // Room for the decimal point when the rate has decimals.
        E_ExchangeRate[i].set_max_length(c.DecimalPosForExchangedRate != 0 ? kRateDigitsWithPoint : kRateDigits);
        // The 4 stored BCD bytes become a digit text, and rate_lost_focus then turns it into the
        // kept number and the formatted display.
        E_ExchangeRate[i].set_text(bcds_to_number(c.ExchangeRate, 4));
        rate_lost_focus(i);
    }
}

// The rate comes from rates_ and not from the box text, because the box may hold a formatted
// number with a point.
void FrmFCRatingSetting::salva_step() {
    for (int i = 0; i < kCurrencies; ++i) {
        ForeignCurrencyRecord& c = currency(i);
        save_name(c.Name, E_Name[i].text(), loaded_names_[static_cast<std::size_t>(i)]);
        const std::int64_t rate = kept_rate(i);
        // BoxTextError ties the overflow to this currency's box.
        if (rate < 0 || rate > kRateMax) throw BoxTextError(E_ExchangeRate[i], "Overflow");
        number_to_bcds(c.ExchangeRate, 4, rate);
        // A list that shows no item writes its byte back as stored.
        c.DecimalPosForRate = plain_number_or(Cmb_DecimalPositionForRate[i], c.DecimalPosForRate);
        c.DecimalPosForExchangedRate =
            plain_number_or(Cmb_DecimalPositionForExchangedRate[i], c.DecimalPosForExchangedRate);
    }
}

// After a successful save, the stored names become the new base, so an unchanged box is not
// rewritten on the next save.
void FrmFCRatingSetting::salva_step_done() {
    for (int i = 0; i < kCurrencies; ++i) loaded_names_[static_cast<std::size_t>(i)] = E_Name[i].text();
}

forms::layout::Node FrmFCRatingSetting::layout() {
    using namespace forms::layout;
    std::vector<Node> frames;
    // Each frame lays out its four label and control pairs in two columns, and the frames
    // themselves are arranged two to a row.
    for (int i = 0; i < kCurrencies; ++i)
        frames.push_back(frame(F_FC[i], grid(2, {L_Nome[i], E_Name[i], L_ExchangeRate[i], E_ExchangeRate[i],
                                                 L_DecimalPositionForRate[i], Cmb_DecimalPositionForRate[i],
                                                 L_DecimalPositionForExchangedRate[i],
                                                 Cmb_DecimalPositionForExchangedRate[i]})));
    return column({grid(2, std::move(frames)), buttons_row()});
}

// Sample currencies for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmFCRatingSetting, [](const std::string& program_dir) {
    // Registers a sample image for the screenshot program. For example, DOLLAR keeps 108450 with 3
    // exchanged-rate decimals and 2 rate decimals.
    set_folder_paths(program_dir);
    create_work_folders();
    struct Sample {
        const char* name;
        std::int64_t rate;
        std::uint8_t exchanged, rate_decimals;
    };
    const Sample samples[] = {{"DOLLAR", 108450, 3, 2}, {"POUND", 8612, 2, 2},
                              {"FRANC", 9512, 2, 0}, {"YEN", 16234, 0, 0}};
    for (int i = 0; i < kCurrencies; ++i) {
        ForeignCurrencyRecord& c = currency(i);
        set_fixed_text(c.Name, samples[i].name);
        number_to_bcds(c.ExchangeRate, 4, samples[i].rate);
        c.DecimalPosForExchangedRate = samples[i].exchanged;
        c.DecimalPosForRate = samples[i].rate_decimals;
    }
});

}  // namespace tavolex
