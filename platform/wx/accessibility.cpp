/*
 * Finds the toolkit's accessibility functions once, by name, in the libraries already loaded, and
 * keeps them in one static Atk; each is left null where its symbol is missing. Every public call
 * maps a wxWindow or a raw widget handle to its accessible object. It does nothing, or returns "",
 * when the handle, the object or a needed function is absent. A name is set only when it differs
 * from the current one, and a role given by name, such as "label" or "combo box", is turned into a
 * role number first.
 */
#include "platform/wx/accessibility.h"

#include <wx/window.h>

#include <dlfcn.h>

namespace tavolex::wx {

namespace {

// The ATK calls of GTK 3, found once in the loaded toolkit.
struct Atk {
    using get_accessible_fn = void* (*)(void* widget);
    using set_name_fn = void (*)(void* object, const char* name);
    using get_name_fn = const char* (*)(void* object);
    using set_role_fn = void (*)(void* object, int role);
    using get_role_fn = int (*)(void* object);
    using role_for_name_fn = int (*)(const char* name);
    using role_name_fn = const char* (*)(int role);
    get_accessible_fn get_accessible = nullptr;
    set_name_fn set_name = nullptr;
    get_name_fn get_name = nullptr;
    set_role_fn set_role = nullptr;
    get_role_fn get_role = nullptr;
    role_for_name_fn role_for_name = nullptr;
    role_name_fn role_name = nullptr;

    // dlsym with RTLD_DEFAULT searches the libraries already in the process, so nothing is loaded
    // here.
    Atk() {
        get_accessible = reinterpret_cast<get_accessible_fn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_accessible"));
        set_name = reinterpret_cast<set_name_fn>(dlsym(RTLD_DEFAULT, "atk_object_set_name"));
        get_name = reinterpret_cast<get_name_fn>(dlsym(RTLD_DEFAULT, "atk_object_get_name"));
        set_role = reinterpret_cast<set_role_fn>(dlsym(RTLD_DEFAULT, "atk_object_set_role"));
        get_role = reinterpret_cast<get_role_fn>(dlsym(RTLD_DEFAULT, "atk_object_get_role"));
        role_for_name = reinterpret_cast<role_for_name_fn>(dlsym(RTLD_DEFAULT, "atk_role_for_name"));
        role_name = reinterpret_cast<role_name_fn>(dlsym(RTLD_DEFAULT, "atk_role_get_name"));
    }
    // Both overloads give nullptr for a null widget or a missing lookup, so callers test only the
    // returned object.
    void* object_of(void* widget) const { return widget && get_accessible ? get_accessible(widget) : nullptr; }
    void* object_of(wxWindow* w) const { return w ? object_of(static_cast<void*>(w->GetHandle())) : nullptr; }
};

// A function-local static: the lookups run on the first call only.
const Atk& atk() {
    static const Atk a;
    return a;
}

}  // namespace

void set_widget_accessible_name(void* widget, const std::string& name) {
    const Atk& a = atk();
    void* o = a.object_of(widget);
    if (!o || !a.set_name) return;
    // A null current name counts as different, so a first name is always set.
    const char* now = a.get_name ? a.get_name(o) : nullptr;
    if (!now || name != now) a.set_name(o, name.c_str());  // a change is announced to listeners
}

void set_accessible_name(wxWindow* w, const std::string& name, bool as_label) {
    if (!w) return;
    set_widget_accessible_name(w->GetHandle(), name);
    if (as_label) set_accessible_role(w, "label");
}

void set_accessible_role(wxWindow* w, const char* role) {
    const Atk& a = atk();
    void* o = a.object_of(w);
    if (!o || !a.set_role || !a.role_for_name) return;
    // A name the toolkit does not know gives no positive role number, and the widget keeps its
    // current role.
    if (int r = a.role_for_name(role); r > 0) a.set_role(o, r);
}

std::string widget_accessible_name(void* widget) {
    const Atk& a = atk();
    void* o = a.object_of(widget);
    if (!o || !a.get_name) return {};
    const char* n = a.get_name(o);
    return n ? n : "";
}

std::string accessible_name(wxWindow* w) { return w ? widget_accessible_name(w->GetHandle()) : std::string(); }

std::string accessible_role(wxWindow* w) {
    const Atk& a = atk();
    void* o = a.object_of(w);
    if (!o || !a.get_role || !a.role_name) return {};
    // The role number is turned back into its name, so after set_accessible_role(w, "label") this
    // reads "label".
    const char* n = a.role_name(a.get_role(o));
    return n ? n : "";
}

}  // namespace tavolex::wx
