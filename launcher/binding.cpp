/*
 * Loads the library with dlopen and binds each export with dlsym on its first call, keeping the
 * handle and the function pointers in one static BindingState. Each wrapper answers 0 without
 * loading anything when a text holds a NUL, since c_str() would cut it short there. A failed load
 * or bind, or any exception, also gives 0 with exitCode untouched. set_library_path only counts
 * before the first load.
 */
#include "launcher/binding.h"

#include <dlfcn.h>

#include "launcher/mavrelay.h"
#include "platform/os/program_folder.h"

namespace tavolex::launcher {
namespace {

// A null function pointer means not bound yet, and a null library means no dlopen has succeeded
// yet.
struct BindingState {
    std::string library_path;  // empty: the program folder
    void* library = nullptr;
    std::string error;
    decltype(&::util_send_cmd_to_ecr) send_cmd = nullptr;
    decltype(&::util_get_range_report) range_report = nullptr;
    decltype(&::util_send_logo_to_ecr) send_logo = nullptr;
};

BindingState& binding_state() {
    static BindingState state;
    return state;
}

// Binds `name` into `slot` at its first call; a failure is tried again at the next call.
template <class Fn>
Fn bound(Fn& slot, const char* name) {
    auto& s = binding_state();
    // Once bound, a slot is returned at once, without touching the library or the error text.
    if (slot) return slot;
    // All three exports share one handle, so only the first successful call loads it. A failed
    // dlopen leaves it null, so the next call tries again.
    if (!s.library) {
        std::string path = s.library_path.empty() ? os::program_folder() + library_file_name
                                                  : s.library_path;
        s.library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!s.library) {
            const char* why = ::dlerror();
            s.error = why ? why : "cannot load " + path;
            return nullptr;
        }
    }
    ::dlerror();
    // dlerror was cleared just before, so any error text read after a null symbol belongs to this
    // lookup.
    void* symbol = ::dlsym(s.library, name);
    if (!symbol) {
        const char* why = ::dlerror();
        s.error = why ? why : std::string("no export ") + name;
        return nullptr;
    }
    // A success wipes the error left by an earlier failure, so last_binding_error reports only the
    // latest outcome.
    s.error.clear();
    slot = reinterpret_cast<Fn>(symbol);
    return slot;
}

// An embedded NUL would shorten the text passed to the library as a C string.
bool has_nul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

std::int32_t util_send_cmd_to_ecr(const std::string& dir, std::uint8_t direction,
                                  std::uint8_t fileNo, std::int32_t& exitCode,
                                  std::int32_t timeoutSeconds, std::uint8_t port) {
    try {
        if (has_nul(dir)) return 0;
        auto fn = bound(binding_state().send_cmd, "util_send_cmd_to_ecr");
        // The library gets exitCode's address. When no function could be bound, the answer is 0
        // and exitCode keeps its value.
        return fn ? fn(dir.c_str(), direction, fileNo, &exitCode, timeoutSeconds, port) : 0;
    } catch (...) {
        return 0;
    }
}

std::int32_t util_get_range_report(const std::string& dir, std::uint8_t fileNo,
                                   std::int32_t& exitCode, std::int32_t timeoutSeconds,
                                   std::int32_t range1, std::int32_t range2, std::uint8_t port) {
    try {
        if (has_nul(dir)) return 0;
        auto fn = bound(binding_state().range_report, "util_get_range_report");
        return fn ? fn(dir.c_str(), fileNo, &exitCode, timeoutSeconds, range1, range2, port) : 0;
    } catch (...) {
        return 0;
    }
}

std::int32_t util_send_logo_to_ecr(const std::string& dir, const std::string& folder,
                                   const std::string& file, std::int32_t& exitCode,
                                   std::int32_t timeoutSeconds) {
    try {
        if (has_nul(dir) || has_nul(folder) || has_nul(file)) return 0;
        auto fn = bound(binding_state().send_logo, "util_send_logo_to_ecr");
        return fn ? fn(dir.c_str(), folder.c_str(), file.c_str(), &exitCode, timeoutSeconds) : 0;
    } catch (...) {
        return 0;
    }
}

void set_library_path(const std::string& path) { binding_state().library_path = path; }

std::string last_binding_error() { return binding_state().error; }

// A fresh BindingState drops the handle without dlclose, so the library stays mapped, and the next
// call runs dlopen again.
void reset_binding() { binding_state() = BindingState{}; }

}  // namespace tavolex::launcher
