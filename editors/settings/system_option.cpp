/*
 * Edits the system options kept in the program image's PrgModeImage: decimal position, fraction
 * rounding, the devices on the two serial ports and five counters stored as packed digit fields,
 * two digits to a byte, as the overflow check in salva_step assumes. The constructor gives each
 * counter box its handlers: focus shows the bare value, leaving shows it zero-filled to the box
 * width. apply_language builds the list item texts, and load_step calls it before filling any
 * list. load_step and salva_step walk kCounters and counter_field by the same index, so both
 * tables must keep one order. salva_step checks each counter's length before writing it and then
 * stores the list choices.
 */
#include "editors/settings/system_option.h"

#include "editors/settings/option_bits.h"
#include "image/conversions.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

// Keys and English texts for this window's captions, limit labels and list items; the constructor
// reads the captions through english_text.
TAVOLEX_ENGLISH_TEXTS(system_option, {
    {"FRM_SYSTEM_OPTION_TITLE", "System Options"},
    {"FRM_SYSTEM_OPTION_L_TITOLO", "SYSTEM OPTIONS"},
    {"FRM_SYSTEM_OPTION_F_VALUE_DESCRIPTION", "Value Description"},
    {"FRM_SYSTEM_OPTION_L_DECIMAL_POSITION", "Decimal Position"},
    {"FRM_SYSTEM_OPTION_L_FRACTION_ROUND", "Fraction Rounding "},
    {"FRM_SYSTEM_OPTION_F_COUNTER", "Advanced Counter Setting"},
    {"FRM_SYSTEM_OPTION_L_CONSECUTIVE_RECEIPT", "Consecutive Receipt #"},
    {"FRM_SYSTEM_OPTION_L_Z1_COUNTER_SETTING", "Z1 Counter Setting"},
    {"FRM_SYSTEM_OPTION_L_Z2_COUNTER_SETTING", "Z2 Counter Setting"},
    {"FRM_SYSTEM_OPTION_L_GT_COUNTER_SETTING", "GT Counter Setting"},
    {"FRM_SYSTEM_OPTION_L_COM_PORT_1", "Com port 1"},
    {"FRM_SYSTEM_OPTION_L_COM_PORT_2", "Com port 2"},
    {"FRM_SYSTEM_OPTION_L_INVOICE_NUMBER", "Invoice Number"},
    {"MSG_MAX_9999", "(Max Value 9999)"},
    {"MSG_MAX_9999999", "(Max Value 9999999)"},
    {"MSG_MAX_9999999999999999", "(Max Value 9999999999999999)"},
    {"FRM_SYSTEM_OPTION_DECIMAL_POINT_POSITION_SETTING_0_MSG", "(ex x)"},
    {"FRM_SYSTEM_OPTION_DECIMAL_POINT_POSITION_SETTING_1_MSG", "(ex x.x)"},
    {"FRM_SYSTEM_OPTION_DECIMAL_POINT_POSITION_SETTING_2_MSG", "(ex x.xx)"},
    {"FRM_SYSTEM_OPTION_DECIMAL_POINT_POSITION_SETTING_3_MSG", "(ex x.xxx)"},
    {"FRM_SYSTEM_OPTION_FRACTION_ROUNDING_SETTING_0_MSG", "ROUND DOWN"},
    {"FRM_SYSTEM_OPTION_FRACTION_ROUNDING_SETTING_1_MSG", "ROUND OFF"},
    {"FRM_SYSTEM_OPTION_FRACTION_ROUNDING_SETTING_2_MSG", "ROUND UP"},
    {"FRM_SYSTEM_OPTION_COM_PORT_1_MSG", "PC"},
    {"FRM_SYSTEM_OPTION_COM_PORT_2_MSG", "BCR"},
    {"FRM_SYSTEM_OPTION_COM_PORT_3_MSG", "EFT"},
});

namespace {

// A counter box: its field's bytes and the digits shown when it has no focus.
struct Counter {
    // Pointer to member naming which text box of the window the counter uses, so one static table
    // serves any instance.
    forms::TextBox FrmSystemOption::*box;
    // Size in bytes of the counter's field in the image; 2 * bytes digits fit, so 4 bytes hold 8
    // digits and 8 bytes hold 16.
    int bytes;
    // Digits shown zero-filled and the box's maximum length; salva_step also uses it as the limit
    // for a newly typed value.
    int width;
};

// The value of a counter text: its leading digits without leading zeros, "0" when it has none.
std::string counter_value(std::string_view text) {
    // Collects digits until the first non-digit, so "0012a7" gives "12" and a text that starts
    // with a blank gives "0".
    std::string digits;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Zeros are dropped only while nothing has been kept, so inner zeros stay: "1002" stays
        // "1002".
        if (!(digits.empty() && c == '0')) digits += c;
    }
    // An empty or all-zero text such as "000" yields "0", so a counter is never saved as an empty
    // string.
    return digits.empty() ? "0" : digits;
}

