/*
 * Installs the model's factory programming and PLU files, and saves and restores the default
 * keyboard layout held in the program image. copia_def_file reads both defaults from PathModel
 * before it writes either into PathDati. The key default is written with three attempts, keeping
 * any file tail, and read with ReadEmpty, so a missing file is never created. Read_Key_Default
 * falls back to the current layout whenever no full record is read.
 */
#include "image/default_files.h"

#include "image/data_file.h"
#include "image/log.h"
#include "image/messages.h"
#include "image/plu.h"
#include "image/prg_mode.h"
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
    // Any index other than 1 gives the ZORUZ40_ prefix.
    return model_index == 1 ? "ECRKV60_" : "ZORUZ40_";
}

std::string key_default_path() {
    return settings().PathDati +
           (settings().ModelIndex == 1 ? "KEY_DEFAULTKV60.BIN" : "KEY_DEFAULTKV40.BIN");
}

bool copia_def_file() {
    const Settings& s = settings();
    // This case reports success without copying anything.
    if (s.LinkState == 1) {
        memo_log("Selected new ecr with very old fw release");
        return true;
    }
    const std::string prefix = model_file_prefix(s.ModelIndex);
    const std::string names[] = {kPrgModeFileName, kPrgPluFileName};
    const std::string* messages[] = {&shared_messages().MsgCopyPrgModeFailed,
                                     &shared_messages().MsgCopyPluFailed};
    // Both defaults are read before either file is replaced, so a missing default leaves the
    // user's programming and PLU files as they were.
    std::string data[2];
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        std::string error;
        if (!os::read_whole_file(s.PathModel + prefix + names[i], data[i], &error)) {
            report_copy_failure(messages[i], error);
            ok = false;
        }
    }
    // Testing ok in the loop condition stops the second write after a failed first one. A failure
    // on the second write leaves the first file already replaced.
    for (int i = 0; ok && i < 2; ++i) {
        std::string error;
        if (!os::write_file_atomic(s.PathDati + names[i], data[i], &error)) {
            report_copy_failure(messages[i], error);
            ok = false;
        }
    }
    return ok;
}

void Write_Key_Default() {
    ProgramImage& img = program_image();
    img.KeyDefault = img.PrgModeImage.KeyboardLayout;
    const std::string path = key_default_path();
    // Each attempt rewrites the whole record from KeyDefault.
    if (!with_three_attempts([&] { return write_record_keeping_tail(path, img.KeyDefault); }))
        memo_log("Write_Key_Default: Superati 3 tentativi di Scrittura");
}

void Read_Key_Default() {
    ProgramImage& img = program_image();
    std::string data;
    // With ReadEmpty a missing file reads as empty, so it falls through to the current layout
    // rather than creating a file.
    const bool read = read_data_file_with_retries(key_default_path(), data, WhenMissing::ReadEmpty);
    if (!read) memo_log("Read_Key_Default: Superati 3 tentativi di lettura");
    // A longer file is accepted, and only its first kKeyPositions bytes are used.
    if (read && data.size() >= kKeyPositions) {
        std::copy_n(data.begin(), kKeyPositions, img.KeyDefault.begin());
        return;
    }
    // Without a full record, "restore default" keeps the layout as it stands rather than
    // writing zeros over every key.
    img.KeyDefault = img.PrgModeImage.KeyboardLayout;
    // The log line here is only for a short record, since a failed read has already logged above.
    if (read) memo_log("Read_Key_Default: no full key record, the current layout is kept");
}

}  // namespace tavolex
