/*
 * Keeps the interface language: a one-byte index in Language.ini in the setup folder, a table of
 * eight languages, and the window that picks one. selezione_lingua turns an index into settings,
 * loaded texts, the help file and the start screen's flag. Read_Language_ini and
 * Write_Language_ini move LinguaIndex between the settings and that file. The window stores a
 * click in lingua_scelta_, and its save button applies that index, reloads the start screen's
 * messages, writes the file and closes.
 */
#include "shell/frm_language.h"

#include "image/data_file.h"
#include "image/log.h"
#include "image/settings.h"
#include "platform/os/files.h"
#include "shell/frm_pres.h"
#include "shell/lang_text.h"
#include "shell/shell_state.h"

#include <cstdint>

namespace tavolex {

// Rows are indexed by LinguaIndex, so their order matches the byte in Language.ini and the
// Opt_Lang and I_Lang indices; row 0 is the fallback.
const std::array<LanguageRow, kLanguageCount> kLanguages = {{
    {"English", "help/eng/", "FrmDescEng.txt", "UK.gif"},
    {"Spanish", "help/es/", "FrmDescSpa.txt", "Spain.gif"},
    {"French", "help/fr/", "FrmDescFra.txt", "France.gif"},
    {"German", "help/ge/", "FrmDescGer.txt", "Germany.gif"},
    {"Datch", "help/nl/", "FrmDescOla.txt", "Netherlands.gif"},
    {"Portuguese", "help/pt/", "FrmDescPor.txt", "Portugal.gif"},
    {"Danish", "help/dk/", "FrmDescDan.txt", "Denmark.gif"},
    {"Norwegian", "help/nv/", "FrmDescNv.txt", "Norway.gif"},
}};

namespace {

constexpr char kLanguageIni[] = "Language.ini";

std::string language_ini_path() { return settings().PathSetup + kLanguageIni; }

constexpr std::string_view kOptionKeys[kLanguageCount] = {
    "FRM_LANGUAGE_OPT_LANG1", "FRM_LANGUAGE_OPT_LANG2", "FRM_LANGUAGE_OPT_LANG3", "FRM_LANGUAGE_OPT_LANG4",
    "FRM_LANGUAGE_OPT_LANG5", "FRM_LANGUAGE_OPT_LANG6", "FRM_LANGUAGE_OPT_LANG7", "FRM_LANGUAGE_OPT_LANG8",
};

}  // namespace

void selezione_lingua(int index) {
    Settings& s = settings();
    ShellState& st = shell_state();
    // A damaged "Language.ini" can hold any byte: such an index is English.
    if (index < 0 || index >= kLanguageCount) index = 0;
    std::string flag;
    try {
        s.LinguaIndex = index;
        // Runs at most twice: the picked language, then English. Example: index 3 with
        // FrmDescGer.txt missing sets LinguaIndex to 0 and loops, giving PathHelp = PathRoot +
        // "help/eng/" and UK.gif; LinguaIndex stays 0.
        for (;;) {
            const LanguageRow& row = kLanguages[static_cast<std::size_t>(s.LinguaIndex)];
            s.PathHelp = s.PathRoot + std::string(row.help_folder);
            st.LinguaDescFile = row.text_file;
            st.LinguaHelpFile = kHelpFileName;
            flag = row.flag;
            if (load_language_file(st.LinguaDescFile)) break;
            // English missing too: the built-in texts stand.
            if (s.LinguaIndex == 0) break;
            s.LinguaIndex = 0;
        }
        // Set after the loop so the help file follows the language that actually loaded.
        forms::app().help_file = s.PathHelp + st.LinguaHelpFile;
        FrmPres& pres = forms::window<FrmPres>();
        if (!pres.loaded()) pres.load();
        pres.I_lingua.set_picture(s.PathSetup + flag);
    } catch (...) {
        // Only logged; settings assigned before the exception stay changed.
        memo_log("selezione_lingua " + error_description(std::current_exception()));
    }
}

void Read_Language_ini() {
    Settings& s = settings();
    const std::string path = language_ini_path();
    if (!os::file_exists(path)) {
        s.LinguaIndex = 0;
        Write_Language_ini();
        return;
    }
    const bool ok = with_three_attempts([&] {
        std::string data;
        if (!os::read_whole_file(path, data) || data.empty()) return false;
        // Only the first byte counts, read unsigned, so LinguaIndex can be 0..255 here; no range
        // check is made until selezione_lingua or load_step.
        s.LinguaIndex = static_cast<std::uint8_t>(data[0]);
        return true;
    });
    // When every attempt fails, LinguaIndex keeps its previous value.
    if (!ok) memo_log("Superati 3 tentativi di lettura LANGUAGE_FILE");
}

void Write_Language_ini() {
    const std::string path = language_ini_path();
    const std::uint8_t byte = static_cast<std::uint8_t>(settings().LinguaIndex);
    const bool ok = with_three_attempts([&] {
        return write_record_keeping_tail(path, std::span<const std::uint8_t>(&byte, 1));
    });
    if (!ok) memo_log("Superati 3 tentativi di Scrittura LANGUAGE_FILE");
}

FrmLanguage::FrmLanguage() : ShellWindow("FrmLanguage", english_text("FRM_LANGUAGE_TITLE"), {}) {
    for (int i = 0; i < kLanguageCount; ++i) Opt_Lang[i].set_caption(english_text(kOptionKeys[i]));
    C_Save.set_caption(english_text("FRM_LANGUAGE_C_SAVE"));
    C_Annulla.set_caption(english_text("FRM_LANGUAGE_C_ANNULLA"));
    Opt_Lang.bind(&forms::OptionButton::on_click,
                  [this](int index) { lingua_scelta_ = static_cast<std::uint8_t>(index); });
    // A flag click picks the same index as its option button and checks that button, so both
    // controls agree.
    I_Lang.bind(&forms::Image::on_click, [this](int index) {
        lingua_scelta_ = static_cast<std::uint8_t>(index);
        Opt_Lang[index].set_value(true);
    });
    C_Save.on_click = [this] { C_Save_Click(); };
    C_Annulla.on_click = [this] { unload(); };
}

void FrmLanguage::load_step() {
    const Settings& s = settings();
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string flag(kLanguages[static_cast<std::size_t>(i)].flag);
        skip_on_error([&] { I_Lang[i].set_picture(s.PathSetup + flag); });
    }
    // Guarded because LinguaIndex may still be the raw byte read from Language.ini.
    if (s.LinguaIndex >= 0 && s.LinguaIndex < kLanguageCount) Opt_Lang[s.LinguaIndex].set_value(true);
    applica_lingua({{C_Save, "FRM_LANGUAGE_C_SAVE"}, {C_Annulla, "FRM_LANGUAGE_C_ANNULLA"}}, "FRM_LANGUAGE_TITLE");
    for (int i = 0; i < kLanguageCount; ++i) caption_from_lang(Opt_Lang[i], kOptionKeys[i]);
}

void FrmLanguage::C_Save_Click() {
    // Applied before the file is written, so the stored byte is the index selezione_lingua kept,
    // which is 0 after a fallback to English.
    selezione_lingua(lingua_scelta_);
    forms::window<FrmPres>().carica_messaggi();
    Write_Language_ini();
    unload();
}

forms::layout::Node FrmLanguage::layout() {
    using namespace forms::layout;
    std::vector<Node> cells;
    for (int i = 0; i < kLanguageCount; ++i) {
        cells.emplace_back(Opt_Lang[i]);
        // Cells alternate option and 40x26 flag, so the two-column grid puts each flag beside its
        // option.
        cells.push_back(sized(I_Lang[i], 40, 26));
    }
    return column({frame(Frame1, grid(2, std::move(cells))), row({stretch(), C_Annulla, C_Save})});
}


}  // namespace tavolex
