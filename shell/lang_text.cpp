/*
 * Holds the language texts in one array indexed by each key's position in the generated key list,
 * with a map from key to position built on first use. load_language_file reads a setup-folder file
 * of KEY=text lines into that array. LangText and the helpers read it back, falling back to a
 * built-in English table that window libraries may extend through register_english_texts.
 * english_language_file writes the English file in the same line format. The texts, the map and
 * the English table are function-local statics shared by all callers, and tests can record every
 * key looked up.
 */
#include "shell/lang_text.h"

#include "image/log.h"
#include "image/messages.h"
#include "image/settings.h"
#include "platform/forms/controls.h"
#include "platform/os/files.h"
#include "platform/os/services.h"

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

namespace tavolex {

namespace {

// The key list comes from a generated include; the static_assert ties its length to kLangKeyCount,
// so the texts array and the keys always match.
constexpr std::string_view kKeys[] = {
#include "shell/lang_keys.inc"
};
static_assert(std::size(kKeys) == kLangKeyCount);

// The section sign stands for a line break in the files.
constexpr char kLineBreakSign = '\xA7';
// A key some files still carry for a window that no longer exists.
constexpr std::string_view kRetiredKey = "FRM_FW_UPGRADE_TITLE";

// Built once on first use. A duplicate key keeps its first position, because emplace does not
// overwrite.
const std::unordered_map<std::string_view, int>& key_positions() {
    static const auto positions = [] {
        std::unordered_map<std::string_view, int> m;
        for (std::size_t i = 0; i < std::size(kKeys); ++i) m.emplace(kKeys[i], static_cast<int>(i));
        return m;
    }();
    return positions;
}

std::array<std::string, kLangKeyCount>& texts() {
    static std::array<std::string, kLangKeyCount> t;
    return t;
}

// Returned by reference so record_language_lookups and reset_lang_text can set the pointer;
// nullptr means no recording.
std::set<std::string>*& lookup_recorder() {
    static std::set<std::string>* keys = nullptr;
    return keys;
}

void note_lookup(std::string_view key) {
    if (std::set<std::string>* keys = lookup_recorder()) keys->emplace(key);
}

// Built-in English texts of the shared keys and of the shell's windows.
constexpr EnglishText kShellEnglish[] = {
#include "shell/english_shell.inc"
};

// Texts the English file carries although the program has no built-in text for them: a language
// file without the key leaves it empty (the reset question then has no title at all).
constexpr EnglishText kEnglishFileOnly[] = {
    {"MSG_TITLE_RESET", "Reset"},
};

// Starts from kShellEnglish and grows through register_english_texts. emplace keeps the first text
// of a duplicate key.
std::map<std::string_view, std::string_view>& english_table() {
    static std::map<std::string_view, std::string_view> table = [] {
        std::map<std::string_view, std::string_view> t;
        for (const EnglishText& row : kShellEnglish) t.emplace(row.key, row.text);
        return t;
    }();
    return table;
}

void store_entry(const std::string& line) {
    // Empty lines, comments starting with ';' and section headers starting with '[' are skipped. A
    // line with no '=' or with '=' first is dropped.
    if (line.empty() || line[0] == ';' || line[0] == '[') return;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return;
    const std::string key = line.substr(0, eq);
    // The text keeps everything after the first '=', so it may itself contain '='. Example:
    // "A=b=c" stores "b=c" under A.
    std::string text = line.substr(eq + 1);
    // Turns the file's section signs back into CR line breaks.
    replace_char(text, kLineBreakSign, '\r');
    const int at = language_key_index(key);
    if (at >= 0) {
        texts()[static_cast<std::size_t>(at)] = std::move(text);
    } else if (key != kRetiredKey) {
        memo_log("Voce " + key + " Non presente");
    }
}

}  // namespace

std::span<const std::string_view> language_keys() { return kKeys; }

int language_key_index(std::string_view key) {
    const auto& m = key_positions();
    auto it = m.find(key);
    return it == m.end() ? -1 : it->second;
}

const std::string& LangText(std::string_view key) {
    // A static empty string, so the returned reference stays valid for keys not in the table.
    static const std::string none;
    // The lookup is recorded before the key is checked, so unknown keys are recorded too.
    note_lookup(key);
    const int at = language_key_index(key);
    return at < 0 ? none : texts()[static_cast<std::size_t>(at)];
}

void set_lang_text(std::string_view key, std::string text) {
    const int at = language_key_index(key);
    if (at >= 0) texts()[static_cast<std::size_t>(at)] = std::move(text);
}

void reset_lang_text() {
    for (std::string& t : texts()) t.clear();
    // The recorder is detached as well, so a test's set is not written after the test ends.
    lookup_recorder() = nullptr;
}

void record_language_lookups(std::set<std::string>* keys) { lookup_recorder() = keys; }

void replace_char(std::string& text, char find, char replacement) {
    for (char& c : text)
        if (c == find) c = replacement;
}

bool load_language_file(const std::string& file_name) {
    const std::string path = settings().PathSetup + file_name;
    if (!os::file_exists(path)) {
        os::MessageBoxCall box;
        box.text = shared_messages().MsgLanguageMissing;
        if (box.text.empty()) box.text = std::string(kMsgLanguageMissingDefault);
        box.buttons = os::MsgButtons::Ok;
        box.icon = os::MsgIcon::Information;
        os::services().message_box(box);
        return false;
    }
    try {
        // Binary mode keeps CR LF pairs intact for the splitter below.
        std::ifstream in(path, std::ios::binary);
        // A file that exists but cannot be opened reads nothing and still returns true.
        if (!in) return true;
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t start = 0;
        // Example: "A=1\r\n\r\nB=2" gives the lines "A=1", "" and "B=2"; store_entry skips the
        // empty one.
        while (start < data.size()) {
            std::size_t end = data.find_first_of("\r\n", start);
            if (end == std::string::npos) end = data.size();
            std::string line = data.substr(start, end - start);
            // CR LF ends a line; a lone CR or LF is taken as a line end too.
            start = end + ((end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n') ? 2 : 1);
            // Trailing blanks are cut, and a line of blanks only becomes empty. Example: "KEY=Text
            // " stores "Text".
            const std::size_t last = line.find_last_not_of(' ');
            line.erase(last == std::string::npos ? 0 : last + 1);
            store_entry(line);
        }
    } catch (...) {
        // Whatever was read stays; the texts not reached keep their earlier values.
    }
    return true;
}

bool register_english_texts(std::initializer_list<EnglishText> rows) {
    // All rows are checked before any is added, so a bad key adds none of them.
    for (const EnglishText& row : rows)
        if (language_key_index(row.key) < 0) return false;
    auto& table = english_table();
    for (const EnglishText& row : rows) table.emplace(row.key, row.text);
    return true;
}

std::string english_text(std::string_view key) {
    note_lookup(key);
    const auto& table = english_table();
    auto it = table.find(key);
    return it == table.end() ? std::string() : std::string(it->second);
}

std::string lang_or_english(std::string_view key) {
    const std::string& t = LangText(key);
    return t.empty() ? english_text(key) : t;
}

std::string lang_or(std::string_view key, std::string_view english_default) {
    const std::string& t = LangText(key);
    return t.empty() ? std::string(english_default) : t;
}

void caption_from_lang(forms::Control& control, std::string_view key) {
    const std::string& t = LangText(key);
    // An empty language text leaves the current caption, usually the English design one.
    if (!t.empty()) control.set_caption(t);
}

std::string with_trailing_blank(std::string text) {
    // Example: "Error:" becomes "Error: ", while "Error: " and "" stay as they are.
    if (!text.empty() && text.back() != ' ') text += ' ';
    return text;
}

std::string english_file_text(std::string_view key) {
    // The file-only table is searched first, so its keys get texts that english_text lacks.
    for (const EnglishText& row : kEnglishFileOnly)
        if (row.key == key) return std::string(row.text);
    return english_text(key);
}

std::string english_language_file() {
    std::string out =
        "; Tavolex user-interface texts: English\r\n"
        "; A key without a text keeps the program's built-in text.\r\n";
    for (std::string_view key : kKeys) {
        std::string text = english_file_text(key);
        // The loader drops trailing blanks anyway; where a text is joined to a value, the join
        // puts the blank back (with_trailing_blank).
        text.erase(text.find_last_not_of(' ') + 1);
        // The reverse of the loader: CR becomes the section sign, so one text stays on one line.
        replace_char(text, '\r', kLineBreakSign);
        out.append(key).append("=").append(text).append("\r\n");
    }
    return out;
}

}  // namespace tavolex
