// The caption editor with the wx backend, the program's heaviest window (778 preview cells, some
// 60 text boxes, a grid of 79 rows): its first show, a later show, and one key typed into a
// receipt line until its preview is repainted. Run under xvfb-run where there is no display.
#include "editors/texts_print/caption_setting.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "platform/wx/backend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace tavolex;

bool toolkit() {
    static const bool ok = [] {
        if (!wx::start_toolkit()) return false;
        wx::install(false);
        return true;
    }();
    return ok;
}

// A throw-away program folder with the installed descriptions and receipt texts in the image.
void prepare_program_folder() {
    static const std::string root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavolex-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern + "/";
    }();
    set_folder_paths(root);
    create_work_folders();
    std::ifstream source(TAVOLEX_DESC_CAPTION_SOURCE, std::ios::binary);
    std::ofstream(settings().PathSetup + kDescCaptionFile, std::ios::binary) << source.rdbuf();
    settings().ModelIndex = 1;
    auto& cb = program_image().PrgModeImage.CaptionBlock;
    for (std::size_t i = 0; i < 10; ++i) {
        set_fixed_text(cb.ReceiptHeader[i], "HEADER LINE " + std::to_string(i + 1));
        set_fixed_text(cb.ReceiptFooter[i], "FOOTER LINE " + std::to_string(i + 1));
    }
    for (std::size_t i = 0; i < 78; ++i) set_fixed_text(cb.ShortCaption[i], "CAPTION" + std::to_string(i + 1));
}

void settle() {
    for (int i = 0; i < 3; ++i) wx::dispatch_events();  // laid out and painted
}

void show_caption_editor(benchmark::State& state, bool first) {
    if (!toolkit()) {
        state.SkipWithError("no display");
        return;
    }
    prepare_program_folder();
    // The toolkit's own first-use costs (theme, fonts) and, for "again", the first show go first.
    forms::window<FrmCaptionSetting>().show();
    settle();
    forms::window<FrmCaptionSetting>().unload();
    if (first) forms::reset_windows();
    wx::dispatch_events();
    for (auto _ : state) {
        auto& w = forms::window<FrmCaptionSetting>();
        w.show();
        settle();
        state.PauseTiming();
        w.unload();
        if (first) forms::reset_windows();
        wx::dispatch_events();
        state.ResumeTiming();
    }
    forms::reset_windows();
}

void BM_CaptionEditor_Show_First(benchmark::State& state) { show_caption_editor(state, true); }
void BM_CaptionEditor_Show_Again(benchmark::State& state) { show_caption_editor(state, false); }

// One key into header line 1 (a letter, then a backspace, in turn) until the preview is painted.
void BM_CaptionEditor_TypeIntoReceiptLine(benchmark::State& state) {
    if (!toolkit()) {
        state.SkipWithError("no display");
        return;
    }
    prepare_program_folder();
    auto& w = forms::window<FrmCaptionSetting>();
    w.show();
    settle();
    forms::TextBox& line = w.E_ReceiptHeader[0];
    line.set_focus();
    settle();
    bool letter = true;
    for (auto _ : state) {
        line.type_key(letter ? 'A' : forms::keys::backspace);
        wx::dispatch_events();
        letter = !letter;
    }
    forms::reset_windows();
}

BENCHMARK(BM_CaptionEditor_Show_First)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptionEditor_Show_Again)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptionEditor_TypeIntoReceiptLine)->Unit(benchmark::kMillisecond);

}  // namespace
