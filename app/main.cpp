// Tavolex's entry: runs the start procedure. Until the windows exist it reports what it did.
#include "image/default_files.h"
#include "image/settings.h"
#include "image/start.h"
#include "link/ecr_tables.h"
#include "platform/os/files.h"
#include "platform/os/program_folder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string relative(const std::string& path, const std::string& root) {
    return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tavolex;
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    const std::string root = os::program_folder();

    // Which work folders are missing now, to tell which ones the start creates.
    set_folder_paths(root);
    const Settings& s = settings();
    std::vector<std::string> missing;
    for (const std::string* f : {&s.PathLog, &s.PathDati, &s.PathSetup, &s.PathDatiReport, &s.PathReport})
        if (!os::folder_exists(*f)) missing.push_back(*f);

    start_hooks().init_ecr_tables = init_ecr_tables;
    Main(root, command_line);

    std::printf("Tavolex: program folder %s\n", s.PathRoot.c_str());
    std::printf("Debug mode: %s\n", s.DebugMode ? "on" : "off");
    std::printf("Work folders created:");
    int created = 0;
    for (const std::string& f : missing) {
        if (!os::folder_exists(f)) continue;
        std::printf(" %s", relative(f, s.PathRoot).c_str());
        ++created;
    }
    std::printf("%s\n", created ? "" : " none");

    std::printf("Model default files:\n");
    for (int model : {0, 1}) {
        const std::string folder = std::string(model == 1 ? "ECRKV60" : "ZORUZ40") + "/";
        const std::string prefix = model_file_prefix(model);
        const std::string files[] = {
            s.PathDati + folder + prefix + "PRG_MODE.BIN",
            s.PathDati + folder + prefix + "PRG_PLU.BIN",
            s.PathDati + folder + "V105/" + prefix + "PRG_MODE.BIN",
            s.PathDati + (model == 1 ? "KEY_DEFAULTKV60.BIN" : "KEY_DEFAULTKV40.BIN"),
        };
        for (const std::string& f : files)
            std::printf("  %-40s %s\n", relative(f, s.PathRoot).c_str(),
                        os::file_exists(f) ? "found" : "MISSING");
    }
    return 0;
}
