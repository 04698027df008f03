// "DescCaption.ini", the descriptions the caption window shows: lines 1 to 78 describe the short
// captions in the grid's first column, lines 79 to 96 label other texts 1 to 18 (through the
// register's character set), and further lines are not read. The window is loaded on the file as
// the program loads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/texts_print/caption_setting.h"
#include "image/charset.h"
#include "image/settings.h"
#include "platform/forms/forms.h"
#include "shell/shell_start.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

constexpr int kDescriptionLines = kShortCaptions + 18;

// The file's lines as the window reads them: LF ends a line, a CR before it is dropped.
std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < file.size();) {
        std::size_t end = file.find('\n', from);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    install_shell();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProgramFolder::get().reset_settings();
    settings().ModelIndex = static_cast<int>(size % 2);
    const std::string file(fuzz::as_text(data, size));
    fuzz::write_file(settings().PathSetup + kDescCaptionFile, file);

    auto& w = forms::window<FrmCaptionSetting>();
    w.load();  // the file is read while the window loads; showing it adds nothing here
    const std::vector<std::string> lines = lines_of(file);
    FUZZ_CHECK(w.FG_Caption.rows() == kShortCaptions + 1);
    for (int r = 1; r <= kShortCaptions; ++r) {
        const auto n = static_cast<std::size_t>(r);
        FUZZ_CHECK(w.FG_Caption.text_matrix(r, 0) == (n <= lines.size() ? lines[n - 1] : ""));
    }
    for (int n = kShortCaptions + 1; n <= kDescriptionLines && n <= static_cast<int>(lines.size()); ++n)
        FUZZ_CHECK(w.L_Other[n - kShortCaptions - 1].caption() ==
                   sostituzione_from_ecr(lines[static_cast<std::size_t>(n - 1)]));
    w.unload();
    return 0;
}
