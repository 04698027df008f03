#pragma once

#include <string>

namespace tavolex::os {

// Folder of the running executable, ending in '/'.
std::string program_folder();

}  // namespace tavolex::os
