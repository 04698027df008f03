// The installed translated language text files: every key once, the format the loader reads,
// a text wherever English has one, and each language reaching the start screen when chosen.
#include "shell/frm_language.h"
#include "shell/frm_pres.h"

#include "tests/shell/shell_fixture.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace tavolex::testing {
namespace {

std::vector<std::string> translated_files() {
    std::vector<std::string> files;
    std::stringstream list(TAVOLEX_TRANSLATED_FILES);
    for (std::string f; std::getline(list, f, ',');)
        if (!f.empty()) files.push_back(f);
    return files;
}

std::string installed(const std::string& name) { return read_file(std::string(TAVOLEX_PROGRAM_SETUP) + name); }

// Key to text, in file order; fails the test on a line that is not an entry or a comment.
std::vector<std::pair<std::string, std::string>> entries(const std::string& file) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t pos = 0;
    while (pos < file.size()) {
        const std::size_t end = file.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "last line without CR LF";
        if (end == std::string::npos) break;
        const std::string line = file.substr(pos, end - pos);
        pos = end + 2;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        if (!line.empty() && line[0] == ';') continue;
        const std::size_t eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << line;
        if (eq == std::string::npos) continue;
        out.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return out;
}

class TranslationsTest : public ShellTest {};

TEST_F(TranslationsTest, EveryKeyOnceWithATextWhereEnglishHasOne) {
    std::map<std::string, std::string> english;
    for (auto& [key, text] : entries(installed("FrmDescEng.txt"))) english[key] = text;
    for (const std::string& name : translated_files()) {
        SCOPED_TRACE(name);
        const auto rows = entries(installed(name));
        ASSERT_EQ(rows.size(), kLangKeyCount);
        const auto keys = language_keys();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].first, keys[i]);
            const std::string& text = rows[i].second;
            EXPECT_EQ(text.empty(), english[rows[i].first].empty()) << rows[i].first;
            EXPECT_TRUE(text.empty() || text.back() != ' ') << rows[i].first;
            // A message's line breaks stand where the English ones do.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\xA7'),
                      std::count(english[rows[i].first].begin(), english[rows[i].first].end(), '\xA7'))
                << rows[i].first;
        }
    }
}

// The language files as installed, English first.
std::vector<std::string> every_language_file() {
    std::vector<std::string> files{"FrmDescEng.txt"};
    for (const std::string& name : translated_files()) files.push_back(name);
    return files;
}

// Upper case on the Western code page, so that "Retour" and "RETOUR" read as one word.
std::string folded(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) c = static_cast<char>(b - 0x20);
    }
    return text;
}

// Captions shown side by side for different functions: the menus' buttons (one word for two
// menus' buttons sends the user to the wrong one), and the controls of one window.
struct CaptionGroup {
    const char* where;
    std::vector<std::string_view> prefixes;  // every key that starts so ...
    std::vector<std::string_view> keys;      // ... and these
    std::vector<std::string_view> except;
};

const CaptionGroup kCaptionGroups[] = {
    {"the setup, programming and setting menus",
     {"FRM_SETUP_C_", "FRM_PROGRAM_MODE_C_", "FRM_SETTING_C_"},
     {"FRM_ADVANCED_SETTING_TITLE_MSG"},
     {"FRM_SETUP_C_EXIT", "FRM_SETTING_C_EXIT"}},
    {"the clerk window's options", {"FRM_CLERK_SYSTEM_PROGRAM_L_"}, {"FRM_ALL_C_ANNULLA", "FRM_ALL_C_SALVA"}, {}},
    {"the clerk window's grid", {"FRM_CLERK_SYSTEM_COL_"}, {"FRM_ALL_C_ANNULLA", "FRM_ALL_C_SALVA"}, {}},
    {"the keyboard window's report chains and pop-up keys",
     {"FRM_ADVANCED_SETTING_CHK_"},
     {"FRM_ALL_C_ANNULLA", "FRM_ALL_C_SALVA", "FRM_ADVANCED_SETTING_C_RESTORE_DEFAULT_MSG"},
     {}},
    {"the payment media window",
     {"FRM_TENDER_MENU_SETTING_F_", "FRM_TENDER_MENU_SETTING_L_"},
     {"FRM_ALL_C_ANNULLA", "FRM_ALL_C_SALVA"},
     {}},
    {"the foreign currency window", {"FRM_FC_RATING_SETTING_L_"}, {}, {}},
};

bool in_group(const CaptionGroup& g, std::string_view key) {
    auto listed = [key](const std::vector<std::string_view>& keys) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if (listed(g.except)) return false;
    if (listed(g.keys)) return true;
    return std::any_of(g.prefixes.begin(), g.prefixes.end(), [key](std::string_view p) { return key.starts_with(p); });
}

