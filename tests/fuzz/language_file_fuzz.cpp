// The language text files ("FrmDescEng.txt" and the translations): any file loads, and the texts
// it gave, written back as such a file ("KEY=text" lines, a line break as the section sign), load
// again to the same texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/settings.h"
#include "shell/lang_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

constexpr char kFileName[] = "FrmDescFuzz.txt";

std::vector<std::string> loaded_texts(std::string_view file) {
    reset_lang_text();
    fuzz::write_file(settings().PathSetup + kFileName, file);
    FUZZ_CHECK(load_language_file(kFileName));
    std::vector<std::string> texts;
    for (std::string_view key : language_keys()) texts.push_back(LangText(key));
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProgramFolder::get().reset_settings();
    const std::vector<std::string> texts = loaded_texts(fuzz::as_text(data, size));

    std::string file;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::string text = texts[k];
        // A text never holds a line end of its own, nor ends in a blank: the loader ends lines there.
        FUZZ_CHECK(text.find('\n') == std::string::npos && text.find('\xA7') == std::string::npos);
        FUZZ_CHECK(text.empty() || text.back() != ' ');
        if (text.empty()) continue;  // the state every text starts from
        replace_char(text, '\r', '\xA7');
        file.append(language_keys()[k]).append("=").append(text).append("\r\n");
    }
    FUZZ_CHECK(loaded_texts(file) == texts);
    return 0;
}
