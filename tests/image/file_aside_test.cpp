/*
 * Tests the checks that tell whether a received programming file or PLU file is whole, and
 * FileAside, which guards a data file while a new one is received and judges the result with a
 * check function. A programming file is whole from 5656 bytes on. A PLU file needs its count in
 * the first two bytes, low byte first, plus 802 header bytes and 44 bytes for each counted record,
 * as the boundary cases trace.
 */
#include "image/file_aside.h"

#include "tests/image/image_fixture.h"

namespace tavolex::testing {
namespace {

// The count goes into bytes 0 and 1, low byte first, and every other byte is 0x11; files under 2
// bytes hold only part of the count.
std::string plu_file(std::size_t count, std::size_t bytes) {
    std::string f(bytes, '\x11');
    if (bytes > 0) f[0] = static_cast<char>(count & 0xFF);
    if (bytes > 1) f[1] = static_cast<char>(count >> 8);
    return f;
}

TEST(WholeFileCheck, SizesAtTheBoundaries) {
    TempFolder folder("tavolex-whole");
    const std::string path = folder.root() + "file";
    struct Case {
        std::string bytes;
        bool plu;
        bool whole;
    };
    // Near each boundary one byte decides: 845 bytes is one short of 802 + 44 for a single PLU.
    // Counts above 3000 fail even when the bytes match, and 0xFFFF fails too.
    const Case cases[] = {
        {std::string(5655, '\0'), false, false},
        {std::string(5656, '\0'), false, true},
        {std::string(6000, '\0'), false, true},  // a longer file is read for its first 5656 bytes
        {"", true, false},
        {plu_file(0, 801), true, false},
        {plu_file(0, 802), true, true},  // a register without PLUs
        {plu_file(1, 845), true, false},
        {plu_file(1, 846), true, true},
        {plu_file(3000, 802 + 44 * 3000), true, true},
        {plu_file(3000, 802 + 44 * 3000 - 1), true, false},
        {plu_file(3001, 802 + 44 * 3001), true, false},
        {plu_file(0xFFFF, 802 + 44 * 3000), true, false},
    };
    for (const Case& c : cases) {
        write_file(path, c.bytes);
        const std::string problem = c.plu ? whole_plu_problem(path) : whole_prg_mode_problem(path);
        EXPECT_EQ(problem.empty(), c.whole) << (c.plu ? "PLU file of " : "programming file of ") << c.bytes.size()
                                             << " bytes: " << problem;
    }
    // A missing file gives the "no file" reason from both checks.
    std::filesystem::remove(path);
    EXPECT_EQ(whole_prg_mode_problem(path), "no file");
    EXPECT_EQ(whole_plu_problem(path), "no file");
}

class FileAsideTest : public ImageFolderTest {
protected:
    std::string file() const { return dati("PRG_PLU.BIN"); }
    std::string kept() const { return dati("PRG_PLU.BIN.bak"); }
    // Rejects every file, so anything written while the guard lives counts as a failed receive.
    static std::string never_whole(const std::string&) { return "cut short"; }
};

TEST_F(FileAsideTest, WithoutAnOldFileAFailedReceiveLeavesNothing) {
    {
        FileAside aside(settings().PathDati, "PRG_PLU.BIN", never_whole);
        ASSERT_TRUE(aside.ready());
        write_file(file(), "half");
    }
    EXPECT_FALSE(exists(file()));
    EXPECT_FALSE(exists(kept()));
}

}  // namespace
}  // namespace tavolex::testing
