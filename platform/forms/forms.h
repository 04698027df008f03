// The forms layer: windows with controls, events and services, usable without any display.
//
// Read, in this order:
// - form.h      how to declare a window, its load/unload steps, showing and hiding, focus,
//               the one object per window class (forms::window<F>()), the application values;
// - controls.h  every control kind with its properties, its events and the user actions that
//               tests (and the wx backend) drive;
// - layout.h    how a window declares where its controls go;
// - registry.h  how a window registers itself for the screenshot program.
// Message boxes, file dialogs, beep, help, busy pointer, event dispatch and ending the program are
// the UI services of platform/os/services.h (tavolex::os::services()); tests install
// os::RecordingServices to queue answers and read what was shown.
//
// A test of a window reads like:
//
//     os::RecordingServices rec;  os::set_services(&rec);
//     auto& w = forms::window<FrmDepartmentProgram>();
//     w.show();
//     w.E_Price.set_focus();  w.E_Price.type("12345678");   // typed digit by digit
//     EXPECT_EQ(rec.shown.back().text, "Value insert to high!");
//     w.C_Salva.click();                                   // LostFocus of E_Price runs first
//     forms::reset_windows();  os::set_services(nullptr);
#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/layout.h"
#include "platform/forms/registry.h"
#include "platform/os/services.h"