TEST_F(TranslationsTest, CaptionsSideBySideNameDifferentFunctionsDifferently) {
    for (const std::string& name : every_language_file()) {
        SCOPED_TRACE(name);
        const auto rows = entries(installed(name));
        for (const CaptionGroup& g : kCaptionGroups) {
            std::map<std::string, std::string> first_key;  // folded text -> the key that has it
            std::size_t members = 0;
            for (const auto& [key, text] : rows) {
                if (!in_group(g, key) || text.empty()) continue;
                ++members;
                const auto [at, fresh] = first_key.emplace(folded(text), key);
                EXPECT_TRUE(fresh) << g.where << ": " << at->second << " and " << key << " both read \"" << text << "\"";
            }
            EXPECT_GE(members, 2u) << g.where;
        }
    }
}

TEST_F(TranslationsTest, NoTextNamesAFileByTheProgramsInnerName) {
    // The copy failures name the programming file and the PLU file (in words, or as the files
    // are called in the data folder); "PRG_MODE_FILE" is the English text's own wording and stays
    // there.
    for (const std::string& name : translated_files()) {
        SCOPED_TRACE(name);
        for (const auto& [key, text] : entries(installed(name)))
            for (const char* inner : {"PRG_MODE_FILE", "PRG_MODE_PLU", "PRG_PLU_FILE"})
                EXPECT_EQ(text.find(inner), std::string::npos) << key << ": " << text;
    }
}

// The first two words of a text.
std::string opening(const std::string& text) { return text.substr(0, text.find(' ', text.find(' ') + 1)); }

// A save that stopped, or that left boxes as they were, sends the user back to the button by the
// name the windows give it, its sentences about the setup open alike, the pop-up list's boxes are
// placed by the word its title has for a list, and the import's refusal names the PLU file.
TEST_F(TranslationsTest, SaveAndImportMessagesUseTheWordsOfTheirWindows) {
    for (const std::string& name : every_language_file()) {
        SCOPED_TRACE(name);
        std::map<std::string, std::string> text;
        for (auto& [key, value] : entries(installed(name))) text[key] = value;
        const std::string& box = text["FRM_ALL_SAVE_BOX_KO_MSG"];
        const std::string& file = text["FRM_ALL_SAVE_FILE_KO_MSG"];
        const std::string& left = text["FRM_ALL_SAVE_BOX_KEPT_MSG"];
        EXPECT_NE(box.find(text["FRM_ALL_C_SALVA"]), std::string::npos) << box;
        EXPECT_NE(left.find(text["FRM_ALL_C_SALVA"]), std::string::npos) << left;
        EXPECT_EQ(box.substr(0, box.find(':')), file.substr(0, file.find(':')));
        EXPECT_EQ(opening(left), opening(box)) << left;
        const std::string& list = text["FRM_POP_UP_PLU_LIST_TAB_MSG"];
        EXPECT_FALSE(list.empty());
        EXPECT_NE(folded(text["FRM_POP_UP_PLU_LIST_TITLE_MSG"]).find(folded(list)), std::string::npos) << list;
        EXPECT_NE(text["FRM_PRG_PLU_IMPORT_KO_MSG"].find("PLU"), std::string::npos);
    }
}

// A report that did not come whole from the register is told in the words the file already has for
// fetching from it, where it asks whether to read the setup from the register (the French word for
// "received" also names a till receipt).
TEST_F(TranslationsTest, ReportsNotFetchedNameTheRegisterAsTheFileDoes) {
    const std::map<std::string, std::string> from_register{
        {"FrmDescSpa.txt", "de la caja registradora"}, {"FrmDescFra.txt", "dans la caisse"},
        {"FrmDescGer.txt", "aus der Kasse"},           {"FrmDescOla.txt", "uit de kassa"},
        {"FrmDescPor.txt", "da caixa registadora"},    {"FrmDescDan.txt", "fra kassen"},
        {"FrmDescNv.txt", "fra kassen"}};
    for (const std::string& name : translated_files()) {
        SCOPED_TRACE(name);
        std::map<std::string, std::string> text;
        for (auto& [key, value] : entries(installed(name))) text[key] = value;
        const std::string& words = from_register.at(name);
        ASSERT_NE(text["FRM_PRINCIPALE_MODIFICA_PRG_MSG"].find(words), std::string::npos);
        for (const char* key : {"FRM_REPORT_EXPORT_NOT_RECEIVED_MSG", "FRM_REPORT_EXPORT_NOT_WHOLE_MSG"})
            EXPECT_NE(text[key].find(words), std::string::npos) << key << ": " << text[key];
    }
}

