/*
 * Keeps the one run-wide Settings object and restores its start-up values.
 */
#include "image/settings.h"

namespace tavolex {

Settings& settings() {
    static Settings s;
    return s;
}

void reset_settings() { settings() = Settings{}; }

}  // namespace tavolex
