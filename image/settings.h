// Process-wide settings and folder paths of Tavolex, held in one place.
#pragma once

#include <string>

namespace tavolex {

struct Settings {
    // Folder paths; each ends in '/'. Set once at start-up (PathHelp and PathModel change later).
    std::string PathRoot;
    std::string PathDati;
    std::string PathModel;
    std::string PathSetup;
    std::string PathLog;
    std::string PathHelp;
    std::string PathReport;
    std::string PathDatiReport;
    std::string PathDriver;

    int ModelIndex = 0;   // 0 = KV40, 1 = KV60
    int MaxPlu = 0;
    int DecimalPos = 0;   // working copy of the image's decimal position
    int ComPort = 0;
    bool DebugMode = false;
    int LinguaIndex = 0;
    int LinkState = 0;    // 0, 1 or 2, from the main window's release check
    bool SkipNextLog = false;  // memo_log drops the next line and clears this
};

// The one instance for the whole run.
Settings& settings();
// Back to the start-up values; for tests.
void reset_settings();

}  // namespace tavolex
