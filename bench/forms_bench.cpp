// Showing windows with the wx backend: a window of 200 controls, and a 3001-row, 10-column grid
// filled and shown. Run under xvfb-run where there is no display.
#include "platform/forms/forms.h"
#include "bench/wx_toolkit.h"
#include "platform/wx/backend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tavolex;

using bench::toolkit;

// 40 rows of label, text box, drop-down list, check box and button, all on one page (taller
// than a 1024-line screen).
class ManyControls : public forms::Form {
public:
    // Each row's five controls share a name and take the row index i (0 to 39) as their index, so
    // one name covers 40 controls; captions are set here, while the text boxes and lists get their
    // contents in form_load.
    ManyControls() : Form("ManyControls", "Many controls") {
        for (int i = 0; i < 40; ++i) {
            labels.push_back(std::make_unique<forms::Label>(*this, "L_Field", i));
            labels.back()->set_caption("Field " + std::to_string(i));
            boxes.push_back(std::make_unique<forms::TextBox>(*this, "E_Field", i));
            lists.push_back(std::make_unique<forms::ComboBox>(*this, "Cmb_Field", i));
            checks.push_back(std::make_unique<forms::CheckBox>(*this, "Chk_Field", i));
            checks.back()->set_caption("On");
            buttons.push_back(std::make_unique<forms::Button>(*this, "C_Field", i));
            buttons.back()->set_caption("Go");
        }
    }
    // The five vectors run in parallel: entry i of each belongs to row i, and form_load and layout
    // index them together, so they must stay the same length.
    std::vector<std::unique_ptr<forms::Label>> labels;
    std::vector<std::unique_ptr<forms::TextBox>> boxes;
    std::vector<std::unique_ptr<forms::ComboBox>> lists;
    std::vector<std::unique_ptr<forms::CheckBox>> checks;
    std::vector<std::unique_ptr<forms::Button>> buttons;

protected:
    // Box i gets i * 100 as text (row 3 shows "300"), and list i gets two items with index i % 2
    // selected, so even rows pick "0. NO" and odd rows "1. YES".
    void form_load() override {
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->set_text(std::to_string(i * 100));
            lists[i]->add_item("0. NO");
            lists[i]->add_item("1. YES");
            lists[i]->set_list_index(static_cast<int>(i % 2));
        }
    }
    // Cells go in row order (label, text box, list, check box, button), five per row, so the grid
    // gets 200 cells; the cast to Control* lets the five different types share one braced list.
    forms::layout::Node layout() override {
        std::vector<forms::layout::Node> cells;
        for (size_t i = 0; i < labels.size(); ++i)
            for (forms::Control* c : {static_cast<forms::Control*>(labels[i].get()), static_cast<forms::Control*>(boxes[i].get()),
                                      static_cast<forms::Control*>(lists[i].get()), static_cast<forms::Control*>(checks[i].get()),
                                      static_cast<forms::Control*>(buttons[i].get())})
                cells.emplace_back(*c);
        return forms::layout::grid(10, std::move(cells));
    }
};

// 200 controls the way the program's largest windows hold them: five tab pages of 20 labelled
// text boxes each (the caption editor's receipt texts), besides the tab strip itself.
class TabbedControls : public forms::Form {
public:
    TabbedControls() : Form("TabbedControls", "Tabbed controls") {
        Tab_Pages.set_tabs(5);
        for (int i = 0; i < 100; ++i) {
            labels.push_back(std::make_unique<forms::Label>(*this, "L_Line", i));
            labels.back()->set_caption("Line " + std::to_string(i % 20 + 1));
            boxes.push_back(std::make_unique<forms::TextBox>(*this, "E_Line", i));
            boxes.back()->set_max_length(24);
        }
    }
    // As a member, the strip is built before the constructor body, so set_tabs(5) there can use
    // it.
    forms::TabStrip Tab_Pages{*this, "Tab_Pages"};
    std::vector<std::unique_ptr<forms::Label>> labels;
    std::vector<std::unique_ptr<forms::TextBox>> boxes;

protected:
    void form_load() override {
        for (int p = 0; p < 5; ++p) Tab_Pages.set_tab_caption(p, "PAGE " + std::to_string(p));
        for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->set_text("Receipt line " + std::to_string(i));
    }
    // Page p holds controls p * 20 to p * 20 + 19 (page 2 holds 40 to 59); the five pages must
    // match the five tabs set in the constructor and captioned in form_load.
    forms::layout::Node layout() override {
        std::vector<forms::layout::Node> pages;
        for (int p = 0; p < 5; ++p) {
            std::vector<forms::layout::Node> cells;
            for (int i = p * 20; i < p * 20 + 20; ++i) {
                cells.emplace_back(*labels[i]);
                cells.emplace_back(*boxes[i]);
            }
            pages.push_back(forms::layout::grid(4, std::move(cells)));
        }
        return forms::layout::tabs(Tab_Pages, std::move(pages));
    }
};

