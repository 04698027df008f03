// Record layouts of the report files the register sends, and the CSV columns built from them.
// Every reader and writer of report records goes through these tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavolex::reports {

// How a field is stored in a received record; the code also fixes its width.
enum class Enc : std::uint8_t {
    A8,   // signed amount, 8 bytes packed BCD, DecimalPos implied decimals
    Q6,   // signed quantity, 6 bytes packed BCD, 4 implied decimals
    N2,   // unsigned packed-BCD counter, 2 bytes
    N8,   // unsigned packed-BCD code, 8 bytes
    B,    // one unsigned byte, written as its plain value
    L,    // signed 32-bit integer, little-endian
    T16,  // 16 characters in the register's character set
};

constexpr std::size_t enc_width(Enc e) {
    switch (e) {
        case Enc::A8: return 8;
        case Enc::Q6: return 6;
        case Enc::N2: return 2;
        case Enc::N8: return 8;
        case Enc::B: return 1;
        case Enc::L: return 4;
        case Enc::T16: return 16;
    }
    return 0;
}

// One CSV column: its header name and the field it comes from.
struct Field {
    std::string_view name;
    std::uint16_t offset;
    Enc enc;
};

// True when the fields lie in offset order, do not overlap and end within the record.
constexpr bool fields_fit(std::span<const Field> fields, std::size_t record_size) {
    std::size_t pos = 0;
    for (const Field& f : fields) {
        if (f.offset < pos) return false;
        pos = f.offset + enc_width(f.enc);
    }
    return pos <= record_size;
}

// Record sizes in the received files.
inline constexpr std::size_t kClerkRecordSize = 545;
inline constexpr std::size_t kClerkRecordCount = 15;
inline constexpr std::size_t kNtClerkRecordSize = 1089;
inline constexpr std::size_t kCidRecordSize = 40;
inline constexpr std::size_t kFinancialRecordSize = 568;
inline constexpr std::size_t kTrainingRecordSize = 552;  // also FINANCIAL2: the financial record up to GrandTotal
inline constexpr std::size_t kDeptRecordSize = 16;
inline constexpr std::size_t kRangeDeptRecordCount = 99;
inline constexpr std::size_t kPluRecordSize = 36;
inline constexpr std::size_t kAskMskRecordSize = 30;
inline constexpr std::size_t kTimeRecordSize = 10;
inline constexpr std::size_t kTimeRecordCount = 24;
inline constexpr std::size_t kOpenTableRecordSize = 5;
inline constexpr std::size_t kOpenTableRecordCount = 70;
inline constexpr std::size_t kEjReportLineSize = 26;
inline constexpr std::size_t kEjReportTextSize = 24;

