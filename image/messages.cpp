/*
 * Keeps the run's one SharedMessages and the installed language lookup as function-local statics.
 * init_messages walks a table that ties each message member to its key and English default, asks
 * language_text for the key and keeps the default when the answer is empty.
 */
#include "image/messages.h"

#include <utility>

namespace tavolex {

namespace {

LanguageLookup& lookup() {
    static LanguageLookup l;
    return l;
}

struct MessageRow {
    std::string SharedMessages::*message;
    std::string_view key;
    std::string_view english;
};

// Six rows, one for each SharedMessages member; init_messages writes each member through the row's
// member pointer.
const MessageRow kMessages[] = {
    {&SharedMessages::MsgValueTooHigh, "FRM_ALL_MASSIMO_SUPERATO_MSG", "Value insert to high!"},
    {&SharedMessages::MsgSendFailed, "FRM_ALL_PROGRAM_KO_MSG", "Programmation sending Failed"},
    {&SharedMessages::MsgCopyPrgModeFailed, "FRM_ALL_ERROR_COPY_PRG_MODE_MSG",
     "Error During copy PRG_MODE_FILE"},
    {&SharedMessages::MsgCopyPluFailed, "FRM_ALL_ERROR_COPY_PRG_PLU_MSG",
     "Error During copy PRG_MODE_PLUE"},
    {&SharedMessages::MsgLanguageMissing, "FRM_ALL_FILE_LANG_KO_MSG", kMsgLanguageMissingDefault},
    {&SharedMessages::MsgOptionNotSupported, "FRM_ALL_OPTION_NO_KV40_MSG",
     "Option not supported on ZORUZ40"},
};

}  // namespace

SharedMessages& shared_messages() {
    static SharedMessages m;
    return m;
}

void reset_shared_messages() { shared_messages() = SharedMessages{}; }

void init_messages() {
    SharedMessages& m = shared_messages();
    for (const MessageRow& row : kMessages) {
        std::string text = language_text(row.key);
        m.*row.message = text.empty() ? std::string(row.english) : std::move(text);
    }
}

void set_language_lookup(LanguageLookup l) { lookup() = std::move(l); }

std::string language_text(std::string_view key) {
    const LanguageLookup& l = lookup();
    if (!l) return {};
    // A lookup that throws counts as a missing text, so init_messages keeps the English default
    // and start-up goes on.
    try {
        return l(key);
    } catch (...) {
        return {};
    }
}

}  // namespace tavolex