// One grid of a header row and 3000 data rows, every cell filled in form_load.
class BigGrid : public forms::Form {
public:
    BigGrid() : Form("BigGrid", "PLU grid") {}
    forms::Grid Fg_Plu{*this, "Fg_Plu"};

protected:
    // Row 0 holds the headers; data row r has r in column 0 and r * 10 + c in columns 1 to 9, so
    // row 3000, column 1 reads "30001".
    void form_load() override {
        Fg_Plu.set_cols(10);
        Fg_Plu.set_rows(3001);
        for (int c = 0; c < 10; ++c) {
            Fg_Plu.set_col_width(c, 1000);
            Fg_Plu.set_text_matrix(0, c, "Col " + std::to_string(c));
        }
        for (int r = 1; r < 3001; ++r) {
            Fg_Plu.set_text_matrix(r, 0, std::to_string(r));
            for (int c = 1; c < 10; ++c) Fg_Plu.set_text_matrix(r, c, std::to_string(r * 10 + c));
        }
        Fg_Plu.set_cell_back_color(1, 1, forms::colors::cyan);
    }
    // A fixed 800 by 400 frame, so only a few of the 3001 rows fit on the screen at once.
    forms::layout::Node layout() override { return forms::layout::sized(Fg_Plu, 800, 400); }
};

// first: every iteration shows a window that was never shown (its widgets are created);
// otherwise the window was shown and unloaded before (the backend reuses its widgets).
template <class F>
void show_window(benchmark::State& state, bool first) {
    // Without a toolkit no window can be shown, so the benchmark is reported as skipped instead of
    // timed.
    if (!toolkit()) {
        state.SkipWithError("no display");
        return;
    }
    // Only the show and its three event rounds are timed; the unload, the reset for "first" and
    // the closing events run with the timer paused.
    for (auto _ : state) {
        F& f = forms::window<F>();
        f.show();
        for (int i = 0; i < 3; ++i) wx::dispatch_events();  // laid out and painted
        state.PauseTiming();
        f.unload();
        if (first) forms::reset_windows();
        // One more round handles the events the unload raised, so they are not counted in the next
        // iteration's show.
        wx::dispatch_events();
        state.ResumeTiming();
    }
    // Dropping the window here keeps it from carrying into the next benchmark, which may show
    // another form.
    forms::reset_windows();
}

// Each form is measured twice: built anew every iteration, and reused after an unload.
void BM_ShowWindowWith200Controls_OnePage_First(benchmark::State& state) { show_window<ManyControls>(state, true); }
void BM_ShowWindowWith200Controls_OnePage_Again(benchmark::State& state) { show_window<ManyControls>(state, false); }
void BM_ShowWindowWith200Controls_Tabbed_First(benchmark::State& state) { show_window<TabbedControls>(state, true); }
void BM_ShowWindowWith200Controls_Tabbed_Again(benchmark::State& state) { show_window<TabbedControls>(state, false); }
void BM_FillAndShow3001RowGrid_First(benchmark::State& state) { show_window<BigGrid>(state, true); }
void BM_FillAndShow3001RowGrid_Again(benchmark::State& state) { show_window<BigGrid>(state, false); }

BENCHMARK(BM_ShowWindowWith200Controls_OnePage_First)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowWindowWith200Controls_OnePage_Again)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowWindowWith200Controls_Tabbed_First)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowWindowWith200Controls_Tabbed_Again)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndShow3001RowGrid_First)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndShow3001RowGrid_Again)->Unit(benchmark::kMillisecond);

}  // namespace