// Clerk record (ALL CLERK, ALL T-CLERK): clerk number, then the totals block. Offsets 153-168
// and 405-436 are not converted.
inline constexpr std::array<Field, 81> kClerkFields{{
    {"ClerkNumber", 0, Enc::B},
    {"AllDepartmentSalesTotal", 1, Enc::A8},
    {"Tax0TotalSales", 9, Enc::A8},
    {"Tax1Amount", 17, Enc::A8},
    {"Tax1SalesWithoutTax", 25, Enc::A8},
    {"Tax1SalesWithTax", 33, Enc::A8},
    {"Tax2Amount", 41, Enc::A8},
    {"Tax2SalesWithoutTax", 49, Enc::A8},
    {"Tax2SalesWithTax", 57, Enc::A8},
    {"Tax3Amount", 65, Enc::A8},
    {"Tax3SalesWithoutTax", 73, Enc::A8},
    {"Tax3SalesWithTax", 81, Enc::A8},
    {"Tax4Amount", 89, Enc::A8},
    {"Tax4SalesWithoutTax", 97, Enc::A8},
    {"Tax4SalesWithTax", 105, Enc::A8},
    {"AllTaxAmount", 113, Enc::A8},
    {"AllTaxSalesWithoutTax", 121, Enc::A8},
    {"AllTaxSalesWithTax", 129, Enc::A8},
    {"ItemPMTotal", 137, Enc::A8},
    {"SubtotalPMTotal", 145, Enc::A8},
    {"ItemP1Total", 169, Enc::A8},
    {"SubtotalP1Total", 177, Enc::A8},
    {"ItemP2Total", 185, Enc::A8},
    {"SubtotalP2Total", 193, Enc::A8},
    {"RefoundCounter", 201, Enc::N2},
    {"RefoundTotal", 203, Enc::A8},
    {"VoidTotal", 211, Enc::A8},
    {"FullVoidCounter", 219, Enc::N2},
    {"FullVoidTotal", 221, Enc::A8},
    {"NetSalesTotal", 229, Enc::A8},
    {"GrossSalesTotal", 237, Enc::A8},
    {"AdjustTotal", 245, Enc::A8},
    {"CashPaymentCounter", 253, Enc::N2},
    {"CashTotal", 255, Enc::A8},
    {"CheckPaymentCounter", 263, Enc::N2},
    {"CheckTotal", 265, Enc::A8},
    {"ChargePaymentCounter", 273, Enc::N2},
    {"ChargeTotal", 275, Enc::A8},
    {"Credit1PaymentCounter", 283, Enc::N2},
    {"Credit1Total", 285, Enc::A8},
    {"Credit2PaymentCounter", 293, Enc::N2},
    {"Credit2Total", 295, Enc::A8},
    {"Credit3PaymentCounter", 303, Enc::N2},
    {"Credit3Total", 305, Enc::A8},
    {"Credit4PaymentCounter", 313, Enc::N2},
    {"Credit4Total", 315, Enc::A8},
    {"Credit5PaymentCounter", 323, Enc::N2},
    {"Credit5Total", 325, Enc::A8},
    {"Credit6PaymentCounter", 333, Enc::N2},
    {"Credit6Total", 335, Enc::A8},
    {"RaCounter", 343, Enc::N2},
    {"RaTotal", 345, Enc::A8},
    {"PoCounter", 353, Enc::N2},
    {"PoTotal", 355, Enc::A8},
    {"NoSaleCounter", 363, Enc::N2},
    {"CashInDrawerTotal", 365, Enc::A8},
    {"CheckInDrawerTotal", 373, Enc::A8},
    {"ChargeInDrawerTotal", 381, Enc::A8},
    {"Credit1InDrawerTotal", 389, Enc::A8},
    {"Credit2InDrawerTotal", 397, Enc::A8},
    {"Fc1InDrawerTotal", 437, Enc::A8},
    {"Fc2InDrawerTotal", 445, Enc::A8},
    {"Fc3InDrawerTotal", 453, Enc::A8},
    {"Fc4InDrawerTotal", 461, Enc::A8},
    {"NewBalanceCounter", 469, Enc::N2},
    {"NewBalanceTotal", 471, Enc::A8},
    {"CloseBalanceCounter", 479, Enc::N2},
    {"CloseBalanceTotal", 481, Enc::A8},
    {"OpenTableCounter", 489, Enc::N2},
    {"OpenTableTotal", 491, Enc::A8},
    {"GuestCounter", 499, Enc::N2},
    {"InvoiceCounter", 501, Enc::N2},
    {"OpeningPettyCash", 503, Enc::A8},
    {"PriceChangeCounter", 511, Enc::N2},
    {"DrawerOpenCounter", 513, Enc::N2},
    {"TrainingReceiptCounter", 515, Enc::N2},
    {"TrainingSalesTotale", 517, Enc::A8},
    {"CopyReceiptCounter", 525, Enc::N2},
    {"CopyReceiptTotal", 527, Enc::A8},
    {"ProformaReceiptCounter", 535, Enc::N2},
    {"ProfotmaReceiptTotal", 537, Enc::A8},
}};

// C-I-D: the five drawer amounts.
inline constexpr std::array<Field, 5> kCidFields{{
    {"CashInDrawerTotal", 0, Enc::A8},
    {"CheckInDrawerTotal", 8, Enc::A8},
    {"ChergeInDrawerTotal", 16, Enc::A8},
    {"Credit1InDrawerTotal", 24, Enc::A8},
    {"Credit2InDrawerTotal", 32, Enc::A8},
}};

