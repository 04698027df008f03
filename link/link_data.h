// Process-wide values of the register link.
#pragma once

#include <string>

namespace tavolex {

struct LinkData {
    // The register's release text as last read (36 characters once read).
    std::string ReleaseFw;
    // Operating system version text and word size, set by the start screen.
    std::string OsVersion;
    bool Os64 = false;
};

LinkData& link_data();
void reset_link_data();

// Texts and values the link shares with the windows.
inline constexpr char FamilyPrefix[] = "ZORUZ40/ZAZEZ60O    ";
inline constexpr char OldRelease[] = "ZORUZ40/ZAZEZ60O    FW rel.0.80     ";
inline constexpr char WrongEcrKey[] = "FRM_ALL_WRONG_ECR";
inline constexpr char VorovaProcess[] = "vorova.exe";

}  // namespace tavolex
