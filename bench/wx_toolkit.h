// The wx toolkit started once for a benchmark program; false when no display can be opened.
#pragma once

#include "platform/wx/backend.h"

namespace tavolex::bench {

inline bool toolkit() {
    static const bool ok = [] {
        if (!wx::start_toolkit()) return false;
        wx::install(false);
        return true;
    }();
    return ok;
}

}  // namespace tavolex::bench
