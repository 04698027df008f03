/*
 * Tests the language text loader: a fixed table of keys, a loader that reads key=text lines from a
 * file in the setup folder into the current texts, and a set of built-in English texts. Each test
 * writes a file through the ShellTest fixture, loads it by name, then reads texts back with
 * LangText and checks the log lines and shown messages. Loads stack: a later file overwrites only
 * the keys it names, and every other text stays as the earlier load left it.
 */
#include "shell/lang_text.h"

#include <set>

#include "tests/shell/shell_fixture.h"

namespace tavolex::testing {
namespace {

class LangTextTest : public ShellTest {
protected:
    // Writes the file into the setup folder first and passes only its bare name, so the loader
    // finds it by name alone.
    bool load(const std::string& content, const std::string& name = "FrmDescTest.txt") {
        write_file(setup() + name, content);
        return load_language_file(name);
    }
};

// The table holds kLangKeyCount keys with none repeated. Lookup is case sensitive, so the
// lowercase form gives -1, and a key outside the table also gives -1.
TEST_F(LangTextTest, KeyTableHoldsEveryKeyOnce) {
    const auto keys = language_keys();
    EXPECT_EQ(keys.size(), kLangKeyCount);
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), kLangKeyCount);
    for (std::string_view k : {"FRM_ALL_C_SALVA", "FRM_ADVANCED_SETTINF_TAB1_ADVANCED_OPTION",
                               "FRM_INSTORE_BARCODE_COL_PRICE_CHEK_DIGIT_MSG", "PLU_LIST_LINK_FULL_MSG",
                               "FRM_ALL_WRONG_ECR", "MSG_TITLE_RESET"})
        EXPECT_GE(language_key_index(k), 0) << k;
    EXPECT_EQ(language_key_index("frm_all_c_salva"), -1);
    EXPECT_EQ(language_key_index("FRM_FW_UPGRADE_TITLE"), -1);
}

TEST_F(LangTextTest, EntriesAreSplitAtTheFirstEqualsSign) {
    struct Case {
        std::string line;
        std::string key;
        std::string text;
    };
    // The split is at the first '=' only, so "a=b" survives whole. Leading blanks are kept and
    // trailing ones stripped, so "   lead   " becomes "   lead". The byte \xA7 becomes '\r'. An
    // empty text after '=' still sets the key.
    const Case cases[] = {
        {"FRM_ALL_C_SALVA=Salvar", "FRM_ALL_C_SALVA", "Salvar"},
        {"FRM_ALL_C_ANNULLA=a=b", "FRM_ALL_C_ANNULLA", "a=b"},
        {"FRM_ALL_C_INVIA_ECR=   lead   ", "FRM_ALL_C_INVIA_ECR", "   lead"},
        {"FRM_ALL_YES=one\xA7two", "FRM_ALL_YES", "one\rtwo"},
        {"FRM_ALL_NO=", "FRM_ALL_NO", ""},
    };
    std::string file;
    for (const Case& c : cases) file += c.line + "\r\n";
    // Set beforehand so the empty entry is seen to overwrite the text rather than be skipped.
    set_lang_text("FRM_ALL_NO", "kept?");
    ASSERT_TRUE(load(file));
    for (const Case& c : cases) EXPECT_EQ(LangText(c.key), c.text) << c.line;
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(LangTextTest, OtherLinesChangeNothingAndUnknownKeysAreLogged) {
    ASSERT_TRUE(load("=FRM_ALL_C_SALVA\r\n"
                     "FRM_ALL_C_SALVA\r\n"
                     ";FRM_ALL_C_SALVA=comment\r\n"
                     "[FRM_ALL_C_SALVA=section]\r\n"
                     "\r\n"
                     "FRM_ALL_C_SALVA =blank before\r\n"
                     "frm_all_c_salva=lower\r\n"
                     "FRM_FW_UPGRADE_TITLE=retired\r\n"
                     "FRM_PRES_C_EXIT=first\r\n"
                     "FRM_PRES_C_EXIT=second\r\n"));
    // None of the first six lines sets the key. A blank before '=' makes the key "FRM_ALL_C_SALVA
    // ", which is not in the table.
    EXPECT_EQ(LangText("FRM_ALL_C_SALVA"), "");
    // A repeated key keeps its last text.
    EXPECT_EQ(LangText("FRM_PRES_C_EXIT"), "second");
    // The double blank is the key's own trailing blank plus the separator. The key outside the
    // table is dropped without a log entry, so only these two lines appear.
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Voce FRM_ALL_C_SALVA  Non presente",
                                                     "Voce frm_all_c_salva Non presente"}));
}

