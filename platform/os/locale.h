// The decimal separator of the user's locale, which number texts shown to the user follow.
#pragma once

namespace tavolex::os {

// The override when one is set, else the locale's (LC_NUMERIC from the environment); '.' when
// the locale's separator is not a single byte.
char decimal_separator();

// For tests: make decimal_separator() answer sep until cleared.
void set_decimal_separator_override(char sep);
void clear_decimal_separator_override();

}  // namespace tavolex::os
