// Build tool: turns a model's readable default programming into its default files.
//   tavolex_make_defaults SOURCE MODEL_FOLDER KEY_DEFAULT_FILE
#include "data/default_source.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// Exits with 2 for a wrong argument count and with 1 when the source cannot be read, cannot be
// parsed, or its files cannot be written.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE MODEL_FOLDER KEY_DEFAULT_FILE\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    const std::string source(std::istreambuf_iterator<char>(in), {});
    tavolex::DefaultProgramming programming;
    std::string error;
    if (!tavolex::parse_default_programming(source, programming, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::string folder = argv[2];
    // write_default_files joins the folder and file names as plain strings, so a slash is added
    // where it is missing. An empty argument therefore becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (!tavolex::write_default_files(programming, folder, argv[3], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
