/*
 * Tests the driver store in a temporary Windows tree, with each test making its own TempStore and
 * setting or unsetting WINDIR as it needs. WINDIR gives the Windows and inf folders, and oem*.inf
 * files are listed. A copy takes the lowest free oem number or reuses an identical stored file,
 * and only a real INF is stored. A copy's permissions are no wider than its source's, and
 * uninstall takes only a plain stored name, needing force for one in use.
 */
#include "platform/os/driver_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/driverprep/temp_store.h"

namespace tavolex::os {
namespace {

using Names = std::set<std::string>;
using tavolex::testing::TempStore;

TEST(DriverStore, WindowsFolderComesFromWindir) {
    TempStore store;
    struct Case { const char* windir; std::optional<std::string> windows; };
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"/srv/Windows", "/srv/Windows"},
        {"/srv/Windows/", "/srv/Windows"},
        {"/srv/Windows//", "/srv/Windows"},
    };
    for (const auto& c : cases) {
        // Trailing slashes are trimmed from WINDIR; an unset or empty WINDIR gives no folder, and
        // the inf folder is the Windows folder plus "/inf/".
        if (c.windir) ::setenv("WINDIR", c.windir, 1);
        else ::unsetenv("WINDIR");
        SCOPED_TRACE(c.windir ? c.windir : "(unset)");
        EXPECT_EQ(windows_folder(), c.windows);
        EXPECT_EQ(inf_folder(), c.windows ? std::optional(*c.windows + "/inf/") : std::nullopt);
    }
}

TEST(DriverStore, SearchMatchesOemInfWithoutRegardToCaseInUpperCaseOrder) {
    TempStore store;
    for (const char* name : {"oem10.inf", "OEM2.INF", "Oem1.Inf", "oem.inf", "oem3.inf.bak", "xoem4.inf",
                             "oem5.pnf", "ftdibus.inf"})
        store.put(store.inf + name, "x");
    std::filesystem::create_directory(store.inf + "oem9.inf");
    // Only files named oem, then optional digits, then .inf, in any case, are listed, ordered by
    // their upper-case names as text, so OEM10.INF sorts before OEM2.INF. The folder oem9.inf, the
    // .bak, the .pnf and xoem4.inf are left out.
    EXPECT_EQ(find_oem_infs(store.inf),
              (std::vector<std::string>{"oem.inf", "Oem1.Inf", "oem10.inf", "OEM2.INF"}));
    EXPECT_TRUE(find_oem_infs(store.root + "missing/").empty());
}

// An INF's bytes: a "[Version]" section and a body.
std::string inf_bytes(const std::string& body) { return "[Version]\r\nSignature=\"$Windows NT$\"\r\n" + body + "\r\n"; }

TEST(DriverStore, CopyTakesLowestFreeNumberAndReusesIdenticalCopy) {
    TempStore store;
    store.put(store.inf + "OEM0.INF", inf_bytes("zero"));
    store.put(store.inf + "oem2.inf", inf_bytes("two"));
    store.put(store.inf + "plain.inf", inf_bytes("bus"));  // not an oem*.inf: never reused
    const std::string bus = store.put("drv/ftdibus.inf", inf_bytes("bus"));
    const std::string port = store.put("drv/ftdiport.inf", inf_bytes("port"));

    // OEM0 and oem2 are taken, so the bus INF gets oem1; plain.inf has the same bytes but is not
    // an oem name and is not reused.
    EXPECT_EQ(copy_oem_inf(bus), "oem1.inf");
    EXPECT_EQ(TempStore::read(store.inf + "oem1.inf"), inf_bytes("bus"));
    EXPECT_EQ(std::filesystem::status(store.inf + "oem1.inf").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);
    // Copying the same bytes again returns oem1, and bytes equal to OEM0.INF return that name in
    // its stored case.
    EXPECT_EQ(copy_oem_inf(bus), "oem1.inf");
    EXPECT_EQ(copy_oem_inf(store.put("drv/again.inf", inf_bytes("zero"))), "OEM0.INF");
    // Numbers 0, 1 and 2 are taken, so the port INF gets oem3.
    EXPECT_EQ(copy_oem_inf(port), "oem3.inf");
    // A same-sized but different file is no copy.
    EXPECT_EQ(copy_oem_inf(store.put("drv/other.inf", inf_bytes("tw0"))), "oem4.inf");
    EXPECT_EQ(store.stored(),
              (Names{"OEM0.INF", "oem1.inf", "oem2.inf", "oem3.inf", "oem4.inf", "plain.inf"}));
    EXPECT_EQ(TempStore::read(store.inf + "oem2.inf"), inf_bytes("two"));
}

