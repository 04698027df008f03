/*
 * Edits the four mode passwords held as 2-byte fields of the program image's PrgModeRecord, one
 * text box each. The constructor gives the captions their English texts, sets up each box through
 * password_box and hooks the send button. load_step puts the language texts on the captions and
 * then fills each box from its field; salva_step parses every box first and only then writes the
 * fields back. kBoxes ties each box to its field, so load and save walk the same four pairs in the
 * same order.
 */
#include "editors/clerks_keys/permission_program.h"

#include "editors/clerks_keys/password_box.h"
#include "image/conversions.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

#include <cstdint>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(permission_program, {
    {"FRM_PERMISSION_PROGRAM_TITLE", "Set Passwords"},
    {"FRM_PERMISSION_PROGRAM_L_TITOLO", "SET PASSWORDS"},
    {"FRM_PERMISSION_PROGRAM_L_PRG_Z_MODE_PASSWORD_SETTING", "PRG/Z Mode Password Setting"},
    {"FRM_PERMISSION_PROGRAM_L_X_MODE_PASSWORD_SETTING", "X Mode Password Setting"},
    {"FRM_PERMISSION_PROGRAM_L_TRAINING_MODE_PASSWORD_SETTING", "Training Mode Password Setting"},
    {"FRM_PERMISSION_PROGRAM_L_MANAGER_MODE_PASSWORD", "Manager Mode Password Setting"},
    {"MSG_MAX_9999", "(Max Value 9999)"},
});

namespace {

// Highest password a box accepts; the "(Max Value 9999)" labels show the same bound.
constexpr long long kPasswordLimit = 9999;
// Width used both to set up the boxes and to pad the loaded numbers.
constexpr int kPasswordDigits = 4;

// Each box and the field it stands for, in the window's order (the file holds PRG/Z, X,
// manager, training: the boxes go by name, not by position).
struct Box {
    // Member pointer to the window's text box, applied through this->*.
    forms::TextBox FrmPermissionProgram::*box;
    // Member pointer to the password field; every read and write of it passes 2 with it.
    Bytes<2> PrgModeRecord::*field;
};
constexpr Box kBoxes[] = {
    {&FrmPermissionProgram::E_Prg_ZModePasswordSetting, &PrgModeRecord::PswPrgZ},
    {&FrmPermissionProgram::E_XModePasswordSetting, &PrgModeRecord::PswX},
    {&FrmPermissionProgram::E_TrainingModePasswordSetting, &PrgModeRecord::PswTraining},
    {&FrmPermissionProgram::E_ManagerModePassword, &PrgModeRecord::PswManager},
};

}  // namespace

// Captions start in English; load_step swaps in the language texts each time the window loads.
FrmPermissionProgram::FrmPermissionProgram()
    : EditorWindow("FrmPermissionProgram", english_text("FRM_PERMISSION_PROGRAM_TITLE"),
                   parent_window<FrmProgramMode>(),
                   {"FrmPermissionProgram form_load: ", "FrmPermissionProgram Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_PERMISSION_PROGRAM_L_TITOLO"));
    L_Prg_ZModePasswordSetting.set_caption(english_text("FRM_PERMISSION_PROGRAM_L_PRG_Z_MODE_PASSWORD_SETTING"));
    L_XModePasswordSetting.set_caption(english_text("FRM_PERMISSION_PROGRAM_L_X_MODE_PASSWORD_SETTING"));
    L_TrainingModePasswordSetting.set_caption(english_text("FRM_PERMISSION_PROGRAM_L_TRAINING_MODE_PASSWORD_SETTING"));
    L_ManagerModePassword.set_caption(english_text("FRM_PERMISSION_PROGRAM_L_MANAGER_MODE_PASSWORD"));
    L_MaxValue.for_each([](forms::Label& l) { l.set_caption(english_text("MSG_MAX_9999")); });
    // Gives each of the four boxes the 9999 limit and the 4-digit width.
    for (const Box& b : kBoxes) password_box(this->*b.box, kPasswordLimit, kPasswordDigits);
    // After a send the focus rests on Back.
    C_Invia_Ecr.on_click = [this] {
        // The send runs first; the focus move is wrapped in skip_on_error, as the other handlers
        // here are.
        invia_programmazione();
        skip_on_error([this] { C_Annulla.set_focus(); });
    };
}

void FrmPermissionProgram::load_step() {
    set_window_picture();
    // The title key goes separately from the label list.
    applica_lingua({{L_Titolo, "FRM_PERMISSION_PROGRAM_L_TITOLO"},
                    {L_Prg_ZModePasswordSetting, "FRM_PERMISSION_PROGRAM_L_PRG_Z_MODE_PASSWORD_SETTING"},
                    {L_XModePasswordSetting, "FRM_PERMISSION_PROGRAM_L_X_MODE_PASSWORD_SETTING"},
                    {L_TrainingModePasswordSetting, "FRM_PERMISSION_PROGRAM_L_TRAINING_MODE_PASSWORD_SETTING"},
                    {L_ManagerModePassword, "FRM_PERMISSION_PROGRAM_L_MANAGER_MODE_PASSWORD"}},
                   "FRM_PERMISSION_PROGRAM_TITLE");
    // Each of the four "(Max Value 9999)" labels takes the same key.
    L_MaxValue.for_each([](forms::Label& l) { caption_from_lang(l, "MSG_MAX_9999"); });
    applica_lingua_pulsanti();
    const PrgModeRecord& img = program_image().PrgModeImage;
    // Decodes each 2-byte field to a number and shows it padded to 4 digits.
    for (const Box& b : kBoxes) (this->*b.box).set_text(zero_padded(bcds_to_number(img.*b.field, 2), kPasswordDigits));
}

void FrmPermissionProgram::salva_step() {
    // Every box is read before any field changes: a box that is not a number stores nothing.
    std::int64_t values[std::size(kBoxes)];
    // password_value parses the box's text and kPasswordLimit bounds it.
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) values[i] = read_box(this->*kBoxes[i].box, password_value, kPasswordLimit);
    PrgModeRecord& img = program_image().PrgModeImage;
    // Writes each value back as 2 bytes into the field paired with its box.
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) number_to_bcds(img.*kBoxes[i].field, 2, values[i]);
}

forms::layout::Node FrmPermissionProgram::layout() {
    using namespace forms::layout;
    // Three columns per row (caption, box, max label); L_MaxValue is indexed 1 to 4, so row r uses
    // element r.
    return column({
        L_Titolo,
        grid(3, {L_Prg_ZModePasswordSetting, E_Prg_ZModePasswordSetting, L_MaxValue[1],
                 L_XModePasswordSetting, E_XModePasswordSetting, L_MaxValue[2],
                 L_TrainingModePasswordSetting, E_TrainingModePasswordSetting, L_MaxValue[3],
                 L_ManagerModePassword, E_ManagerModePassword, L_MaxValue[4]}),
        buttons_row(),
    });
}

// Four distinct passwords for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmPermissionProgram, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    PrgModeRecord& img = program_image().PrgModeImage;
    // The four sample values differ, so the screenshot shows which box maps to which field.
    number_to_bcds(img.PswPrgZ, 2, std::int64_t{1234});
    number_to_bcds(img.PswX, 2, std::int64_t{42});
    number_to_bcds(img.PswManager, 2, std::int64_t{9000});
    number_to_bcds(img.PswTraining, 2, std::int64_t{7});
});

}  // namespace tavolex
