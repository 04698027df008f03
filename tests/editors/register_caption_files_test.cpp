// The installed register caption files: their form (148 lines of Windows-1252 bytes with CR LF,
// each within its field and surviving the register's character set both ways) and English as the
// factory caption block of the default files; and each file printing a function under the word the
// screens of its language use for it.
#include "data/captions/caption_source.h"
#include "editors/settings/register_captions.h"
#include "image/charset.h"

#include "tests/editors/settings_fixture.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace tavolex::testing {
namespace {

namespace fs = std::filesystem;

// The source tree, found from this file (a relative name is relative to where it was compiled,
// which is also where the test program lies).
fs::path source_root() {
    fs::path self(__FILE__);
    if (self.is_relative()) self = fs::canonical("/proc/self/exe").parent_path() / self;
    return fs::weakly_canonical(self).parent_path().parent_path().parent_path();
}

std::string installed_bytes(std::string_view name) {
    const std::string source = read_file((source_root() / "data/captions" / std::string(name)).string());
    std::string bytes, error;
    EXPECT_TRUE(captions::caption_file_from_source(source, bytes, error)) << name << ": " << error;
    return bytes;
}

std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

bool lower_case(unsigned char c) { return (c >= 'a' && c <= 'z') || c >= 0xDF; }

class CaptionFileForm : public ::testing::TestWithParam<int> {};

TEST_P(CaptionFileForm, HoldsOneLineOfTheRightWidthPerTextThatTheRegisterKeeps) {
    const std::string_view name = register_caption_file(GetParam());
    const std::string bytes = installed_bytes(name);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << name;
    const std::vector<std::string> lines = crlf_lines(bytes);
    ASSERT_EQ(lines.size(), 148u) << name;
    std::size_t total = 0;
    for (const std::string& l : lines) total += l.size() + 2;
    EXPECT_EQ(total, bytes.size()) << name << ": text after the last line end";
    PrgModeRecord image{};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::size_t width = caption_text(image, static_cast<int>(n + 1)).size();
        EXPECT_LE(line.size(), width) << name << " line " << n + 1 << ": " << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name << " line " << n + 1;
        EXPECT_EQ(sostituzione_from_ecr(sostituzione_to_ecr(line)), line) << name << " line " << n + 1 << ": " << line;
        for (unsigned char c : line) EXPECT_FALSE(lower_case(c)) << name << " line " << n + 1 << ": " << line;
    }
}

