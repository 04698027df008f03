// The actions users repeat in the record editors, on full tables (3000 PLUs, 99 departments, 15
// clerks) and through the real windows of the wx backend: each action starts as the widget's own
// event (a click, a pick from a list, a text typed or pasted) and ends when the window is laid out
// and painted again. Run under xvfb-run where there is no display.
#include "bench/program_data.h"
#include "bench/wx_toolkit.h"
#include "editors/clerks_keys/clerk_system_program.h"
#include "editors/items/dept_program.h"
#include "editors/items/plu_program.h"
#include "editors/items/plu_table.h"
#include "editors/keyboard/frm_advanced_setting.h"
#include "image/conversions.h"
#include "image/plu.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "platform/forms/forms.h"
#include "platform/wx/backend.h"
#include "platform/wx/services.h"
#include "platform/wx/typed_list.h"
#include "shell/frm_language.h"
#include "shell/lang_text.h"

#include <benchmark/benchmark.h>
#include <wx/combo.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/vlbox.h>

#include <optional>
#include <string>

namespace {

using namespace tavolex;

// File dialogs answer with the file the benchmark names; message boxes answer their first button.
class BenchServices : public wx::WxServices {
public:
    BenchServices() : WxServices(false) {}
    std::optional<std::string> file_dialog(const os::FileDialogCall&) override { return next_file; }
    std::string next_file;
};

BenchServices& services() {
    static BenchServices s;
    return s;
}

bool start(benchmark::State& state) {
    if (!bench::toolkit()) {
        state.SkipWithError("no display");
        return false;
    }
    os::set_services(&services());
    return true;
}

void fill_departments_and_clerks() {
    auto& image = program_image().PrgModeImage;
    for (std::size_t d = 0; d < image.Dept.size(); ++d) {
        DeptRecord& r = image.Dept[d];
        set_fixed_text(r.Name, "DEPT " + std::to_string(d + 1));
        r.Tax = 1;
        r.DeptGroup = 0x01;
        number_to_bcds(r.Price, 4, static_cast<std::int64_t>(100 + d));
    }
    for (std::size_t c = 0; c < image.Clerk.size(); ++c) set_fixed_text(image.Clerk[c].Name, "CLERK " + std::to_string(c + 1));
}

// A program folder with the installed pictures and language files, a KV60 and full tables.
void prepare() {
    bench::use_program_folder("editors", TAVOLEX_INSTALLED_PROGRAM_DIR);
    settings().ModelIndex = 1;
    settings().MaxPlu = static_cast<int>(kPluTableSize);
    settings().DecimalPos = 2;
    reset_lang_text();
    bench::fill_plu_table();
    fill_departments_and_clerks();
}

void settle() {
    for (int i = 0; i < 3; ++i) wx::dispatch_events();  // laid out and painted
}

void send(wxWindow* w, wxEvent& e) {
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

void click(forms::Button& b) {
    wxWindow* w = wx::widget_of(b);
    wxCommandEvent e(wxEVT_BUTTON, w->GetId());
    send(w, e);
}

// A click on a cell of the scrolling part (rows and columns counted as the model counts them).
void click_cell(forms::Grid& g, int row, int col) {
    auto* grid = static_cast<wxGrid*>(wx::widget_of(g));
    wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row - 1, col - 1);
    send(grid, e);
}

// A pick from the drop-down part of a typed list.
void pick(forms::ComboBox& c, int item) {
    wxWindow* list = wx::widget_of(c);
    wxCommandEvent e(wxEVT_COMBOBOX, list->GetId());
    e.SetInt(item);
    send(list, e);
}

// A text pasted over what the box held.
void paste(forms::TextBox& box, const std::string& text) { static_cast<wxTextCtrl*>(wx::widget_of(box))->SetValue(wx::to_wx(text)); }

template <class F>
F& shown() {
    auto& w = forms::window<F>();
    w.show();
    settle();
    return w;
}

// ---- PLUs ----

// The full table back in the window (opened again), PLU n on show.
void full_table_on_show(FrmPrgPlu& w, int n) {
    bench::fill_plu_table();
    w.unload();
    w.show();
    for (int i = 0; i < 10; ++i) {
        settle();
        wxMilliSleep(10);
    }
    click_cell(w.Fg_Plu, n, 1);
}

// first: the window was never shown (its widgets are created); otherwise it was shown and closed.
void plu_window_open(benchmark::State& state, bool first) {
    if (!start(state)) return;
    prepare();
    shown<FrmPrgPlu>().unload();
    if (first) forms::reset_windows();
    settle();
    for (auto _ : state) {
        auto& w = forms::window<FrmPrgPlu>();
        w.show();
        settle();
        state.PauseTiming();
        w.unload();
        if (first) forms::reset_windows();
        settle();
        state.ResumeTiming();
    }
    forms::reset_windows();
}
void BM_PluWindow_Open_First(benchmark::State& state) { plu_window_open(state, true); }
void BM_PluWindow_Open_Again(benchmark::State& state) { plu_window_open(state, false); }

// The PLU selector's list dropped down (as its button does) for the first time in the window's
// life, until it is drawn with its 3000 numbers.
void BM_PluSelector_FirstDropDown(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    bool dropped = false;
    for (auto _ : state) {
        state.PauseTiming();
        forms::reset_windows();  // a new window, whose list never dropped down
        settle();
        auto* list = dynamic_cast<wxComboCtrl*>(wx::widget_of(shown<FrmPrgPlu>().Cmb_PluNumber));
        state.ResumeTiming();
        if (!list) break;  // not a typed list: reported below
        list->Popup();
        settle();
        state.PauseTiming();
        dropped = list->IsPopupShown();
        list->Dismiss();
        settle();
        state.ResumeTiming();
    }
    if (!dropped) state.SkipWithError("the list did not drop down");
    forms::reset_windows();
}

// A digit typed into the PLU selector while its list is dropped down, then taken back: each key
// loads the PLU as typed and moves the highlight to the number the box shows.
void BM_PluSelector_TypedWhileDroppedDown(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    auto& w = shown<FrmPrgPlu>();
    auto* list = dynamic_cast<wx::TypedList*>(wx::widget_of(w.Cmb_PluNumber));
    if (!list) return state.SkipWithError("the selector is not a typed list");
    w.Cmb_PluNumber.set_focus();
    settle();
    w.Cmb_PluNumber.set_sel_start(1);  // after the "1" it shows
    list->Popup();
    settle();
    auto type = [&](wxChar key) {
        wxKeyEvent e(wxEVT_CHAR);
        e.m_keyCode = key;
        e.m_uniChar = key;
        send(list->drop_down(), e);
        settle();
    };
    for (auto _ : state) {
        type('2');
        type(WXK_BACK);
    }
    type('2');
    if (w.plu_on_show() != 12 || list->drop_down()->GetSelection() != 11) state.SkipWithError("PLU 12 is not on show and highlighted");
    list->Dismiss();
    forms::reset_windows();
}

// PLU 3000 gets code 5: the save's sort moves it from the last place to the first, and the grid
// and the selector are filled again.
void BM_PluSave_SortingLastPluToTheFront(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    auto& w = shown<FrmPrgPlu>();
    for (auto _ : state) {
        state.PauseTiming();
        full_table_on_show(w, 3000);
        paste(w.E_FreeCode, "5");
        settle();
        state.ResumeTiming();
        click(w.C_Salva);
        settle();
    }
    if (plu_code_value(program_image().PluTable[0].Code) != 5) state.SkipWithError("the PLU did not move to the front");
    forms::reset_windows();
}

void BM_PluCsvImport3000(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    auto& w = shown<FrmPrgPlu>();
    services().next_file = settings().PathDati + "plu.csv";
    click(w.C_Export);
    for (auto _ : state) {
        click(w.C_Import);
        settle();
    }
    if (program_image().PluCount != kPluTableSize) state.SkipWithError("the import read fewer PLUs");
    forms::reset_windows();
}

// Erase, then save: the PLU leaves the table and the rest move up.
void BM_PluEraseAndSave(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    auto& w = shown<FrmPrgPlu>();
    for (auto _ : state) {
        state.PauseTiming();
        full_table_on_show(w, 1500);
        settle();
        state.ResumeTiming();
        click(w.C_Erase);
        click(w.C_Salva);
        settle();
    }
    if (program_image().PluCount != kPluTableSize - 1) state.SkipWithError("the PLU was not erased");
    forms::reset_windows();
}

// The next PLU on show: picked from the selector's list, or clicked in the grid.
void plu_next(benchmark::State& state, bool from_selector) {
    if (!start(state)) return;
    prepare();
    auto& w = shown<FrmPrgPlu>();
    int n = 1;
    for (auto _ : state) {
        n = n % 2999 + 1;
        if (from_selector) {
            pick(w.Cmb_PluNumber, n);  // item n holds PLU n + 1
        } else {
            click_cell(w.Fg_Plu, n + 1, 1);
        }
        settle();
    }
    if (w.plu_on_show() != n + 1) state.SkipWithError("the next PLU is not on show");
    forms::reset_windows();
}
void BM_PluNext_FromSelector(benchmark::State& state) { plu_next(state, true); }
void BM_PluNext_FromGrid(benchmark::State& state) { plu_next(state, false); }

// ---- departments and clerks ----

// The department on show saved: the next one comes on show.
void BM_DeptSaveAndNext(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    auto& w = shown<FrmDepartmentProgram>();
    for (auto _ : state) {
        if (w.shown_department() == kDeptCount) {
            state.PauseTiming();
            click_cell(w.Fg_Department, 1, 1);
            settle();
            state.ResumeTiming();
        }
        paste(w.E_DeptName, "DEPT SAVED");
        click(w.C_Salva);
        settle();
    }
    forms::reset_windows();
}

void BM_DeptNextRecord(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    auto& w = shown<FrmDepartmentProgram>();
    int n = 1;
    for (auto _ : state) {
        n = n % kDeptCount + 1;
        click_cell(w.Fg_Department, n, 1);
        settle();
    }
    if (w.shown_department() != n) state.SkipWithError("the department is not on show");
    forms::reset_windows();
}

void BM_ClerkSave(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    auto& w = shown<FrmClerkSystemProgram>();
    for (auto _ : state) {
        paste(w.E_Name, "CLERK SAVED");
        click(w.C_Salva);
        settle();
    }
    forms::reset_windows();
}

// ---- a language change after a big window was opened once ----

// The language chosen in the language window, then the window opened again in it.
template <class F>
void language_change_then(benchmark::State& state) {
    if (!start(state)) return;
    prepare();
    selezione_lingua(0);
    shown<F>().unload();
    settle();
    int language = 0;
    for (auto _ : state) {
        language = language == 0 ? 3 : 0;  // German and English in turn
        auto& choice = shown<FrmLanguage>();
        choice.Opt_Lang[language].click();
        click(choice.C_Save);
        shown<F>();
        state.PauseTiming();
        forms::window<F>().unload();
        settle();
        state.ResumeTiming();
    }
    forms::reset_windows();
    selezione_lingua(0);
}
void BM_LanguageChange_ThenAdvancedSetting(benchmark::State& state) { language_change_then<FrmAdvancedSetting>(state); }
void BM_LanguageChange_ThenPluWindow(benchmark::State& state) { language_change_then<FrmPrgPlu>(state); }

BENCHMARK(BM_PluWindow_Open_First)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluWindow_Open_Again)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluSelector_FirstDropDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluSelector_TypedWhileDroppedDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluSave_SortingLastPluToTheFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluCsvImport3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluEraseAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluNext_FromSelector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluNext_FromGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeptSaveAndNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeptNextRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClerkSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageChange_ThenAdvancedSetting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageChange_ThenPluWindow)->Unit(benchmark::kMillisecond);

}  // namespace
