/*
 * Tests export_ReportEcr, which turns a report file found in Dati into a ';' separated CSV in
 * Report, choosing the layout by a kind number. Each test builds the input bytes with the
 * fixture's put, bcd, put_text and append helpers and compares the whole CSV against lines joined
 * by crlf. Amounts follow settings().DecimalPos and the decimal separator. Six-byte counters print
 * with four decimals and no trailing zeros, so 30000 gives 3. Failures come back as a
 * ReportExportFailure with a cause and the error text, and each also writes one log line.
 */
#include "reports/export_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "link/ecr_tables.h"
#include "report_fixture.h"

namespace tavolex::test {
namespace {

// Expected header of the clerk reports, one name per column, in the order the columns are written.
constexpr const char* kClerkHeader =
    "ClerkNumber;AllDepartmentSalesTotal;Tax0TotalSales;Tax1Amount;Tax1SalesWithoutTax;Tax1SalesWithTax;"
    "Tax2Amount;Tax2SalesWithoutTax;Tax2SalesWithTax;Tax3Amount;Tax3SalesWithoutTax;Tax3SalesWithTax;"
    "Tax4Amount;Tax4SalesWithoutTax;Tax4SalesWithTax;AllTaxAmount;AllTaxSalesWithoutTax;AllTaxSalesWithTax;"
    "ItemPMTotal;SubtotalPMTotal;ItemP1Total;SubtotalP1Total;ItemP2Total;SubtotalP2Total;RefoundCounter;"
    "RefoundTotal;VoidTotal;FullVoidCounter;FullVoidTotal;NetSalesTotal;GrossSalesTotal;AdjustTotal;"
    "CashPaymentCounter;CashTotal;CheckPaymentCounter;CheckTotal;ChargePaymentCounter;ChargeTotal;"
    "Credit1PaymentCounter;Credit1Total;Credit2PaymentCounter;Credit2Total;Credit3PaymentCounter;Credit3Total;"
    "Credit4PaymentCounter;Credit4Total;Credit5PaymentCounter;Credit5Total;Credit6PaymentCounter;Credit6Total;"
    "RaCounter;RaTotal;PoCounter;PoTotal;NoSaleCounter;CashInDrawerTotal;CheckInDrawerTotal;"
    "ChargeInDrawerTotal;Credit1InDrawerTotal;Credit2InDrawerTotal;Fc1InDrawerTotal;Fc2InDrawerTotal;"
    "Fc3InDrawerTotal;Fc4InDrawerTotal;NewBalanceCounter;NewBalanceTotal;CloseBalanceCounter;"
    "CloseBalanceTotal;OpenTableCounter;OpenTableTotal;GuestCounter;InvoiceCounter;OpeningPettyCash;"
    "PriceChangeCounter;DrawerOpenCounter;TrainingReceiptCounter;TrainingSalesTotale;CopyReceiptCounter;"
    "CopyReceiptTotal;ProformaReceiptCounter;ProfotmaReceiptTotal";
// Offset of every clerk column's field in the record.
constexpr const char* kClerkOffsets =
    "0;1;9;17;25;33;41;49;57;65;73;81;89;97;105;113;121;129;137;145;169;177;185;193;201;203;211;219;221;229;"
    "237;245;253;255;263;265;273;275;283;285;293;295;303;305;313;315;323;325;333;335;343;345;353;355;363;365;"
    "373;381;389;397;437;445;453;461;469;471;479;481;489;491;499;501;503;511;513;515;517;525;527;535;537";

// NT-CLERK header: the clerk columns without Credit3 to Credit6, as the offsets below match.
constexpr const char* kNtClerkHeader =
    "ClerkNumber;AllDepartmentSalesTotal;Tax0TotalSales;Tax1Amount;Tax1SalesWithoutTax;Tax1SalesWithTax;"
    "Tax2Amount;Tax2SalesWithoutTax;Tax2SalesWithTax;Tax3Amount;Tax3SalesWithoutTax;Tax3SalesWithTax;"
    "Tax4Amount;Tax4SalesWithoutTax;Tax4SalesWithTax;AllTaxAmount;AllTaxSalesWithoutTax;AllTaxSalesWithTax;"
    "ItemPMTotal;SubtotalPMTotal;ItemP1Total;SubtotalP1Total;ItemP2Total;SubtotalP2Total;RefoundCounter;"
    "RefoundTotal;VoidTotal;FullVoidCounter;FullVoidTotaler;NetSalesTotal;GrossSalesTotal;AdjustTotal;"
    "CashPaymentCounter;CashTotal;CheckPaymentCounter;CheckTotal;ChargePaymentCounter;ChargeTotal;"
    "Credit1PaymentCounter;Credit1Total;Credit2PaymentCounter;Credit2Total;RaCounter;RaTotal;PoCounter;"
    "PoTotal;NoSaleCounter;CashInDrawerTotal;CheckInDrawerTotal;ChargeInDrawerTotal;Credit1InDrawerTotal;"
    "Credit2InDrawerTotal;Fc1InDrawerTotal;Fc2InDrawerTotal;Fc3InDrawerTotal;Fc4InDrawerTotal;"
    "NewBalanceCounter;NewBalanceTotal;CloseBalanceCounter;CloseBalanceTotal;OpenTableCounter;"
    "OpenTableTotal;GuestCounter;InvoiceCounterInvoiceCounter;OpeningPettyCash;PriceChangeCounter;"
    "DrawerOpenCounter;TrainingReceiptCounter;TrainingSalesTotale;CopyReceiptCounter;CopyReceiptTotal;"
    "ProformaReceiptCounter;ProfotmaReceiptTotal";
// Same field offsets as kClerkOffsets with the fields from 303 to 335 left out, so each remaining
// column still comes from its own place in the record.
constexpr const char* kNtClerkOffsets =
    "0;1;9;17;25;33;41;49;57;65;73;81;89;97;105;113;121;129;137;145;169;177;185;193;201;203;211;219;221;229;"
    "237;245;253;255;263;265;273;275;283;285;293;295;343;345;353;355;363;365;373;381;389;397;437;445;453;461;"
    "469;471;479;481;489;491;499;501;503;511;513;515;517;525;527;535;537";

constexpr const char* kFinancialHeader =
    "AllDepartmentSalesTotal;Tax0TotalSales;Tax1Amount;Tax1SalesWithoutTax;Tax1SalesWithTax;Tax2Amount;"
    "Tax2SalesWithoutTax;Tax2SalesWithTax;Tax3Amount;Tax3SalesWithoutTax;Tax3SalesWithTax;Tax4Amount;"
    "Tax4SalesWithoutTax;Tax4SalesWithTax;AllTaxAmount;AllTaxSalesWithoutTax;AllTaxSalesWithTax;ItemPM1Total;"
    "SubtotalPM1Total;ItemPM2Total;SubtotalPM2Total;ItemP1Total;SubtotalP1Total;ItemP2Total;SubtotalP2Total;"
    "RefoundCounter;RefoundTotal;VoidTotal;FullVoidCounter;FullVoidTotaler;NetSalesTotal;GrossSalesTotal;"
    "AdjustTotal;CashPaymentCounter;CashTotal;CheckPaymentCounter;CheckTotal;ChargePaymentCounter;ChargeTotal;"
    "Credit1PaymentCounter;Credit1Total;Credit2PaymentCounter;Credit2Total;Credit3PaymentCounter;Credit3Total;"
    "Credit4PaymentCounter;Credit4Total;Credit5PaymentCounter;Credit5Total;Credit6PaymentCounter;Credit6Total;"
    "RaCounter;RaTotal;PoCounter;PoTotal;NoSaleCounter;CashInDrawerTotal;CheckInDrawerTotal;"
    "ChargeInDrawerTotal;Credit1InDrawerTotal;Credit2InDrawerTotal;Credit3InDrawerTotal;Credit4InDrawerTotal;"
    "Credit5InDrawerTotal;Credit6InDrawerTotal;Fc1InDrawerTotal;Fc2InDrawerTotal;Fc3InDrawerTotal;"
    "Fc4InDrawerTotal;NewBalanceCounter;NewBalanceTotal;CloseBalanceCounter;CloseBalanceTotal;"
    "OpenTableCounter;OpenTableTotal;GuestCounter;InvoiceCounter;OpeningPettyCash;PriceChangeCounter;"
    "DrawerOpenCounter;TrainingReceiptCounter;TrainingSalesTotale;CopyReceiptCounter;CopyReceiptTotal;"
    "ProformaReceiptCounter;ProfotmaReceiptTotal;GrandTotal;GTGross;GTReturn";
// Amount fields are 8 bytes apart, and counters such as those at 200, 218 and 252 are 2 bytes
// wide. The last field, at 560, runs to the end of a 568-byte record.
constexpr const char* kFinancialOffsets =
    "0;8;16;24;32;40;48;56;64;72;80;88;96;104;112;120;128;136;144;152;160;168;176;184;192;200;202;210;218;220;"
    "228;236;244;252;254;262;264;272;274;282;284;292;294;302;304;312;314;322;324;332;334;342;344;352;354;362;"
    "364;372;380;388;396;404;412;420;428;436;444;452;460;468;470;478;480;488;490;498;500;502;510;512;514;516;"
    "524;526;534;536;544;552;560";

// Splits at each ';' and parses the pieces as unsigned numbers; std::stoul throws on anything that
// is not a number, so the texts hold only digits and separators.
std::vector<std::size_t> parse_offsets(const std::string& text) {
    std::vector<std::size_t> out;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ';')) out.push_back(std::stoul(item));
    return out;
}