// Pads on the left and never cuts: ("12", 4) gives "0012", and ("123456", 4) comes back whole.
std::string zero_filled(const std::string& value, int width) {
    const auto w = static_cast<std::size_t>(width);
    return value.size() >= w ? value : std::string(w - value.size(), '0') + value;
}

// Index 0 is the receipt counter, 1 the invoice number, 2 and 3 the Z1 and Z2 counters. Any other
// index, 4 in practice, is the grand total. This must match the order of kCounters.
std::span<std::uint8_t> counter_field(PrgModeRecord& image, int index) {
    switch (index) {
        case 0: return image.ConsecutiveReceipt;
        case 1: return image.InvoiceNumber;
        case 2: return image.Z1Counter;
        case 3: return image.Z2Counter;
        default: return image.GTCounter;
    }
}

// The receipt and invoice fields hold 8 digits but show 7. Z1 and Z2 hold and show 4, and the
// grand total holds and shows 16.
constexpr Counter kCounters[] = {{&FrmSystemOption::E_ConsecutiveReceipt, 4, 7},
                                 {&FrmSystemOption::E_InvoiceNumber, 4, 7},
                                 {&FrmSystemOption::E_Z1CounterSetting, 2, 4},
                                 {&FrmSystemOption::E_Z2CounterSetting, 2, 4},
                                 {&FrmSystemOption::E_GTCounterSetting, 8, 16}};

}  // namespace

FrmSystemOption::FrmSystemOption()
    : EditorWindow("FrmSystemOption", english_text("FRM_SYSTEM_OPTION_TITLE"), parent_window<FrmProgramMode>(),
                   {"FrmSystemOption form_load: ", "FrmSystemOption Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_SYSTEM_OPTION_L_TITOLO"));
    F_ValueDescription.set_caption(english_text("FRM_SYSTEM_OPTION_F_VALUE_DESCRIPTION"));
    L_DecimalPosition.set_caption(english_text("FRM_SYSTEM_OPTION_L_DECIMAL_POSITION"));
    L_FractionRound.set_caption(english_text("FRM_SYSTEM_OPTION_L_FRACTION_ROUND"));
    L_ComPort1.set_caption(english_text("FRM_SYSTEM_OPTION_L_COM_PORT_1"));
    L_ComPort2.set_caption(english_text("FRM_SYSTEM_OPTION_L_COM_PORT_2"));
    F_Counter.set_caption(english_text("FRM_SYSTEM_OPTION_F_COUNTER"));
    L_ConsecutiveReceipt.set_caption(english_text("FRM_SYSTEM_OPTION_L_CONSECUTIVE_RECEIPT"));
    L_InvoiceNumber.set_caption(english_text("FRM_SYSTEM_OPTION_L_INVOICE_NUMBER"));
    L_Z1CounterSetting.set_caption(english_text("FRM_SYSTEM_OPTION_L_Z1_COUNTER_SETTING"));
    L_Z2CounterSetting.set_caption(english_text("FRM_SYSTEM_OPTION_L_Z2_COUNTER_SETTING"));
    L_GTCounterSetting.set_caption(english_text("FRM_SYSTEM_OPTION_L_GT_COUNTER_SETTING"));
    // Limit captions follow the widths in kCounters: 7 digits for the two 4-byte counters, 4 for
    // Z1 and Z2, 16 for the grand total.
    L_Max[0].set_caption(english_text("MSG_MAX_9999999"));
    L_Max[1].set_caption(english_text("MSG_MAX_9999999"));
    L_Max[2].set_caption(english_text("MSG_MAX_9999"));
    L_Max[3].set_caption(english_text("MSG_MAX_9999"));
    L_Max[4].set_caption(english_text("MSG_MAX_9999999999999999"));
    // The port lists only show what the register has: their frame takes no input.
    F_Seriali.set_enabled(false);
    for (const Counter& c : kCounters) {
        // The box is a member of this window, so the pointer captured by the handlers below lives
        // as long as they do.
        forms::TextBox* box = &(this->*c.box);
        const int width = c.width;
        box->on_key_press = [](int& key) { solo_numeri(key); };
        box->set_numeric(true);
        // On focus the padding goes, so "0042" becomes "42" and typing starts from the value
        // itself.
        box->on_got_focus = [box] { skip_on_error([box] { box->set_text(counter_value(box->text())); }); };
        // On leaving, the value is zero-filled again: "42" in a Z1 box becomes "0042". A text
        // longer than the width is left uncut.
        box->on_lost_focus = [box, width] {
            skip_on_error([box, width] { box->set_text(zero_filled(counter_value(box->text()), width)); });
        };
    }
}

