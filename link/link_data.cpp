/*
 * Keeps the process-wide LinkData and LinkHooks as function-local statics built on first use; the
 * reset functions assign fresh defaults for tests. By default the window hooks do nothing or
 * return empty text, the launcher hooks call the launcher's exports, nap sleeps 20 ms between the
 * waits' polls, and start_program starts detached.
 */
#include "link/link_data.h"

#include <chrono>
#include <thread>

#include "launcher/binding.h"
#include "link/hooks.h"
#include "platform/os/start_detached.h"

namespace tavolex {

namespace {

LinkHooks default_hooks() {
    LinkHooks h;
    h.set_release_label = [](const std::string&) {};
    h.msk_min_quantity_text = [] { return std::string(); };
    h.set_port_box_text = [](const std::string&) {};
    h.set_port_box_color = [](std::uint32_t) {};
    h.send_cmd_to_ecr = launcher::util_send_cmd_to_ecr;
    h.get_range_report = launcher::util_get_range_report;
    h.send_logo_to_ecr = launcher::util_send_logo_to_ecr;
    h.nap = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    h.start_program = os::start_detached;
    return h;
}

}  // namespace

LinkData& link_data() {
    static LinkData d;
    return d;
}

void reset_link_data() { link_data() = LinkData{}; }

LinkHooks& link_hooks() {
    static LinkHooks h = default_hooks();
    return h;
}

void reset_link_hooks() { link_hooks() = default_hooks(); }

}  // namespace tavolex
