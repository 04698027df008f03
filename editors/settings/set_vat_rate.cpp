#include "editors/settings/set_vat_rate.h"

#include "image/conversions.h"
#include "image/messages.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

#include <stdexcept>
#include <string_view>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(set_vat_rate, {
    {"FRM_SET_VAT_RATE_TITLE", "Set VAT Rate"},
    {"FRM_SET_VAT_RATE_L_TITOLO", "SET VAT RATE"},
    {"FRM_SET_VAT_RATE_L_MAX_VALUE", "(Max Value 99999)"},
    {"FRM_SET_VAT_RATE_L_VAT_RATE1", "VAT Rate 1:"},
    {"FRM_SET_VAT_RATE_L_VAT_RATE2", "VAT Rate 2:"},
    {"FRM_SET_VAT_RATE_L_VAT_RATE3", "VAT Rate 3"},
    {"FRM_SET_VAT_RATE_L_VAT_RATE4", "VAT Rate 4"},
});

namespace {

constexpr long long kRateLimit = 99999;
constexpr char kPercent[] = " %";
constexpr const char* kRateKeys[] = {"FRM_SET_VAT_RATE_L_VAT_RATE1", "FRM_SET_VAT_RATE_L_VAT_RATE2",
                                     "FRM_SET_VAT_RATE_L_VAT_RATE3", "FRM_SET_VAT_RATE_L_VAT_RATE4"};

Bytes<4>& rate_field(int k) { return program_image().PrgModeImage.VatRate.at(static_cast<std::size_t>(k - 1)); }
std::int64_t stored_rate(int k) { return std::stoll(bcds_to_number(rate_field(k), 4)); }

// What the save and the focus step read of a rate box: the text without its closing " %" when it
// ends so, else the whole text (a pasted "19xy" is no rate, not 19 %).
std::string_view rate_number_text(std::string_view text) {
    constexpr std::string_view percent(kPercent);
    if (text.ends_with(percent)) text.remove_suffix(percent.size());
    return text;
}

int decimals_of(const std::string& format) {
    const auto point = format.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
}

int power_of_ten(int divisor) {
    int places = 0;
    for (; divisor > 1; divisor /= 10) ++places;
    return places;
}

}  // namespace

