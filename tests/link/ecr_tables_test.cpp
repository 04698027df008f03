/*
 * Checks the ECR text tables and report names. After a reset and init in SetUp, NumToDesc_Vorova
 * and NumToDesc_Rarized map codes to texts, answering "No description" for codes outside their
 * table. report_name and ReportName give names by report kind. hex_code writes a code as
 * upper-case hexadecimal without leading zeros.
 */
#include <gtest/gtest.h>

#include "link/ecr_tables.h"

namespace tavolex {
namespace {

class EcrTablesTest : public ::testing::Test {
protected:
    // Resets before init so every test starts from freshly built tables whatever an earlier test
    // left.
    void SetUp() override {
        reset_ecr_tables();
        init_ecr_tables();
    }
};

TEST_F(EcrTablesTest, TransferCodesGiveTheirTexts) {
    struct Case {
        std::int32_t code;
        const char* desc;
    };
    // 0, 512, a converter code and -1 all fall back to "No description", so the transfer table
    // answers only its own codes.
    const Case cases[] = {
        {1, "It was discontinued while processing it."},
        {516, "It is not in the folder that Vorova.ini is the same as Vorova.exe."},
        {520, "The Number of range parameter is illegal."},
        {1025, "The USB-COM port cannot be opened."},
        {2052, "The specified file cannot be written."},
        {4097, "The ECR side is in the state of BUSY."},
        {4098, "The error was returned from the ECR side."},
        {9999, "Timeout Error"},
        {0, "No description"},
        {512, "No description"},
        {33619968, "No description"},
        {-1, "No description"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumToDesc_Vorova(c.code), c.desc) << c.code;
}

TEST_F(EcrTablesTest, ConverterCodesGiveTheirTexts) {
    EXPECT_EQ(NumToDesc_Rarized(33619968), "Quit execution before completion.");
    EXPECT_EQ(NumToDesc_Rarized(67174400), "Invalid the numbers of parameters.");
    EXPECT_EQ(NumToDesc_Rarized(67305472), "Invalide the parameter of 'Dot resolution check'");
    EXPECT_EQ(NumToDesc_Rarized(268697600), "The numbers of dots in the line is over 2048 dots.");
    EXPECT_EQ(NumToDesc_Rarized(16777216), "No description");
    EXPECT_EQ(NumToDesc_Rarized(9999), "No description");
    EXPECT_EQ(NumToDesc_Rarized(0), "No description");
}

TEST_F(EcrTablesTest, EveryRowHoldsItsHexCodeAndRowZeroStaysEmpty) {
    const auto& com = ecr_tables().ComErrorTable;
    EXPECT_EQ(com[0].Code, 0);
    EXPECT_EQ(com[0].Desc, "");
    const char* com_hex[] = {"1",   "201", "202", "203", "204", "205", "206",  "207",  "208",
                             "401", "402", "801", "802", "803", "804", "1001", "1002", "270F"};
    // From row 1 onward the rows hold codes in this order, e.g. row 18 holds 9999, written 270F.
    for (int row = 1; row <= 18; ++row) EXPECT_EQ(hex_code(com[row].Code), com_hex[row - 1]) << row;

    const auto& logo = ecr_tables().LogoErrorTable;
    EXPECT_EQ(logo[0].Desc, "");
    const unsigned logo_high[] = {0x0201, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0801,
                                  0x0802, 0x0803, 0x0804, 0x1001, 0x1002, 0x1003, 0x1004};
    // Logo codes sit in the upper 16 bits: row 2 is 0x0401 << 16 = 67174400, the code
    // NumToDesc_Rarized maps to the parameter-count text.
    for (int row = 1; row <= 15; ++row)
        EXPECT_EQ(static_cast<std::uint32_t>(logo[row].Code), logo_high[row - 1] << 16) << row;
}

TEST_F(EcrTablesTest, ReportNamesByKind) {
    const char* names[] = {"C-I-D",    "FINANCIAL",   "RANGE DEPT", "DEPT GROUP", "ALL PLU",
                           "RANGE PLU", "ALL CLERK",  "ALL T-CLERK", "NT-CLERK",  "TIME",
                           "TRAINING", "FINANCIAL2",  "OPEN TBL",   "FULL EJ",    "OLD EJ",
                           "LATE EJ",  "DAILY EJ",    "ASK",        "MSK",        "RELEASE"};
    // Kinds 3 to 22 carry names, 12 being TIME; kinds 0 to 2, 23 and 24 stay empty, and
    // report_name also gives empty text for -1 and 25.
    for (int kind = 3; kind <= 22; ++kind) EXPECT_EQ(ecr_tables().ReportName[kind], names[kind - 3]);
    for (int kind : {0, 1, 2, 23, 24}) EXPECT_EQ(ecr_tables().ReportName[kind], "") << kind;
    EXPECT_EQ(report_name(12), "TIME");
    EXPECT_EQ(report_name(-1), "");
    EXPECT_EQ(report_name(25), "");
}

TEST(HexCode, UpperCaseWithoutLeadingZeros) {
    EXPECT_EQ(hex_code(9999), "270F");
    EXPECT_EQ(hex_code(0), "0");
    EXPECT_EQ(hex_code(67174400), "4010000");
    // -1 comes out as FFFFFFFF, its 32-bit two's-complement pattern.
    EXPECT_EQ(hex_code(-1), "FFFFFFFF");
}

}  // namespace
}  // namespace tavolex
