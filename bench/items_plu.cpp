// The PLU window with a full table of 3000 PLUs, headless: loading the window, a save whose sort
// moves the last PLU to the front (the longest sort a save can cause), and CSV export and import
// of 3000 lines.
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

#include <unistd.h>

namespace {

using namespace tavolex;

struct Fixture {
    Fixture() {
        root = std::filesystem::temp_directory_path() / ("tavolex_bench_plu_" + std::to_string(::getpid()));
        for (const char* d : {"Log", "Dati", "Setup"}) std::filesystem::create_directories(root / d);
        set_folder_paths(root.string() + "/");
        settings().MaxPlu = static_cast<int>(kPluTableSize);
        settings().DecimalPos = 2;
        os::set_services(&ui);
        fill_table();
    }
    ~Fixture() {
        forms::reset_windows();
        os::set_services(nullptr);
        reset_program_image();
        std::filesystem::remove_all(root);
    }
    // Codes 10, 20, ... 30000, each PLU with every field in use.
    static void fill_table() {
        ProgramImage& img = program_image();
        img.PluCount = static_cast<std::uint16_t>(kPluTableSize);
        for (std::size_t n = 0; n < kPluTableSize; ++n) {
            PluRecord& r = img.PluTable[n];
            clear_plu_record(r);
            number_to_bcds(r.Code, 8, static_cast<std::int64_t>(10 * (n + 1)));
            set_fixed_text(r.Name, "ITEM " + std::to_string(n + 1));
            r.PluBits = 1 | 0x40;
            r.LinkDept = 0x12;
            r.Tax = 1;
            number_to_bcds(r.Price1, 4, static_cast<std::int64_t>(n * 7 + 100));
            number_to_bcds(r.StockCount, 6, static_cast<std::int64_t>(n * 2500));
        }
    }
    FrmPrgPlu& window() {
        auto& w = forms::window<FrmPrgPlu>();
        w.show();
        return w;
    }
    std::string csv() const { return (root / "plu.csv").string(); }

    std::filesystem::path root;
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
    if (f.window().Fg_Plu.text_matrix(3000, 1) != "30000") state.SkipWithError("the grid was not filled");
}
BENCHMARK(BM_LoadPluWindow)->Unit(benchmark::kMillisecond);

void BM_SaveSortingLastPluToTheFront(benchmark::State& state) {
    Fixture f;
    auto& w = f.window();
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::fill_table();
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
        f.ui.next_files.push_back(f.csv());
        w.C_Export.click();
    }
}
BENCHMARK(BM_CsvExport3000)->Unit(benchmark::kMillisecond);

void BM_CsvImport3000(benchmark::State& state) {
    Fixture f;
    auto& w = f.window();
    f.ui.next_files.push_back(f.csv());
    w.C_Export.click();
    for (auto _ : state) {
        f.ui.next_files.push_back(f.csv());
        w.C_Import.click();
    }
    if (program_image().PluCount != kPluTableSize) state.SkipWithError("the import read fewer PLUs");
}
BENCHMARK(BM_CsvImport3000)->Unit(benchmark::kMillisecond);

}  // namespace
