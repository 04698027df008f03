#include "tests/platform_forms/test_form.h"

namespace tavolex::forms::testing {
namespace {
// The screenshot program shows the test window with its sample data.
const bool registered = [] {
    register_window<TestForm>("TestForm", {}, [](TestForm& f) { f.fill_sample(); });
    return true;
}();
}  // namespace
}  // namespace tavolex::forms::testing
