/*
 * Tests Read_EJ, which loads a journal file into the shared ej_journal(): a 26-byte header, then
 * 26-byte line records, each a little-endian 16-bit value followed by 24 text bytes. Each test
 * writes a file into the fixture folder, reads it, and compares the header and lines with the
 * bytes written. A failed read beeps and logs, and the previous journal is kept.
 */
#include "reports/read_ej.h"

#include <gtest/gtest.h>

#include "report_fixture.h"

namespace tavolex::test {
namespace {

class ReadEjTest : public ReportFolderTest {};

// Byte i holds i+1, so each offset in these short files has its own value and a misplaced field
// shows up.
Bytes numbered_bytes(std::size_t n) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i + 1);
    return out;
}

EjLineRecord line_at(const Bytes& file, std::size_t k) {
    EjLineRecord r;
    const std::size_t at = 26 + 26 * k;
    // Bytes past the end read as zero, which is what the reader must give a last record that the
    // file only partly covers.
    auto byte = [&](std::size_t i) -> std::uint8_t { return i < file.size() ? file[i] : 0; };
    r.value = static_cast<std::int16_t>(byte(at) | byte(at + 1) << 8);
    for (std::size_t i = 0; i < 24; ++i) r.text[i] = byte(at + 2 + i);
    return r;
}

TEST_F(ReadEjTest, LineCountRoundsHalfToEvenAndExtraEntryStaysEmpty) {
    const struct {
        std::size_t length;
        std::size_t lines;
    } cases[] = {{104, 3}, {26, 0}, {13, 0}, {91, 2}, {92, 3}, {39, 0}, {65, 2}};
    // The count is (length-26)/26 rounded half to even: 91 gives 2.5 and so 2, 92 gives about 2.54
    // and so 3, 65 gives 1.5 and so 2, 39 gives 0.5 and so 0, and 13 gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes file = numbered_bytes(c.length);
        write_file("journal.ej", file);

        Read_EJ(path("journal.ej"));

        const EjJournal& j = ej_journal();
        for (std::size_t i = 0; i < 26; ++i) EXPECT_EQ(j.EjHeader[i], i < c.length ? file[i] : 0);
        ASSERT_EQ(j.EjLines.size(), c.lines + 1);
        for (std::size_t k = 0; k < c.lines; ++k) EXPECT_EQ(j.EjLines[k], line_at(file, k)) << k;
        EXPECT_EQ(j.EjLines[c.lines], EjLineRecord{});
    }
    EXPECT_EQ(ui_.beeps, 0);
}

TEST_F(ReadEjTest, LineReadsTheIntegerLittleEndianThenTheText) {
    Bytes file(26, 0);
    Bytes line{0xFE, 0xFF};
    for (char ch : std::string("JOURNAL TEXT LINE 24 CHR")) line.push_back(static_cast<std::uint8_t>(ch));
    append(file, line);
    write_file("j.bin", file);
    Read_EJ(path("j.bin"));
    ASSERT_EQ(ej_journal().EjLines.size(), 2u);
    EXPECT_EQ(ej_journal().EjLines[0].value, -2);
    EXPECT_EQ(std::string(ej_journal().EjLines[0].text.begin(), ej_journal().EjLines[0].text.end()),
              "JOURNAL TEXT LINE 24 CHR");
}

TEST_F(ReadEjTest, TooShortOrMissingFileFailsThreeTimesAndKeepsTheLastRead) {
    write_file("good.ej", numbered_bytes(52));
    Read_EJ(path("good.ej"));
    const std::vector<EjLineRecord> before = ej_journal().EjLines;

    write_file("short.ej", Bytes(12, 0xAA));
    Read_EJ(path("short.ej"));
    // A 12-byte file is shorter than the header; each failed call beeps three times and logs one
    // line, so the count goes to 3 and then to 6.
    EXPECT_EQ(ui_.beeps, 3);
    EXPECT_EQ(ej_journal().EjLines, before);

    Read_EJ(path("missing.ej"));
    EXPECT_EQ(ui_.beeps, 6);
    EXPECT_FALSE(exists("missing.ej"));  // never created by the reader
    EXPECT_EQ(ej_journal().EjLines, before);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Superati 3 tentativi di lettura Read_EJ",
                                                     "Superati 3 tentativi di lettura Read_EJ"}));
}

}  // namespace
}  // namespace tavolex::test
