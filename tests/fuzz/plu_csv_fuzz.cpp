// The PLU CSV import: a file the import takes, exported and imported again, gives the same table.
// The records start as free places, as the window's table after an erase. A record the file left
// without a code is a free place of the table, which the export writes and the import skips, so the
// tables are compared without their free places.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editors/items/plu_table.h"
#include "image/plu.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

constexpr int kMaxRecords = static_cast<int>(kPluTableSize);

// The import as the window runs it: the file's text read whole, then stored over free records.
std::vector<PluRecord> import_table(std::string_view file_bytes, bool& taken) {
    std::string error;
    const auto rows = read_plu_csv(plu_csv_text(file_bytes), kMaxRecords, error);
    taken = rows.has_value();
    std::vector<PluRecord> table;
    if (!rows) return table;
    for (const PluCsvValues& v : *rows) {
        PluRecord r{};
        clear_plu_record(r);
        store_plu_csv_values(v, r);
        table.push_back(r);
    }
    return table;
}

std::string export_table(const std::vector<PluRecord>& table) {
    std::string text = plu_csv_header("Dept") + "\r\n";
    for (std::size_t i = 0; i < table.size(); ++i) text += plu_csv_line(table[i], static_cast<int>(i)) + "\r\n";
    return text;
}

std::vector<PluRecord> without_free_places(const std::vector<PluRecord>& table) {
    std::vector<PluRecord> used;
    for (const PluRecord& r : table)
        if (plu_code_value(r.Code) != 0) used.push_back(r);
    return used;
}

bool same_records(const std::vector<PluRecord>& a, const std::vector<PluRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(PluRecord)) != 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProgramFolder::get();
    bool taken = false;
    const std::vector<PluRecord> first = import_table(fuzz::as_text(data, size), taken);
    if (!taken) return 0;

    const std::string exported = export_table(first);
    bool taken_again = false;
    const std::vector<PluRecord> second = import_table(exported, taken_again);
    FUZZ_CHECK(taken_again);
    FUZZ_CHECK(same_records(without_free_places(first), second));
    return 0;
}
