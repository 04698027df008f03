// The wxWidgets backend: shows every loaded form as one real window, keeps each control and its
// wx widget in sync both ways and turns wx events into the forms layer's user actions, so the
// windows see the same events in the same order as in the headless layer.
//
// The program's main:
//     if (!tavolex::wx::start_toolkit(argc, argv)) return 1;   // no display
//     tavolex::wx::install();                                  // backend + UI services
//     forms::window<FrmPres>().show();
//     tavolex::wx::run_until_no_window();
// Tests and tools do the same without the last call and drive events with dispatch_events().
// Unloading a form hides its real window and keeps it; the next load reuses its widgets.
//
// Layout rules that hold for every window, whatever its layout() says:
// - each show sizes the window to what its visible controls need (after a load that hid or showed
//   controls, a language or a model change), at least as wide as its title, within the screen's
//   work area: beyond it the grids give up rows and columns first, then the window scrolls;
// - a window picture (Form::set_picture) gets its own room at the top-left corner;
// - a button, label, check box or option button given a size still gets what its text needs;
// - a single-line text box is at least wide enough for the characters it holds (its MaxLength or
//   forms::TextBox::shown_length()) and for the texts of its value limit
//   (forms::TextBox::limit_texts()), measured by box_width_for, whatever width the layout gives;
// - a window opens centred on the window it replaces (the first one on the screen);
// - a help window opens centred on the window it is called from, or at the work area's top-left
//   corner when that is the program's first window (the start screen); once open, it stays where
//   the user puts it;
// - labels, pictures and shapes never take the keyboard focus, so Tab moves between the controls
//   and runs their focus steps;
// - labels are named by their caption for assistive technology, and text boxes and lists by
//   their label (forms::layout::naming_labels);
// - a window showing the hourglass drops the user's clicks and keys, including those queued when
//   the hourglass goes; Form::refresh() draws it at once before a step that blocks.
// - a window takes no mouse press as a click for the toolkit's double-click time after it showed
//   or showed again (double_click_time), on any of its controls: the second click of a double
//   click does not act on the window that the first one opened in the same place. Keys are not
//   held back. Windows that a modal box lay over count as shown again when it closes
//   (modal_box_closed): the second click on the box's button does not act on what lies under it.
// - a box of one line (a text box, the box of a typed list) takes a pasted text of several lines
//   as its first line, as the boxes the windows were made for do.
#pragma once

#include "platform/forms/form.h"

#include <wx/gdicmn.h>

#include <string>

class wxWindow;

namespace tavolex::wx {

// Initialises wx (image handlers included) for a program without a wxApp of its own.
// Returns false when no display can be opened.
bool start_toolkit(int argc = 0, char** argv = nullptr);
// Installs the wx backend and the wx UI services. Non-interactive: message boxes answer their
// first button and file dialogs cancel, each written to standard error (the screenshot program).
void install(bool interactive = true);
void uninstall();
// Dispatches pending window events once (re-entrant: handlers may call it again).
void dispatch_events();
// Runs the event loop until no form is visible (the program's main loop).
void run_until_no_window();

// For tests and tools: the real window of a loaded form and the widget of a control.
wxWindow* window_of(forms::Form& f);
wxWindow* widget_of(forms::Control& c);

// Moves a help window that is about to open to where it opens over the form it is called from, or
// to `kept` (position and client size), where an open help window stood that it replaces.
void place_help_window(wxWindow* help, forms::Form* from, const wxRect& kept = wxRect());

// The toolkit's double-click time in milliseconds (GTK's own setting).
int double_click_time();
// A message box or file dialog of the toolkit closed (a modal window of ours tells it itself).
void modal_box_closed();

// Writes what the form's window shows to a PNG file. False when nothing could be captured.
bool save_png(forms::Form& f, const std::string& path);

}  // namespace tavolex::wx
