/*
 * Sends the programming file and the PLU file to the register through the link hooks, after a
 * release check that ends the program when no release text can be read. Send_PrgModeToEcr sends
 * the programming file and, when asked, then runs the PLU send; Send_PrgPluToEcr runs only the PLU
 * send. Each send has two results: the hook's return, where 1 means the exchange worked, and the
 * register's code, where 0 means it was accepted. Other codes are logged with their description,
 * and exceptions are logged and turn into false.
 */
#include "link/transfers.h"

#include <cstdint>
#include <exception>
#include <string>

#include "image/log.h"
#include "image/messages.h"
#include "image/plu.h"
#include "image/settings.h"
#include "link/ecr_tables.h"
#include "link/hooks.h"
#include "link/link_data.h"
#include "link/process_control.h"
#include "link/release_check.h"
#include "platform/os/services.h"

namespace tavolex {

namespace {

constexpr std::uint8_t kPcToRegister = 1;
constexpr std::uint8_t kPrgModeFile = 0;
constexpr std::uint8_t kPluFile = 1;

// A register that gives no release text is not one we may program: tell the user and stop.
// False when the program was ended.
bool release_check_passed() {
    if (load_ecr_release()) return true;
    os::services().message_box({language_text(WrongEcrKey), os::MsgButtons::Ok, os::MsgIcon::None, ""});
    os::services().end_program();
    return false;
}

// Returns the hook's own result and leaves the register's answer code in code; the root path and
// the port are read from the settings at each call.
std::int32_t send_file(std::uint8_t file, std::int32_t timeout, std::int32_t& code) {
    const Settings& s = settings();
    return link_hooks().send_cmd_to_ecr(s.PathRoot, kPcToRegister, file, code, timeout,
                                          static_cast<std::uint8_t>(s.ComPort));
}

void log_failure(const char* procedure, std::int32_t code) {
    memo_log(std::string(procedure) + " error. Code: " + hex_code(code) + " Desc: " + NumToDesc_Vorova(code));
}

// The PLU send; ended tells the caller that the program was ended on the way.
bool send_plu(bool& ended) {
    ended = false;
    // ended tells the caller that the program was already ended, so Send_PrgModeToEcr shows no
    // failure box on its way out.
    if (!release_check_passed()) {
        ended = true;
        return false;
    }
    try {
        std::int32_t code = 0;
        if (send_file(kPluFile, 180, code) != 1) {
            memo_log("Send_PrgPluToEcr error using vorova");
            return false;
        }
        if (code != 0) {
            log_failure("Send_PrgPluToEcr", code);
            // Codes 9999 and 4098 also stop VorovaProcess after being logged.
            if (code == 9999 || code == 4098) kill_process(VorovaProcess);
            return false;
        }
        // The pause scales with the changed count: 10 changed PLUs wait 10 × 1.4 = 14 s before the
        // PLU file is saved again.
        const std::uint16_t changed = count_changed_plu(true);
        wait_seconds(PausePerChangedPlu * changed);
        Save_PrgPlu();
        return true;
    } catch (const std::exception& e) {
        memo_log(std::string("Send_PrgPluToEcr : ") + e.what());
        return false;
    }
}

}  // namespace

bool Send_PrgModeToEcr(bool sendPlu, bool /*noReadBack*/) {
    bool result = false;
    try {
        if (!release_check_passed()) return false;
        std::int32_t code = 0;
        if (send_file(kPrgModeFile, 120, code) != 1) {
            memo_log("Send_PrgModeToEcr error using vorova");
        } else if (code != 0) {
            log_failure("Send_PrgModeToEcr", code);
            if (code == 9999) kill_process(VorovaProcess);
        } else {
            // result is set before the PLU send, so a failed PLU send still returns true.
            result = true;
            bool ended = false;
            // The failure box is shown only for a PLU send that failed while the program was still
            // running.
            if (sendPlu && !send_plu(ended) && !ended)
                os::services().message_box(
                    {shared_messages().MsgSendFailed, os::MsgButtons::Ok, os::MsgIcon::Critical, ""});
        }
    } catch (const std::exception& e) {
        memo_log(std::string("Send_PrgModeToEcr : ") + e.what());
    }
    return result;
}

bool Send_PrgPluToEcr() {
    bool ended = false;
    return send_plu(ended);
}

}  // namespace tavolex
