// Every report kind's conversion: the first byte chooses the kind (0 to 24) and the decimal
// separator, the rest is the file received for it. A kind with records writes whole lines (each
// ended by CR LF) into its CSV file, the kind's header first (as the conversion of a file of one
// zero record, or an empty one, writes it); the RANGE PLU kind, the release, the kinds without a
// report name and a file shorter than one record of a kind with a fixed record count write nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/settings.h"
#include "link/ecr_tables.h"
#include "platform/os/locale.h"
#include "reports/export_report.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

constexpr int kKinds = 25;

bool writes_lines(int kind) { return kind >= 3 && kind <= 21 && kind != 8; }

// Converts the received file of a kind; the CSV written.
std::string convert(int kind, std::string_view received) {
    const std::string& name = report_name(kind);
    const std::string received_path = settings().PathDati + (name.empty() ? "NONAME" : name) + ".bin";
    const std::string csv = settings().PathReport + reports::report_csv_name(name + ".bin");
    fuzz::write_file(received_path, received);
    fuzz::remove_file(csv);
    export_ReportEcr(static_cast<std::uint8_t>(kind));
    std::string written = fuzz::read_file(csv);
    fuzz::remove_file(received_path);
    fuzz::remove_file(csv);
    return written;
}

// The kind's header line, as the conversion of a file of one zero record writes it.
const std::string& header_line(int kind) {
    static std::array<std::optional<std::string>, kKinds> headers;
    auto& h = headers[static_cast<std::size_t>(kind)];
    if (!h) {
        const std::string csv = convert(kind, std::string(reports::fixed_count_record_size(kind), '\0'));
        const std::size_t end = csv.find("\r\n");
        FUZZ_CHECK(end != std::string::npos);
        h = csv.substr(0, end + 2);
    }
    return *h;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    init_ecr_tables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::ProgramFolder::get().reset_settings();
    Settings& s = settings();
    s.MaxPlu = 3000;
    // Amounts are written with the user's decimal separator: both kinds of locale.
    os::set_decimal_separator_override(data[0] / kKinds % 2 == 0 ? '.' : ',');
    const int kind = data[0] % kKinds;
    const std::string written = convert(kind, fuzz::as_text(data + 1, size - 1));
    if (size - 1 < reports::fixed_count_record_size(kind)) {
        FUZZ_CHECK(written.empty());
    } else if (writes_lines(kind)) {
        FUZZ_CHECK(written.starts_with(header_line(kind)) && written.ends_with("\r\n"));
    } else {
        FUZZ_CHECK(written.empty());
    }
    return 0;
}
