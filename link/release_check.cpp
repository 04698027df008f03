/*
 * Reads and checks the register's release record. Get_Release removes every stored release file
 * and downloads file 22 again. Read_release_fw takes the first 36 bytes of the first spelling
 * found, and load_ecr_release chains the two and shows the text. check_linked_ecr ends the program
 * for a register outside the expected family and marks the old release with LinkState 2. If the
 * release cannot be fetched or read, it falls back to a TIME report download to set LinkState to 1
 * or 0.
 */
#include "link/release_check.h"

#include <exception>
#include <string>

#include "image/log.h"
#include "image/messages.h"
#include "image/settings.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "link/logo_report.h"
#include "link/process_control.h"
#include "platform/os/files.h"
#include "platform/os/services.h"

namespace tavolex {

namespace {

constexpr std::size_t kReleaseLength = 36;
constexpr std::size_t kFamilyPrefixLength = 20;
// Tried in this order, so RELEA.BIN wins when both exist.
const char* const kReleaseFiles[] = {"RELEA.BIN", "RELEASE.BIN"};

// Reads the release record from the first release file present; the error text when it cannot.
bool read_release_record(std::string& release, std::string& error) {
    const std::string& dati = settings().PathDati;
    for (const char* name : kReleaseFiles) {
        auto path = os::find_file(dati, name);
        if (!path) continue;
        std::string bytes;
        // A read error on a file that exists ends the search; the other spelling is not tried.
        if (!os::read_whole_file(*path, bytes, &error)) return false;
        if (bytes.size() < kReleaseLength) {
            error = "short release file";
            return false;
        }
        release = bytes.substr(0, kReleaseLength);
        return true;
    }
    error = "File not found";
    return false;
}

}  // namespace

bool Get_Release() {
    const Settings& s = settings();
    // Every spelling goes, so that the file found afterwards is the one just received.
    for (const char* name : kReleaseFiles)
        for (const std::string& path : os::find_files(s.PathDati, name)) os::delete_file(path);
    std::int32_t code = 0;
    // Only 3 seconds for the release file, far below the report timeouts.
    if (link_hooks().send_cmd_to_ecr(s.PathRoot, 0, ReleaseFileNumber, code, 3,
                                       static_cast<std::uint8_t>(s.ComPort)) != 1) {
        memo_log("Get_Release error using vorova");
        return false;
    }
    if (code == 0) return true;
    memo_log("Get_Release error. Code: " + hex_code(code) + " Desc: " + NumToDesc_Vorova(code));
    if (code == 9999) kill_process(VorovaProcess);
    return false;
}

bool Read_release_fw() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string release, error;
        if (read_release_record(release, error)) {
            link_data().ReleaseFw = release;
            return true;
        }
        // The three attempts follow each other with just a beep between them.
        os::services().beep();
    }
    memo_log("Read_release_fw: Superati 3 tentativi di lettura");
    return false;
}

bool load_ecr_release() {
    if (!Get_Release()) return false;
    // Without a release file there is nothing to show or to check.
    if (!Read_release_fw()) return false;
    link_hooks().set_release_label(link_data().ReleaseFw);
    return true;
}

void check_linked_ecr() {
    Settings& s = settings();
    if (load_ecr_release()) {
        const std::string& release = link_data().ReleaseFw;
        // The first 20 characters must equal FamilyPrefix exactly. Any other register is shown
        // with its release text and the program ends.
        if (release.substr(0, kFamilyPrefixLength) != FamilyPrefix) {
            os::services().message_box(
                {release + "\r" + language_text(WrongEcrKey), os::MsgButtons::Ok, os::MsgIcon::None, ""});
            memo_log("Linked:" + release);
            os::services().end_program();
            return;
        }
        // The whole 36-character record must equal OldRelease; any other release of the family
        // leaves LinkState as it was.
        if (release == OldRelease) s.LinkState = 2;
        return;
    }
    wait_seconds(0.5);
    // Reached when the release could not be fetched or read: after half a second, a TIME report
    // download decides whether anything answers.
    s.LinkState = test_ecr_link(false) ? 1 : 0;
}

bool test_ecr_link(bool quiet) {
    Settings& s = settings();
    s.SkipNextLog = quiet;
    // With no port configured this returns false without any download, and SkipNextLog stays at
    // quiet.
    if (s.ComPort == 0) return false;
    bool answered = Receive_ReportEcr(ReportKindTime);
    // A quiet success logged nothing; the flag must not swallow someone else's line.
    if (answered && quiet) s.SkipNextLog = false;
    return answered;
}

void Write_rs232_fw(std::uint8_t port) {
    const std::string path = settings().PathRoot + "port.ini";
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string bytes;
        // Only the first byte is ours: a longer file keeps the rest.
        if (os::file_exists(path) && !os::read_whole_file(path, bytes)) continue;
        // A missing or empty file becomes one byte, so the port is the whole file.
        if (bytes.empty()) bytes.resize(1);
        bytes[0] = static_cast<char>(port);
        // Three failed reads or writes end with one log line.
        if (os::write_file_atomic(path, bytes)) return;
    }
    memo_log("Write_rs232_fw: Superati 3 tentativi di Scrittura PORT_FILE");
}

}  // namespace tavolex
