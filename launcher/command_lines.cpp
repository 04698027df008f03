/*
 * Builds argument field lists for the transfer program and the logo converter. Fixed texts are
 * split at whitespace into separate fields, while each folder, file or number filled in is pushed
 * as one whole field. A path that holds blanks therefore never splits.
 */
#include "launcher/command_lines.h"

#include <sstream>

namespace tavolex::launcher {
namespace {

// Splits at any run of whitespace; an empty or all-blank text adds no field.
void add_words(std::vector<std::string>& fields, const std::string& fixed_text) {
    std::istringstream words(fixed_text);
    for (std::string w; words >> w;) fields.push_back(w);
}

}  // namespace

// Example: dir "/t/", port 3, direction 1, fileNo 5 gives eleven fields: /t/VOROVA.EXE 3 19200 1
// /t/Dati/ 5 BIN 2 0 0 0.
std::vector<std::string> transfer_fields(const std::string& dir, int port, int direction, int fileNo) {
    std::vector<std::string> f{dir + "VOROVA.EXE", std::to_string(port)};
    add_words(f, "19200");
    f.push_back(std::to_string(direction));
    f.push_back(dir + data_folder_name);
    f.push_back(std::to_string(fileNo));
    add_words(f, "BIN 2 0 0 0");
    return f;
}

std::vector<std::string> range_fields(const std::string& dir, int port, int fileNo,
                                      std::int32_t range1, std::int32_t range2) {
    std::vector<std::string> f{dir + "VOROVA.EXE", std::to_string(port)};
    add_words(f, "19200 0");
    f.push_back(dir + data_folder_name);
    f.push_back(std::to_string(fileNo));
    add_words(f, "BIN 2");
    f.push_back(std::to_string(range1));
    f.push_back(std::to_string(range2));
    add_words(f, "0");
    return f;
}

std::vector<std::string> logo_fields(const std::string& dir, const std::string& folder,
                                     const std::string& file) {
    // The folder and file are passed exactly as given and are not joined to dir.
    std::vector<std::string> f{dir + "RARIZED.EXE", folder, file};
    add_words(f, "GRAPHIC.BIN 0 2 1 0 50");
    return f;
}

}  // namespace tavolex::launcher
