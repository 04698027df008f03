#include "platform/forms/registry.h"

namespace tavolex::forms {

namespace {
std::vector<WindowEntry>& entries() {
    static std::vector<WindowEntry> e;
    return e;
}
}  // namespace

void register_window(WindowEntry e) {
    for (const auto& x : entries())
        if (x.class_name == e.class_name) return;
    entries().push_back(std::move(e));
}

const std::vector<WindowEntry>& registered_windows() { return entries(); }

namespace {
std::vector<ScreenshotSequence>& sequences() {
    static std::vector<ScreenshotSequence> s;
    return s;
}
}  // namespace

void register_screenshots(ScreenshotSequence s) { sequences().push_back(std::move(s)); }

const std::vector<ScreenshotSequence>& registered_screenshots() { return sequences(); }

}  // namespace tavolex::forms
