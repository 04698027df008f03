/*
 * Converts the programming image between PrgModeRecord and PRG_MODE.BIN, and checks that a key
 * layout belongs to the chosen model. The record has the file's exact layout, so conversion is a
 * plain byte copy. Load_PrgMode fills PrgModeImage and then accepts it only when digit keys 1 to 9
 * lie at the model's positions; prg_mode_model_problem runs the same check on a file without
 * touching the image.
 */
#include "image/prg_mode.h"

#include "image/data_file.h"
#include "image/log.h"
#include "image/messages.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "platform/os/files.h"
#include "platform/os/services.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tavolex {

namespace {

// Positions of the digit keys 1 to 9, in digit order.
constexpr std::uint8_t kDigitPositionsKv40[] = {34, 35, 36, 23, 24, 25, 12, 13, 14};
// Entry d holds the position of digit d + 1; e.g. for model 1 digit_keys_in_place needs
// KeyboardLayout[69] to hold 1.
constexpr std::uint8_t kDigitPositionsKv60[] = {69, 70, 71, 54, 55, 56, 39, 40, 41};

}  // namespace

std::span<char> caption_text(PrgModeRecord& image, int index) {
    if (index < 1) return {};
    char* block = reinterpret_cast<char*>(&image.CaptionBlock);
    // first is the overall index of the group's first text; e.g. index 21 passes DeptGroupName (1
    // to 10) and ReceiptHeader (11 to 20) and gets ReceiptFooter's first text: offset 360, 24
    // chars. Past 148 no group matches.
    std::size_t first = 1;
    for (const FieldSpec& group : layout::kCaptionBlockFields) {
        const std::size_t i = static_cast<std::size_t>(index);
        if (i < first + group.count)
            return {block + group.offset + (i - first) * group.width, group.width};
        first += group.count;
    }
    return {};
}

std::span<const char> caption_text(const PrgModeRecord& image, int index) {
    // The mutable overload only builds a span and writes nothing, so the cast away from const lets
    // both overloads share one walk.
    return caption_text(const_cast<PrgModeRecord&>(image), index);
}

Bytes<kPrgModeSize> prg_mode_to_bytes(const PrgModeRecord& image) {
    Bytes<kPrgModeSize> out;
    std::memcpy(out.data(), &image, kPrgModeSize);
    return out;
}

void prg_mode_from_bytes(PrgModeRecord& image, std::span<const std::uint8_t> bytes) {
    Bytes<kPrgModeSize> raw{};
    // At most 5656 bytes go into a zeroed buffer: a short input leaves its tail zero, and bytes
    // past 5656 are ignored.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kPrgModeSize), raw.begin());
    std::memcpy(&image, raw.data(), kPrgModeSize);
}

std::span<const std::uint8_t> digit_key_positions(int model_index) {
    if (model_index == 0) return kDigitPositionsKv40;
    if (model_index == 1) return kDigitPositionsKv60;
    return {};
}

bool digit_keys_in_place(const Bytes<kKeyPositions>& layout, int model_index) {
    const auto positions = digit_key_positions(model_index);
    if (positions.empty()) return false;
    for (std::size_t d = 0; d < positions.size(); ++d)
        if (layout[positions[d]] != d + 1) return false;
    return true;
}

bool numeric_keys_in_place() {
    return digit_keys_in_place(program_image().PrgModeImage.KeyboardLayout, settings().ModelIndex);
}

std::string prg_mode_model_problem(const std::string& path) {
    std::string data, error;
    if (!with_three_attempts([&] { return os::read_whole_file(path, data, &error); }))
        return "cannot be read: " + error;
    PrgModeRecord image{};
    prg_mode_from_bytes(image, {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
    if (!digit_keys_in_place(image.KeyboardLayout, settings().ModelIndex))
        return "digit keys 1 to 9 not at the positions of the chosen model";
    return {};
}

void show_wrong_register() {
    os::services().message_box({language_text("FRM_ALL_WRONG_ECR"), os::MsgButtons::Ok, os::MsgIcon::None, ""});
}

bool Load_PrgMode() {
    const std::string path = settings().PathDati + kPrgModeFileName;
    std::string data;
    if (!read_data_file_with_retries(path, data)) {
        memo_log("PrgMode: Superati 3 tentativi di lettura");
        return false;
    }
    // A short file is still loaded, its missing tail zero; only the log line marks it.
    if (data.size() < kPrgModeSize)
        memo_log("PrgMode: PRG_MODE.BIN holds " + std::to_string(data.size()) + " of " +
                 std::to_string(kPrgModeSize) + " bytes");
    prg_mode_from_bytes(program_image().PrgModeImage,
                        {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
    if (!numeric_keys_in_place()) {
        show_wrong_register();
        return false;
    }
    return true;
}

bool Save_PrgMode() {
    const std::string path = settings().PathDati + kPrgModeFileName;
    const Bytes<kPrgModeSize> bytes = prg_mode_to_bytes(program_image().PrgModeImage);
    std::string error;
    if (write_record_keeping_tail(path, {bytes.data(), bytes.size()}, &error)) return true;
    ++program_image().WriteFailures;
    memo_log("Save_PrgMode : " + error);
    return false;
}

}  // namespace tavolex
