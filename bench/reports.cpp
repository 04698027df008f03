// Report conversion speed: a 10 MB journal report and a full ALL PLU report.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "image/settings.h"
#include "link/ecr_tables.h"
#include "platform/os/locale.h"
#include "reports/export_report.h"

namespace {

namespace fs = std::filesystem;

// Sets up a program root named after the process id, with Dati, Report and Log below it, and
// points the settings at it. It also sets two decimal places, a 3000-PLU limit and '.' as the
// decimal separator before any conversion runs; the destructor removes the whole tree again.
struct ReportFolder {
    fs::path root = fs::temp_directory_path() / ("tavolex_reports_bench_" + std::to_string(::getpid()));
    ReportFolder() {
        // Clearing first removes anything left under the same name, so a conversion never reads
        // stale files.
        fs::remove_all(root);
        for (const char* sub : {"Dati", "Report", "Log"}) fs::create_directories(root / sub);
        auto& s = tavolex::settings();
        s.PathRoot = root.string() + "/";
        s.PathDati = s.PathRoot + "Dati/";
        s.PathReport = s.PathRoot + "Report/";
        s.PathLog = s.PathRoot + "Log/";
        s.DecimalPos = 2;
        s.MaxPlu = 3000;
        tavolex::init_ecr_tables();
        tavolex::os::set_decimal_separator_override('.');
    }
    ~ReportFolder() { fs::remove_all(root); }
    // Raw report input goes into Dati, where the conversion reads it by name.
    void write(const std::string& name, const std::string& data) const {
        std::ofstream(root / "Dati" / name, std::ios::binary) << data;
    }
};

// Times one conversion of the given report kind per round. The previous round's CSV is deleted
// while timing is paused, so every timed round starts without an output file. Bytes processed is
// rounds times the .bin input size, so the throughput column refers to the input.
void convert(benchmark::State& state, const ReportFolder& folder, std::uint8_t kind, const char* csv,
             std::size_t bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(folder.root / "Report" / csv);
        state.ResumeTiming();
        tavolex::export_ReportEcr(kind);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_JournalReport10MB(benchmark::State& state) {
    ReportFolder folder;
    // Each record is 26 bytes: 24 characters of text padded with spaces, then 0x01 and 0x00.
    // 10,000,000 / 26 gives 384,615 records, which is 9,999,990 bytes.
    constexpr std::size_t kLines = 10 * 1000 * 1000 / 26;
    std::string data;
    data.reserve(kLines * 26);
    for (std::size_t i = 0; i < kLines; ++i) {
        // The literal is split after \xFF so that the digits of 12.50 are not read as more hex
        // digits of that escape. The longest line, "ITEM 999   " plus six bytes, is 17 characters,
        // so resize only pads.
        std::string line = "ITEM " + std::to_string(i % 1000) + "   \xFF" "12.50";
        line.resize(24, ' ');
        data += line;
        data += '\x01';
        data += '\0';
    }
    folder.write("FULL EJ.bin", data);
    convert(state, folder, 16, "FULL EJ.csv", data.size());
}
BENCHMARK(BM_JournalReport10MB)->Unit(benchmark::kMillisecond);

void BM_AllPluReport(benchmark::State& state) {
    ReportFolder folder;
    std::string data;
    for (int plu = 1; plu <= 3000; ++plu) {
        std::string rec(36, '\0');
        // Each 36-byte record carries the PLU code as packed BCD: the low two digits are in byte 0
        // and the next two in byte 1. For example, PLU 1234 gives 0x34 then 0x12, and PLU 3000
        // gives 0x00 then 0x30.
        rec[0] = static_cast<char>(((plu / 10 % 10) << 4) | (plu % 10));
        rec[1] = static_cast<char>(((plu / 1000 % 10) << 4) | (plu / 100 % 10));
        rec[10] = 0x12;  // quantity 12
        rec[14] = static_cast<char>(0x99);
        rec[15] = 0x25;  // amount 25.99
        data += rec;
    }
    folder.write("ALL PLU.bin", data);
    convert(state, folder, 7, "ALL PLU.csv", data.size());
}
BENCHMARK(BM_AllPluReport)->Unit(benchmark::kMicrosecond);

}  // namespace
