/*
 * Gives the decimal separator. A test override held in a function-local optional wins over the
 * locale's value, which is read once and cached.
 */
#include "platform/os/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <optional>

namespace tavolex::os {

namespace {

std::optional<char>& override_sep() {
    static std::optional<char> s;
    return s;
}

// Read without touching the process's global locale, which would change how every
// printf-style conversion formats numbers.
char locale_separator() {
    char sep = '.';
    // A private locale object built from the environment's LC_NUMERIC is queried and freed,
    // leaving setlocale's state alone.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return sep;
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    // A multibyte or non-ASCII separator falls back to '.'.
    if (radix && std::strlen(radix) == 1 && static_cast<unsigned char>(radix[0]) < 0x80) sep = radix[0];
    freelocale(loc);
    return sep;
}

}  // namespace

char decimal_separator() {
    if (override_sep()) return *override_sep();
    // The value is fixed at first use, so later changes to the environment are not seen. The
    // override still works at any time.
    static const char from_locale = locale_separator();
    return from_locale;
}

void set_decimal_separator_override(char sep) { override_sep() = sep; }
void clear_decimal_separator_override() { override_sep().reset(); }

}  // namespace tavolex::os
