/*
 * Owns the one ReportBuffers instance behind a unique_ptr, so a reset replaces every buffer at
 * once.
 */
#include "reports/report_buffers.h"

#include <memory>

namespace tavolex::reports {

namespace {
std::unique_ptr<ReportBuffers>& buffers_slot() {
    static std::unique_ptr<ReportBuffers> slot = std::make_unique<ReportBuffers>();
    return slot;
}
}  // namespace

ReportBuffers& report_buffers() { return *buffers_slot(); }

void size_all_plu_buffer(int max_plu) {
    // A negative max_plu leaves no entries; max_plu 0 gives one entry.
    report_buffers().RptAllPlu.assign(max_plu < 0 ? 0 : static_cast<std::size_t>(max_plu) + 1, {});
}

void reset_report_buffers() { buffers_slot() = std::make_unique<ReportBuffers>(); }

}  // namespace tavolex::reports