FrmSetVatRate::FrmSetVatRate()
    : EditorWindow("FrmSetVatRate", english_text("FRM_SET_VAT_RATE_TITLE"), parent_window<FrmProgramMode>(),
                   {"FrmSetVatRate Form_load: ", "FrmSetVatRate Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_SET_VAT_RATE_L_TITOLO"));
    for (int k = 1; k <= 4; ++k) {
        L_VatRate[k].set_caption(english_text(kRateKeys[k - 1]));
        L_MaxValue[k].set_caption(english_text("FRM_SET_VAT_RATE_L_MAX_VALUE"));
    }
    E_VatRate.bind(&forms::TextBox::on_got_focus, [this](int k) { rate_got_focus(k); });
    E_VatRate.bind(&forms::TextBox::on_lost_focus, [this](int k) { rate_lost_focus(k); });
    E_VatRate.bind(&forms::TextBox::on_change, [this](int k) { rate_changed(k); });
    E_VatRate.for_each([this](forms::TextBox& b) {
        b.set_numeric(true);
        wide_for_limit(b, kRateLimit, [this](const std::string& typed) { return shown_rate(typed); });
    });
    E_VatRate.bind(&forms::TextBox::on_key_press, [this](int, int& key) {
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
}

void FrmSetVatRate::set_rate_text(int k, std::string text) {
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(setting_text_);
    E_VatRate[k].set_text(std::move(text));
}

// Every change the user makes, typed or pasted, is held to the limit; a text still too high
// after losing its last character is tested again by the Change that removal raises.
void FrmSetVatRate::rate_changed(int k) {
    if (setting_text_) return;
    skip_on_error([&] {
        forms::TextBox& box = E_VatRate[k];
        if (leading_number(box.text()) <= kRateLimit || box.text().empty()) return;
        show_critical(shared_messages().MsgValueTooHigh);
        std::string t = box.text();
        t.pop_back();
        box.set_text(t);
    });
}

void FrmSetVatRate::rate_got_focus(int k) {
    skip_on_error([&] {
        // A text that is not a rate (pasted) stays as it is, for the save to refuse.
        const std::string plain =
            scale_decimal(rate_number_text(E_VatRate[k].text()), power_of_ten(divisore_aliquota));
        set_rate_text(k, plain == "0" ? std::string() : plain);
    });
}

void FrmSetVatRate::rate_lost_focus(int k) {
    skip_on_error([&] {
        std::string t = E_VatRate[k].text();
        if (t.empty()) t = "0";
        set_rate_text(k, shown_rate(t));
    });
}

std::string FrmSetVatRate::shown_rate(const std::string& typed) const {
    return scale_decimal(typed, -power_of_ten(divisore_aliquota)) + kPercent;
}

void FrmSetVatRate::load_step() {
    // Each failing step is skipped; the last error ends the load once all steps have run.
    std::exception_ptr last;
    auto step = [&last](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            last = std::current_exception();
        }
    };
    step([this] { set_window_picture(); });
    step([this] {
        applica_lingua_pulsanti();
        applica_lingua({{L_Titolo, "FRM_SET_VAT_RATE_L_TITOLO"}}, "FRM_SET_VAT_RATE_TITLE");
        L_MaxValue.for_each([](forms::Label& l) { caption_from_lang(l, "FRM_SET_VAT_RATE_L_MAX_VALUE"); });
        for (int k = 1; k <= 4; ++k) caption_from_lang(L_VatRate[k], kRateKeys[k - 1]);
    });
    step([this] {
        divisore_aliquota = 1000;
        formato_aliquota = "0.000";
    });
    for (int k = 1; k <= 4; ++k)
        step([this, k] {
            set_rate_text(k, format_decimals(bcds_to_number(rate_field(k), 4), decimals_of(formato_aliquota)) + kPercent);
        });
    // Logged once by the load's trap, with the load prefix.
    if (last) std::rethrow_exception(last);
}

void FrmSetVatRate::salva_step() {
    // Every box is checked before the first field changes: a bad box leaves all four rates alone.
    std::int64_t thousandths[4];
    for (int k = 1; k <= 4; ++k) {
        const forms::TextBox& box = E_VatRate[k];
        const std::string v = read_box(box, [this](std::string_view t) {
            return scale_decimal(rate_number_text(t), power_of_ten(divisore_aliquota));
        });
        if (v.front() == '-') throw BoxTextError(box, "Type mismatch");
        // Rounded to whole thousandths, as the field stores them.
        thousandths[k - 1] = read_box_text(box, v, decimal_text_to_units, 0);
        // The change step reads the leading digits, which a blank pasted in front hides from it;
        // a stored rate above the limit goes back as it was.
        if (thousandths[k - 1] > kRateLimit && thousandths[k - 1] != stored_rate(k))
            refuse_above(box, thousandths[k - 1], kRateLimit);
    }
    for (int k = 1; k <= 4; ++k) number_to_bcds(rate_field(k), 4, thousandths[k - 1]);
}

forms::layout::Node FrmSetVatRate::layout() {
    using namespace forms::layout;
    std::vector<Node> cells;
    for (int k = 1; k <= 4; ++k) {
        cells.push_back(L_VatRate[k]);
        cells.push_back(E_VatRate[k]);
        cells.push_back(L_MaxValue[k]);
    }
    return column({L_Titolo, grid(3, std::move(cells)), buttons_row()});
}

// Sample rates for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmSetVatRate, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    const std::int64_t rates[] = {22000, 10000, 4500, 0};
    for (int k = 1; k <= 4; ++k) number_to_bcds(rate_field(k), 4, rates[k - 1]);
});

}  // namespace tavolex
