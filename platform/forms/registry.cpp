/*
 * Keeps three process-wide lists: openers by class name, screenshot pictures and screenshot
 * sequences. Each list is a function-local static, built on first use, so registrations made by
 * static objects in other files find it ready whatever their order. open_window and show_sample
 * look names up by a linear scan in registration order.
 */
#include "platform/forms/registry.h"

#include <stdexcept>

namespace tavolex::forms {

namespace {

struct Opener {
    std::string class_name;
    Form& (*open)();
};

std::vector<Opener>& openers() {
    static std::vector<Opener> o;
    return o;
}

std::vector<WindowEntry>& entries() {
    static std::vector<WindowEntry> e;
    return e;
}

std::vector<ScreenshotSequence>& sequences() {
    static std::vector<ScreenshotSequence> s;
    return s;
}

}  // namespace

void detail::add_window(std::string class_name, Form& (*open)()) {
    // A class name already present keeps its first opener; the new one is dropped.
    for (const Opener& o : openers())
        if (o.class_name == class_name) return;
    openers().push_back({std::move(class_name), open});
}

Form* open_window(std::string_view class_name) {
    for (const Opener& o : openers())
        if (o.class_name == class_name) return &o.open();
    return nullptr;
}

std::vector<std::string> registered_window_names() {
    std::vector<std::string> names;
    for (const Opener& o : openers()) names.push_back(o.class_name);
    return names;
}

void register_picture(WindowEntry e) {
    for (const auto& x : entries())
        if (x.name == e.name) return;
    entries().push_back(std::move(e));
}

const std::vector<WindowEntry>& registered_windows() { return entries(); }

Form& show_sample(const WindowEntry& e) {
    Form* f = open_window(e.window);
    // Throws before the sample step runs, so nothing is shown.
    if (!f) throw std::runtime_error("no window is registered as " + e.window);
    if (e.sample) e.sample(*f);
    return *f;
}

// Sequences are not checked for duplicates; each registration adds one.
void register_screenshots(ScreenshotSequence s) { sequences().push_back(std::move(s)); }

const std::vector<ScreenshotSequence>& registered_screenshots() { return sequences(); }

}  // namespace tavolex::forms
