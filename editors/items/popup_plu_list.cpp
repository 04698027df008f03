#include "editors/items/popup_plu_list.h"

#include "editors/items/dept_common.h"
#include "editors/items/plu_program.h"
#include "editors/items/plu_table.h"
#include "image/conversions.h"
#include "image/messages.h"
#include "image/plu.h"
#include "image/program_image.h"
#include "link/transfers.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"

namespace tavolex {

TAVOLEX_ENGLISH_TEXTS(popup_plu_list, {
    {"FRM_POP_UP_PLU_LIST_TITLE_MSG", "Pop Up Plu List"},
    {"FRM_ALL_PLU_MSG", "PLU"},
    {"FRM_POP_UP_PLU_LIST_TAB_MSG", "List"},
});

namespace {

// Fourteen nines, although an entry holds sixteen digits.
constexpr long long kEntryLimit = 99999999999999LL;

}  // namespace

FrmPopUpPluList::FrmPopUpPluList()
    : EditorWindow("FrmPopUpPluList", english_text("FRM_POP_UP_PLU_LIST_TITLE_MSG"), parent_window<FrmProgramMode>(),
                   {"FrmPopUpPluList form_load: ", "FrmPopUpPluList Salva: "}) {
    L_Titolo.set_caption("POP UP PLU LIST");
    Tab_PopUpPluList.set_tabs(static_cast<int>(kPluListCount));
    for (int l = 1; l <= static_cast<int>(kPluListCount); ++l) {
        Tab_PopUpPluList.set_tab_caption(l - 1, std::to_string(l));
        labels(l).for_each([](forms::Label& lb) { lb.set_caption("PLU " + std::to_string(lb.index()) + ":"); });
        entries(l).for_each([](forms::TextBox& box) {
            campo_numerico(box, NumericBox(kEntryLimit));
            plain_number_focus(box);
        });
    }
    // The three buttons stay enabled while the PLU file is sent.
    C_Invia_Ecr.on_click = [this] { invia(); };
}

void FrmPopUpPluList::load_step() {
    set_window_picture();
    applica_lingua_pulsanti();
    applica_lingua({{L_Titolo, "FRM_POP_UP_PLU_LIST_TITLE_MSG"}}, "FRM_POP_UP_PLU_LIST_TITLE_MSG");
    const std::string& plu_text = LangText("FRM_ALL_PLU_MSG");
    const auto& lists = program_image().PluLists;
    for (int l = 1; l <= static_cast<int>(kPluListCount); ++l) {
        if (!plu_text.empty())
            labels(l).for_each([&](forms::Label& lb) { lb.set_caption(plu_text + " " + std::to_string(lb.index())); });
        entries(l).for_each([&](forms::TextBox& box) {
            box.set_text(bcds_to_number(lists[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(box.index() - 1)], 8));
        });
    }
}

void FrmPopUpPluList::salva_step() {
    auto& lists = program_image().PluLists;
    const std::string list_word = lang_or_english("FRM_POP_UP_PLU_LIST_TAB_MSG");
    for (int l = 1; l <= static_cast<int>(kPluListCount); ++l) {
        entries(l).for_each([&](forms::TextBox& box) {
            // A text that is not a number (pasted into the box) leaves its entry as it was; the
            // user hears of it after the save, by the box's tab and row. A code above the box's
            // limit (a blank pasted in front hides it from the box's own check) stops the whole
            // save instead, as in every window.
            const std::string where = list_word + " " + Tab_PopUpPluList.tab_caption(l - 1) + ", " +
                                      label_as_drawn(labels(l)[box.index()]);
            const auto v = whole_number(box.text());
            if (!v) {
                box_left_as_it_was(where, box);
                return;
            }
            refuse_above(box, static_cast<long long>(*v), kEntryLimit, where);
            number_to_bcds(lists[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(box.index() - 1)], 8,
                           static_cast<std::int64_t>(*v));
        });
    }
}

void FrmPopUpPluList::write_file() { Save_PrgPlu(); }

void FrmPopUpPluList::invia() {
    set_mouse_pointer(forms::MousePointer::Hourglass);
    bool ok = false;
    try {
        ok = Send_PrgPluToEcr();
    } catch (...) {
    }
    if (!ok) show_critical(shared_messages().MsgSendFailed);
    set_mouse_pointer(forms::MousePointer::Default);
}

forms::layout::Node FrmPopUpPluList::layout() {
    using namespace forms::layout;
    std::vector<Node> pages;
    for (int l = 1; l <= static_cast<int>(kPluListCount); ++l) {
        // Entries 1 to 10 down the first column, 11 to 20 down the second: read, and gone through
        // by Tab, in their order.
        constexpr int rows = static_cast<int>(kPluListEntries) / 2;
        std::vector<Node> cells;
        for (int r = 1; r <= rows; ++r)
            for (int k : {r, r + rows}) {
                cells.emplace_back(labels(l)[k]);
                cells.emplace_back(entries(l)[k]);
            }
        pages.push_back(grid(4, std::move(cells)));
    }
    return column({L_Titolo, tabs(Tab_PopUpPluList, std::move(pages)), buttons_row()});
}

TAVOLEX_REGISTER_WINDOW(FrmPopUpPluList, prepare_plu_sample);

}  // namespace tavolex
