// The PLU table's sort and its CSV lines, without the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/items/plu_table.h"
#include "image/conversions.h"
#include "platform/os/locale.h"
#include "shell/lang_text.h"

namespace tavolex {
namespace {

// Builds a cleared record with its code written as 8 BCD bytes. The Changed byte is used only as a
// mark, so that a test can follow records through a sort. Code 0 is what these tests treat as a
// free place.
PluRecord with_code(std::int64_t code, std::uint8_t changed = 0) {
    PluRecord r{};
    clear_plu_record(r);
    number_to_bcds(r.Code, 8, code);
    r.Changed = changed;
    return r;
}

// Reads each record's BCD code back as an integer, so that a whole table can be compared in one
// EXPECT_EQ.
std::vector<std::uint64_t> codes(const std::vector<PluRecord>& t) {
    std::vector<std::uint64_t> c;
    for (const PluRecord& r : t) c.push_back(plu_code_value(r.Code));
    return c;
}

// sort_plu_records puts the table in order starting at the given index and returns how many
// records hold a code other than 0. For example, {100, 0, 300, 400, 0} from index 1 becomes {100,
// 300, 400, 0, 0}. The freed record moves behind the codes, and the count is 3.
TEST(PluSort, OrdersByCodeWithFreeRecordsLastAndRecounts) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> before;
        int start;
        std::vector<std::uint64_t> after;
        int count;
    };
    // In the last case, 50 starts at index 4 and moves up past 400, 100, 200 and 300. This shows
    // that records before the start are compared once a rising record reaches them, and are then
    // left in order.
    const Case cases[] = {
        {"a smaller code moves up to its place", {100, 200, 300, 400, 150}, 4, {100, 150, 200, 300, 400}, 5},
        {"a grown code moves down", {100, 500, 300, 400, 0}, 1, {100, 300, 400, 500, 0}, 4},
        {"code 0 goes behind the codes", {100, 0, 300, 400, 0}, 1, {100, 300, 400, 0, 0}, 3},
        {"a code given to a free place joins", {100, 200, 0, 0, 50}, 4, {50, 100, 200, 0, 0}, 3},
        {"a full table counts every record", {5, 4, 3, 2, 1}, 0, {1, 2, 3, 4, 5}, 5},
        {"an empty table counts none", {0, 0, 0}, 0, {0, 0, 0}, 0},
        // Records before the start are compared only when a record moving up reaches them.
        {"records before the start stay", {300, 200, 400, 350}, 3, {300, 200, 350, 400}, 4},
        {"until a record moving up reaches them", {300, 200, 100, 400, 50}, 4, {50, 100, 200, 300, 400}, 5},
    };
    // Each case builds a fresh table with every mark at 0, so only the codes are checked here.
    for (const Case& c : cases) {
        std::vector<PluRecord> t;
        for (std::int64_t code : c.before) t.push_back(with_code(code));
        // The case's text labels any failure, so a broken case can be told apart in the loop.
        EXPECT_EQ(sort_plu_records(t, c.start), c.count) << c.what;
        EXPECT_EQ(codes(t), c.after) << c.what;
    }
}

