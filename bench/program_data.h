// What the benchmark programs share: a program folder of their own and a full PLU table.
#pragma once

#include "image/conversions.h"
#include "image/plu.h"
#include "image/program_image.h"
#include "image/start.h"

#include <filesystem>
#include <string>

#include <unistd.h>

namespace tavolex::bench {

// A program folder for this run under the temporary folder, with its work folders and, given the
// installed program's folder, its setup files (pictures, language texts); it becomes the
// program's folder. Returns its path.
inline std::string use_program_folder(const std::string& name, const std::string& installed_program_dir = {}) {
    namespace fs = std::filesystem;
    const std::string dir =
        (fs::temp_directory_path() / ("tavolex-" + name + "-bench-" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(dir);
    set_folder_paths(dir);
    create_work_folders();
    if (!installed_program_dir.empty()) {
        std::error_code ec;
        fs::copy(fs::path(installed_program_dir) / "Setup", dir + "Setup",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
    return dir;
}

// 3000 PLUs with codes 10, 20, ... 30000, each with every field in use.
inline void fill_plu_table() {
    ProgramImage& img = program_image();
    img.PluCount = static_cast<std::uint16_t>(kPluTableSize);
    for (std::size_t n = 0; n < kPluTableSize; ++n) {
        PluRecord& r = img.PluTable[n];
        clear_plu_record(r);
        number_to_bcds(r.Code, 8, static_cast<std::int64_t>(10 * (n + 1)));
        set_fixed_text(r.Name, "ITEM " + std::to_string(n + 1));
        r.PluBits = 1 | 0x40;
        r.LinkDept = 0x12;
        r.Tax = 1;
        number_to_bcds(r.Price1, 4, static_cast<std::int64_t>(n * 7 + 100));
        number_to_bcds(r.StockCount, 6, static_cast<std::int64_t>(n * 2500));
    }
}

}  // namespace tavolex::bench
