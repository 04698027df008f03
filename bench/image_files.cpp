// Load and save of the programming file and of a full PLU file (3000 PLUs), in a temporary
// data folder.
#include "image/plu.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using namespace tavolex;

// The folder name carries the process id, so two runs at the same time write to different folders;
// the destructor removes the whole tree, files included, when the benchmark's fixture leaves
// scope.
struct TempProgramFolder {
    TempProgramFolder() {
        root = std::filesystem::temp_directory_path() / ("tavolex_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Log");
        std::filesystem::create_directories(root / "Dati");
        // Paths are passed with a trailing slash, since the folder names are appended to them.
        set_folder_paths(root.string() + "/");
        settings().ModelIndex = 0;
        settings().MaxPlu = 3000;
    }
    ~TempProgramFolder() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

void fill_full_plu_table() {
    ProgramImage& img = program_image();
    img.PluCount = static_cast<std::uint16_t>(kPluTableSize);
    // Code[0] takes n cut to one byte, so codes repeat every 256 records (record 256 gets 0
    // again).
    for (std::size_t n = 0; n < kPluTableSize; ++n) {
        PluRecord& r = img.PluTable[n];
        r.Code[0] = static_cast<std::uint8_t>(n);
        set_fixed_text(r.Name, "ITEM " + std::to_string(n + 1));
        r.Price1[0] = 0x99;
    }
}

void put_digit_keys() {
    auto& layout = program_image().PrgModeImage.KeyboardLayout;
    const auto positions = digit_key_positions(0);
    // Digit d goes to the d-th position returned for model 0, with value d + 1.
    for (std::size_t d = 0; d < positions.size(); ++d) layout[positions[d]] = static_cast<std::uint8_t>(d + 1);
}

void BM_SavePrgPluFull(benchmark::State& state) {
    TempProgramFolder folder;
    fill_full_plu_table();
    for (auto _ : state) Save_PrgPlu();
    // One full file per iteration: the header part up to kPluRecordsOffset plus every record, so
    // the report gives the throughput of a full save.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(kPluRecordsOffset + kPluTableSize * kPluRecordSize));
}
BENCHMARK(BM_SavePrgPluFull)->Unit(benchmark::kMicrosecond);

void BM_LoadPrgPluFull(benchmark::State& state) {
    TempProgramFolder folder;
    fill_full_plu_table();
    // Saved once before timing, so each load reads a full table.
    Save_PrgPlu();
    for (auto _ : state) benchmark::DoNotOptimize(Load_PrgPlu());
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(kPluRecordsOffset + kPluTableSize * kPluRecordSize));
}
BENCHMARK(BM_LoadPrgPluFull)->Unit(benchmark::kMicrosecond);

void BM_SavePrgMode(benchmark::State& state) {
    TempProgramFolder folder;
    put_digit_keys();
    for (auto _ : state) Save_PrgMode();
}
BENCHMARK(BM_SavePrgMode)->Unit(benchmark::kMicrosecond);

void BM_LoadPrgMode(benchmark::State& state) {
    TempProgramFolder folder;
    put_digit_keys();
    Save_PrgMode();
    for (auto _ : state) benchmark::DoNotOptimize(Load_PrgMode());
}
BENCHMARK(BM_LoadPrgMode)->Unit(benchmark::kMicrosecond);

void BM_CountChangedPlu(benchmark::State& state) {
    // No temporary folder here: only the in-memory table is filled, and MaxPlu is set directly
    // because no fixture sets it.
    fill_full_plu_table();
    settings().MaxPlu = 3000;
    for (auto _ : state) benchmark::DoNotOptimize(count_changed_plu(false));
}
BENCHMARK(BM_CountChangedPlu);

}  // namespace