TEST_F(TranslationsTest, EachFileLoadsWithoutALogLineAndHoldsItsTexts) {
    for (const std::string& name : translated_files()) {
        SCOPED_TRACE(name);
        const std::string file = installed(name);
        write_file(setup() + name, file);
        reset_lang_text();
        EXPECT_TRUE(load_language_file(name));
        EXPECT_TRUE(log_lines().empty());
        for (auto [key, text] : entries(file)) {
            replace_char(text, '\xA7', '\r');
            EXPECT_EQ(LangText(key), text) << key;
        }
    }
}

TEST_F(TranslationsTest, ChoosingALanguageShowsItsTextsOnTheStartScreen) {
    for (const LanguageRow& row : kLanguages) write_file(setup() + std::string(row.flag), "GIF89a");
    for (const std::string& name : translated_files()) write_file(setup() + name, installed(name));
    start_program(root(), "");
    auto& pres = forms::window<FrmPres>();
    for (std::size_t index = 1; index < std::size(kLanguages); ++index) {
        const std::string name(kLanguages[index].text_file);
        if (!exists(setup() + name)) continue;
        SCOPED_TRACE(name);
        forms::queue_modal_action([index](forms::Form& f) {
            auto& w = static_cast<FrmLanguage&>(f);
            w.Opt_Lang[static_cast<int>(index)].click();
            w.C_Save.click();
        });
        pres.C_LinguaSel.click();
        EXPECT_EQ(settings().LinguaIndex, index);
        std::string exit_text;
        for (auto& [key, text] : entries(installed(name)))
            if (key == "FRM_PRES_C_EXIT") exit_text = text;
        EXPECT_FALSE(exit_text.empty());
        EXPECT_EQ(pres.C_Exit.caption(), exit_text);
    }
    EXPECT_TRUE(ui.shown.empty());
}

std::vector<std::string> crlf_lines(const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0, end; (end = file.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(file.substr(pos, end - pos));
    return lines;
}

// A register caption file and the language text file of the same language.
struct CaptionsAndTexts {
    const char* captions;
    const char* texts;
};

void PrintTo(const CaptionsAndTexts& c, std::ostream* os) { *os << c.captions << " and " << c.texts; }

// What the register prints for a function is the word the screens give it, so that a receipt or
// a report reads as the windows do; two totals of a report never print under one word.
class TranslationsAndCaptions : public ::testing::TestWithParam<CaptionsAndTexts> {};

TEST_P(TranslationsAndCaptions, NameAFunctionAlike) {
    const std::vector<std::string> caption = crlf_lines(installed(GetParam().captions));
    ASSERT_EQ(caption.size(), 148u);
    std::map<std::string, std::string> text;
    for (auto& [key, value] : entries(installed(GetParam().texts))) text[key] = value;
    // Short captions (10 characters) and the screen text that names the same function.
    const std::pair<int, const char*> alike[] = {
        {48, "FRM_ADVANCED_SETTING_CHK_SUBTOTAL_MSG"},  {53, "FRM_TENDER_MENU_SETTING_F_PAYMENT2"},
        {53, "FRM_ADVANCED_SETTING_CHK_CHARGE_MSG"},    {60, "FRM_ADVANCED_SETTING_CHK_VOID_MSG"},
        {61, "FRM_ADVANCED_SETTING_CHK_REFUND_MSG"},    {78, "FRM_DEPT_COL_DEPT_MSG"},
        {80, "FRM_CLERK_SYSTEM_COL_TITOLO_MSG"},        {83, "FRM_ADVANCED_SETTING_CHK_TRAINING_MSG"},
        {89, "FRM_ALL_DISCOUNT"},                       {93, "FRM_ADVANCED_SETTING_CHK_GUEST_MSG"},
        {99, "FRM_ADVANCED_SETTING_CHK_HOLD_MSG"},
    };
    for (const auto& [line, key] : alike)
        EXPECT_EQ(caption[static_cast<std::size_t>(line - 1)], folded(text[key]).substr(0, 10)) << "line " << line << ", " << key;
    const std::string& charge = caption[52];
    EXPECT_NE(charge, caption[111]) << "charge and credit";
    EXPECT_EQ(caption[142].rfind(charge + " ", 0), 0u) << "charge total: " << caption[142];
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationsAndCaptions,
                         ::testing::Values(CaptionsAndTexts{"English.txt", "FrmDescEng.txt"},
                                           CaptionsAndTexts{"danish.txt", "FrmDescDan.txt"},
                                           CaptionsAndTexts{"Norwegian.txt", "FrmDescNv.txt"}),
                         [](const ::testing::TestParamInfo<CaptionsAndTexts>& i) {
                             std::string name = i.param.texts;
                             return name.substr(7, name.size() - 11);  // "FrmDescDan.txt" gives "Dan"
                         });

}  // namespace
}  // namespace tavolex::testing
