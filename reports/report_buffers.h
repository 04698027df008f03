// The record buffers of the report conversions: each kind reads its records into its own
// buffer, which keeps the data of the last conversion of that kind.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "reports/report_layouts.h"

namespace tavolex::reports {

template <std::size_t N>
using Record = std::array<std::uint8_t, N>;

struct ReportBuffers {
    std::array<Record<kClerkRecordSize>, kClerkRecordCount> RptAllClerk{};
    std::array<Record<kClerkRecordSize>, kClerkRecordCount> RptAllTClerk{};
    Record<kNtClerkRecordSize> RptNtClerk{};
    Record<kCidRecordSize> RptCid{};
    Record<kFinancialRecordSize> RptFinancial{};
    Record<kTrainingRecordSize> RptTraining{};
    Record<kTrainingRecordSize> RptFinancial2{};
    std::array<Record<kDeptRecordSize>, kRangeDeptRecordCount> RptRangeDept{};
    Record<kDeptRecordSize> RptDeptGroup{};
    // Entries 0 to MaxPlu; sized when the model is chosen (the conversion sizes it when not).
    std::vector<Record<kPluRecordSize>> RptAllPlu;
    Record<kPluRecordSize> RptRangePlu{};
    Record<kAskMskRecordSize> RptAsk{};
    Record<kAskMskRecordSize> RptMsk{};
    std::array<Record<kTimeRecordSize>, kTimeRecordCount> RptTime{};
    std::array<Record<kOpenTableRecordSize>, kOpenTableRecordCount + 1> RptOpenTbl{};
    // Journal reports: sized anew at each conversion.
    std::vector<Record<kEjReportLineSize>> RptFullEj;
    std::vector<Record<kEjReportLineSize>> RptOldEj;
    std::vector<Record<kEjReportLineSize>> RptLateEj;
    std::vector<Record<kEjReportLineSize>> RptDailyEj;
};

ReportBuffers& report_buffers();
// Sizes RptAllPlu to the entries 0 to max_plu; called when the model is chosen.
void size_all_plu_buffer(int max_plu);
// Empties every buffer; for tests.
void reset_report_buffers();

}  // namespace tavolex::reports