// Sets the captions from the language and rebuilds the three item arrays that load_step hands to
// the lists.
void FrmSystemOption::apply_language() {
    applica_lingua_pulsanti();
    applica_lingua({{L_Titolo, "FRM_SYSTEM_OPTION_L_TITOLO"},
                    {F_ValueDescription, "FRM_SYSTEM_OPTION_F_VALUE_DESCRIPTION"},
                    {L_DecimalPosition, "FRM_SYSTEM_OPTION_L_DECIMAL_POSITION"},
                    {L_FractionRound, "FRM_SYSTEM_OPTION_L_FRACTION_ROUND"},
                    {F_Counter, "FRM_SYSTEM_OPTION_F_COUNTER"},
                    {L_ConsecutiveReceipt, "FRM_SYSTEM_OPTION_L_CONSECUTIVE_RECEIPT"},
                    {L_Z1CounterSetting, "FRM_SYSTEM_OPTION_L_Z1_COUNTER_SETTING"},
                    {L_Z2CounterSetting, "FRM_SYSTEM_OPTION_L_Z2_COUNTER_SETTING"},
                    {L_GTCounterSetting, "FRM_SYSTEM_OPTION_L_GT_COUNTER_SETTING"},
                    {L_ComPort1, "FRM_SYSTEM_OPTION_L_COM_PORT_1"},
                    {L_ComPort2, "FRM_SYSTEM_OPTION_L_COM_PORT_2"},
                    {L_InvoiceNumber, "FRM_SYSTEM_OPTION_L_INVOICE_NUMBER"},
                    {L_Max[2], "MSG_MAX_9999"},
                    {L_Max[3], "MSG_MAX_9999"},
                    {L_Max[4], "MSG_MAX_9999999999999999"},
                    {L_Max[0], "MSG_MAX_9999999"},
                    {L_Max[1], "MSG_MAX_9999999"}},
                   "FRM_SYSTEM_OPTION_TITLE");
    // English fallback item texts, numbered by the value each item stands for, 0 to 3.
    const char* decimals[] = {"0. (ex x)", "1. (ex x.x)", "2. (ex x.xx)", "3. (ex x.xxx)"};
    for (int n = 0; n < 4; ++n)
        decimal_items_[static_cast<std::size_t>(n)] =
            item_text(n, "FRM_SYSTEM_OPTION_DECIMAL_POINT_POSITION_SETTING_" + std::to_string(n) + "_MSG", decimals[n]);
    const char* rounding[] = {"0. ROUND DOWN", "1. ROUND OFF", "2. ROUND UP"};
    for (int n = 0; n < 3; ++n)
        rounding_items_[static_cast<std::size_t>(n)] =
            item_text(n, "FRM_SYSTEM_OPTION_FRACTION_ROUNDING_SETTING_" + std::to_string(n) + "_MSG", rounding[n]);
    const char* ports[] = {"1. PC", "2. BCR", "3. EFT"};
    // The port items are numbered from 1, so the first item stands for device 1 and no item stands
    // for 0.
    for (int n = 1; n <= 3; ++n)
        port_items_[static_cast<std::size_t>(n - 1)] =
            item_text(n, "FRM_SYSTEM_OPTION_COM_PORT_" + std::to_string(n) + "_MSG", ports[n - 1]);
}

void FrmSystemOption::load_step() {
    // apply_language runs first so the item arrays hold text before the lists are filled from
    // them.
    set_window_picture();
    apply_language();
    PrgModeRecord& image = program_image().PrgModeImage;
    for (int i = 0; i < 5; ++i) {
        const Counter& c = kCounters[i];
        forms::TextBox& box = this->*c.box;
        box.set_max_length(c.width);
        const std::span<std::uint8_t> field = counter_field(image, i);
        // The grand total is read the lenient way, as exact text.
        const std::string value = i == 4 ? bcds_to_number_str(field, c.bytes) : bcds_to_number(field, c.bytes);
        // A stored Z1 value of 42 is shown as "0042"; a stored value longer than the width is
        // shown whole.
        box.set_text(zero_filled(value, c.width));
    }
    voce_numerata::carica_byte(Cmb_DecimalPosition, decimal_items_, image.DecimalPosition);
    // Values 0 to 2 select that item; anything else, for example a byte decoding to 5, leaves the
    // list with no item (-1).
    const int rounding = bcd_to_number(image.FractionRounding);
    Cmb_FractionRound.clear();
    // The list is cleared and refilled, so a second load does not add the items twice.
    for (const std::string& item : rounding_items_) Cmb_FractionRound.add_item(item);
    Cmb_FractionRound.set_list_index(rounding <= 2 ? rounding : -1);
    // Both port lists share port_items_, so a device is labelled the same way on either port.
    voce_numerata::carica_byte(Cmb_ComPort1, port_items_, image.SerialPortDevice[0]);
    voce_numerata::carica_byte(Cmb_ComPort2, port_items_, image.SerialPortDevice[1]);
}

