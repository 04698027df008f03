// The installed help books: each language folder under help/ holds a project and a contents
// file, every page they name, links that lead to existing pages and anchors, and a page for
// every window of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/frm_language.h"
#include "tests/support/test_support.h"

namespace tavolex::testing {
namespace {

namespace fs = std::filesystem;

// The program's windows, each with its page <class name>.html. Kept here rather than read from
// the window registry, so a window without help fails even before it is registered.
const std::vector<std::string> kWindows = {
    "FrmPres",          "FrmLanguage",         "FrmPrincipale",         "FrmSetup",
    "FrmProgramMode",   "FrmSettingMode",      "FrmDepartmentProgram",  "FrmDeptGroupSetting",
    "FrmPrgPlu",        "FrmPopUpPluList",     "FrmPluPageProgram",     "FrmInstoreBarcodeSetting",
    "FrmReportExport",  "FrmClerkSystemProgram", "FrmClerkMenuSetup",   "FrmPermissionProgram",
    "FrmPercentageMenu", "FrmPORAMPKeyMenu",   "FrmNSMenuSetting",      "FrmTenderMenuSetting",
    "FrmFCRatingSetting", "FrmInitialMenu",    "FrmEJSetup",            "FrmReportSetup",
    "FrmHospitalitySetup", "FrmWorkingMode",   "FrmSystemOption",       "FrmSetVatRate",
    "FrmCaptionSetting", "FrmPrintMode",       "FrmSetLogo",            "FrmAdvancedSetting",
};

struct Project {
    std::map<std::string, std::string> options;
    std::vector<std::string> files;
};

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

Project read_project(const std::string& text) {
    Project p;
    std::string section;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            section = line;
        } else if (section == "[OPTIONS]") {
            const auto eq = line.find('=');
            if (eq != std::string::npos) p.options[line.substr(0, eq)] = line.substr(eq + 1);
        } else if (section == "[FILES]") {
            p.files.push_back(line);
        }
    }
    return p;
}

std::vector<std::string> matches(const std::string& text, const std::regex& re) {
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

std::vector<fs::path> help_folders() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(TAVOLEX_PROGRAM_HELP))
        if (entry.is_directory()) out.push_back(entry.path());
    return out;
}

TEST(HelpBookTest, EveryLanguageHasItsBookAndItsTexts) {
    const fs::path program = fs::path(TAVOLEX_PROGRAM_HELP).parent_path().parent_path();
    for (const LanguageRow& row : kLanguages) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_TRUE(fs::is_regular_file(program / row.help_folder / kHelpFileName));
        EXPECT_TRUE(fs::is_regular_file(program / "Setup" / row.text_file));
    }
}

TEST(HelpBookTest, ProjectContentsAndPagesAgree) {
    const std::regex local(R"re(name="Local" value="([^"]+)")re", std::regex::icase);
    for (const fs::path& dir : help_folders()) {
        SCOPED_TRACE(dir.string());
        ASSERT_TRUE(fs::is_regular_file(dir / "Tavolex.hhp"));
        ASSERT_TRUE(fs::is_regular_file(dir / "Tavolex.hhc"));
        const Project p = read_project(read_file((dir / "Tavolex.hhp").string()));
        EXPECT_EQ(p.options.count("Title"), 1u);
        EXPECT_EQ(p.options.count("Contents file") ? p.options.at("Contents file") : "", "Tavolex.hhc");
        EXPECT_EQ(p.options.count("Default topic") ? p.options.at("Default topic") : "", "index.html");

        const std::set<std::string> listed(p.files.begin(), p.files.end());
        EXPECT_EQ(listed.size(), p.files.size()) << "a page listed twice";
        for (const std::string& f : p.files) EXPECT_TRUE(fs::is_regular_file(dir / f)) << f;

        // The contents tree leads to every page of the project and to nothing else.
        const auto in_contents = matches(read_file((dir / "Tavolex.hhc").string()), local);
        EXPECT_EQ(std::set<std::string>(in_contents.begin(), in_contents.end()), listed);
    }
}

TEST(HelpBookTest, LinksLeadToExistingPagesAndAnchors) {
    const std::regex href(R"re(href="([^"]*)")re", std::regex::icase);
    const std::regex anchor(R"re(<a name="([^"]+)")re", std::regex::icase);
    for (const fs::path& dir : help_folders()) {
        SCOPED_TRACE(dir.string());
        // The pages of the project: a build folder may still hold pages of an older book.
        for (const std::string& page : read_project(read_file((dir / "Tavolex.hhp").string())).files) {
            for (const std::string& link : matches(read_file((dir / page).string()), href)) {
                ASSERT_FALSE(link.empty()) << page;
                const auto hash = link.find('#');
                const std::string target = hash == 0 ? page : link.substr(0, hash);
                EXPECT_EQ(target.find(':'), std::string::npos) << page << " leaves the book: " << link;
                ASSERT_TRUE(fs::is_regular_file(dir / target)) << page << " links to " << link;
                if (hash == std::string::npos) continue;
                const auto names = matches(read_file((dir / target).string()), anchor);
                const bool found = std::find(names.begin(), names.end(), link.substr(hash + 1)) != names.end();
                EXPECT_TRUE(found) << page << " links to a missing anchor: " << link;
            }
        }
    }
}

TEST(HelpBookTest, EveryWindowHasItsPage) {
    const std::regex title("<title>[^<]+</title>", std::regex::icase);
    for (const fs::path& dir : help_folders()) {
        SCOPED_TRACE(dir.string());
        for (const std::string& w : kWindows) {
            const fs::path page = dir / (w + ".html");
            ASSERT_TRUE(fs::is_regular_file(page)) << w;
            EXPECT_TRUE(std::regex_search(read_file(page.string()), title)) << w << " has no title";
        }
    }
}

// The caption editor's "other texts" are labelled 1 to 18 by lines 79 to 96 of the caption
// descriptions file, in English in every language, and 20 to 23 "Other 20" to "Other 23": each
// book's page of that window quotes the labels as they show.
TEST(HelpBookTest, CaptionEditorPageQuotesTheOtherTextsLabels) {
    const fs::path program = fs::path(TAVOLEX_PROGRAM_HELP).parent_path().parent_path();
    std::istringstream descriptions(read_file((program / "Setup" / "DescCaption.ini").string()));
    std::string first_other;  // line 79
    int n = 0;
    for (std::string line; std::getline(descriptions, line);)
        if (++n == 79) first_other = trimmed(line);
    ASSERT_FALSE(first_other.empty());
    for (const fs::path& dir : help_folders()) {
        SCOPED_TRACE(dir.string());
        // A quote may be wrapped across lines of the page: white space reads as one blank.
        std::string page;
        for (char c : read_file((dir / "FrmCaptionSetting.html").string())) {
            const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
            if (!blank) page += c;
            else if (!page.empty() && page.back() != ' ') page += ' ';
        }
        EXPECT_NE(page.find('"' + first_other + '"'), std::string::npos) << first_other;
        EXPECT_NE(page.find("\"Other 23\""), std::string::npos);
    }
}

}  // namespace
}  // namespace tavolex::testing
