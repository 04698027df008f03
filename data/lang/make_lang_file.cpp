// Writes the installed English language text file from the program's built-in texts, so that
// the two never differ.
#include "platform/os/files.h"
#include "shell/lang_text.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_lang_file <FrmDescEng.txt>\n");
        return 2;
    }
    std::string error;
    if (!tavolex::os::write_file_atomic(argv[1], tavolex::english_language_file(), &error)) {
        std::fprintf(stderr, "make_lang_file: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
