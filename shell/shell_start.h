// Puts the shell into the running program: its steps of the start procedure (ECR tables,
// "Language.ini", the language, the start screen), the language texts behind every lookup, and
// the windows the register link writes into (port box, release label).
#pragma once

#include <string>
#include <string_view>

namespace tavolex {

void install_shell();

// install_shell, then the start procedure for the program folder and the command line.
void start_program(const std::string& path_root, std::string_view command_line);

// For the screenshot program: program_dir laid out like the installed program folder
// installed_dir (pictures, English texts, the models' default files), the shell installed, the
// model chosen and the English texts loaded.
void prepare_sample_program(const std::string& program_dir, const std::string& installed_dir, int model);

}  // namespace tavolex