// A record whose every field holds its own offset as a packed-BCD number (amounts and counters
// alike, read with no decimals); the bytes between fields hold 0x99.
Bytes offsets_record(const std::string& offsets_text, std::size_t size) {
    // Filling with 0x99 first means a column read from a gap or from a wrong offset shows 9s
    // instead of the offset it was meant to show.
    Bytes rec(size, 0x99);
    const auto offs = parse_offsets(offsets_text);
    for (std::size_t i = 0; i < offs.size(); ++i) {
        // Each field's width is the distance to the next offset, capped at 8 bytes, and the last
        // field runs to the record size. For example, offsets 145 and 169 give 8 bytes holding
        // 145, followed by 16 bytes of 0x99.
        const std::size_t next = i + 1 < offs.size() ? offs[i + 1] : size;
        put(rec, offs[i], bcd(offs[i], std::min<std::size_t>(8, next - offs[i])));
    }
    return rec;
}

// Keeps the first n values of a ';' separated text.
std::string first_values(const std::string& text, std::size_t n) {
    // Each step lands one past the next ';'; the final substr drops that separator. For "a;b;c"
    // with n 2, pos goes 2 then 4, and the result is "a;b".
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) pos = text.find(';', pos) + 1;
    return text.substr(0, pos - 1);
}

