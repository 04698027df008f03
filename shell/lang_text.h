// The user-interface language texts: the table of every language key, the loader of a language
// text file, and the built-in English texts.
//
// A window takes a caption, item or message from the table and keeps its built-in English text
// where the table holds none:
//
//     C_Salva.set_caption(english_text("FRM_ALL_C_SALVA"));         // design caption (constructor)
//     caption_from_lang(C_Salva, "FRM_ALL_C_SALVA");                 // at load: language text if any
//     std::string msg = lang_or_english("FRM_SETUP_RESET_MSG");      // message text
//
// Built-in English texts live in one table; a window library adds its own rows once, before any
// window is shown (the rows also go into the installed "FrmDescEng.txt"):
//
//     TAVOLEX_ENGLISH_TEXTS(items, {{"FRM_PRG_PLU_TITLE", "Program PLU"}, ...});
#pragma once

#include <cstddef>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace tavolex {

namespace forms {
class Control;
}

inline constexpr std::size_t kLangKeyCount = 590;

// Every key, in table order.
std::span<const std::string_view> language_keys();
// Position of a key in the table, -1 when it is not a key (exact, case-sensitive).
int language_key_index(std::string_view key);

// LangText: the text of a key; empty when no loaded file held it (or for a key not in the table).
const std::string& LangText(std::string_view key);
// Sets a key's text; a key not in the table is ignored.
void set_lang_text(std::string_view key, std::string text);
// Every text empty again (the state at start-up), and no recording; for tests.
void reset_lang_text();
// For tests: every key looked up from now on (LangText, english_text and the helpers built on
// them) is added to keys; nullptr stops the recording.
void record_language_lookups(std::set<std::string>* keys);

// Replaces, in place, every occurrence of find by replacement; the text keeps its length.
void replace_char(std::string& text, char find, char replacement);

// Reads PathSetup + file_name into the table. False only when no such file exists (after showing
// MsgLanguageMissing); a file that cannot be opened reads nothing and still gives true.
bool load_language_file(const std::string& file_name);

// ---- Built-in English texts ----

struct EnglishText {
    std::string_view key;
    std::string_view text;
};

// Adds built-in texts; a key already present keeps its first text, a key not in the table is
// refused (returns false and adds none of the rows).
bool register_english_texts(std::initializer_list<EnglishText> rows);
// The built-in English text of a key ("" when it has none).
std::string english_text(std::string_view key);
// The language text when not empty, else the built-in English text.
std::string lang_or_english(std::string_view key);
// The language text when not empty, else the given default.
std::string lang_or(std::string_view key, std::string_view english_default);
// A caption: becomes the language text of key when that is not empty, else stays as it is.
void caption_from_lang(forms::Control& control, std::string_view key);

// A text that a value follows ("Comunicatione error: " and the value): a language file cannot
// end a text in a blank, so the join adds one when the text has none.
std::string with_trailing_blank(std::string text);

// The text of a key in the installed English file: its built-in text, or for a few keys a text
// the file alone carries (english_text gives "" for those).
std::string english_file_text(std::string_view key);

// The whole English text file as installed ("FrmDescEng.txt"): one "KEY=text" line per key in
// table order, CR LF, line breaks of a text written as the section sign, Windows-1252.
std::string english_language_file();

}  // namespace tavolex

#define TAVOLEX_ENGLISH_TEXTS(name, ...)                                                           \
    static const bool tavolex_english_texts_##name = ::tavolex::register_english_texts(__VA_ARGS__)
