/*
 * Checks that a kernel release text is parsed into major, minor and build numbers and that the
 * machine name sets the 64-bit flag. It also checks the version text shown for a given decimal
 * separator, and the process-wide override of the system values that tests can install and clear.
 */
#include "platform/os/os_version.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace tavolex::os {
namespace {

TEST(OsVersion, ReleaseTextsAndMachines) {
    struct Case {
        const char* release;
        const char* machine;
        int major, minor, build;
        bool is_64bit;
    };
    // The table expects each number to end at the first non-digit, missing parts to read as zero,
    // and unparsable text to give all zeros; of these machines only x86_64 and aarch64 count as
    // 64-bit.
    const Case cases[] = {
        {"6.1.0-18-amd64", "x86_64", 6, 1, 0, true},
        {"5.10.209", "aarch64", 5, 10, 209, true},
        {"6.18.44-fc-v1607", "i686", 6, 18, 44, false},
        {"4.19", "armv7l", 4, 19, 0, false},
        {"", "", 0, 0, 0, false},
        {"garbage", "x86_64", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        OsVersionInfo v = parse_os_version(c.release, c.machine);
        EXPECT_EQ(v.major, c.major) << c.release;
        EXPECT_EQ(v.minor, c.minor) << c.release;
        EXPECT_EQ(v.build, c.build) << c.release;
        EXPECT_EQ(v.is_64bit, c.is_64bit) << c.machine;
    }
}

TEST(OsVersion, VersionTextFollowsTheDecimalSeparator) {
    struct Case {
        int major, minor;
        char sep;
        const char* text;
    };
    // A one-digit minor is padded to two places (5.1 shows as 5,01), a minor of 10 shows as 1, a
    // zero minor drops the separator, and major 5 with minor 120 is expected as 6.2.
    const Case cases[] = {
        {5, 1, ',', "5,01"}, {5, 1, '.', "5.01"}, {6, 0, ',', "6"},   {6, 1, ',', "6,01"},
        {6, 1, '.', "6.01"}, {6, 10, ',', "6,1"}, {10, 0, '.', "10"}, {6, 18, ',', "6,18"},
        {5, 120, '.', "6.2"},
    };
    for (const Case& c : cases) EXPECT_EQ(os_version_text({c.major, c.minor, 0, false, ""}, c.sep), c.text);
}

TEST(OsVersion, AKernelVersionTextNamesTheSystem) {
    EXPECT_EQ(os_version_text(parse_os_version("6.1.0-18-amd64", "x86_64"), ','), "Linux 6,01");
    EXPECT_EQ(os_version_text(parse_os_version("5.1.0", "i686"), '.'), "Linux 5.01");
    // With an empty third argument the text starts with Unknown instead of Linux.
    EXPECT_EQ(os_version_text(parse_os_version("6.0.12", "x86_64", ""), ','), "Unknown 6");
}

TEST(OsVersion, SystemValuesUnlessTestsSetTheirOwn) {
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    OsVersionInfo sys = os_version_info();
    EXPECT_EQ(sys.major, parse_os_version(u.release, u.machine).major);
    EXPECT_GT(sys.major, 0);

    // The installed value wins over uname; passing nullopt brings the system values back.
    set_os_version_info(OsVersionInfo{6, 1, 7601, true, ""});
    EXPECT_EQ(os_version_info().build, 7601);
    set_os_version_info(std::nullopt);
    EXPECT_EQ(os_version_info().major, sys.major);
}

}  // namespace
}  // namespace tavolex::os
