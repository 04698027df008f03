// The PLU file "PRG_PLU.BIN": loaded and saved again, it keeps its pop-up lists and every whole record
// up to its count (never more than the table holds); the count becomes the number of records kept,
// and a part record at the end is dropped. Loading and saving that file changes nothing more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/plu.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

std::string load_and_save(const std::string& path) {
    reset_program_image();
    FUZZ_CHECK(Load_PrgPlu());
    FUZZ_CHECK(Save_PrgPlu());
    return fuzz::read_file(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProgramFolder::get().reset_settings();
    settings().MaxPlu = static_cast<int>(kPluTableSize);
    const std::string path = settings().PathDati + "PRG_PLU.BIN";
    const std::string input(fuzz::as_text(data, size));
    fuzz::write_file(path, input);

    const std::string saved = load_and_save(path);

    std::string head = input.substr(0, std::min(input.size(), kPluRecordsOffset));
    head.resize(kPluRecordsOffset, '\0');
    const std::size_t declared = static_cast<std::uint8_t>(head[0]) | static_cast<std::size_t>(static_cast<std::uint8_t>(head[1])) << 8;
    const std::size_t held = input.size() > kPluRecordsOffset ? (input.size() - kPluRecordsOffset) / kPluRecordSize : 0;
    const std::size_t kept = std::min({declared, kPluTableSize, held});
    std::string expected = head;
    expected[0] = static_cast<char>(kept & 0xFF);
    expected[1] = static_cast<char>(kept >> 8);
    expected += input.substr(std::min(input.size(), kPluRecordsOffset), kept * kPluRecordSize);
    FUZZ_CHECK(saved == expected);
    FUZZ_CHECK(program_image().PluCount == kept);

    FUZZ_CHECK(load_and_save(path) == saved);
    return 0;
}
