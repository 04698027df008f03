/*
 * Keeps the installed UiServices pointer in a function-local static and falls back to one static
 * NullServices, so services() always has an object to return. RecordingServices records each call
 * first, then answers message boxes and file dialogs from the front of its queues.
 */
#include "platform/os/services.h"

namespace tavolex::os {

namespace {
// Ok for an Ok box; otherwise Yes, the first button of both YesNo and YesNoCancel.
MsgAnswer first_button(MsgButtons b) { return b == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes; }

NullServices& null_services() {
    static NullServices n;
    return n;
}

UiServices*& installed() {
    static UiServices* s = nullptr;
    return s;
}
}  // namespace

MsgAnswer NullServices::message_box(const MessageBoxCall& call) { return first_button(call.buttons); }

MsgAnswer RecordingServices::message_box(const MessageBoxCall& call) {
    shown.push_back(call);
    if (next_answers.empty()) return first_button(call.buttons);
    MsgAnswer a = next_answers.front();
    next_answers.pop_front();
    return a;
}

std::optional<std::string> RecordingServices::file_dialog(const FileDialogCall& call) {
    file_dialogs.push_back(call);
    if (next_files.empty()) return std::nullopt;
    std::optional<std::string> f = next_files.front();
    next_files.pop_front();
    return f;
}

UiServices& services() {
    UiServices* s = installed();
    return s ? *s : null_services();
}

void set_services(UiServices* s) { installed() = s; }

}  // namespace tavolex::os
