// Build step: writes an installed register caption file from its readable source.
#include "data/captions/caption_source.h"

#include <fstream>
#include <iostream>
#include <iterator>

// Exits with 2 for a wrong argument count and with 1 when the source cannot be read or converted
// or the output cannot be written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tavolex_make_caption_file <source> <installed file>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string bytes, error;
    if (!tavolex::captions::caption_file_from_source(source, bytes, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    // The output is opened only after a successful conversion, so a bad source leaves an existing
    // installed file as it was. Truncation lets a shorter result replace the whole old file.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
