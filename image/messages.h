// The six message texts shared by many windows, and the look-up of the user-interface language
// texts that the language loader provides.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavolex {

inline constexpr std::string_view kMsgLanguageMissingDefault =
    "The file of the languagge specificated doesn't exist. The program work in english";

struct SharedMessages {
    std::string MsgValueTooHigh;
    std::string MsgSendFailed;
    std::string MsgCopyPrgModeFailed;
    std::string MsgCopyPluFailed;
    std::string MsgLanguageMissing{kMsgLanguageMissingDefault};
    std::string MsgOptionNotSupported;
};

// The one instance for the whole run.
SharedMessages& shared_messages();
// Back to the start-up values (only MsgLanguageMissing set); for tests.
void reset_shared_messages();

// Each message becomes the language text of its key when that is not empty, else its English
// default. Run once at start-up.
void init_messages();

// The language text of a key ("" when missing), through the lookup that the language loader
// installs; until one is installed every text is missing.
using LanguageLookup = std::function<std::string(std::string_view key)>;
void set_language_lookup(LanguageLookup lookup);
std::string language_text(std::string_view key);

}  // namespace tavolex