class ExportReportTest : public ReportFolderTest {};

// With no file for kind 9 the cause is NotReceived, one log line names the kind, and Report stays
// empty.
TEST_F(ExportReportTest, MissingReceivedFileLogsAndWritesNothing) {
    EXPECT_EQ(export_ReportEcr(9), (ReportExportFailure{ReportExportFailure::Cause::NotReceived, ""}));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"export_ReportEcr. file per report 9 non trovato"});
    EXPECT_TRUE(std::filesystem::is_empty(path("Report")));
}

// TIME records are 10 bytes: a 2-byte count, then an 8-byte amount. Bytes 0x12 0x00 read as count
// 12. A leading digit 1 in the amount makes 250 read as -2.50. 240 bytes are 24 records, so 22
// zero lines follow and the CSV has 25 lines with the header.
TEST_F(ExportReportTest, TimeReportLinesAndCsvName) {
    Bytes file;
    Bytes rec(10, 0);
    put(rec, 0, {0x12, 0x00});
    append(file, rec);
    put(rec, 0, bcd(9999, 2));
    put(rec, 2, bcd(1'000'000'000'000'000ULL + 250, 8));
    append(file, rec);
    file.resize(240, 0);
    write_file("Dati/TIME.BIN", file);

    export_ReportEcr(12);

    std::vector<std::string> lines{"SalesCount;SalesTotal", "12;0.00", "9999;-2.50"};
    lines.resize(25, "0;0.00");
    EXPECT_EQ(read_file("Report/TIME.csv"), crlf(lines));
    EXPECT_TRUE(log_lines().empty());
}

// The CSV is opened for appending: a second conversion repeats the header and lines rather than
// replacing them. A lower-case .bin name is also found.
TEST_F(ExportReportTest, SecondConversionAppendsHeaderAndLinesAgain) {
    Bytes file(240, 0);
    write_file("Dati/TIME.bin", file);
    export_ReportEcr(12);
    const std::string once = read_file("Report/TIME.csv");
    export_ReportEcr(12);
    EXPECT_EQ(read_file("Report/TIME.csv"), once + once);
}

// One 8-byte BCD amount with the decimals and separator to print it by; text is the expected CSV
// field.
struct AmountCase {
    int decimal_pos;
    char separator;
    std::uint64_t value;
    const char* text;
};

// C-I-D records hold five 8-byte amounts; the case value goes in the third, at offset 16. A
// leading digit 1 over a nonzero rest gives a negative value, so 1'000'000'000'000'005 gives
// -0.05, while 1'000'000'000'000'000 alone reads as 10000000000000.00. Sixteen 9s with one decimal
// give -99999999999999.9.
TEST_F(ExportReportTest, CashInDrawerAmountsFollowDecimalsAndSeparator) {
    const AmountCase cases[] = {
        {2, '.', 12345, "123.45"},
        {2, '.', 0, "0.00"},
        {2, '.', 5, "0.05"},
        {2, '.', 1'000'000'000'000'005ULL, "-0.05"},
        {2, '.', 1'000'000'000'000'000ULL, "10000000000000.00"},
        {0, '.', 123, "123"},
        {0, '.', 1'000'000'000'000'123ULL, "-123"},
        {2, ',', 12345, "123,45"},
        {3, ',', 7, "0,007"},
        {1, '.', 9'999'999'999'999'999ULL, "-99999999999999.9"},
        {1, '.', 15, "1.5"},
        {3, '.', 1'000'000'000'001'234ULL, "-1.234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        settings().DecimalPos = c.decimal_pos;
        os::set_decimal_separator_override(c.separator);
        Bytes rec(40, 0);
        put(rec, 16, bcd(c.value, 8));
        write_file("Dati/C-I-D.bin", rec);
        // Removed each round because the export appends to an existing CSV.
        std::filesystem::remove(path("Report/C-I-D.csv"));

        export_ReportEcr(3);

        // A zero field follows the same settings: "0" with no decimals, otherwise "0", the
        // separator and DecimalPos zeros, such as "0,000" for three.
        const std::string zero = c.decimal_pos == 0 ? "0" : "0" + std::string(1, c.separator) +
                                                             std::string(static_cast<std::size_t>(c.decimal_pos), '0');
        EXPECT_EQ(read_file("Report/C-I-D.csv"),
                  crlf({"CashInDrawerTotal;CheckInDrawerTotal;ChergeInDrawerTotal;Credit1InDrawerTotal;"
                        "Credit2InDrawerTotal",
                        zero + ";" + zero + ";" + c.text + ";" + zero + ";" + zero}));
    }
}

// With no decimals, each column prints its field, which offsets_record filled with the field's own
// offset. The data line must therefore equal the offsets text, and a column read from the wrong
// place shows another number.
TEST_F(ExportReportTest, FinancialTakesEveryColumnFromItsOwnField) {
    settings().DecimalPos = 0;
    write_file("Dati/FINANCIAL_1.bin", offsets_record(kFinancialOffsets, 568));
    export_ReportEcr(4);
    EXPECT_EQ(read_file("Report/FINANCIAL_1.csv"), crlf({kFinancialHeader, kFinancialOffsets}));
}

TEST_F(ExportReportTest, TrainingAndFinancial2GiveTheFirst87Columns) {
    settings().DecimalPos = 0;
    // Cut to 552 bytes, the record ends with the GrandTotal field at 544, so these two kinds write
    // 87 columns, ending at GrandTotal, as the last check confirms.
    Bytes rec = offsets_record(kFinancialOffsets, 568);
    rec.resize(552);
    write_file("Dati/TRAINING.bin", rec);
    write_file("Dati/FINANCIAL2.bin", rec);
    export_ReportEcr(13);
    export_ReportEcr(14);

    const std::string expected = crlf({first_values(kFinancialHeader, 87), first_values(kFinancialOffsets, 87)});
    EXPECT_EQ(read_file("Report/TRAINING.csv"), expected);
    EXPECT_EQ(read_file("Report/FINANCIAL2.csv"), expected);
    EXPECT_TRUE(expected.find(";ProfotmaReceiptTotal;GrandTotal\r\n") != std::string::npos);
}

TEST_F(ExportReportTest, InvalidBcdGivesZeroForThatFieldOnly) {
    Bytes rec(40, 0);
    put(rec, 0, bcd(100, 8));
    // 0xA1 at byte 9 spoils only the second C-I-D field, which prints 0.00, while the first keeps
    // 1.00. Likewise the 0x3B in RefoundCounter gives 0, and its neighbour RefoundTotal still
    // shows -0.42. Each bad field logs one bcds_to_number line.
    rec[9] = 0xA1;
    put(rec, 32, bcd(250, 8));
    write_file("Dati/C-I-D.bin", rec);
    Bytes fin(568, 0);
    fin[200] = 0x3B;  // RefoundCounter
    put(fin, 202, bcd(1'000'000'000'000'000ULL + 42, 8));
    write_file("Dati/FINANCIAL.bin", fin);

    export_ReportEcr(3);
    export_ReportEcr(4);

    EXPECT_EQ(read_file("Report/C-I-D.csv"),
              crlf({"CashInDrawerTotal;CheckInDrawerTotal;ChergeInDrawerTotal;Credit1InDrawerTotal;"
                    "Credit2InDrawerTotal",
                    "1.00;0.00;0.00;0.00;2.50"}));
    const std::string fin_line = read_file("Report/FINANCIAL.csv");
    EXPECT_NE(fin_line.find(";0.00;0;-0.42;0.00;"), std::string::npos);  // SubtotalP2Total;RefoundCounter;RefoundTotal;VoidTotal
    const auto log = log_lines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("bcds_to_number", 0), 0u);
    EXPECT_EQ(log[1].rfind("bcds_to_number", 0), 0u);
}

TEST_F(ExportReportTest, AllClerkGivesFifteenLinesInFileOrderSkippingTheGaps) {
    settings().DecimalPos = 0;
    Bytes file;
    // Clerk records are 545 bytes, 15 to a file. Byte 0 is the clerk number as a plain byte, so
    // the records give 10 to 24. The rest of each line is the offsets text without its leading 0.
    for (std::uint8_t i = 0; i < 15; ++i) {
        Bytes rec = offsets_record(kClerkOffsets, 545);
        rec[0] = static_cast<std::uint8_t>(0x0A + i);  // plain byte: 0x0A is 10, 0x10 is 16
        append(file, rec);
    }
    file.resize(file.size() + 100, 0x12);  // bytes after the 15 records are not read
    write_file("Dati/ALL CLERK.bin", file);
    write_file("Dati/ALL T-CLERK.bin", file);

    export_ReportEcr(9);
    export_ReportEcr(10);

    std::vector<std::string> lines{kClerkHeader};
    const std::string values = std::string(kClerkOffsets).substr(1);  // after the clerk number
    for (int i = 0; i < 15; ++i) lines.push_back(std::to_string(10 + i) + values);
    EXPECT_EQ(read_file("Report/ALL CLERK.csv"), crlf(lines));
    EXPECT_EQ(read_file("Report/ALL T-CLERK.csv"), crlf(lines));
}

TEST_F(ExportReportTest, ZeroClerkRecordsGiveZeroCountersAndAmounts) {
    // All-zero records: 2-byte fields print as 0 and wider ones as 0.00, with the default
    // decimals. The last field counts as 8 wide. RefoundCounter, from 201 to 203, is one of the
    // 2-byte fields.
    write_file("Dati/ALL CLERK.bin", Bytes(15 * 545, 0));
    export_ReportEcr(9);
    std::string zero_line = "0";
    const auto offs = parse_offsets(kClerkOffsets);
    for (std::size_t i = 1; i < offs.size(); ++i) {
        const std::size_t width = i + 1 < offs.size() ? offs[i + 1] - offs[i] : 8;
        zero_line += width == 2 ? ";0" : ";0.00";
    }
    std::vector<std::string> lines{kClerkHeader};
    lines.resize(16, zero_line);
    EXPECT_EQ(read_file("Report/ALL CLERK.csv"), crlf(lines));
}

// NT-CLERK gives one line from the first 545 bytes; the 0x77 bytes after them never show. 0x10 is
// clerk 16, taken as a plain byte.
TEST_F(ExportReportTest, NtClerkGivesOneLineFromTheFirstTotalsBlock) {
    settings().DecimalPos = 0;
    Bytes rec = offsets_record(kClerkOffsets, 545);
    rec[0] = 0x10;
    rec.resize(1089, 0x77);  // the second block never reaches the file
    write_file("Dati/NT-CLERK.bin", rec);
    export_ReportEcr(11);
    EXPECT_EQ(read_file("Report/NT-CLERK.csv"),
              crlf({kNtClerkHeader, "16" + std::string(kNtClerkOffsets).substr(1)}));
}

// Department records are 16 bytes. Byte 0 is the group and byte 1 the department, both plain bytes
// (0x0F is 15). A 6-byte counter at offset 2 has four decimals, so 500 gives 0.05, and an 8-byte
// amount at offset 8 has two, so 1999 gives 19.99. RANGE DEPT holds 99 records, so 100 lines; DEPT
// GROUP holds one.
TEST_F(ExportReportTest, DepartmentReports) {
    Bytes rec(16, 0);
    rec[0] = 0x02;
    rec[1] = 0x0F;
    put(rec, 2, bcd(500, 6));
    put(rec, 8, bcd(1999, 8));
    Bytes range = rec;
    Bytes second(16, 0);
    second[1] = 99;
    put(second, 2, bcd(100'000'000'000ULL + 15000, 6));
    append(range, second);
    range.resize(99 * 16, 0);
    write_file("Dati/RANGE DEPT.bin", range);
    write_file("Dati/DEPT GROUP.bin", rec);

    export_ReportEcr(5);
    export_ReportEcr(6);

    std::vector<std::string> lines{"DeptGroupNumber;DeptNumber;DeptItemCounter;RegSalesTotal", "2;15;0.05;19.99",
                                   "0;99;-1.5;0.00"};
    lines.resize(100, "0;0;0;0.00");
    EXPECT_EQ(read_file("Report/RANGE DEPT.csv"), crlf(lines));
    EXPECT_EQ(read_file("Report/DEPT GROUP.csv"),
              crlf({"DeptGroupNumber;DeptNumber;DeptItemCounter;RegSalesTotal", "2;15;0.05;19.99"}));
}

// PLU records are 36 bytes: an 8-byte code printed as a plain number, then two pairs of a 6-byte
// counter and an 8-byte amount, and each line ends in ';'. MaxPlu 3 asks for three lines. The
// third record has only ten bytes of 0x55, and the bytes missing past the end read as zeros.
TEST_F(ExportReportTest, AllPluLinesEndWithSeparatorAndShortFileReadsZeros) {
    settings().MaxPlu = 3;
    Bytes rec(36, 0);
    put(rec, 0, bcd(123, 8));
    put(rec, 8, bcd(30000, 6));
    put(rec, 14, bcd(450, 8));
    Bytes second(36, 0);
    put(second, 0, bcd(9'876'543'210'123'456ULL, 8));
    put(second, 22, bcd(12345, 6));
    put(second, 28, bcd(1'000'000'000'000'000ULL + 1, 8));
    Bytes file = rec;
    append(file, second);
    file.resize(file.size() + 10, 0x55);  // the third record lies partly beyond the end
    write_file("Dati/ALL PLU.bin", file);

    export_ReportEcr(7);

    EXPECT_EQ(read_file("Report/ALL PLU.csv"),
              crlf({"FreeCode;Price1Cnt;Price1Total;Price2Cnt;Price2Total", "123;3;4.50;0;0.00;",
                    "9876543210123456;0;0.00;1.2345;-0.01;", "5555555555555555;0.5555;0.00;0;0.00;"}));
}

// For each fixed-size kind and its record size, an empty file and one a byte short of a record
// both fail as NotWhole. The log line gives the length and the record size, and an existing CSV
// keeps its "old" content. With no CSV beforehand, none is created.
TEST_F(ExportReportTest, AFixedCountKindShorterThanOneRecordGetsNoCsv) {
    // Converted, such a file gave a whole report of zeros (3000 lines for ALL PLU).
    struct Case {
        int kind;
        std::size_t record;
    };
    const Case cases[] = {{3, 40},  {4, 568}, {5, 16},  {6, 16},  {7, 36},   {8, 36},  {9, 545},
                          {10, 545}, {11, 1089}, {12, 10}, {13, 552}, {14, 552}, {15, 5}, {20, 30}};
    for (const Case& c : cases) {
        const std::string name = report_name(c.kind);
        const std::string csv = "Report/" + name + ".csv";
        write_file(csv, Bytes{'o', 'l', 'd', '\r', '\n'});  // an earlier export stays as it was
        for (std::size_t length : {std::size_t{0}, c.record - 1}) {
            write_file("Dati/" + name + ".bin", Bytes(length, 0x12));
            EXPECT_EQ(export_ReportEcr(static_cast<std::uint8_t>(c.kind)),
                      (ReportExportFailure{ReportExportFailure::Cause::NotWhole, ""}));
            EXPECT_EQ(read_file(csv), "old\r\n") << name << " of " << length << " bytes";
            const auto lines = log_lines();
            ASSERT_FALSE(lines.empty()) << name;
            EXPECT_EQ(lines.back(), "export_ReportEcr. file per report " + std::to_string(c.kind) + " incompleto: " +
                                        std::to_string(length) + " byte, meno di un record (" +
                                        std::to_string(c.record) + "): download fallito");
        }
        std::filesystem::remove(path(csv));
        export_ReportEcr(static_cast<std::uint8_t>(c.kind));
        EXPECT_FALSE(exists(csv)) << name;
        std::filesystem::remove(path("Dati/" + name + ".bin"));
    }
    settings().MaxPlu = 2;
    // One whole record with MaxPlu 2 is converted; the second PLU line, beyond the file, reads as
    // zeros.
    write_file("Dati/ALL PLU.bin", Bytes(36, 0));  // one whole record: converted
    EXPECT_EQ(export_ReportEcr(7), std::nullopt);
    EXPECT_EQ(read_file("Report/ALL PLU.csv"),
              crlf({"FreeCode;Price1Cnt;Price1Total;Price2Cnt;Price2Total", "0;0;0.00;0;0.00;", "0;0;0.00;0;0.00;"}));
}

// Kinds 8 and 22 create their CSV but write nothing into it, not even a header.
TEST_F(ExportReportTest, RangePluAndReleaseWriteNothingButCreateTheCsv) {
    write_file("Dati/RANGE PLU.bin", Bytes(36, 0x11));
    write_file("Dati/RELEASE_FW.bin", Bytes(36, 0x41));
    export_ReportEcr(8);
    export_ReportEcr(22);
    EXPECT_TRUE(exists("Report/RANGE PLU.csv"));
    EXPECT_EQ(read_file("Report/RANGE PLU.csv"), "");
    EXPECT_TRUE(exists("Report/RELEASE_FW.csv"));
    EXPECT_EQ(read_file("Report/RELEASE_FW.csv"), "");
}

// 30-byte stock record: an 8-byte BCD code, a 16-byte name from offset 8, and a 6-byte stock
// counter at 24. Spaces fill any name bytes put_text leaves.
Bytes stock_record(std::uint64_t code, const std::string& name, std::uint64_t stock) {
    Bytes rec(30, ' ');
    put(rec, 0, bcd(code, 8));
    put_text(rec, 8, name);
    put(rec, 24, bcd(stock, 6));
    return rec;
}

// The name keeps all 16 characters, trailing spaces included, and its bytes are converted to the
// PC character set as the expected line shows. Stock 25000 prints 2.5, and a leading 1 makes 10000
// print -1.
TEST_F(ExportReportTest, StockReportKeepsTheWholeNameInPcCharacters) {
    settings().MaxPlu = 2;
    Bytes file = stock_record(42, "APPLES", 25000);
    append(file, stock_record(7, std::string("\xFF" "A") + std::string(14, ' '), 100'000'000'000ULL + 10000));
    write_file("Dati/ASK.bin", file);

    export_ReportEcr(20);

    EXPECT_EQ(read_file("Report/ASK.csv"),
              crlf({"FreeCode;Name;StockCounter", "42;APPLES          ;2.5",
                    "7;\xB7" "A              ;-1"}));
}

TEST_F(ExportReportTest, MskLineCountFollowsTheFileLength) {
    const struct {
        std::size_t length;
        std::size_t lines;
    } cases[] = {{90, 3}, {0, 0}, {45, 1}, {75, 3}, {15, 1}, {105, 3}, {60, 2}};
    // The cases fix the line count for whole and partial lengths. Only lines whose record lies
    // wholly inside the file are checked for content; the others are only counted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes file;
        for (int i = 0; i < 4; ++i) append(file, stock_record(100 + i, "PLU", 20000));
        file.resize(c.length);
        write_file("Dati/MSK.bin", file);
        std::filesystem::remove(path("Report/MSK.csv"));

        export_ReportEcr(21);

        std::vector<std::string> expected{"FreeCode;Name;StockCounter"};
        for (std::size_t i = 0; i < c.lines; ++i) {
            const std::size_t end = (i + 1) * 30;
            if (end <= c.length) {
                expected.push_back(std::to_string(100 + i) + ";PLU             ;2");
            }
        }
        const std::string csv = read_file("Report/MSK.csv");
        ASSERT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(c.lines + 1));
        EXPECT_EQ(csv.substr(0, crlf(expected).size()), crlf(expected));
    }
}

// 75 bytes leave the third record with its code and 7 name bytes. Its missing name bytes come out
// as NULs and its stock as 0, not as the second record's values.
TEST_F(ExportReportTest, PartialLastStockRecordNeverRepeatsThePreviousOne) {
    Bytes file = stock_record(1, "FIRST", 90000);
    append(file, stock_record(2, "SECOND", 80000));
    append(file, stock_record(3, "THIRD", 70000));
    file.resize(75);  // third record: code and 7 name characters only
    write_file("Dati/MSK.bin", file);

    export_ReportEcr(21);

    const std::string third = std::string("3;THIRD  ") + std::string(9, '\0') + ";0";
    EXPECT_EQ(read_file("Report/MSK.csv"), crlf({"FreeCode;Name;StockCounter", "1;FIRST           ;9",
                                                 "2;SECOND          ;8", third}));
}

// 33'000 records, beyond a 16-bit index: every record must come out, and the last line shows code
// 33000.
TEST_F(ExportReportTest, LargeMskConvertsEveryRecord) {
    const std::size_t records = 33'000;  // beyond a 16-bit record index
    Bytes file;
    file.reserve(records * 30);
    for (std::size_t i = 0; i < records; ++i) append(file, stock_record(i + 1, "X", 10000));
    write_file("Dati/MSK.bin", file);

    export_ReportEcr(21);

    const std::string csv = read_file("Report/MSK.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(records + 1));
    EXPECT_TRUE(csv.ends_with("\r\n33000;X               ;1\r\n"));
}

// Open-table records are 5 bytes: a plain table byte, then a 4-byte little-endian signed total. E8
// 03 00 00 is 1000, FF FF FF FF is -1, and 00 00 00 80 is the lowest 32-bit value. 350 bytes are
// 70 records, so the CSV has 71 lines.
TEST_F(ExportReportTest, OpenTableReadsFiveByteRecords) {
    Bytes file{0x07, 0xE8, 0x03, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x45, 0x00, 0x00, 0x00, 0x80};
    file.resize(350, 0);
    write_file("Dati/OPEN TBL.bin", file);
    export_ReportEcr(15);
    std::vector<std::string> lines{"TableNumber;TotalSales", "7;1000", "7;-1", "69;-2147483648"};
    lines.resize(71, "0;0");
    EXPECT_EQ(read_file("Report/OPEN TBL.csv"), crlf(lines));
}

std::string pad24(std::string text) {
    // Journal text comes out 24 characters wide, so expected lines are padded with spaces to
    // match.
    text.resize(24, ' ');
    return text;
}

// 26-byte journal line: 24 text bytes, then the two bytes a and b, which the CSV never shows.
Bytes journal_line(const std::string& text, std::uint8_t a = 0x31, std::uint8_t b = 0x32) {
    Bytes line(26, ' ');
    put_text(line, 0, text);
    line[24] = a;
    line[25] = b;
    return line;
}

// The first line starting with NUL ends the conversion, so both lines after it are dropped. 0xFF
// bytes come out as spaces, and so does 0x9F. The four kinds 16 to 19 convert alike.
TEST_F(ExportReportTest, JournalStopsAtNulLineAndBlanksTheDoubleWidthMarker) {
    Bytes file = journal_line("RECEIPT 0001");
    append(file, journal_line("\xFF" "TOTAL      \xFF" "9.99"));
    append(file, journal_line("HEL\x9FLO"));  // 159, the capital of 255, is blanked as well
    append(file, journal_line(std::string(1, '\0') + "HIDDEN"));
    append(file, journal_line("AFTER END"));
    append(file, journal_line("AFTER END 2"));
    for (const char* name : {"FULL EJ.bin", "OLD EJ.bin", "LATE EJ.bin", "DAILY EJ.bin"})
        write_file(std::string("Dati/") + name, file);

    for (std::uint8_t kind = 16; kind <= 19; ++kind) export_ReportEcr(kind);

    const std::string expected =
        crlf({"LineFromEj", pad24("RECEIPT 0001"), pad24(" TOTAL       9.99"), pad24("HEL LO")});
    EXPECT_EQ(read_file("Report/FULL EJ.csv"), expected);
    EXPECT_EQ(read_file("Report/OLD EJ.csv"), expected);
    EXPECT_EQ(read_file("Report/LATE EJ.csv"), expected);
    EXPECT_EQ(read_file("Report/DAILY EJ.csv"), expected);
}

// A 3-byte last line is kept and filled to 24 with NULs, not spaces. An empty file gives just the
// header.
TEST_F(ExportReportTest, JournalShortLastLineAndEmptyFile) {
    Bytes file = journal_line("FIRST");
    const Bytes partial{'E', 'N', 'D'};
    append(file, partial);
    write_file("Dati/FULL EJ.bin", file);
    write_file("Dati/DAILY EJ.bin", {});

    export_ReportEcr(16);
    export_ReportEcr(19);

    EXPECT_EQ(read_file("Report/FULL EJ.csv"),
              crlf({"LineFromEj", pad24("FIRST"), "END" + std::string(21, '\0')}));
    EXPECT_EQ(read_file("Report/DAILY EJ.csv"), crlf({"LineFromEj"}));
}

TEST_F(ExportReportTest, LargeJournalConvertsEveryLine) {
    const std::size_t lines = 31'000;  // beyond a 16-bit line count
    Bytes file;
    file.reserve(lines * 26);
    for (std::size_t i = 0; i < lines; ++i) append(file, journal_line("LINE " + std::to_string(i)));
    write_file("Dati/FULL EJ.bin", file);

    export_ReportEcr(16);

    const std::string csv = read_file("Report/FULL EJ.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(lines + 1));
    EXPECT_TRUE(csv.ends_with("\r\n" + pad24("LINE 30999") + "\r\n"));
}

// Kind 4 does not take FINANCIAL2.bin, so with only that file it reports not found.
// financial_z1.BIN is taken for kind 4, while kind 14 still takes FINANCIAL2.
TEST_F(ExportReportTest, FinancialSkipsTheFilesOfFinancial2) {
    write_file("Dati/FINANCIAL2.bin", Bytes(552, 0));
    export_ReportEcr(4);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"export_ReportEcr. file per report 4 non trovato"});
    EXPECT_FALSE(exists("Report/FINANCIAL2.csv"));

    write_file("Dati/financial_z1.BIN", Bytes(568, 0));
    export_ReportEcr(4);
    export_ReportEcr(14);
    EXPECT_TRUE(exists("Report/financial_z1.csv"));
    EXPECT_TRUE(exists("Report/FINANCIAL2.csv"));
    const std::string fin = read_file("Report/financial_z1.csv");
    EXPECT_TRUE(fin.find(";GTReturn\r\n") != std::string::npos);
}

// Names are matched case-insensitively, and only one file is converted: TIME_A.Bin gets a CSV,
// time_b.bin does not.
TEST_F(ExportReportTest, FirstMatchingNameIsTakenCaseInsensitively) {
    write_file("Dati/time_b.bin", Bytes(240, 0));
    write_file("Dati/TIME_A.Bin", Bytes(240, 0));
    export_ReportEcr(12);
    EXPECT_TRUE(exists("Report/TIME_A.csv"));
    EXPECT_FALSE(exists("Report/time_b.csv"));
}

TEST_F(ExportReportTest, AnExportThatCannotBeWrittenWholeLeavesTheCsvAsItWas) {
    // A small export fails when its buffer is flushed at the close, a large one while writing.
    for (const std::size_t journal_lines : {40u, 4000u}) {
        SCOPED_TRACE(journal_lines);
        // The Log folder is emptied each round so log_lines sees only this round's line.
        for (const auto& f : std::filesystem::directory_iterator(path("Log"))) std::filesystem::remove(f.path());
        Bytes journal;
        for (std::size_t i = 0; i < journal_lines; ++i) append(journal, journal_line("LINE " + std::to_string(i)));
        write_file("Dati/FULL EJ.bin", journal);
        const std::string before = "LineFromEj\r\nOLD LINE\r\n";
        testing::write_file(path("Report/FULL EJ.csv"), before);
        std::optional<ReportExportFailure> failure;
        {
            // The limit holds only inside this scope, so writing the CSV past 1000 extra bytes
            // fails with error 27. The CSV keeps its earlier text and the downloaded file stays in
            // Dati.
            testing::FileSizeLimit limit(before.size() + 1000);
            failure = export_ReportEcr(16);
        }
        // The caller learns why, to tell the user.
        EXPECT_EQ(failure, (ReportExportFailure{ReportExportFailure::Cause::CsvNotWritten, "27 File too large"}));
        EXPECT_EQ(read_file("Report/FULL EJ.csv"), before);
        EXPECT_EQ(log_lines(), std::vector<std::string>{"export_ReportEcr. report 16 non scritto in FULL EJ.csv"});
        EXPECT_TRUE(exists("Dati/FULL EJ.bin"));
    }

    // A CSV that did not exist before is not left behind, not even empty, for a report that got none.
    std::filesystem::remove(path("Report/FULL EJ.csv"));
    {
        testing::FileSizeLimit limit(1000);
        EXPECT_EQ(export_ReportEcr(16), (ReportExportFailure{ReportExportFailure::Cause::CsvNotWritten, "27 File too large"}));
    }
    EXPECT_FALSE(exists("Report/FULL EJ.csv"));
    EXPECT_TRUE(std::filesystem::is_empty(path("Report")));
}

TEST_F(ExportReportTest, CsvThatCannotBeOpenedGetsNothingAndTheCallerLearnsWhy) {
    using Cause = ReportExportFailure::Cause;
    write_file("Dati/TIME.bin", Bytes(240, 0));
    // A directory in the CSV's place fails with error 21. With Report removed, the next export
    // fails with error 2 and does not create the folder again.
    std::filesystem::create_directory(path("Report/TIME.csv"));  // cannot be opened for appending
    EXPECT_EQ(export_ReportEcr(12), (ReportExportFailure{Cause::CsvNotWritten, "21 Is a directory"}));
    std::filesystem::remove_all(path("Report"));
    EXPECT_EQ(export_ReportEcr(12), (ReportExportFailure{Cause::CsvNotWritten, "2 No such file or directory"}));
    EXPECT_EQ(log_lines(), std::vector<std::string>(2, "export_ReportEcr. report 12 non scritto in TIME.csv"));
    EXPECT_FALSE(exists("Report"));
}

}  // namespace
}  // namespace tavolex::test
