/*
 * Builds the programming and setting menu windows from one table per menu. Each row pairs a button
 * with its text key and the class name of the editor it opens. wire runs in each constructor to
 * set English captions and click handlers. apply_entries runs in load_step to caption the same
 * buttons again from the language texts. Both walk the table that entries returns, so a new button
 * needs only a new row there. When settings().ModelIndex is 0, load_step hides one button in each
 * menu.
 */
#include "shell/frm_menus.h"

#include "image/settings.h"
#include "shell/frm_setup.h"
#include "shell/lang_text.h"

#include <vector>

namespace tavolex {

namespace {

// Holds a reference to a member of the window, so an entry is only valid while that window exists.
struct MenuEntry {
    forms::Button& button;
    std::string_view key;
    std::string_view opens;  // the editor's class name
};

// Builds a new vector on every call; row order has no effect on placement, which each layout()
// sets on its own.
std::vector<MenuEntry> entries(FrmProgramMode& w) {
    return {
        {w.C_SetVatRate, "FRM_PROGRAM_MODE_C_SET_VAT_RATE", "FrmSetVatRate"},
        {w.C_DepartmentProgram, "FRM_PROGRAM_MODE_C_DEPARTMENT_PROGRAM", "FrmDepartmentProgram"},
        {w.C_DeptGroupProgram, "FRM_PROGRAM_MODE_C_DEPT_GROUP_PROGRAM", "FrmDeptGroupSetting"},
        {w.C_PluProgram, "FRM_PROGRAM_MODE_C_PLU_PROGRAM", "FrmPrgPlu"},
        {w.C_PluPageProgram, "FRM_PROGRAM_MODE_C_PLUPAGEPROGRAM", "FrmPluPageProgram"},
        {w.C_PercentageProgram, "FRM_PROGRAM_MODE_C_PERCENTAGE_PROGRAM", "FrmPercentageMenu"},
        {w.C_PO_RA_M_P_Key_Program, "FRM_PROGRAM_MODE_C_PO_RA_M_P_KEY_PROGRAM", "FrmPORAMPKeyMenu"},
        {w.C_PopUpPluList, "FRM_PROGRAM_MODE_C_POP_UP_PLU_LIST", "FrmPopUpPluList"},
        {w.C_TenderProgram, "FRM_PROGRAM_MODE_C_TENDER_PROGRAM", "FrmTenderMenuSetting"},
        {w.C_NSProgram, "FRM_PROGRAM_MODE_C_NS_PROGRAM", "FrmNSMenuSetting"},
        {w.C_ForeignCurrencyProgram, "FRM_PROGRAM_MODE_C_FOREIGN_CURRENCY_PROGRAM", "FrmFCRatingSetting"},
        {w.C_ClerkSystemProgram, "FRM_PROGRAM_MODE_C_CLERK_SYSTEM_PROGRAM", "FrmClerkSystemProgram"},
        {w.C_PermissionProgram, "FRM_PROGRAM_MODE_C_PERMISSION_PROGRAM", "FrmPermissionProgram"},
        {w.C_InstoreBarcodeSetting, "FRM_PROGRAM_MODE_C_INSTORE_BARCODE_SETTING", "FrmInstoreBarcodeSetting"},
        {w.C_SystemOption, "FRM_PROGRAM_MODE_C_SYSTEM_OPTION", "FrmSystemOption"},
    };
}

std::vector<MenuEntry> entries(FrmSettingMode& w) {
    return {
        {w.C_Initial_Setup, "FRM_SETTING_C_INITIAL_SETUP", "FrmInitialMenu"},
        {w.C_Working_Mode, "FRM_SETTING_C_WORKING_MODE", "FrmWorkingMode"},
        {w.C_Print_Out_Mode, "FRM_SETTING_C_PRINTOUT_MODE", "FrmPrintMode"},
        {w.C_Clerk_Setup, "FRM_SETTING_C_CLERK_SETUP", "FrmClerkMenuSetup"},
        {w.C_EJ_Setup, "FRM_SETTING_C_EJ_SETUP", "FrmEJSetup"},
        {w.C_Report_Setup, "FRM_SETTING_C_REPORT_SETUP", "FrmReportSetup"},
        {w.C_Hospitality_Setup, "FRM_SETTING_C_HOSPITALITY", "FrmHospitalitySetup"},
    };
}

// Design captions and clicks: a button whose editor is not built yet opens nothing.
template <class Menu>
void wire(Menu& w) {
    for (const MenuEntry& e : entries(w)) {
        e.button.set_caption(english_text(e.key));
        const std::string opens(e.opens);
        // The handler captures its own copy of the class name and the window, not the entry,
        // because the vector from entries is destroyed once the loop ends.
        e.button.on_click = [&w, opens] { w.open_child(opens); };
    }
    w.I_Help.set_tool_tip("Click here for open the guide");
    w.I_Help.on_click = [&w] { apri_guida(help_page(w)); };
    w.C_Exit.on_click = [&w] { w.chiudi_form(); };
}

template <class Menu>
void apply_entries(Menu& w) {
    for (const MenuEntry& e : entries(w)) caption_from_lang(e.button, e.key);
}

}  // namespace

FrmProgramMode::FrmProgramMode()
    : ShellWindow("FrmProgramMode", english_text("FRM_PROGRAM_MODE_TITLE"), parent_window<FrmSetup>()) {
    wire(*this);
    // C_Exit has no table row, so its caption is set here and again in load_step.
    C_Exit.set_caption(english_text("FRM_ALL_C_ANNULLA"));
}

void FrmProgramMode::load_step() {
    applica_lingua({{C_Exit, "FRM_ALL_C_ANNULLA"}}, "FRM_PROGRAM_MODE_TITLE");
    apply_entries(*this);
    set_window_picture();
    load_help_picture(I_Help);
    // With ModelIndex 0 the PLU page editor button is hidden, though layout still lists it in the
    // first column.
    if (settings().ModelIndex == 0) C_PluPageProgram.set_visible(false);
}

forms::layout::Node FrmProgramMode::layout() {
    using namespace forms::layout;
    return column({
        row({column({C_SetVatRate, C_DepartmentProgram, C_DeptGroupProgram, C_PluProgram, C_PluPageProgram,
                     C_PercentageProgram, C_PO_RA_M_P_Key_Program, C_PopUpPluList}),
             column({C_TenderProgram, C_NSProgram, C_ForeignCurrencyProgram, C_ClerkSystemProgram,
                     C_PermissionProgram, C_InstoreBarcodeSetting, C_SystemOption})}),
        row({sized(I_Help, 32, 32), stretch(), C_Exit, stretch()}),
    });
}

FrmSettingMode::FrmSettingMode()
    : ShellWindow("FrmSettingMode", english_text("FRM_SETTING_MODE_TITLE"), parent_window<FrmSetup>()) {
    wire(*this);
    C_Exit.set_caption(english_text("FRM_SETTING_C_EXIT"));
}

void FrmSettingMode::load_step() {
    // Unlike FrmProgramMode::load_step, the steps here each run inside their own skip_on_error
    // call.
    skip_on_error([&] { set_window_picture(); });
    load_help_picture(I_Help);
    skip_on_error([&] {
        applica_lingua({{C_Exit, "FRM_SETTING_C_EXIT"}}, "FRM_SETTING_MODE_TITLE");
        apply_entries(*this);
    });
    skip_on_error([&] {
        // With ModelIndex 0 the hospitality button is hidden.
        if (settings().ModelIndex == 0) C_Hospitality_Setup.set_visible(false);
    });
}

forms::layout::Node FrmSettingMode::layout() {
    using namespace forms::layout;
    return column({
        C_Initial_Setup,
        C_Working_Mode,
        C_Print_Out_Mode,
        C_Clerk_Setup,
        C_EJ_Setup,
        C_Report_Setup,
        C_Hospitality_Setup,
        row({sized(I_Help, 32, 32), stretch(), C_Exit}),
    });
}


}  // namespace tavolex