// FINANCIAL: the totals block without a clerk number, then the grand totals. TRAINING and
// FINANCIAL2 hold the first 552 bytes and use the first 87 columns.
inline constexpr std::array<Field, 89> kFinancialFields{{
    {"AllDepartmentSalesTotal", 0, Enc::A8},
    {"Tax0TotalSales", 8, Enc::A8},
    {"Tax1Amount", 16, Enc::A8},
    {"Tax1SalesWithoutTax", 24, Enc::A8},
    {"Tax1SalesWithTax", 32, Enc::A8},
    {"Tax2Amount", 40, Enc::A8},
    {"Tax2SalesWithoutTax", 48, Enc::A8},
    {"Tax2SalesWithTax", 56, Enc::A8},
    {"Tax3Amount", 64, Enc::A8},
    {"Tax3SalesWithoutTax", 72, Enc::A8},
    {"Tax3SalesWithTax", 80, Enc::A8},
    {"Tax4Amount", 88, Enc::A8},
    {"Tax4SalesWithoutTax", 96, Enc::A8},
    {"Tax4SalesWithTax", 104, Enc::A8},
    {"AllTaxAmount", 112, Enc::A8},
    {"AllTaxSalesWithoutTax", 120, Enc::A8},
    {"AllTaxSalesWithTax", 128, Enc::A8},
    {"ItemPM1Total", 136, Enc::A8},
    {"SubtotalPM1Total", 144, Enc::A8},
    {"ItemPM2Total", 152, Enc::A8},
    {"SubtotalPM2Total", 160, Enc::A8},
    {"ItemP1Total", 168, Enc::A8},
    {"SubtotalP1Total", 176, Enc::A8},
    {"ItemP2Total", 184, Enc::A8},
    {"SubtotalP2Total", 192, Enc::A8},
    {"RefoundCounter", 200, Enc::N2},
    {"RefoundTotal", 202, Enc::A8},
    {"VoidTotal", 210, Enc::A8},
    {"FullVoidCounter", 218, Enc::N2},
    {"FullVoidTotaler", 220, Enc::A8},
    {"NetSalesTotal", 228, Enc::A8},
    {"GrossSalesTotal", 236, Enc::A8},
    {"AdjustTotal", 244, Enc::A8},
    {"CashPaymentCounter", 252, Enc::N2},
    {"CashTotal", 254, Enc::A8},
    {"CheckPaymentCounter", 262, Enc::N2},
    {"CheckTotal", 264, Enc::A8},
    {"ChargePaymentCounter", 272, Enc::N2},
    {"ChargeTotal", 274, Enc::A8},
    {"Credit1PaymentCounter", 282, Enc::N2},
    {"Credit1Total", 284, Enc::A8},
    {"Credit2PaymentCounter", 292, Enc::N2},
    {"Credit2Total", 294, Enc::A8},
    {"Credit3PaymentCounter", 302, Enc::N2},
    {"Credit3Total", 304, Enc::A8},
    {"Credit4PaymentCounter", 312, Enc::N2},
    {"Credit4Total", 314, Enc::A8},
    {"Credit5PaymentCounter", 322, Enc::N2},
    {"Credit5Total", 324, Enc::A8},
    {"Credit6PaymentCounter", 332, Enc::N2},
    {"Credit6Total", 334, Enc::A8},
    {"RaCounter", 342, Enc::N2},
    {"RaTotal", 344, Enc::A8},
    {"PoCounter", 352, Enc::N2},
    {"PoTotal", 354, Enc::A8},
    {"NoSaleCounter", 362, Enc::N2},
    {"CashInDrawerTotal", 364, Enc::A8},
    {"CheckInDrawerTotal", 372, Enc::A8},
    {"ChargeInDrawerTotal", 380, Enc::A8},
    {"Credit1InDrawerTotal", 388, Enc::A8},
    {"Credit2InDrawerTotal", 396, Enc::A8},
    {"Credit3InDrawerTotal", 404, Enc::A8},
    {"Credit4InDrawerTotal", 412, Enc::A8},
    {"Credit5InDrawerTotal", 420, Enc::A8},
    {"Credit6InDrawerTotal", 428, Enc::A8},
    {"Fc1InDrawerTotal", 436, Enc::A8},
    {"Fc2InDrawerTotal", 444, Enc::A8},
    {"Fc3InDrawerTotal", 452, Enc::A8},
    {"Fc4InDrawerTotal", 460, Enc::A8},
    {"NewBalanceCounter", 468, Enc::N2},
    {"NewBalanceTotal", 470, Enc::A8},
    {"CloseBalanceCounter", 478, Enc::N2},
    {"CloseBalanceTotal", 480, Enc::A8},
    {"OpenTableCounter", 488, Enc::N2},
    {"OpenTableTotal", 490, Enc::A8},
    {"GuestCounter", 498, Enc::N2},
    {"InvoiceCounter", 500, Enc::N2},
    {"OpeningPettyCash", 502, Enc::A8},
    {"PriceChangeCounter", 510, Enc::N2},
    {"DrawerOpenCounter", 512, Enc::N2},
    {"TrainingReceiptCounter", 514, Enc::N2},
    {"TrainingSalesTotale", 516, Enc::A8},
    {"CopyReceiptCounter", 524, Enc::N2},
    {"CopyReceiptTotal", 526, Enc::A8},
    {"ProformaReceiptCounter", 534, Enc::N2},
    {"ProfotmaReceiptTotal", 536, Enc::A8},
    {"GrandTotal", 544, Enc::A8},
    {"GTGross", 552, Enc::A8},
    {"GTReturn", 560, Enc::A8},
}};

