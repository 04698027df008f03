// The PLU window with a full table of 3000 PLUs, headless: loading the window, a save whose sort
// moves the last PLU to the front (the longest sort a save can cause), and CSV export and import
// of 3000 lines.
#include "bench/program_data.h"
#include "editors/items/plu_program.h"
#include "editors/items/plu_table.h"
#include "image/conversions.h"
#include "image/plu.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "platform/forms/forms.h"
#include "platform/os/services.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>


namespace {

using namespace tavolex;

// The constructor prepares the folder, limits and table before any window opens; the destructor
// undoes the same steps in reverse, ending with the folder's removal.
struct Fixture {
    Fixture() {
        root = bench::use_program_folder("plu");
        settings().MaxPlu = static_cast<int>(kPluTableSize);
        settings().DecimalPos = 2;
        // File dialogs are answered from ui.next_files, one queued name per dialog.
        os::set_services(&ui);
        bench::fill_plu_table();
    }
    ~Fixture() {
        forms::reset_windows();
        os::set_services(nullptr);
        reset_program_image();
        std::filesystem::remove_all(root);
    }
    // Shows the window on each call, so a later call after an unload loads it again.
    FrmPrgPlu& window() {
        auto& w = forms::window<FrmPrgPlu>();
        w.show();
        return w;
    }
    std::string csv() const { return root + "plu.csv"; }

    std::string root;
    os::RecordingServices ui;
};

void BM_LoadPluWindow(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.window();
        state.PauseTiming();
        forms::window<FrmPrgPlu>().unload();
        state.ResumeTiming();
    }
    // The check runs after the loop, on a window shown once more, so it does not count towards the
    // timing.
    if (f.window().Fg_Plu.text_matrix(3000, 1) != "30000") state.SkipWithError("the grid was not filled");
}
BENCHMARK(BM_LoadPluWindow)->Unit(benchmark::kMillisecond);

void BM_SaveSortingLastPluToTheFront(benchmark::State& state) {
    Fixture f;
    auto& w = f.window();
    for (auto _ : state) {
        state.PauseTiming();
        // The table and grid are restored with the timer paused, so every save starts with PLU
        // 3000 in the last place and code 5 typed over its free code.
        bench::fill_plu_table();
        w.Carica_Griglia();
        w.Fg_Plu.click_cell(3000, 1);
        w.E_FreeCode.set_focus();
        w.E_FreeCode.user_replace_text("5");
        state.ResumeTiming();
        w.C_Salva.click();
    }
    if (plu_code_value(program_image().PluTable[0].Code) != 5) state.SkipWithError("the PLU did not move to the front");
}
BENCHMARK(BM_SaveSortingLastPluToTheFront)->Unit(benchmark::kMillisecond);

void BM_CsvExport3000(benchmark::State& state) {
    Fixture f;
    auto& w = f.window();
    for (auto _ : state) {
        // Each export opens one dialog and takes one name, so a name is queued for every
        // iteration.
        f.ui.next_files.push_back(f.csv());
        w.C_Export.click();
    }
}
BENCHMARK(BM_CsvExport3000)->Unit(benchmark::kMillisecond);

void BM_CsvImport3000(benchmark::State& state) {
    Fixture f;
    auto& w = f.window();
    f.ui.next_files.push_back(f.csv());
    // One export before the loop writes the 3000-line file that every import then reads.
    w.C_Export.click();
    for (auto _ : state) {
        f.ui.next_files.push_back(f.csv());
        w.C_Import.click();
    }
    if (program_image().PluCount != kPluTableSize) state.SkipWithError("the import read fewer PLUs");
}
BENCHMARK(BM_CsvImport3000)->Unit(benchmark::kMillisecond);

}  // namespace