// Each of the 78 short captions labels its own function (a tender, a key, a total) on receipts and
// reports: two alike print two different totals under one word.
TEST_P(CaptionFileForm, ShortCaptionsAreAllDifferent) {
    const std::string_view name = register_caption_file(GetParam());
    const std::vector<std::string> lines = crlf_lines(installed_bytes(name));
    ASSERT_EQ(lines.size(), 148u) << name;
    std::map<std::string, std::size_t> first_line;
    for (std::size_t n = 48; n <= 125; ++n) {
        const auto [at, fresh] = first_line.emplace(lines[n - 1], n);
        EXPECT_TRUE(fresh) << name << ": lines " << at->second << " and " << n << " both print " << lines[n - 1];
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CaptionFileForm, ::testing::Range(0, kRegisterLanguages));

// Reports print the charge total and the credit total side by side: one word for both reads as
// one total printed twice.
class CaptionFileTerms : public ::testing::TestWithParam<int> {};

TEST_P(CaptionFileTerms, ChargeAndCreditPrintDifferentWords) {
    const std::string_view name = register_caption_file(GetParam());
    const std::vector<std::string> lines = crlf_lines(installed_bytes(name));
    ASSERT_EQ(lines.size(), 148u) << name;
    constexpr std::size_t kCharge = 53, kCredit = 112;  // line numbers in the file
    EXPECT_NE(lines[kCharge - 1], lines[kCredit - 1]) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CaptionFileTerms, ::testing::Range(0, kRegisterLanguages));

// Choosing English restores the factory captions of both models' default files.
TEST(CaptionFileEnglish, IsTheFactoryCaptionBlock) {
    const std::vector<std::string> english = crlf_lines(installed_bytes("English.txt"));
    for (const char* model : {"KV40.txt", "KV60.txt"}) {
        std::vector<std::string> factory;
        const std::string source = read_file((source_root() / "data/defaults" / model).string());
        std::size_t at = 0;
        while ((at = source.find("\nCaptionBlock.", at)) != std::string::npos) {
            const std::size_t open = source.find('"', at);
            const std::size_t close = source.find('"', open + 1);
            factory.push_back(source.substr(open + 1, close - open - 1));
            at = close;
        }
        EXPECT_EQ(english, factory) << model;
    }
}

// A function the screens show under one word is printed by the register under the same word.
// Pairs are listed where the screen text fits the caption's field; sources are compared as UTF-8,
// a label written in small letters by its capitals (no such label has a small letter outside ASCII).
struct SameWord {
    const char* captions;     // caption source
    const char* translation;  // language text source
    int line;                 // caption line
    const char* key;          // language key of the screen text
};

std::map<std::string, std::string> language_texts(const char* name) {
    std::map<std::string, std::string> texts;
    std::istringstream in(read_file((source_root() / "data/translations" / name).string()));
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (!line.empty() && line[0] != ';' && line[0] != '#' && eq != std::string::npos)
            texts[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return texts;
}

std::vector<std::string> caption_lines(const char* name) {
    std::vector<std::string> lines;
    std::istringstream in(read_file((source_root() / "data/captions" / name).string()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CaptionFileWords, ScreensAndRegisterNameOneFunctionAlike) {
    const SameWord pairs[] = {
        {"Spanish.txt", "spanish.txt", 50, "FRM_TENDER_MENU_SETTING_F_PAYMENT1"},
        {"Spanish.txt", "spanish.txt", 53, "FRM_TENDER_MENU_SETTING_F_PAYMENT2"},
        {"Spanish.txt", "spanish.txt", 60, "FRM_ADVANCED_SETTING_CHK_VOID_MSG"},
        {"Spanish.txt", "spanish.txt", 83, "FRM_CLERK_SYSTEM_PROGRAM_CMB_MODE_1_MSG"},
        {"Spanish.txt", "spanish.txt", 90, "FRM_ALL_ADDON"},
        {"Spanish.txt", "spanish.txt", 93, "FRM_ADVANCED_SETTING_CHK_GUEST_MSG"},
        {"Spanish.txt", "spanish.txt", 99, "FRM_ADVANCED_SETTING_CHK_HOLD_MSG"},
        {"Spanish.txt", "spanish.txt", 100, "FRM_ADVANCED_SETTING_CHK_EC_MSG"},
        {"Purtoguese.txt", "portuguese.txt", 50, "FRM_TENDER_MENU_SETTING_F_PAYMENT1"},
        {"Purtoguese.txt", "portuguese.txt", 53, "FRM_TENDER_MENU_SETTING_F_PAYMENT2"},
        {"Purtoguese.txt", "portuguese.txt", 60, "FRM_ADVANCED_SETTING_CHK_VOID_MSG"},
        {"Purtoguese.txt", "portuguese.txt", 83, "FRM_CLERK_SYSTEM_PROGRAM_CMB_MODE_1_MSG"},
        {"Purtoguese.txt", "portuguese.txt", 90, "FRM_ALL_ADDON"},
        {"Purtoguese.txt", "portuguese.txt", 91, "FRM_ADVANCED_SETTING_CHK_TAKE_OUT_MSG"},
        {"Purtoguese.txt", "portuguese.txt", 93, "FRM_ADVANCED_SETTING_CHK_GUEST_MSG"},
        {"Purtoguese.txt", "portuguese.txt", 99, "FRM_ADVANCED_SETTING_CHK_HOLD_MSG"},
        {"Purtoguese.txt", "portuguese.txt", 100, "FRM_ADVANCED_SETTING_CHK_EC_MSG"},
        {"French.txt", "french.txt", 50, "FRM_TENDER_MENU_SETTING_F_PAYMENT1"},
        {"French.txt", "french.txt", 53, "FRM_TENDER_MENU_SETTING_F_PAYMENT2"},
        {"French.txt", "french.txt", 60, "FRM_ADVANCED_SETTING_CHK_VOID_MSG"},
        {"French.txt", "french.txt", 83, "FRM_CLERK_SYSTEM_PROGRAM_CMB_MODE_1_MSG"},
        {"French.txt", "french.txt", 89, "FRM_ALL_DISCOUNT"},
        {"French.txt", "french.txt", 90, "FRM_ALL_ADDON"},
        {"French.txt", "french.txt", 91, "FRM_ADVANCED_SETTING_CHK_TAKE_OUT_MSG"},
        {"French.txt", "french.txt", 93, "FRM_ADVANCED_SETTING_CHK_GUEST_MSG"},
        {"French.txt", "french.txt", 99, "FRM_ADVANCED_SETTING_CHK_HOLD_MSG"},
        {"French.txt", "french.txt", 100, "FRM_ADVANCED_SETTING_CHK_EC_MSG"},
        {"German.txt", "german.txt", 50, "FRM_TENDER_MENU_SETTING_F_PAYMENT1"},
        {"German.txt", "german.txt", 53, "FRM_TENDER_MENU_SETTING_F_PAYMENT2"},
        {"German.txt", "german.txt", 60, "FRM_ADVANCED_SETTING_CHK_VOID_MSG"},
        {"German.txt", "german.txt", 61, "FRM_ADVANCED_SETTING_CHK_REFUND_MSG"},
        {"German.txt", "german.txt", 78, "FRM_DEPT_COL_DEPT_MSG"},
        {"German.txt", "german.txt", 80, "FRM_CLERK_SYSTEM_COL_TITOLO_MSG"},
        {"German.txt", "german.txt", 93, "FRM_ADVANCED_SETTING_CHK_GUEST_MSG"},
        {"German.txt", "german.txt", 99, "FRM_ADVANCED_SETTING_CHK_HOLD_MSG"},
        {"German.txt", "german.txt", 100, "FRM_ADVANCED_SETTING_CHK_EC_MSG"},
        {"German.txt", "german.txt", 119, "FRM_DEPT_COL_DEPT_GROUP_NUMBER_MSG"},
        {"dutch.txt", "dutch.txt", 50, "FRM_TENDER_MENU_SETTING_F_PAYMENT1"},
        {"dutch.txt", "dutch.txt", 60, "FRM_ADVANCED_SETTING_CHK_VOID_MSG"},
        {"dutch.txt", "dutch.txt", 61, "FRM_ADVANCED_SETTING_CHK_REFUND_MSG"},
        {"dutch.txt", "dutch.txt", 78, "FRM_DEPT_COL_DEPT_MSG"},
        {"dutch.txt", "dutch.txt", 80, "FRM_CLERK_SYSTEM_COL_TITOLO_MSG"},
        {"dutch.txt", "dutch.txt", 91, "FRM_ADVANCED_SETTING_CHK_TAKE_OUT_MSG"},
        {"dutch.txt", "dutch.txt", 93, "FRM_ADVANCED_SETTING_CHK_GUEST_MSG"},
        {"dutch.txt", "dutch.txt", 99, "FRM_ADVANCED_SETTING_CHK_HOLD_MSG"},
        {"dutch.txt", "dutch.txt", 100, "FRM_ADVANCED_SETTING_CHK_EC_MSG"},
        {"dutch.txt", "dutch.txt", 119, "FRM_DEPARTMENT_PROGRAM_L_DEPT_GROUP_NUMBER"},
        {"danish.txt", "danish.txt", 100, "FRM_ADVANCED_SETTING_CHK_EC_MSG"},
        {"danish.txt", "danish.txt", 119, "FRM_DEPT_COL_DEPT_GROUP_NUMBER_MSG"},
        {"Norwegian.txt", "norwegian.txt", 100, "FRM_ADVANCED_SETTING_CHK_EC_MSG"},
        {"Norwegian.txt", "norwegian.txt", 119, "FRM_DEPT_COL_DEPT_GROUP_NUMBER_MSG"},
    };
    auto capitals = [](std::string text) {
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return text;
    };
    for (const SameWord& p : pairs) {
        const auto lines = caption_lines(p.captions);
        ASSERT_EQ(lines.size(), 148u) << p.captions;
        EXPECT_EQ(lines[static_cast<std::size_t>(p.line - 1)], capitals(language_texts(p.translation)[p.key]))
            << p.captions << " line " << p.line << " and " << p.key;
    }
    // The charge total and the credit (card) total are two labels on one report. The credit label
    // is the cards' word without their number: a word these languages also use for a sale on
    // account ("crédit") would read as the charge total printed twice.
    for (const char* name : {"Spanish.txt", "Purtoguese.txt", "French.txt"}) {
        const auto lines = caption_lines(name);
        EXPECT_NE(lines[52], lines[111]) << name << ": charge and credit print the same word";
        EXPECT_EQ(lines[111] + " 1", lines[53]) << name << ": the credit label is not the cards' word";
    }
}

class CaptionFileLoad : public SettingsWindowTest {};

TEST_F(CaptionFileLoad, AnInstalledFileFillsTheWholeBlock) {
    write_file(root() + "Setup/German.txt", installed_bytes("German.txt"));
    LoadRegisterLanguageCaptions(3);
    const auto lines = crlf_lines(installed_bytes("German.txt"));
    for (int n = 1; n <= 148; ++n) {
        const auto field = caption_text(image(), n);
        std::string expected = sostituzione_to_ecr(lines[static_cast<std::size_t>(n - 1)]);
        expected.resize(field.size(), ' ');
        EXPECT_EQ(std::string(field.data(), field.size()), expected) << n;
    }
    EXPECT_TRUE(log().empty());
}

}  // namespace
}  // namespace tavolex::testing