TEST_F(LangTextTest, MissingFileShowsTheMessageAndKeepsEarlierTexts) {
    ASSERT_TRUE(load("FRM_PRES_C_EXIT=ESCI\r\nFRM_ALL_C_SALVA=Salva\r\n", "FrmDescA.txt"));
    ASSERT_TRUE(load("FRM_ALL_C_SALVA=Guardar\r\n", "FrmDescB.txt"));
    EXPECT_EQ(LangText("FRM_PRES_C_EXIT"), "ESCI");  // not in the second file: kept
    EXPECT_EQ(LangText("FRM_ALL_C_SALVA"), "Guardar");

    // A missing file returns false and shows one Information message with an Ok button and an
    // empty title. Texts from earlier loads stay.
    EXPECT_FALSE(load_language_file("FrmDescNone.txt"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "The file of the languagge specificated doesn't exist. The program work in english");
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Information);
    EXPECT_EQ(ui.shown[0].buttons, os::MsgButtons::Ok);
    EXPECT_EQ(ui.shown[0].title, "");
    EXPECT_EQ(LangText("FRM_ALL_C_SALVA"), "Guardar");
}

// A file that exists but cannot be opened returns true, shows nothing and sets no text. The test
// skips when the process can read the file even with no permissions.
TEST_F(LangTextTest, UnreadableFileReadsNothingAndStillSucceeds) {
    write_file(setup() + "FrmDescLocked.txt", "FRM_ALL_C_SALVA=x\r\n");
    std::filesystem::permissions(setup() + "FrmDescLocked.txt", std::filesystem::perms::none);
    if (std::ifstream(setup() + "FrmDescLocked.txt")) GTEST_SKIP() << "running with rights to read any file";
    EXPECT_TRUE(load_language_file("FrmDescLocked.txt"));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(LangText("FRM_ALL_C_SALVA"), "");
}

// Loading the installed English file logs nothing. Each key's loaded text equals the file's text
// less trailing blanks, and any built-in English text equals the file's text exactly.
TEST_F(LangTextTest, InstalledEnglishFileGivesTheBuiltInTexts) {
    const std::string file = english_language_file();
    ASSERT_TRUE(load(file, "FrmDescEng.txt"));
    EXPECT_TRUE(log_lines().empty());
    for (std::string_view key : language_keys()) {
        std::string text = english_file_text(key);
        // For an empty or all-blank text find_last_not_of returns npos, and npos + 1 wraps to 0,
        // so the whole string is erased.
        text.erase(text.find_last_not_of(' ') + 1);  // the loader strips trailing blanks
        EXPECT_EQ(lang_or_english(key), text) << key;
        if (!english_text(key).empty()) {
            EXPECT_EQ(english_file_text(key), english_text(key)) << key;
        }
    }
    EXPECT_NE(file.find("FRM_PRINCIPALE_C_LOGO=SET UP A LOGO\r\n"), std::string::npos);
    // The reset question's title is in the file only: without the file's text it stays empty.
    EXPECT_NE(file.find("MSG_TITLE_RESET=Reset\r\n"), std::string::npos);
    EXPECT_EQ(english_text("MSG_TITLE_RESET"), "");
    // A text that ends in a blank is written without it; its join puts the blank back.
    EXPECT_NE(file.find("FRM_PRINCIPALE_COMUNICATION_ERROR_MSG=Comunicatione error:\r\n"), std::string::npos);
    // "Comunicatione error:" gains one blank. A text already ending in a blank, or an empty one,
    // is returned unchanged.
    EXPECT_EQ(with_trailing_blank(LangText("FRM_PRINCIPALE_COMUNICATION_ERROR_MSG")), "Comunicatione error: ");
    EXPECT_EQ(with_trailing_blank("Fehler: "), "Fehler: ");
    EXPECT_EQ(with_trailing_blank(""), "");
}

TEST_F(LangTextTest, BuiltInTextsRefuseUnknownKeysAndKeepTheFirst) {
    // One unknown key fails the whole call, so FRM_ALL_YES is not registered either. A key that
    // already has a text returns true but keeps "Save Setup".
    EXPECT_FALSE(register_english_texts({{"FRM_ALL_YES", "YES"}, {"NOT_A_KEY", "x"}}));
    EXPECT_EQ(english_text("FRM_ALL_YES"), "");
    EXPECT_TRUE(register_english_texts({{"FRM_ALL_C_SALVA", "Other"}}));
    EXPECT_EQ(english_text("FRM_ALL_C_SALVA"), "Save Setup");
}

}  // namespace
}  // namespace tavolex::testing
