// Names that assistive technology reads (a screen reader, an accessibility-based test), set on the
// toolkit's accessibility objects. wx offers no such names on GTK, and the build has no GTK
// headers: the few accessibility functions are looked up at run time in the toolkit wx runs on.
#pragma once

#include <string>

class wxWindow;

namespace tavolex::wx {

// Sets the widget's accessible name (UTF-8); as_label also gives it the role of a label.
// Nothing happens where the toolkit has no accessibility objects.
void set_accessible_name(wxWindow* w, const std::string& name, bool as_label = false);
// Sets the widget's accessible role by its toolkit name, such as "combo box", where the widget does
// not have it of its own.
void set_accessible_role(wxWindow* w, const char* role);
// The accessible name as the toolkit exposes it ("" when it has none).
std::string accessible_name(wxWindow* w);
// The accessible role's name as the toolkit exposes it, such as "label" ("" when unknown).
std::string accessible_role(wxWindow* w);
// The same for a toolkit widget that wx does not wrap (a native message box): its handle.
void set_widget_accessible_name(void* widget, const std::string& name);
std::string widget_accessible_name(void* widget);

}  // namespace tavolex::wx
