/*
 * Edits six report options, each held as one bit of the program image: bits 1 to 4 of OptionBits10
 * and bits 3 and 4 of OptionBits11. The constructor pairs each list with its byte and bit in
 * bits_. load_step sets the picture and the language texts, which fill the item texts, before
 * carica_bits fills the lists, and salva_step writes them back with salva_bits. What a set bit
 * means differs by list, as apply_language shows.
 */
#include "editors/settings/report_setup.h"

#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(report_setup, {
    {"FRM_REPORT_SETUP_TITLE", "Report Setup"},
    {"FRM_REPORT_SETUP_L_TITOLO", "REPORT SETUP"},
    {"FRM_REPORT_SETUP_L_CONSECUTIVE_RESET", "Consecutive Reset"},
    {"FRM_REPORT_SETUP_L_INVOICE_RESET", "INVOICE# RESET"},
    {"FRM_REPORT_SETUP_L_GT_RESET", "GT Reset"},
    {"FRM_REPORT_SETUP_L_Z1_Z2_COUNTER_RESET", "Z1/Z2 Counter Reset"},
    {"FRM_REPORT_SETUP_L_DUPLICATE_Z", "Duplicate Z"},
    {"FRM_REPORT_SETUP_L_ZERO_SKIP", "Zero Skip"},
    {"FRM_ALL_YES", "YES"},
    {"FRM_ALL_NO", "NO"},
    {"FRM_ALL_ACTIVE", "ACTIVE"},
    {"FRM_ALL_INACTIVE", "INACTIVE"},
});

FrmReportSetup::FrmReportSetup()
    : EditorWindow("FrmReportSetup", english_text("FRM_REPORT_SETUP_TITLE"), parent_window<FrmSettingMode>(),
                   {"FrmReportSetup form_load: ", "FrmReportSetup Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_REPORT_SETUP_L_TITOLO"));
    L_ConsecutiveReset.set_caption(english_text("FRM_REPORT_SETUP_L_CONSECUTIVE_RESET"));
    L_InvoiceReset.set_caption(english_text("FRM_REPORT_SETUP_L_INVOICE_RESET"));
    L_GTReset.set_caption(english_text("FRM_REPORT_SETUP_L_GT_RESET"));
    L_Z1_Z2CounterReset.set_caption(english_text("FRM_REPORT_SETUP_L_Z1_Z2_COUNTER_RESET"));
    L_DuplicateZ.set_caption(english_text("FRM_REPORT_SETUP_L_DUPLICATE_Z"));
    L_ZeroSkip.set_caption(english_text("FRM_REPORT_SETUP_L_ZERO_SKIP"));
    constexpr auto b10 = &OptionFlagsRecord::OptionBits10;
    constexpr auto b11 = &OptionFlagsRecord::OptionBits11;
    // Indices 0 to 3 are the four resets, 4 is duplicate Z and 5 is zero skip; apply_language
    // labels the items by these indices.
    bits_ = {{&Cmb_ConsecutiveReset, b10, 1, {}, {}}, {&Cmb_InvoiceReset, b10, 2, {}, {}},
             {&Cmb_GTReset, b10, 3, {}, {}},          {&Cmb_Z1_Z2CounterReset, b10, 4, {}, {}},
             {&Cmb_DuplicateZ, b11, 3, {}, {}},       {&Cmb_ZeroSkip, b11, 4, {}, {}}};
}

void FrmReportSetup::apply_language() {
    applica_lingua({{L_Titolo, "FRM_REPORT_SETUP_L_TITOLO"},
                    {L_ConsecutiveReset, "FRM_REPORT_SETUP_L_CONSECUTIVE_RESET"},
                    {L_InvoiceReset, "FRM_REPORT_SETUP_L_INVOICE_RESET"},
                    {L_GTReset, "FRM_REPORT_SETUP_L_GT_RESET"},
                    {L_Z1_Z2CounterReset, "FRM_REPORT_SETUP_L_Z1_Z2_COUNTER_RESET"},
                    {L_DuplicateZ, "FRM_REPORT_SETUP_L_DUPLICATE_Z"},
                    {L_ZeroSkip, "FRM_REPORT_SETUP_L_ZERO_SKIP"}},
                   "FRM_REPORT_SETUP_TITLE");
    applica_lingua_pulsanti();
    // For the four resets a set bit shows item 1, YES.
    for (std::size_t i = 0; i < 4; ++i) {
        bits_[i].item0 = item_text(0, "FRM_ALL_NO", "0. NO");
        bits_[i].item1 = item_text(1, "FRM_ALL_YES", "1. YES");
    }
    // Duplicate Z reads the other way: a set bit shows INACTIVE.
    bits_[4].item0 = item_text(0, "FRM_ALL_ACTIVE", "0. ACTIVE");
    bits_[4].item1 = item_text(1, "FRM_ALL_INACTIVE", "1. INACTIVE");
    // Zero skip also reads inverted: a set bit shows NO.
    bits_[5].item0 = item_text(0, "FRM_ALL_YES", "0. YES");
    bits_[5].item1 = item_text(1, "FRM_ALL_NO", "1. NO");
}

void FrmReportSetup::load_step() {
    set_window_picture();
    // Runs before carica_bits, which needs the item texts set here.
    apply_language();
    carica_bits(bits_);
}

void FrmReportSetup::salva_step() { salva_bits(bits_); }

forms::layout::Node FrmReportSetup::layout() {
    using namespace forms::layout;
    return column({
        L_Titolo,
        grid(2, {L_ConsecutiveReset, Cmb_ConsecutiveReset, L_InvoiceReset, Cmb_InvoiceReset, L_GTReset, Cmb_GTReset,
                 L_Z1_Z2CounterReset, Cmb_Z1_Z2CounterReset, L_DuplicateZ, Cmb_DuplicateZ, L_ZeroSkip, Cmb_ZeroSkip}),
        buttons_row(),
    });
}

// Sample options for the screenshot program: GT reset, duplicate Z inactive.
TAVOLEX_REGISTER_WINDOW(FrmReportSetup, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    // 0x08 is bit 3: in OptionBits10 that is the GT reset, shown as YES, and in OptionBits11 it is
    // duplicate Z, shown as INACTIVE. The other listed bits are clear, so the other resets show NO
    // and zero skip shows YES.
    option_byte(&OptionFlagsRecord::OptionBits10) = 0x08;
    option_byte(&OptionFlagsRecord::OptionBits11) = 0x08;
});

}  // namespace tavolex