// One department (RANGE DEPT, DEPT GROUP).
inline constexpr std::array<Field, 4> kDeptFields{{
    {"DeptGroupNumber", 0, Enc::B},
    {"DeptNumber", 1, Enc::B},
    {"DeptItemCounter", 2, Enc::Q6},
    {"RegSalesTotal", 8, Enc::A8},
}};

// One PLU at its two prices (ALL PLU, RANGE PLU).
inline constexpr std::array<Field, 5> kPluFields{{
    {"FreeCode", 0, Enc::N8},
    {"Price1Cnt", 8, Enc::Q6},
    {"Price1Total", 14, Enc::A8},
    {"Price2Cnt", 22, Enc::Q6},
    {"Price2Total", 28, Enc::A8},
}};

// Stock of one PLU (ASK, MSK).
inline constexpr std::array<Field, 3> kAskMskFields{{
    {"FreeCode", 0, Enc::N8},
    {"Name", 8, Enc::T16},
    {"StockCounter", 24, Enc::Q6},
}};

// One time slot (TIME).
inline constexpr std::array<Field, 2> kTimeFields{{
    {"SalesCount", 0, Enc::N2},
    {"SalesTotal", 2, Enc::A8},
}};

// One open table (OPEN TBL).
inline constexpr std::array<Field, 2> kOpenTableFields{{
    {"TableNumber", 0, Enc::B},
    {"TotalSales", 1, Enc::L},
}};

inline constexpr std::size_t kTrainingColumnCount = 87;

// NT-CLERK: the clerk columns without the Credit3 to Credit6 payments, two of them renamed.
// The record's second totals block (bytes 545-1088) is not converted.
constexpr std::array<Field, 73> make_nt_clerk_fields() {
    std::array<Field, 73> out{};
    std::size_t n = 0;
    for (std::size_t col = 1; col <= kClerkFields.size(); ++col) {
        if (col >= 43 && col <= 50) continue;
        Field f = kClerkFields[col - 1];
        if (col == 29) f.name = "FullVoidTotaler";
        if (col == 72) f.name = "InvoiceCounterInvoiceCounter";
        out[n++] = f;
    }
    return out;
}
inline constexpr std::array<Field, 73> kNtClerkFields = make_nt_clerk_fields();

static_assert(fields_fit(kClerkFields, kClerkRecordSize));
static_assert(fields_fit(kNtClerkFields, kNtClerkRecordSize));
static_assert(fields_fit(kCidFields, kCidRecordSize));
static_assert(fields_fit(kFinancialFields, kFinancialRecordSize));
static_assert(fields_fit(std::span(kFinancialFields).first(kTrainingColumnCount), kTrainingRecordSize));
static_assert(fields_fit(kDeptFields, kDeptRecordSize));
static_assert(fields_fit(kPluFields, kPluRecordSize));
static_assert(fields_fit(kAskMskFields, kAskMskRecordSize));
static_assert(fields_fit(kTimeFields, kTimeRecordSize));
static_assert(fields_fit(kOpenTableFields, kOpenTableRecordSize));

}  // namespace tavolex::reports
