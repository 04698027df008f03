#include "image/default_files.h"

#include "image/data_file.h"
#include "image/log.h"
#include "image/messages.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "platform/os/files.h"
#include "platform/os/services.h"

#include <algorithm>

namespace tavolex {

namespace {

void report_copy_failure(const std::string* message, const std::string& error) {
    if (message)
        os::services().message_box({*message, os::MsgButtons::Ok, os::MsgIcon::None, ""});
    memo_log("copia_def_file: " + error);
}

}  // namespace

std::string model_file_prefix(int model_index) {
    return model_index == 1 ? "ECRKV60_" : "ZORUZ40_";
}

std::string key_default_path() {
    return settings().PathDati +
           (settings().ModelIndex == 1 ? "KEY_DEFAULTKV60.BIN" : "KEY_DEFAULTKV40.BIN");
}

void copia_def_file() {
    const Settings& s = settings();
    if (s.LinkState == 1) {
        memo_log("Selected new ecr with very old fw release");
        return;
    }
    const std::string prefix = model_file_prefix(s.ModelIndex);
    const std::string names[] = {"PRG_MODE.BIN", "PRG_PLU.BIN"};
    std::string error;
    for (const std::string& name : names) {
        const std::string target = s.PathDati + name;
        if (os::file_exists(target) && !os::delete_file(target, &error))
            report_copy_failure(nullptr, error);
    }
    const std::string* messages[] = {&shared_messages().MsgCopyPrgModeFailed,
                                     &shared_messages().MsgCopyPluFailed};
    for (int i = 0; i < 2; ++i) {
        if (!os::copy_file_atomic(s.PathModel + prefix + names[i], s.PathDati + names[i], &error))
            report_copy_failure(messages[i], error);
    }
}

void Write_Key_Default() {
    ProgramImage& img = program_image();
    img.KeyDefault = img.PrgModeImage.KeyboardLayout;
    const std::string path = key_default_path();
    if (!with_three_attempts([&] { return write_record_keeping_tail(path, img.KeyDefault); }))
        memo_log("Write_Key_Default: Superati 3 tentativi di lettura");
}

void Read_Key_Default() {
    ProgramImage& img = program_image();
    std::string data;
    const bool read = read_data_file_with_retries(key_default_path(), data, WhenMissing::ReadEmpty);
    if (!read) memo_log("Read_Key_Default: Superati 3 tentativi di lettura");
    if (read && data.size() >= kKeyPositions) {
        std::copy_n(data.begin(), kKeyPositions, img.KeyDefault.begin());
        return;
    }
    // Without a full record, "restore default" keeps the layout as it stands rather than
    // writing zeros over every key.
    img.KeyDefault = img.PrgModeImage.KeyboardLayout;
    if (read) memo_log("Read_Key_Default: no full key record, the current layout is kept");
}

}  // namespace tavolex
