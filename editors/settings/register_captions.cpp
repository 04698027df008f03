/*
 * Copies a register language's caption file into the caption block of PrgModeImage. The language
 * number picks a file name in the setup folder. The file is read whole and split into at most
 * kCaptionTextCount lines, and each line is converted and written, blank-padded, into its text
 * field. Each failure returns before the block is touched.
 */
#include "editors/settings/register_captions.h"

#include "image/charset.h"
#include "image/log.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "platform/os/files.h"
#include "shell/editor_window.h"
#include "shell/lang_text.h"

#include <string>
#include <vector>

namespace tavolex {

namespace {

// Indexed by language number 0 to 7; each name is joined to PathSetup as it stands.
constexpr std::string_view kCaptionFiles[kRegisterLanguages] = {
    "English.txt", "Spanish.txt", "French.txt", "German.txt",
    "dutch.txt",   "Purtoguese.txt", "danish.txt", "Norwegian.txt",
};
constexpr char kLoadError[] = "Setta ligua: ";

// Up to `count` lines of a text file; a line ends at CR LF, CR or LF.
std::vector<std::string> first_lines(const std::string& data, std::size_t count) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    // Stops once count lines are collected, so the rest of the data is never scanned.
    for (std::size_t i = 0; i < data.size() && lines.size() < count; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            // A CR directly followed by LF ends one line, not two.
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    // A last line without a line end is kept, and a trailing line end adds no empty line. Example:
    // A CR LF B CR C gives A, B and C; A LF LF gives A and one empty line.
    if (open && lines.size() < count) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

std::string_view register_caption_file(int language) {
    if (language < 0 || language >= kRegisterLanguages) return {};
    return kCaptionFiles[language];
}

void LoadRegisterLanguageCaptions(std::uint8_t language) {
    const std::string_view name = register_caption_file(language);
    if (name.empty()) {
        memo_log(std::string(kLoadError) + "Subscript out of range");
        return;
    }
    const std::string path = settings().PathSetup + std::string(name);
    if (!os::file_exists(path)) {
        show_message(lang_or("MSG_FILE_LANG_NOT_PRESET_STR", "Warning! The Language file definition is not present"),
                     os::MsgIcon::Exclamation);
        memo_log("The file language " + std::to_string(language) + " is not present");
        return;
    }
    std::string data, error;
    if (!os::read_whole_file(path, data, &error)) {
        memo_log(kLoadError + error);
        return;
    }
    PrgModeRecord& image = program_image().PrgModeImage;
    const std::vector<std::string> lines = first_lines(data, kCaptionTextCount);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::span<char> field = caption_text(image, static_cast<int>(n + 1));
        const std::string text = sostituzione_to_ecr(lines[n]);
        // Longer texts are cut to the field and shorter ones padded with blanks: "TAX" in a 5-wide
        // field becomes "TAX  ".
        for (std::size_t i = 0; i < field.size(); ++i) field[i] = i < text.size() ? text[i] : ' ';
    }
}

}  // namespace tavolex
