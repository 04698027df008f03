#include "editors/items/plu_pages.h"

#include "editors/items/dept_common.h"
#include "editors/items/plu_table.h"
#include "image/conversions.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

#include <cstdint>

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(plu_pages, {
    {"FRM_PLU_PAGE_PROGRAM_TITLE", "Plu Page Program"},
    {"FRM_PLU_PAGE_PROGRAM_L_TITOLO", "PLU PAGE PROGRAM"},
    {"FRM_PLU_PAGE_PROGRAM_L_DESC", "PLU Start #"},
    {"MSG_MAX_9999999999999", "(Max Value 9999999999999)"},
    {"FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE1", "PLU Page 1:"},
    {"FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE2", "PLU Page 2:"},
    {"FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE3", "PLU Page 3"},
});

namespace {

constexpr long long kPageLimit = 9999999999999;
constexpr int kPageBytes = 8;

Bytes<8>& page(int k) { return program_image().PrgModeImage.PluPage.at(static_cast<std::size_t>(k - 1)); }

}  // namespace

FrmPluPageProgram::FrmPluPageProgram()
    : EditorWindow("FrmPluPageProgram", english_text("FRM_PLU_PAGE_PROGRAM_TITLE"), parent_window<FrmProgramMode>(),
                   {"FrmPluPageProgram form_load: ", "FrmPluPageProgram Salva: "}) {
    L_Titolo.set_caption(english_text("FRM_PLU_PAGE_PROGRAM_L_TITOLO"));
    L_PluPage1.set_caption(english_text("FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE1"));
    L_PluPage2.set_caption(english_text("FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE2"));
    L_PluPage3.set_caption(english_text("FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE3"));
    L_Desc.for_each([](forms::Label& l) { l.set_caption(english_text("FRM_PLU_PAGE_PROGRAM_L_DESC")); });
    L_PageMax.for_each([](forms::Label& l) { l.set_caption(english_text("MSG_MAX_9999999999999")); });
    E_PluPage.for_each([](forms::TextBox& box) {
        campo_numerico(box, NumericBox(kPageLimit));
        plain_number_focus(box);
    });
}

void FrmPluPageProgram::load_step() {
    set_window_picture();
    applica_lingua({{L_Titolo, "FRM_PLU_PAGE_PROGRAM_L_TITOLO"},
                    {L_PluPage1, "FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE1"},
                    {L_PluPage2, "FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE2"},
                    {L_PluPage3, "FRM_PLU_PAGE_PROGRAM_L_PLU_PAGE3"}},
                   "FRM_PLU_PAGE_PROGRAM_TITLE");
    L_Desc.for_each([](forms::Label& l) { caption_from_lang(l, "FRM_PLU_PAGE_PROGRAM_L_DESC"); });
    L_PageMax.for_each([](forms::Label& l) { caption_from_lang(l, "MSG_MAX_9999999999999"); });
    applica_lingua_pulsanti();
    for (int k = 1; k <= 3; ++k) E_PluPage[k].set_text(bcds_to_number(page(k), kPageBytes));
}

// Each page on its own: a box that holds no number (blanks around it aside, as the pop-up lists
// read theirs) leaves its page as it was, and the file is written all the same; the user hears of
// such a box after the save, by its label. A number above the box's limit (a blank pasted in
// front hides it from the box's own check) stops the whole save instead, as in every window.
void FrmPluPageProgram::salva_step() {
    const forms::Label* names[] = {&L_PluPage1, &L_PluPage2, &L_PluPage3};
    for (int k = 1; k <= 3; ++k) {
        const auto v = whole_number(E_PluPage[k].text());
        const std::string where = label_as_drawn(*names[k - 1]);
        if (!v) {
            box_left_as_it_was(where, E_PluPage[k]);
            continue;
        }
        refuse_above(E_PluPage[k], static_cast<long long>(*v), kPageLimit, where);
        number_to_bcds(page(k), kPageBytes, static_cast<std::int64_t>(*v));
    }
}

forms::layout::Node FrmPluPageProgram::layout() {
    using namespace forms::layout;
    return column({
        L_Titolo,
        grid(4, {L_PluPage1, L_Desc[0], E_PluPage[1], L_PageMax[1],
                 L_PluPage2, L_Desc[1], E_PluPage[2], L_PageMax[2],
                 L_PluPage3, L_Desc[2], E_PluPage[3], L_PageMax[3]}),
        buttons_row(),
    });
}

// Sample pages for the screenshot program.
TAVOLEX_REGISTER_WINDOW(FrmPluPageProgram, [](const std::string& program_dir) {
    set_folder_paths(program_dir);
    create_work_folders();
    settings().ModelIndex = 1;
    for (int k = 1; k <= 3; ++k) number_to_bcds(page(k), kPageBytes, static_cast<std::int64_t>(1000 * (k - 1)));
});

}  // namespace tavolex
