// Every window that is built looks its texts up by language key; each key it uses must have its
// English text in the installed "FrmDescEng.txt", or the English interface shows empty captions
// and message boxes. Windows merged later join the check by registering themselves.
#include "image/messages.h"
#include "image/prg_mode.h"
#include "link/link_data.h"
#include "platform/forms/forms.h"
#include "shell/lang_text.h"

#include <map>
#include <set>
#include <sstream>

#include "tests/shell/shell_fixture.h"

namespace tavolex::testing {
namespace {

// Keys whose English text is empty by design: the PLU grid's number column has no header.
const std::set<std::string> kEmptyByDesign = {
    "FRM_PRG_PLU_COL_N_MSG",
};
// Keys with a text in the English file but no built-in one: the RESET question's title comes
// from the language file alone.
const std::set<std::string> kFileOnly = {
    "MSG_TITLE_RESET",
};

// The texts of the generated English file, by key.
std::map<std::string, std::string> english_file_texts() {
    std::map<std::string, std::string> texts;
    std::istringstream in(english_language_file());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0) texts[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return texts;
}

class LanguageCoverage : public ShellTest {};

TEST_F(LanguageCoverage, EveryKeyABuiltWindowUsesHasItsEnglishText) {
    ASSERT_FALSE(forms::registered_windows().empty());
    const auto file = english_file_texts();
    ASSERT_EQ(file.size(), kLangKeyCount);
    for (const std::string& key : kEmptyByDesign) EXPECT_EQ(file.at(key), "") << key << " is no longer empty";
    for (const std::string& key : kFileOnly) {
        EXPECT_NE(file.at(key), "") << key << " has no text in the English file";
        EXPECT_EQ(english_text(key), "") << key << " has a built-in text";
    }

    std::map<std::string, std::set<std::string>> users;  // key -> the windows that use it
    auto record = [&](const std::string& who, const std::function<void()>& step) {
        std::set<std::string> keys;
        record_language_lookups(&keys);
        try {
            step();
        } catch (const std::exception& e) {
            ADD_FAILURE() << who << ": " << e.what();
        }
        record_language_lookups(nullptr);
        for (const std::string& k : keys) users[k].insert(who);
    };
    // Read outside the windows: the shared messages and the wrong-register text.
    record("start-up", [] {
        init_messages();
        language_text(WrongEcrKey);
    });
    for (int model : {0, 1}) {
        for (const forms::WindowEntry& e : forms::registered_windows()) {
            TempFolder folder("tavolex-lang");
            if (e.prepare) e.prepare(folder.root());
            settings().ModelIndex = model;
            os::set_services(&ui);
            record(e.name + (model == 0 ? " (KV40)" : " (KV60)"), [&] {
                forms::Form& f = forms::show_sample(e);
                f.hide();
            });
            forms::reset_windows();
        }
    }
    ASSERT_GT(users.size(), 50u);
    for (const auto& [key, windows] : users) {
        if (language_key_index(key) < 0 || kEmptyByDesign.contains(key)) continue;
        std::string who;
        for (const std::string& w : windows) who += " " + w;
        EXPECT_NE(file.at(key), "") << key << " has no English text; used by" << who;
    }
}

TEST_F(LanguageCoverage, WrongRegisterTextHasABuiltInEnglishText) {
    EXPECT_EQ(LangText(WrongEcrKey), "");
    EXPECT_FALSE(language_text(WrongEcrKey).empty());
    EXPECT_EQ(language_text(WrongEcrKey), english_text(WrongEcrKey));
    set_lang_text(WrongEcrKey, "Registratore sbagliato");
    EXPECT_EQ(language_text(WrongEcrKey), "Registratore sbagliato");

    // A programming file whose digit keys are not where the model has them: refused with words.
    set_lang_text(WrongEcrKey, "");
    reset_program_image();
    ASSERT_TRUE(Save_PrgMode());
    EXPECT_FALSE(Load_PrgMode());
    EXPECT_EQ(texts_shown(), (std::vector<std::string>{english_text(WrongEcrKey)}));
}

}  // namespace
}  // namespace tavolex::testing
