// The advanced setting window with the wx backend (some 350 controls: 102 key labels, 220 pop-up
// boxes, the key list, the chain boxes): its first show, a show after it was closed, and a key
// assignment with every label brought up to date on the screen. Run under xvfb-run where there
// is no display.
#include "editors/keyboard/frm_advanced_setting.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "image/start.h"
#include "shell/frm_language.h"
#include "shell/lang_text.h"
#include "platform/forms/forms.h"
#include "bench/program_data.h"
#include "bench/wx_toolkit.h"
#include "platform/wx/backend.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tavolex;

using bench::toolkit;

// A program folder with the installed pictures and a KV60 layout: key n holds PLU n.
void prepare() {
    bench::use_program_folder("keyboard", TAVOLEX_INSTALLED_PROGRAM_DIR);
    settings().ModelIndex = 1;
    const keyboard::KeyMap& map = key_map_of_model(1);
    auto& layout = program_image().PrgModeImage.KeyboardLayout;
    for (std::size_t p = 0; p < layout.size(); ++p)
        layout[p] = map[p] == 0 ? kNoOperation : static_cast<std::uint8_t>(101 + map[p]);
}

void settle() {
    for (int i = 0; i < 3; ++i) wx::dispatch_events();  // laid out and painted
}

// english: the installed English language file is loaded, as the program does at start-up, so the
// window opens on the pop-up key lists (the last page captioned); otherwise on the keyboard page.
void show(benchmark::State& state, bool first, bool english) {
    if (!toolkit()) {
        state.SkipWithError("no display");
        return;
    }
    prepare();
    reset_lang_text();
    if (english) load_language_file(kLanguages[0].text_file.data());
    // The toolkit's own first-use costs (theme, fonts) and, for "again", the first show go first.
    forms::window<FrmAdvancedSetting>().show();
    settle();
    forms::window<FrmAdvancedSetting>().unload();
    if (first) forms::reset_windows();
    wx::dispatch_events();
    for (auto _ : state) {
        auto& w = forms::window<FrmAdvancedSetting>();
        w.show();
        settle();
        state.PauseTiming();
        if (w.Tab_AdvancedOption.tab() != (english ? FrmAdvancedSetting::kPopUpPage : FrmAdvancedSetting::kKeyboardPage))
            state.SkipWithError("the window opened on another page");
        w.unload();
        if (first) forms::reset_windows();
        wx::dispatch_events();
        state.ResumeTiming();
    }
    forms::reset_windows();
}

void BM_AdvancedSetting_FirstShow(benchmark::State& state) { show(state, true, false); }
void BM_AdvancedSetting_FirstShow_OnPopUpKeys(benchmark::State& state) { show(state, true, true); }
void BM_AdvancedSetting_ShowAgain(benchmark::State& state) { show(state, false, false); }

// A click on a key: the function moves there from the key that held it; both labels change.
void BM_AdvancedSetting_KeyAssignment(benchmark::State& state) {
    if (!toolkit()) {
        state.SkipWithError("no display");
        return;
    }
    prepare();
    reset_lang_text();
    auto& w = forms::window<FrmAdvancedSetting>();
    w.show();
    w.Tab_AdvancedOption.set_tab(FrmAdvancedSetting::kKeyboardPage);
    settle();
    w.Cmb_KeyList.set_text("102. PLU 1");
    int key = 1;
    for (auto _ : state) {
        key = key % 69 + 1;
        w.L_key2[key].click();
        settle();
    }
    w.unload();
    forms::reset_windows();
}

BENCHMARK(BM_AdvancedSetting_FirstShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancedSetting_FirstShow_OnPopUpKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancedSetting_ShowAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancedSetting_KeyAssignment)->Unit(benchmark::kMillisecond);

}  // namespace
