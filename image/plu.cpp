/*
 * Moves the PLU part of program_image() between memory and PRG_PLU.BIN. Load_PrgPlu reads the file
 * with retries and hands the bytes to plu_from_bytes, which trusts neither the declared count nor
 * the file length and clears every place past what it read. Save_PrgPlu builds the bytes with
 * plu_file_bytes and writes them atomically.
 */
#include "image/plu.h"

#include "image/data_file.h"
#include "image/log.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "platform/os/files.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tavolex {

namespace {

std::string plu_path() { return settings().PathDati + kPrgPluFileName; }

// Fills the PLU data from a file's bytes: PluCount, the lists, the records it holds in full
// (never more than the table); every later record becomes a free place.
void plu_from_bytes(ProgramImage& img, const std::string& data) {
    // The head is padded with zeros to 802 bytes, so a file shorter than the head reads as count 0
    // with zeroed lists and nothing is read past the data.
    std::string head = data.substr(0, std::min(data.size(), kPluRecordsOffset));
    head.resize(kPluRecordsOffset, '\0');
    const auto* h = reinterpret_cast<const std::uint8_t*>(head.data());
    const std::size_t declared = static_cast<std::size_t>(h[0]) | static_cast<std::size_t>(h[1]) << 8;
    std::memcpy(img.PluLists.data(), h + kPluListsOffset, kPluListsSize);

    // held counts only whole records; e.g. a file of 802 + 44 x 10 + 20 bytes declaring 12 gives
    // held 10, so n is 10 and the 20 loose bytes are ignored.
    const std::size_t held =
        data.size() > kPluRecordsOffset ? (data.size() - kPluRecordsOffset) / kPluRecordSize : 0;
    const std::size_t n = std::min({declared, kPluTableSize, held});
    if (declared > kPluTableSize)
        memo_log("Load_PrgPlu : PluCount " + std::to_string(declared) + " above " +
                 std::to_string(kPluTableSize) + ", " + std::to_string(n) + " PLUs read");
    else if (held < declared)
        memo_log("Load_PrgPlu : PRG_PLU.BIN holds " + std::to_string(held) + " of " +
                 std::to_string(declared) + " PLUs");
    img.PluCount = static_cast<std::uint16_t>(n);
    if (n > 0) std::memcpy(img.PluTable.data(), data.data() + kPluRecordsOffset, n * kPluRecordSize);
    // Places past n are cleared, so nothing from an earlier load stays there; their list link and
    // Changed byte survive the clearing.
    for (std::size_t i = n; i < kPluTableSize; ++i) clear_plu_record(img.PluTable[i]);
}

}  // namespace

void clear_plu_record(PluRecord& r) {
    const std::uint8_t list_link = r.PluListLink;
    const std::uint8_t changed = r.Changed;
    r = PluRecord{};
    set_fixed_text(r.Name, "");
    r.PluListLink = list_link;
    r.Changed = changed;
}

std::vector<std::uint8_t> plu_file_bytes(std::uint16_t count,
                                         const std::array<PopUpPluList, kPluListCount>& lists,
                                         std::span<const PluRecord> table) {
    // The count is cut to the table given, so the file never declares records it does not hold;
    // the count is written low byte first.
    const std::size_t n = std::min<std::size_t>(count, table.size());
    std::vector<std::uint8_t> out(kPluRecordsOffset + n * kPluRecordSize);
    out[0] = static_cast<std::uint8_t>(n & 0xFF);
    out[1] = static_cast<std::uint8_t>(n >> 8);
    std::memcpy(out.data() + kPluListsOffset, lists.data(), kPluListsSize);
    if (n > 0) std::memcpy(out.data() + kPluRecordsOffset, table.data(), n * kPluRecordSize);
    return out;
}

bool Load_PrgPlu() {
    std::string data;
    if (!read_data_file_with_retries(plu_path(), data)) {
        memo_log("Superati 3 tentativi di lettura PRG_PLU_FILE");
        return false;
    }
    plu_from_bytes(program_image(), data);
    return true;
}

bool Save_PrgPlu() {
    ProgramImage& img = program_image();
    const std::vector<std::uint8_t> bytes = plu_file_bytes(img.PluCount, img.PluLists, img.PluTable);
    const std::string path = plu_path();
    std::string error;
    if (with_three_attempts([&] { return os::write_file_atomic(path, bytes, &error); })) return true;
    ++img.WriteFailures;
    memo_log("Superati 3 tentativi di Scrittura PRG_PLU_FILE : " + error);
    return false;
}

std::uint16_t count_changed_plu(bool clear) {
    // A negative MaxPlu counts nothing, and one above 3000 stops at the table's end.
    const std::size_t last =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(settings().MaxPlu, 0)), kPluTableSize);
    std::uint16_t count = 0;
    for (std::size_t i = 0; i < last; ++i) {
        PluRecord& r = program_image().PluTable[i];
        if (r.Changed != 1) continue;
        ++count;
        if (clear) r.Changed = 0;
    }
    return count;
}

}  // namespace tavolex
