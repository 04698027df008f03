/*
 * Checks the file helpers of the os layer against a fresh temporary folder for each test: lookup
 * by pattern and by name with letter case ignored, whole-file reads, atomic writes and copies, and
 * folder creation and deletion. The FilesTest fixture creates the folder in SetUp and removes it
 * in TearDown. put writes files directly through the standard library, while get reads them back
 * through read_whole_file, so each read also exercises that function. root_ is the folder path
 * with a trailing slash, the form most calls under test receive.
 */
#include "platform/os/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace tavolex::os {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests never share files; remove_all first
        // clears anything an earlier crashed run left behind.
        dir_ = fs::temp_directory_path() /
               ("files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Names are appended straight onto this, so it ends in a slash; one lookup below passes
        // dir_ without the slash to show that form also works.
        root_ = dir_.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir_); }
    void put(const std::string& name, const std::string& data) {
        // Binary mode keeps bytes such as CR LF and zero unchanged.
        std::ofstream(dir_ / name, std::ios::binary) << data;
    }
    std::string get(const std::string& name) {
        std::string data;
        EXPECT_TRUE(read_whole_file(root_ + name, data));
        return data;
    }
    std::vector<std::string> names_in_folder() const {
        std::vector<std::string> names;
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared.
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
    std::string root_;
};

TEST_F(FilesTest, LookupIgnoresCaseAndIsSortedByUpperCasedName) {
    // a.bin and A.BIN can only coexist on a file system that tells case apart, which the lookups
    // below rely on.
    for (const char* n : {"report_2.bin", "REPORT_1.BIN", "Report_3.Bin", "report_1.txt", "a.bin", "A.BIN"}) put(n, "x");
    fs::create_directory(dir_ / "REPORT_0.BIN");  // a folder never matches

    // Matches are ordered by upper-cased name, so the digit after REPORT_ decides: 1, 2, 3,
    // whatever the case of the rest.
    EXPECT_EQ(find_files(root_, "REPORT*.bin"),
              (std::vector<std::string>{root_ + "REPORT_1.BIN", root_ + "report_2.bin", root_ + "Report_3.Bin"}));
    EXPECT_EQ(find_files(dir_.string(), "report_?.TXT"), std::vector<std::string>{root_ + "report_1.txt"});
    // Both names upper-case to A.BIN; for this tie the test expects A.BIN before a.bin.
    EXPECT_EQ(find_files(root_, "a.bin"), (std::vector<std::string>{root_ + "A.BIN", root_ + "a.bin"}));
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(find_files(root_ + "missing/", "*").empty());

    // Names holding the wildcard characters themselves still match a pattern.
    put("TIME*1.bin", "x");
    put("TIME?.bin", "x");
    EXPECT_EQ(find_files(root_, "time*.BIN"),
              (std::vector<std::string>{root_ + "TIME*1.bin", root_ + "TIME?.bin"}));
    // The first star can cover TI and the second E*, so TIME*1.bin matches; TIME?.bin does not end
    // in 1.bin.
    EXPECT_EQ(find_files(root_, "*M*1.bin"), std::vector<std::string>{root_ + "TIME*1.bin"});

    EXPECT_EQ(find_file(root_, "report_3.BIN"), root_ + "Report_3.Bin");
    EXPECT_EQ(find_file(root_, "a.BIN"), root_ + "A.BIN");
    EXPECT_EQ(find_file(root_, "REPORT_*.BIN"), std::nullopt);  // a name, not a pattern
    EXPECT_EQ(find_file(root_, "none.bin"), std::nullopt);
}

TEST_F(FilesTest, ReadWholeFile) {
    // Holds a zero byte, 0xFF and CR LF, so a read that stops at zero or translates line ends
    // would show.
    put("bin", std::string("\0\xFF\r\n", 4));
    put("empty", "");
    EXPECT_EQ(get("bin"), std::string("\0\xFF\r\n", 4));
    EXPECT_EQ(get("empty"), "");
    // data starts non-empty to show that a failed read clears it, and error is passed so the
    // failure text can be checked.
    std::string data = "stale", error;
    EXPECT_FALSE(read_whole_file(root_ + "missing", data, &error));
    EXPECT_EQ(data, "");
    EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    // The old file gets mode 0600 before the write, so the check below can tell that the
    // replacement keeps that mode.
    put("PRG.BIN", std::string(100, 'o'));
    ::chmod((dir_ / "PRG.BIN").c_str(), 0600);
    const std::vector<std::uint8_t> bytes = {1, 2, 0, 255};
    ASSERT_TRUE(write_file_atomic(root_ + "PRG.BIN", bytes));
    EXPECT_EQ(get("PRG.BIN"), std::string("\x01\x02\x00\xFF", 4));
    EXPECT_EQ(fs::status(dir_ / "PRG.BIN").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(write_file_atomic(root_ + "NEW.BIN", std::string_view("new")));
    EXPECT_EQ(get("NEW.BIN"), "new");
    // Only the two targets remain, so no temporary file from either atomic write is left behind.
    EXPECT_EQ(names_in_folder(), (std::vector<std::string>{"NEW.BIN", "PRG.BIN"}));
}

TEST_F(FilesTest, FailedWriteKeepsTheOldContents) {
    std::string error;
    // A parent folder that does not exist makes the write fail, with a message left in error.
    EXPECT_FALSE(write_file_atomic(root_ + "missing/F.BIN", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());

    fs::create_directory(dir_ / "TARGET");  // rename over a folder fails after the data is written
    put("TARGET/keep", "kept");
    EXPECT_FALSE(write_file_atomic(root_ + "TARGET", std::string_view("x")));
    // The folder and its contents are untouched, and no temporary file is left beside it.
    EXPECT_EQ(get("TARGET/keep"), "kept");
    EXPECT_EQ(names_in_folder(), std::vector<std::string>{"TARGET"});
}

TEST_F(FilesTest, CopyFoldersAndDelete) {
    put("src", std::string("a\0b", 3));
    // The embedded zero byte survives the copy.
    EXPECT_TRUE(copy_file_atomic(root_ + "src", root_ + "dst"));
    EXPECT_EQ(get("dst"), std::string("a\0b", 3));
    // A missing source fails and creates no destination.
    EXPECT_FALSE(copy_file_atomic(root_ + "nothing", root_ + "dst2"));
    EXPECT_FALSE(file_exists(root_ + "dst2"));

    EXPECT_TRUE(create_folder(root_ + "Log/"));
    EXPECT_TRUE(folder_exists(root_ + "Log/"));
    // A folder is found with or without the trailing slash, but file_exists does not count it.
    EXPECT_TRUE(folder_exists(root_ + "Log"));
    EXPECT_FALSE(file_exists(root_ + "Log"));
    EXPECT_FALSE(create_folder(root_ + "Log/"));  // already there
    EXPECT_FALSE(create_folder(root_ + "a/b/"));  // only the last level is created
    EXPECT_FALSE(folder_exists(root_ + "a"));
    // folder_exists is false for a plain file.
    EXPECT_FALSE(folder_exists(root_ + "src"));

    EXPECT_TRUE(delete_file(root_ + "src"));
    EXPECT_FALSE(file_exists(root_ + "src"));
    // Deleting a file that is already gone reports failure.
    EXPECT_FALSE(delete_file(root_ + "src"));
}

}  // namespace
}  // namespace tavolex::os