// A save leaves one record out of place in a table in order: it goes to its place at once, next to
// equal codes on the side it came from, as step-by-step exchanges would leave it.
TEST(PluSort, TheOneRecordOutOfPlaceTakesItsPlaceBesideEqualCodes) {
    // The marks tell equal codes apart, which shows which side of its equals a moved record ends
    // up on.
    struct Case {
        const char* what;
        std::vector<std::int64_t> before;  // record i carries i + 1 as its mark
        int start;
        // These are the Changed marks in their order after the sort. In {100, 200, 300, 200} from
        // index 3, mark 4 rises past 300 and stops behind the first 200 (mark 2), which gives 1,
        // 2, 4, 3.
        std::vector<int> marks_after;
        int count;
    };
    // In the free-place case {100, 0, 50, 0} from index 2, code 50 (mark 3) rises past the free
    // record and past 100. The two free records keep their order, which gives 3, 1, 2, 4 with a
    // count of 2.
    const Case cases[] = {
        {"up, behind an equal code", {100, 200, 300, 200}, 3, {1, 2, 4, 3}, 4},
        {"down, before an equal code", {200, 100, 200, 300}, 0, {2, 1, 3, 4}, 4},
        {"a free place given a code goes before the free ones", {100, 0, 50, 0}, 2, {3, 1, 2, 4}, 2},
        {"a record freed goes behind the codes, before the free ones", {100, 0, 300, 0}, 1, {1, 3, 2, 4}, 2},
        {"in place already", {100, 200, 300}, 1, {1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        std::vector<PluRecord> t;
        // The mark is the record's position plus one, written into the Changed byte.
        for (std::size_t k = 0; k < c.before.size(); ++k) t.push_back(with_code(c.before[k], static_cast<int>(k) + 1));
        EXPECT_EQ(sort_plu_records(t, c.start), c.count) << c.what;
        std::vector<int> marks;
        for (const PluRecord& r : t) marks.push_back(r.Changed);
        EXPECT_EQ(marks, c.marks_after) << c.what;
    }
}

// A sort from index 0 must keep equal codes and free records in their first order, and must carry
// every field of a record with it, not only the code.
TEST(PluSort, EqualCodesAndFreeRecordsKeepTheirOrderAndRecordsMoveWhole) {
    std::vector<PluRecord> t = {with_code(0, 1), with_code(700, 2), with_code(700, 3), with_code(0, 4), with_code(200, 5)};
    set_fixed_text(t[4].Name, "MOVED");
    // Three of the five records hold a code, so the count is 3.
    EXPECT_EQ(sort_plu_records(t, 0), 3);
    EXPECT_EQ(codes(t), (std::vector<std::uint64_t>{200, 700, 700, 0, 0}));
    std::vector<int> changed;
    for (const PluRecord& r : t) changed.push_back(r.Changed);
    // The 700s keep marks 2 then 3, and the free places keep 1 then 4. This shows the sort does
    // not reorder equals.
    EXPECT_EQ(changed, (std::vector<int>{5, 2, 3, 1, 4}));
    // The name is a fixed 16-character field padded with blanks: "MOVED" plus 11 spaces. It
    // arrives at the front with code 200.
    EXPECT_EQ(fixed_text(t[0].Name), "MOVED           ");

    swap_plu_records(t, 4);  // no record after the last: nothing happens
    // A negative index also leaves the table as it was, as the check below shows.
    swap_plu_records(t, -1);
    EXPECT_EQ(codes(t), (std::vector<std::uint64_t>{200, 700, 700, 0, 0}));
}

// Language texts are reset and the decimal separator is forced to '.', so the CSV text does not
// depend on the machine's locale. TearDown undoes both, so later tests start from the same state.
class PluCsv : public ::testing::Test {
protected:
    void SetUp() override {
        reset_lang_text();
        os::set_decimal_separator_override('.');
    }
    void TearDown() override {
        reset_lang_text();
        os::clear_decimal_separator_override();
    }
    // This record matches the example data line. Status 1 is in the low two bits of PluBits.
    // Price1 is held in minor units (150). Stock 125000 is written on the line as 12.5, so four
    // decimal places are implied.
    static PluRecord coffee() {
        PluRecord r = with_code(1001);
        set_fixed_text(r.Name, "COFFEE");
        r.PluBits = 1 | 0x40;
        r.LinkDept = 0x01;
        r.Tax = 1;
        r.TakeOutTax = 1;
        number_to_bcds(r.Price1, 4, std::int64_t{150});
        number_to_bcds(r.StockCount, 6, std::int64_t{125000});
        return r;
    }
};

// The header has ten columns split by nine ';'. A column whose language text is not loaded stays
// empty. The fourth column always takes the grid's department header, which is passed in.
TEST_F(PluCsv, HeaderHoldsTheLoadedTextsAndTheGridsDepartmentHeader) {
    EXPECT_EQ(plu_csv_header("Dept"), ";;;Dept;;;;;;");
    set_lang_text("FRM_PRG_PLU_L_PLU_NUMBER", "Number:");
    set_lang_text("FRM_PRG_PLU_L_NAME", "Name");
    set_lang_text("FRM_PRG_PLU_L_STOCK_COUNT", "Stock");
    EXPECT_EQ(plu_csv_header("Rep."), "Number:;Name;;Rep.;;;;;;Stock");
}

// The fields are, in order: the number given to plu_csv_line, the name padded to 16, code,
// department, price 1, price 2, status, tax, take-out tax and stock. Each field ends in ';'.
TEST_F(PluCsv, DataLineMatchesTheFilesExampleAndReadsBack) {
    EXPECT_EQ(plu_csv_line(coffee(), 0), "0;COFFEE          ;1001;1;150;0;1;1;1;12.5;");

    std::string error;
    auto v = read_plu_csv_line("0;COFFEE          ;1001;1;150;0;1;1;1;12.5;", error);
    ASSERT_TRUE(v) << error;
    PluRecord r = with_code(0);
    r.PluListLink = 4;
    r.Changed = 2;
    r.PluBits = 0x20 | 0x80;  // stock used and a price 2 bit that the line clears
    // Storing the line sets only the fields it carries. PluListLink, Changed and the 0x20 bit
    // survive from r, while the 0x80 bit is cleared, as the comment above says.
    store_plu_csv_values(*v, r);
    PluRecord expected = coffee();
    expected.PluBits |= 0x20;
    expected.PluListLink = 4;
    expected.Changed = 2;
    // The bytes that a PLU file would hold are compared, so every field of the record is checked,
    // including those without an accessor.
    EXPECT_EQ(plu_file_bytes(1, {}, {&r, 1}), plu_file_bytes(1, {}, {&expected, 1}));
}

TEST_F(PluCsv, NamesWhoseExportIsAlsoValidUtf8ReadBackWhole) {
    // What the register lacks (127, shown as 215) before an inverted question mark (244, shown
    // as 191), and A-circumflex before the double-width marker: each pair is valid UTF-8 as written.
    for (std::string name : {"\x7F\xF4" "CAFE", "\xD7\xFF" "TEA"}) {
        // The read path converts valid UTF-8 to Windows-1252. These names must still come back
        // byte for byte, because an export of our own is kept as it is.
        PluRecord r = coffee();
        set_fixed_text(r.Name, name);
        // This is a whole file as an export writes it: a header and one line, each ended by CR LF.
        const std::string file = plu_csv_header("Dept") + "\r\n" + plu_csv_line(r, 0) + "\r\n";
        std::string error;
        // The 10 is the most PLU rows the read accepts, as the refusal test below shows.
        auto rows = read_plu_csv(plu_csv_text(file), 10, error);
        ASSERT_TRUE(rows && rows->size() == 1) << error;
        PluRecord back = with_code(0);
        store_plu_csv_values(rows->front(), back);
        EXPECT_EQ(fixed_text(back.Name), fixed_text(r.Name));
    }
}

TEST_F(PluCsv, NamesHoldingASeparatorExportToAFileThatReadsBackToTheSameRecord) {
    // A stored name may hold what ends a field or a line in the file (from the register, or a
    // damaged PLU file): read back, it would shift the fields after it or split the record in two.
    struct Case {
        // read_back is the name expected after the round trip. A ';' becomes ',', a lone CR or LF
        // becomes a blank, and CR LF becomes two blanks.
        std::string name, read_back;
    };
    const Case cases[] = {
        {"PIZZA;7", "PIZZA,7         "},
        {"A\nB", "A B             "},
        {"A\rB", "A B             "},
        {"A\r\nB", "A  B            "},
        {"\n;\r", " , "},
    };
    for (const Case& c : cases) {
        PluRecord r = coffee();
        // The code, price and stock are small or zero, and the 0x40 bit is cleared, so that a line
        // shifted by a stray ';' still parses. Only the row count and the byte comparison can then
        // catch a split or a shift.
        number_to_bcds(r.Code, 8, std::int64_t{12});
        number_to_bcds(r.Price1, 4, std::int64_t{0});
        r.PluBits &= ~0x40;
        r.StockCount = {};  // so that a shifted line reads as a good one
        set_fixed_text(r.Name, c.name);
        const std::string file = plu_csv_header("Dept") + "\r\n" + plu_csv_line(r, 0) + "\r\n";
        std::string error;
        auto rows = read_plu_csv(plu_csv_text(file), 10, error);
        ASSERT_TRUE(rows) << error;
        // A line break inside the name must not produce a second row.
        ASSERT_EQ(rows->size(), 1u) << file;
        PluRecord back = with_code(0);
        // back takes r's bits so that the bits the line does not carry match the expected record.
        back.PluBits = r.PluBits;
        store_plu_csv_values(rows->front(), back);
        PluRecord expected = r;
        set_fixed_text(expected.Name, c.read_back);
        EXPECT_EQ(plu_file_bytes(1, {}, {&back, 1}), plu_file_bytes(1, {}, {&expected, 1})) << file;
    }
}

TEST_F(PluCsv, SeparatorDecimalAndOddFieldRules) {
    PluRecord r = coffee();
    r.LinkDept = 0x12;
    r.PluBits = (r.PluBits & ~3) | 3;  // status 3 is written as it is
    r.StockCount = {};
    // -2.5 is stored as "100000025000": the leading digit 1 marks the sign, and 25000 is 2.5 with
    // four decimals.
    signed_text_to_bcds("-2.5", r.StockCount, 6);
    EXPECT_EQ(bcds_to_number(r.StockCount, 6), "100000025000");
    // Under a decimal comma the stock is written as "-2,5". Department 0x12 is written as its two
    // hex digits, "12".
    os::set_decimal_separator_override(',');
    const std::string line = plu_csv_line(r, 7);
    EXPECT_EQ(line, "7;COFFEE          ;1001;12;150;0;3;1;1;-2,5;");

    std::string error;
    auto v = read_plu_csv_line(line, error);
    ASSERT_TRUE(v) << error;
    PluRecord back = with_code(0);
    back.PluBits = 2;  // status 3 on the line leaves the status bits as they were
    store_plu_csv_values(*v, back);
    EXPECT_EQ(back.LinkDept, 0x12);
    // The status bits keep the 2 that back already had.
    EXPECT_EQ(back.PluBits & 3, 2);
    EXPECT_EQ(bcds_to_number(back.StockCount, 6), "100000025000");
    // A point reads as well under a decimal comma.
    v = read_plu_csv_line("1;X;5;0;0;0;1;0;0;-2.5;", error);
    // The point is accepted even though the separator in force is a comma.
    ASSERT_TRUE(v) << error;
    store_plu_csv_values(*v, back);
    EXPECT_EQ(bcds_to_number(back.StockCount, 6), "100000025000");
}

// A line of three fields stores the name and code, and leaves the other fields as they were, so
// price 1 keeps 150.
TEST_F(PluCsv, ShortLinesStoreTheFieldsTheyHold) {
    std::string error;
    auto v = read_plu_csv_line("3;TEA;2002", error);  // the last field lacks its ";"
    ASSERT_TRUE(v) << error;
    PluRecord r = coffee();
    store_plu_csv_values(*v, r);
    EXPECT_EQ(fixed_text(r.Name), "TEA             ");
    EXPECT_EQ(plu_code_value(r.Code), 2002u);
    EXPECT_EQ(bcds_to_number(r.Price1, 4), "150");
}

TEST_F(PluCsv, BadLinesAreRefusedWithTheirLineNumber) {
    // Department "100" is read as hex, 0x100, which does not fit a byte. Price 2 of nine digits
    // does not fit its four BCD bytes.
    const std::string good = "0;A;1;1;100;0;1;1;1;1;\r\n";
    struct Case {
        std::string line;
        std::string error_start;
    };
    const Case cases[] = {
        {"1;B;2;100;100;0;1;1;1;1;", "line 3: department does not fit a byte"},
        {"1;B;2;1;abc;0;1;1;1;1;", "line 3: price 1 is not a whole number"},
        {"1;B;2;1;100;123456789;1;1;1;1;", "line 3: price 2 is not a whole number"},
        {"1;B;2;1;100;0;x;1;1;1;", "line 3: status is not a number"},
        {"1;B;2;1;100;0;1;256;1;1;", "line 3: tax does not fit a byte"},
        {"1;B;2;1;100;0;1;1;-1;1;", "line 3: take-out tax does not fit a byte"},
        {"1;B;2;1;100;0;1;1;1;;", "line 3: stock is not a number"},
        {"1;B;2;1;100;0;1;1;1;10000000;", "line 3: stock is not a number below 10000000"},
        {"1;B;12345678901234567;1;100;0;1;1;1;1;", "line 3: code is not a number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(read_plu_csv("header\r\n" + good + c.line + "\r\n" + good, 10, error)) << c.line;
        EXPECT_EQ(error.substr(0, c.error_start.size()), c.error_start) << c.line;
    }
    std::string error;
    EXPECT_FALSE(read_plu_csv("h\r\n" + good + good + good, 2, error));
    EXPECT_EQ(error, "line 4: more than 2 PLUs");
    // The largest stock that fits, and empty lines, are fine.
    auto rows = read_plu_csv("h\r\n\r\n" + good + "1;B;2;1;100;0;1;1;1;-9999999.9999;\r\n\r\n", 2, error);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(rows->size(), 2u);
    // A file that holds no PLU code would leave an empty table.
    for (auto [text, refusal] : {std::pair{"", "line 1: no line holds a PLU code"},
                                 std::pair{"only a header\r\n", "line 1: no line holds a PLU code"},
                                 std::pair{"h\r\n0;;0;0;0;0;1;0;0;0;\r\n\r\n1;;0;0;0;0;1;0;0;0;",
                                           "line 4: no line holds a PLU code"},
                                 std::pair{"h\r\n0;TEA\r\n", "line 2: no line holds a PLU code"}}) {
        // The number reported is that of the last line holding text, or 1 for an empty file, as
        // the four cases show.
        EXPECT_FALSE(read_plu_csv(text, 2, error)) << text;
        EXPECT_EQ(error, refusal) << text;
    }
}

TEST_F(PluCsv, SpreadsheetFilesReadOrAreRefusedOutLoud) {
    const std::string a = "0;A;1;1;100;0;1;1;1;1;";
    const std::string b = "1;B;2;1;250;0;1;1;1;1;";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::uint64_t> codes;  // empty with error_start: refused
        std::string error_start;
    };
    // A line of code 0 yields no row. A line whose code field is empty still yields one.
    const Case cases[] = {
        {"CR alone ends a line", "header\r" + a + "\r" + b + "\r", {1, 2}, ""},
        {"LF alone ends a line", "header\n" + a + "\n" + b, {1, 2}, ""},
        {"CR LF and blank lines", "header\r\n\r\n" + a + "\r\n\r\n" + b + "\r\n", {1, 2}, ""},
        {"a line of code 0 takes no place", "h\r\n" + a + "\r\n2;;0;0;0;0;1;0;0;0;\r\n" + b + "\r\n", {1, 2}, ""},
        // (0 below: a line without a code field; its record keeps the code it had.)
        {"two to nine fields read", "h\r\n3;TEA;7\r\n4;X;\r\n", {7, 0}, ""},
        {"a file separated by \",\"", "Number,Name\r\n0,A,1,1,100,0,1,1,1,1,\r\n", {},
         "line 2: no \";\" between the fields"},
        {"one line without \";\"", "h\r\n" + a + "\r\njust text\r\n", {}, "line 3: no \";\""},
        {"a price with a point", "h\r\n0;A;1;1;1.50;0;1;1;1;1;\r\n", {},
         "line 2: price 1 is not a whole number of minor units"},
        {"a price 2 with a comma", "h\r\n0;A;1;1;150;2,5;1;1;1;1;\r\n", {},
         "line 2: price 2 is not a whole number of minor units"},
        {"the line number counts CR alone", "h\r" + a + "\r1;B;2;1;x;0;1;1;1;1;\r", {}, "line 3: price 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto rows = read_plu_csv(c.text, 10, error);
        if (!c.error_start.empty()) {
            EXPECT_FALSE(rows) << c.what;
            EXPECT_EQ(error.substr(0, c.error_start.size()), c.error_start) << c.what << ": " << error;
            continue;
        }
        ASSERT_TRUE(rows) << c.what << ": " << error;
        std::vector<std::uint64_t> got;
        // A row whose code field is empty has no code, and is listed here as 0.
        for (const PluCsvValues& v : *rows) got.push_back(v.code ? plu_code_value(*v.code) : 0);
        EXPECT_EQ(got, c.codes) << c.what;
    }
    // Lines of code 0 do not count against the table's capacity either.
    std::string error;
    // Two coded lines and one of code 0 fit a capacity of 2.
    EXPECT_TRUE(read_plu_csv("h\r\n" + a + "\r\n1;;0;0;0;0;1;0;0;0;\r\n" + b + "\r\n", 2, error)) << error;
}

// plu_csv_text turns valid UTF-8, with or without a byte-order mark, into Windows-1252, and writes
// '?' for characters that 1252 lacks. Bytes that are not valid UTF-8 are kept. Text whose only
// multi-byte pairs are those our export writes is kept as well.
TEST(PluCsvText, Utf8FilesAreConvertedAndWindowsFilesKept) {
    struct Case {
        const char* what;
        std::string bytes, text;
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" "0;CAF\xC3\x89 cr\xC3\xA8me;", "0;CAF\xC9 cr\xE8me;"},
        {"valid UTF-8 without a mark", "0;\xC3\xA9" "clair \xC3\xB1 \xE2\x82\xAC;", "0;\xE9" "clair \xF1 \x80;"},
        {"a character 1252 lacks", "0;\xC5\x81\xC3\xB3" "d\xC5\xBA;", "0;?\xF3" "d?;"},
        {"Windows-1252 stays", "0;M\xFCller \xE9;", "0;M\xFCller \xE9;"},
        {"plain ASCII stays", "0;TEA;", "0;TEA;"},
        {"a cut UTF-8 sequence is Windows-1252", "0;A\xC3", "0;A\xC3"},
        {"overlong forms are Windows-1252", "0;\xC0\xAF", "0;\xC0\xAF"},
        // Shown register characters only, as our export writes them: the unknown character's 215
        // then 191, and 194 then 183, are valid UTF-8 too.
        {"an export of ours that reads as UTF-8 stays", "0;\xD7\xBF \xC2\xB7" "A;", "0;\xD7\xBF \xC2\xB7" "A;"},
        {"a UTF-8 letter among them converts the file", "0;\xD7\xBF \xC3\xA9;", "0;? \xE9;"},
    };
    // For example, the euro sign's three bytes become the single 1252 byte 0x80.
    for (const Case& c : cases) EXPECT_EQ(plu_csv_text(c.bytes), c.text) << c.what;
}

TEST(PluListLinks, TidyingClearsRemovedCodesAndLinksToListsThatLackTheCode) {
    std::vector<PluRecord> t = {with_code(11), with_code(22), with_code(33), with_code(0)};
    t[0].PluListLink = 1;  // list 1 holds 11: stays
    t[1].PluListLink = 1;  // list 1 does not hold 22: link cleared
    t[2].PluListLink = 9;  // no such list
    t[3].PluListLink = 2;  // a free place links nowhere
    // Link 1 refers to lists[0], so links count lists from 1.
    std::array<PopUpPluList, kPluListCount> lists{};
    number_to_bcds(lists[0][0], 8, std::int64_t{11});
    number_to_bcds(lists[0][1], 8, std::int64_t{44});  // 44 left the table: cleared
    number_to_bcds(lists[1][5], 8, std::int64_t{77});  // typed for a PLU never in the table: stays
    number_to_bcds(lists[1][6], 8, std::int64_t{33});  // still in the table: stays
    // The last argument gives the codes the table held before. A list entry is cleared only if its
    // code is in that set and no record holds it now. A record's link is cleared if it is free, if
    // the list number is out of range, or if the list lacks the record's code.
    tidy_plu_list_links(t, lists, {11, 22, 33, 44});
    std::vector<int> links;
    for (const PluRecord& r : t) links.push_back(r.PluListLink);
    EXPECT_EQ(links, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(plu_code_value(lists[0][0]), 11u);
    EXPECT_EQ(plu_code_value(lists[0][1]), 0u);
    EXPECT_EQ(plu_code_value(lists[1][5]), 77u);
    EXPECT_EQ(plu_code_value(lists[1][6]), 33u);
}

// Prices are read with two decimals into minor units, and either separator is accepted. 999999,99
// gives 99999999, the most that eight digits hold. Stock rounds to four decimals and must stay
// below 10^7 either way. Department texts are hex.
TEST(PluFieldTexts, PricesAndStocksThatTheFieldsHold) {
    os::set_decimal_separator_override(',');
    EXPECT_EQ(price_minor_units("12,50", 2), 1250u);
    EXPECT_EQ(price_minor_units("12.5", 2), 1250u);
    EXPECT_EQ(price_minor_units("0", 2), 0u);
    EXPECT_EQ(price_minor_units("999999,99", 2), 99999999u);
    EXPECT_FALSE(price_minor_units("1000000,00", 2));
    EXPECT_FALSE(price_minor_units("-1", 2));
    EXPECT_FALSE(price_minor_units("", 2));
    EXPECT_TRUE(stock_text_fits("9999999,9999"));
    EXPECT_TRUE(stock_text_fits("-2,5"));
    EXPECT_FALSE(stock_text_fits("9999999,99995"));  // rounds to 10^7
    EXPECT_FALSE(stock_text_fits("-10000000"));
    EXPECT_FALSE(stock_text_fits("2,5kg"));
    EXPECT_FALSE(stock_text_fits(""));
    EXPECT_EQ(link_dept_text(0x12), "12");
    EXPECT_EQ(link_dept_text(0), "0");
    EXPECT_EQ(link_dept_byte("12"), 0x12);
    EXPECT_EQ(link_dept_byte("1A"), 0x1A);
    EXPECT_FALSE(link_dept_byte("100"));
    // The expectations are non-fatal, so this line still runs when one fails. That keeps the comma
    // from reaching later tests.
    os::clear_decimal_separator_override();
}

}  // namespace
}  // namespace tavolex