TEST(DriverStore, CopyCreatesOnlyTheInfFolder) {
    TempStore store;
    // With the inf folder removed, a copy creates it again and stores oem0.inf.
    std::filesystem::remove_all(store.inf);
    EXPECT_EQ(copy_oem_inf(store.put("drv/a.inf", inf_bytes("a"))), "oem0.inf");

    ::setenv("WINDIR", (store.root + "NoWindows").c_str(), 1);
    // WINDIR names a folder that does not exist, so the copy fails and that Windows folder is not
    // created.
    EXPECT_EQ(copy_oem_inf(store.root + "drv/a.inf"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(store.root + "NoWindows"));
}

TEST(DriverStore, CopyFailsWithoutSourceOrWindir) {
    TempStore store;
    // A missing file, a folder and an empty path all fail to copy.
    std::filesystem::create_directories(store.root + "drv/folder.inf");
    EXPECT_EQ(copy_oem_inf(store.root + "drv/missing.inf"), std::nullopt);
    EXPECT_EQ(copy_oem_inf(store.root + "drv/folder.inf"), std::nullopt);
    EXPECT_EQ(copy_oem_inf(""), std::nullopt);

    const std::string inf = store.put("drv/a.inf", inf_bytes("a"));
    ::unsetenv("WINDIR");
    // Without WINDIR both copy and uninstall fail, and nothing is stored.
    EXPECT_EQ(copy_oem_inf(inf), std::nullopt);
    EXPECT_FALSE(uninstall_oem_inf("oem0.inf", true));
    EXPECT_TRUE(store.stored().empty());
}

TEST(DriverStore, OnlyAnInfIsStored) {
    struct Case { std::string bytes; bool stored; };
    // Stored only when the first section is [Version]: case and inner blanks are ignored, a UTF-8
    // mark or UTF-16LE text is accepted, and a commented-out header or a Version key under another
    // section is not.
    const Case cases[] = {
        {"myhost\n", false},
        {"", false},
        {"; [Version]\r\n", false},
        {"[Strings]\r\nVersion=1\r\n", false},
        {"[Version]\r\n", true},
        {"\xEF\xBB\xBF; driver\r\n  [ version ]\r\n", true},
        {std::string("\xFF\xFE[\0V\0e\0r\0s\0i\0o\0n\0]\0\r\0\n\0", 24), true},
    };
    for (const Case& c : cases) {
        TempStore store;
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(copy_oem_inf(store.put("drv/a.inf", c.bytes)).has_value(), c.stored);
        EXPECT_EQ(store.stored().size(), c.stored ? 1u : 0u);
    }
}

TEST(DriverStore, TheCopyIsNeverMoreReadableThanItsSource) {
    namespace fs = std::filesystem;
    struct Case { fs::perms source, stored; };
    const Case cases[] = {
        {fs::perms(0600), fs::perms(0600)},
        {fs::perms(0640), fs::perms(0640)},
        {fs::perms(0755), fs::perms(0644)},
        {fs::perms(0444), fs::perms(0444)},
    };
    for (const Case& c : cases) {
        TempStore store;
        const std::string source = store.put("drv/a.inf", inf_bytes("a"));
        fs::permissions(source, c.source);
        ASSERT_EQ(copy_oem_inf(source), "oem0.inf");
        EXPECT_EQ(fs::status(store.inf + "oem0.inf").permissions(), c.stored) << static_cast<int>(c.source);
    }
}

TEST(DriverStore, OnlyTheSourcesGroupMayReadTheCopy) {
    TempStore store;
    const std::string source = store.put("drv/a.inf", inf_bytes("a"));
    std::filesystem::permissions(source, std::filesystem::perms(0640));
    // A group of its own where the test may give one (as root); otherwise the caller's.
    const bool foreign = ::chown(source.c_str(), static_cast<uid_t>(-1), 54321) == 0;
    ASSERT_EQ(copy_oem_inf(source), "oem0.inf");
    struct stat from {}, copy {};
    ASSERT_EQ(::stat(source.c_str(), &from), 0);
    ASSERT_EQ(::stat((store.inf + "oem0.inf").c_str(), &copy), 0);
    // Others get no access at all, and when the group may read, that group is the source's group.
    EXPECT_EQ(copy.st_mode & 0007, 0u);
    if (copy.st_mode & 0040) {
        EXPECT_EQ(copy.st_gid, from.st_gid) << "foreign group: " << foreign;
    }
}

TEST(DriverStore, UninstallRefusesWhatIsNotAStoredOemInf) {
    TempStore store;
    store.put(store.inf + "oem1.inf", "a");
    store.put(store.inf + "plain.inf", "b");
    store.put(store.windows + "/oem5.inf", "outside");
    std::filesystem::create_directory(store.inf + "oem9.inf");
    // Refused: a name that is not oem*.inf, a missing file, a folder, any path with "..", "/" or
    // "\\", an empty name, and another extension.
    for (const char* name : {"plain.inf", "oem7.inf", "oem9.inf", "../oem5.inf", "sub/oem1.inf",
                             "inf\\oem1.inf", "", "oem1.pnf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(uninstall_oem_inf(name, true));
    }
    // Nothing was removed, and the file outside the inf folder is still there.
    EXPECT_EQ(store.stored(), (Names{"oem1.inf", "oem9.inf", "plain.inf"}));
    EXPECT_TRUE(std::filesystem::exists(store.windows + "/oem5.inf"));
}

TEST(DriverStore, UninstallNeedsForceForAnInfInUse) {
    TempStore store;
    store.put(store.inf + "oem1.inf", "a");
    store.put(store.inf + "oem2.inf", "b");
    // The in-use set holds OEM1.INF in upper case, and the lower-case oem1.inf is still taken as
    // in use.
    driver_store_state().in_use.insert("OEM1.INF");

    EXPECT_FALSE(uninstall_oem_inf("oem1.inf", false));
    EXPECT_TRUE(uninstall_oem_inf("OEM2.INF", false));
    EXPECT_EQ(store.stored(), (Names{"oem1.inf"}));
    EXPECT_TRUE(uninstall_oem_inf("oem1.inf", true));
    EXPECT_TRUE(store.stored().empty());
    // The file is already gone, so even a forced uninstall returns false.
    EXPECT_FALSE(uninstall_oem_inf("oem1.inf", true));
}

}  // namespace
}  // namespace tavolex::os
