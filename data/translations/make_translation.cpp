// Turns a readable translation (UTF-8, one "KEY=text" line per language key) into the installed
// language text file (Windows-1252, CR LF, every key in table order). A source that lacks a key,
// names one twice or one that does not exist, or holds a character the code page cannot carry
// fails the build with the line it found.
#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "shell/lang_text.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace {

int fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tavolex;
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_translation <source.txt> <FrmDescXxx.txt> <language>\n");
        return 2;
    }
    const std::string source = argv[1];
    std::string data, error;
    if (!os::read_whole_file(source, data, &error)) return fail(source, error);

    std::map<std::string, std::string, std::less<>> texts;
    std::size_t pos = 0;
    int number = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        const std::string where = source + ":" + std::to_string(number);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return fail(where, "not a KEY=text line");
        const std::string key = line.substr(0, eq);
        const std::string text = line.substr(eq + 1);
        if (language_key_index(key) < 0) return fail(where, "no such key: " + key);
        if (texts.count(key)) return fail(where, "second entry for " + key);
        // The loader drops trailing blanks; a join that needs one adds it itself.
        if (!text.empty() && text.back() == ' ') return fail(where, "text ends in a blank");
        const std::string bytes = os::utf8_to_cp1252(text, '\x01');
        if (bytes.find('\x01') != std::string::npos || os::cp1252_to_utf8(bytes) != text)
            return fail(where, "a character outside Windows-1252");
        texts.emplace(key, bytes);
    }

    std::string out = "; Tavolex user-interface texts: " + std::string(argv[3]) + "\r\n";
    for (std::string_view key : language_keys()) {
        auto it = texts.find(key);
        if (it == texts.end()) return fail(source, "no entry for " + std::string(key));
        out.append(key).append("=").append(it->second).append("\r\n");
    }
    if (!os::write_file_atomic(argv[2], out, &error)) return fail(argv[2], error);
    return 0;
}
