// Every report kind's conversion: the first byte chooses the kind (0 to 24) and the decimal
// separator, the rest is the file received for it. A kind with records writes whole lines (each
// ended by CR LF) into its CSV file, a header first; the RANGE PLU kind, the release and the kinds
// without a report name write nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/settings.h"
#include "link/ecr_tables.h"
#include "platform/os/locale.h"
#include "reports/export_report.h"
#include "reports/report_buffers.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavolex;

namespace {

constexpr int kKinds = 25;

bool writes_lines(int kind) { return kind >= 3 && kind <= 21 && kind != 8; }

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
    const std::string& name = report_name(kind);
    const std::string received = s.PathDati + (name.empty() ? "NONAME" : name) + ".bin";
    const std::string csv = s.PathReport + reports::report_csv_name(name + ".bin");
    fuzz::write_file(received, fuzz::as_text(data + 1, size - 1));
    fuzz::remove_file(csv);

    export_ReportEcr(static_cast<std::uint8_t>(kind));

    const std::string written = fuzz::read_file(csv);
    if (writes_lines(kind)) {
        FUZZ_CHECK(written.size() >= 2 && written.ends_with("\r\n"));
    } else {
        FUZZ_CHECK(written.empty());
    }
    fuzz::remove_file(received);
    fuzz::remove_file(csv);
    return 0;
}
