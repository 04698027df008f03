/*
 * Edits the names of the ten department groups held in the program image's caption block, one
 * group at a time. The constructor sets the English captions and makes a click on the group list
 * show the group it names through Carica_DGN. load_step applies the language texts, fills the list
 * with 1 to 10, caps the name box at 12 characters and shows group 1. salva_step reads the list's
 * number strictly and writes the name box into that group through sostituzione_to_ecr, where
 * Carica_DGN reads it through sostituzione_from_ecr.
 */
#include "editors/items/dept_group_setting.h"

#include "editors/items/dept_common.h"
#include "image/charset.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(dept_group_setting, {
    {"FRM_DEPT_GROUP_SETTING_TITLE", "Program Dept. Groups"},
    {"FRM_DEPT_GROUP_SETTING_L_TITOLO", "PROGRAM DEPT. GROUPS"},
    {"FRM_DEPT_GROUP_SETTING_L_DEPT_GROUP_NUMBER", "Dept Group Number"},
    {"FRM_DEPT_GROUP_SETTING_L_NAME", "Name"},
});

namespace {

// Bounds both the list's items and every record_number check, so a group number outside 1..10 is
// rejected before group_name is reached.
constexpr int kGroups = 10;

// Group n is element n - 1: group 1 is the first name of DeptGroupName.
FixedText<12>& group_name(int n) {
    return program_image().PrgModeImage.CaptionBlock.DeptGroupName.at(static_cast<std::size_t>(n - 1));
}

}  // namespace

FrmDeptGroupSetting::FrmDeptGroupSetting()
    : EditorWindow("FrmDeptGroupSetting", english_text("FRM_DEPT_GROUP_SETTING_TITLE"),
                   parent_window<FrmProgramMode>(),
                   {"FrmDeptGroupSetting Form_Load: ", "FrmDeptGroupSetting Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_DEPT_GROUP_SETTING_L_TITOLO"));
    L_DeptGroupNumber.set_caption(english_text("FRM_DEPT_GROUP_SETTING_L_DEPT_GROUP_NUMBER"));
    L_Name.set_caption(english_text("FRM_DEPT_GROUP_SETTING_L_NAME"));
    // record_number throws for a text outside 1..10, so Carica_DGN runs only for a valid group.
    Cmb_DeptGroupNumber.on_click = [this] {
        skip_on_error([this] { Carica_DGN(record_number(Cmb_DeptGroupNumber.text(), kGroups)); });
    };
}

void FrmDeptGroupSetting::load_step() {
    set_window_picture();
    applica_lingua({{L_Titolo, "FRM_DEPT_GROUP_SETTING_L_TITOLO"},
                    {L_DeptGroupNumber, "FRM_DEPT_GROUP_SETTING_L_DEPT_GROUP_NUMBER"},
                    {L_Name, "FRM_DEPT_GROUP_SETTING_L_NAME"}},
                   "FRM_DEPT_GROUP_SETTING_TITLE");
    applica_lingua_pulsanti();
    Cmb_DeptGroupNumber.clear();
    for (int n = 1; n <= kGroups; ++n) Cmb_DeptGroupNumber.add_item(std::to_string(n));
    Cmb_DeptGroupNumber.set_text("1");
    // Matches the twelve characters of the FixedText<12> a name is stored in.
    E_Name.set_max_length(12);
    // Group 1 is shown after the list has its items; a failure to show it marks the load as
    // incomplete.
    if (!Carica_DGN(record_number(Cmb_DeptGroupNumber.text(), kGroups))) load_incomplete();
}

// Any exception while reading or showing the name is caught here and becomes false, leaving the
// box as it was.
bool FrmDeptGroupSetting::Carica_DGN(int n) {
    try {
        E_Name.set_text(sostituzione_from_ecr(fixed_text(group_name(n))));
        return true;
    } catch (...) {
        return false;
    }
}

void FrmDeptGroupSetting::salva_step() {
    // The list's text must be a whole number from 1 to 10 before anything is written.
    const int n = read_box(Cmb_DeptGroupNumber, record_number, kGroups);
    set_fixed_text(group_name(n), sostituzione_to_ecr(E_Name.text()));
}

forms::layout::Node FrmDeptGroupSetting::layout() {
    using namespace forms::layout;
    return column({
        L_Titolo,
        grid(2, {L_DeptGroupNumber, Cmb_DeptGroupNumber, L_Name, E_Name}),
        buttons_row(),
    });
}

// Sample group names for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmDeptGroupSetting, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    const char* names[] = {"FOOD", "DRINKS", "HOUSEHOLD", "FRESH", "FROZEN", "BAKERY", "DAIRY", "SNACKS",
                           "GIFTS", "SERVICES"};
    // names holds exactly kGroups entries, so names[n - 1] covers groups 1 to 10.
    for (int n = 1; n <= kGroups; ++n) set_fixed_text(group_name(n), names[n - 1]);
});

}  // namespace tavolex
