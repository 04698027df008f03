#include "image/settings.h"
#include "platform/os/program_folder.h"

#include <cstdio>

int main() {
    tavolex::settings().PathRoot = tavolex::os::program_folder();
    std::printf("Tavolex: program folder %s\n", tavolex::settings().PathRoot.c_str());
    return 0;
}
