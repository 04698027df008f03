// The register link's own work around a transfer (the transfer program itself is stubbed out
// here), and the processor time a wait costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "image/plu.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/logo_report.h"
#include "link/process_control.h"
#include "link/release_check.h"

namespace {

using namespace tavolex;

constexpr char kRelease[] = "ZORUZ40/ZAZEZ60O    FW rel.1.00     ";

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A program folder in /tmp with the work folders; the "transfer" of a receive leaves the file the
// register would deliver, at once.
struct Folder {
    Folder() {
        char tmpl[] = "/tmp/tavolex-link-bench-XXXXXX";
        root = std::string(mkdtemp(tmpl)) + "/";
        for (const char* d : {"Log", "Dati", "Dati/Report"}) std::filesystem::create_directories(root + d);
        reset_settings();
        Settings& s = settings();
        s.PathRoot = root;
        s.PathLog = root + "Log/";
        s.PathDati = root + "Dati/";
        s.PathDatiReport = root + "Dati/Report/";
        s.ComPort = 3;
        s.MaxPlu = 3000;
        init_ecr_tables();
        reset_link_hooks();
        link_hooks().send_cmd_to_ecr = [this](const std::string&, std::uint8_t, std::uint8_t file, std::int32_t& code,
                                              std::int32_t, std::uint8_t) {
            write_file(root + "Dati/" + (file == 22 ? std::string("RELEASE.BIN") : report_name(file) + ".bin"),
                       file == 22 ? std::string(kRelease) : std::string(2048, 'r'));
            code = 0;
            return 1;
        };
    }
    ~Folder() {
        reset_link_hooks();
        std::filesystem::remove_all(root);
    }
    std::string root;
};

// Archive move of the previous report file, the download and the judging of its result.
void BM_ReceiveReportWithArchiveMove(benchmark::State& state) {
    Folder f;
    write_file(f.root + "Dati/ALL CLERK.bin", std::string(2048, 'o'));
    for (auto _ : state) benchmark::DoNotOptimize(Receive_ReportEcr(9));
}
BENCHMARK(BM_ReceiveReportWithArchiveMove)->Unit(benchmark::kMicrosecond);

// Deleting the old release files, the request, reading the record and showing it.
void BM_LoadEcrRelease(benchmark::State& state) {
    Folder f;
    for (auto _ : state) benchmark::DoNotOptimize(load_ecr_release());
}
BENCHMARK(BM_LoadEcrRelease)->Unit(benchmark::kMicrosecond);

// Counting and clearing the changed markers of a full PLU table (marked again each round).
void BM_CountChangedPlu3000(benchmark::State& state) {
    Folder f;
    auto& table = program_image().PluTable;
    for (auto _ : state) {
        for (PluRecord& r : table) r.Changed = 1;
        benchmark::DoNotOptimize(count_changed_plu(true));
    }
}
BENCHMARK(BM_CountChangedPlu3000)->Unit(benchmark::kMicrosecond);

// A two-second pause with the real clock and the real nap: the CPU column is the processor time
// the whole process spent.
void BM_WaitSecondsTwo(benchmark::State& state) {
    reset_link_hooks();
    for (auto _ : state) wait_seconds(2);
}
BENCHMARK(BM_WaitSecondsTwo)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