void FrmSystemOption::salva_step() {
    PrgModeRecord& image = program_image().PrgModeImage;
    for (int i = 0; i < 5; ++i) {
        const Counter& c = kCounters[i];
        const forms::TextBox& box = this->*c.box;
        // Only the leading digits count: a blank or non-numeric text saves as 0.
        const std::string value = counter_value(box.text());
        // A value with more digits than the field holds is rejected: 9 digits for the receipt
        // counter (4 bytes, 8 digits) throw "Overflow".
        if (value.size() > static_cast<std::size_t>(2 * c.bytes)) throw BoxTextError(box, "Overflow");
        // A stored counter longer than the box goes back as it was; a new one stays within the
        // limit the box states.
        const std::span<std::uint8_t> field = counter_field(image, i);
        // A stored receipt counter 12345678 loads as "12345678" and saves again unchanged. Typing
        // a different 8-digit value throws, because the box limit is 7 digits.
        if (value.size() > static_cast<std::size_t>(c.width) && value != bcds_to_number_str(field, c.bytes))
            throw BoxTextError(box, "value " + value + " above the limit " + std::string(static_cast<std::size_t>(c.width), '9') +
                                        ": " + box.text());
        number_to_bcds(field, c.bytes, std::string_view(value));
    }
    voce_numerata::salva_byte(Cmb_DecimalPosition, image.DecimalPosition);
    // The saved decimal position is copied into settings as well, so the image byte and the
    // setting stay equal.
    settings().DecimalPos = image.DecimalPosition;
    number_to_bcd(image.FractionRounding, voce_numerata::valore(Cmb_FractionRound));
    // A port list showing no item keeps the stored byte: the user cannot change these lists.
    if (Cmb_ComPort1.list_index() >= 0) voce_numerata::salva_byte(Cmb_ComPort1, image.SerialPortDevice[0]);
    if (Cmb_ComPort2.list_index() >= 0) voce_numerata::salva_byte(Cmb_ComPort2, image.SerialPortDevice[1]);
}

// The counter grid has three columns (label, box, limit). L_Max[1] sits by the receipt box and
// L_Max[0] by the invoice box, and both carry the 7-digit text.
forms::layout::Node FrmSystemOption::layout() {
    using namespace forms::layout;
    // Room below the title for the corner picture, and a grand-total box wide enough for 16 digits.
    return column({
        L_Titolo,
        space(14),
        frame(F_ValueDescription, grid(2, {L_DecimalPosition, Cmb_DecimalPosition, L_FractionRound, Cmb_FractionRound})),
        frame(F_Seriali, grid(2, {L_ComPort1, Cmb_ComPort1, L_ComPort2, Cmb_ComPort2})),
        frame(F_Counter, grid(3, {L_ConsecutiveReceipt, E_ConsecutiveReceipt, L_Max[1], L_InvoiceNumber, E_InvoiceNumber,
                                  L_Max[0], L_Z1CounterSetting, E_Z1CounterSetting, L_Max[2], L_Z2CounterSetting,
                                  E_Z2CounterSetting, L_Max[3], L_GTCounterSetting, sized(E_GTCounterSetting, 180, 0), L_Max[4]})),
        buttons_row(),
    });
}

// Sample options for the screenshot program: two decimals, round off, a scanner on port 2 and
// running counters.
TAVOLEX_REGISTER_WINDOW(FrmSystemOption, [](const std::string& program_dir) {
    // Folder paths are set before create_work_folders, which works from them.
    set_folder_paths(program_dir);
    create_work_folders();
    PrgModeRecord& image = program_image().PrgModeImage;
    image.DecimalPosition = 2;
    // Decoded by bcd_to_number as 1, this selects the "ROUND OFF" item.
    image.FractionRounding = 0x01;
    // Only the first two entries are shown: port 1 holds device 1 and port 2 holds device 2, the
    // first and second port items.
    image.SerialPortDevice = {1, 2, 0};
    number_to_bcds(image.ConsecutiveReceipt, 4, std::int64_t{1234});
    number_to_bcds(image.InvoiceNumber, 4, std::int64_t{56});
    number_to_bcds(image.Z1Counter, 2, std::int64_t{78});
    number_to_bcds(image.Z2Counter, 2, std::int64_t{9});
    // The grand total is written from text, the form in which load_step reads it back.
    number_to_bcds(image.GTCounter, 8, std::string_view("1234567890123457"));
});

}  // namespace tavolex
