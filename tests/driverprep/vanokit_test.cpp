/*
 * Tests the INF store tool, mostly in-process through run_vanokit and at the end as the built
 * executables. Each test makes a TempStore, which points WINDIR at a fresh folder, and puts INF
 * files into it. It then compares the exit code, the message text and the names left in the inf
 * folder with the expected ones. The cases pin the tool's rules for reading the command line,
 * storing a copy, removing stored copies by name and searching file contents chunk by chunk.
 */
#include "driverprep/vanokit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>
#include <vector>

#include "tests/driverprep/temp_store.h"

// The process environment, passed to posix_spawn so the child sees the WINDIR that TempStore set.
extern char** environ;

namespace tavolex::driverprep {
namespace {

using Names = std::set<std::string>;
using tavolex::testing::TempStore;

// exit_code is what the tool returned and messages is everything it wrote to its message stream.
struct Outcome {
    int exit_code;
    std::string messages;
};

// Runs the tool in this process, collecting its messages in a string stream instead of a console.
Outcome vanokit(const std::string& command_line) {
    std::ostringstream messages;
    const int code = run_vanokit(command_line, messages);
    return {code, messages.str()};
}

TEST(Vanokit, CommandLineTailJoinsArgumentsAndSkipsLeadingBlanks) {
    struct Case { std::vector<const char*> argv; std::string tail; };
    // Arguments are joined by one blank and leading blanks and tabs are dropped, but trailing ones
    // stay. For example " \t x.inf " and "/Del" give "x.inf  /Del" with two blanks, and "  " and
    // "\t" join to "   \t", which is all blank and gives "". Quotes are kept as typed.
    const Case cases[] = {
        {{"Vanokit"}, ""},
        {{"Vanokit", "  ", "\t"}, ""},
        {{"Vanokit", "/opt/my drivers/ftdibus.inf"}, "/opt/my drivers/ftdibus.inf"},
        {{"Vanokit", "/opt/my", "drivers/ftdibus.inf"}, "/opt/my drivers/ftdibus.inf"},
        {{"Vanokit", " \t x.inf ", "/Del"}, "x.inf  /Del"},
        {{"Vanokit", "\"q r.inf\""}, "\"q r.inf\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(command_line_tail(static_cast<int>(c.argv.size()), c.argv.data()), c.tail);
}

TEST(Vanokit, AFileThatIsNoInfIsNotStored) {
    TempStore store;
    // A file whose name does not end in .inf gives exit code 0 and leaves the store empty.
    const Outcome r = vanokit(store.put("etc/hostname", "till-7\n"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(store.stored().empty());
}

TEST(Vanokit, EmptyCommandLineShowsUsage) {
    TempStore store;
    // With nothing to act on the tool still exits with 0 and only prints the usage line.
    EXPECT_EQ(vanokit("").exit_code, 0);
    EXPECT_EQ(vanokit("").messages, "Usage : Vanokit inf_pathname [/Del]\n");
    EXPECT_TRUE(store.stored().empty());
}

TEST(Vanokit, MissingWindirFailsWithAMessageAndWritesNothing) {
    TempStore store;
    const std::string inf = store.put("drv/ftdibus.inf", "bus");
    store.put(store.inf + "oem0.inf", "FTDIBUS.INF");
    ::unsetenv("WINDIR");
    for (const std::string& line : {inf, inf + " /Del"}) {
        const Outcome r = vanokit(line);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_NE(r.messages.find("WINDIR"), std::string::npos);
    }
    EXPECT_EQ(store.stored(), (Names{"oem0.inf"}));
}

TEST(Vanokit, PreinstallCopiesTheWholeCommandLineAsPath) {
    TempStore store;
    const std::string bus = store.put("my drivers/ftdibus.inf", "[Version]\r\nbus\r\n");
    // A successful store gives exit code 1 and no message. The copy keeps the INF's bytes and is
    // named oem0.inf in the empty store.
    const Outcome first = vanokit(bus);
    EXPECT_EQ(first.exit_code, 1);
    EXPECT_EQ(first.messages, "");
    EXPECT_EQ(TempStore::read(store.inf + "oem0.inf"), "[Version]\r\nbus\r\n");

    // The same INF again reuses its stored copy.
    EXPECT_EQ(vanokit(bus).exit_code, 1);
    EXPECT_EQ(store.stored(), (Names{"oem0.inf"}));

    // A missing INF, or a switch not spelt " /Del", is a path that does not exist.
    for (const std::string& line : {store.root + "my drivers/ftdiport.inf", bus + " /del", bus + " "}) {
        SCOPED_TRACE(line);
        const Outcome r = vanokit(line);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.messages, "");
    }
    EXPECT_EQ(store.stored(), (Names{"oem0.inf"}));
}

TEST(Vanokit, RemovalTakesOnlyTheFirstMatchForcingALaterOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> stored;  // name, contents
        bool in_use;  // oem0.inf and oem1.inf in use
        std::string command_line;
        int exit_code;
        Names left;
    };
    // oem0.inf holds FTDIBUS.INF inside other text, so a match needs only to contain the
    // upper-cased bare name somewhere in the file. oem2.inf holds the other driver's name.
    const std::vector<std::pair<std::string, std::string>> first_matches = {
        {"oem0.inf", "CatalogFile=FTDIBUS.INF"}, {"oem1.inf", "FTDIBUS.INF"}, {"oem2.inf", "FTDIPORT.INF"}};
    const std::vector<std::pair<std::string, std::string>> later_matches = {
        {"oem0.inf", "FTDIPORT.INF"}, {"oem1.inf", "FTDIBUS.INF"}, {"OEM2.INF", "FTDIBUS.INF"}};
    // Rules shown by the cases. The bare name is taken after the last '/' or '\\', upper-cased and
    // searched for case-sensitively. Only stored files named oem… are searched, whatever their
    // case. Only one match is removed per run. A bare name of 128 characters is refused. A path of
    // 247 + 12 = 259 characters is accepted, while 260 characters gives exit code 0 and removes
    // nothing.
    const Case cases[] = {
        {"first match removed", first_matches, false, "/drv/ftdibus.inf /Del", 1, {"oem1.inf", "oem2.inf"}},
        {"first match in use stays", first_matches, true, "/drv/ftdibus.inf /Del", 0,
         {"oem0.inf", "oem1.inf", "oem2.inf"}},
        {"later match forced out", later_matches, true, "/drv/ftdibus.inf /Del tail", 1, {"oem0.inf", "OEM2.INF"}},
        {"backslash path, bare name", later_matches, false, "C:\\Drv\\FtdiBus.Inf /Del", 1,
         {"oem0.inf", "OEM2.INF"}},
        {"name without folder", later_matches, false, "ftdiport.inf /Del", 1, {"oem1.inf", "OEM2.INF"}},
        {"name case-sensitive in file", {{"oem0.inf", "ftdibus.inf"}}, false, "/drv/ftdibus.inf /Del", 0,
         {"oem0.inf"}},
        {"no match", first_matches, false, "/drv/other.inf /Del", 0, {"oem0.inf", "oem1.inf", "oem2.inf"}},
        {"no stored INF", {{"plain.inf", "FTDIBUS.INF"}}, false, "/drv/ftdibus.inf /Del", 0, {"plain.inf"}},
        {"empty name", {{"oem0.inf", "/drv/"}}, false, "/drv/ /Del", 0, {"oem0.inf"}},
        {"name too long", {{"oem0.inf", std::string(128, 'A')}}, false, "/" + std::string(128, 'a') + " /Del", 0,
         {"oem0.inf"}},
        {"longest path", {{"oem0.inf", "FTDIBUS.INF"}}, false, std::string(247, 'x') + "/ftdibus.inf /Del", 1, {}},
        {"path too long", {{"oem0.inf", "FTDIBUS.INF"}}, false, std::string(248, 'x') + "/ftdibus.inf /Del", 0,
         {"oem0.inf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore store;
        // Files are written straight into the inf folder, as an earlier store would have left
        // them.
        for (const auto& [name, contents] : c.stored) store.put(store.inf + name, contents);
        if (c.in_use) {
            // Marks the two files as in use in the driver store state, which TempStore resets on
            // both ends of its life.
            os::driver_store_state().in_use.insert("oem0.inf");
            os::driver_store_state().in_use.insert("oem1.inf");
        }
        const Outcome r = vanokit(c.command_line);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.messages, "");
        EXPECT_EQ(store.stored(), c.left);
    }
}

TEST(Vanokit, FileContainsTextSearchesEachChunkUpToItsFirstZero) {
    TempStore store;
    const std::string name = "FTDIBUS.INF";
    // With this filler, the name in "filler + name" starts at ChunkReadSize - 4 and straddles the
    // first chunk's end. With "1234" added it starts exactly at ChunkReadSize, inside the second
    // chunk.
    const std::string filler(ChunkReadSize - 4, 'x');
    struct Case { const char* what; std::string bytes; bool found; };
    // A zero byte only ends the search in its own chunk. "a\0" + filler + "..." is ChunkReadSize +
    // 1 bytes long, so the name after it lies in the second chunk and is found.
    const Case cases[] = {
        {"plain", "a FTDIBUS.INF b", true},
        {"other case", "ftdibus.inf", false},
        {"after a zero byte", std::string("a\0FTDIBUS.INF", 13), false},
        {"after a zero byte, next chunk", std::string("a\0", 2) + filler + "..." + name, true},
        {"across the chunk boundary", filler + name, false},
        {"wholly in the second chunk", filler + "1234" + name, true},
        {"empty file", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileContainsText(store.put("f.inf", c.bytes), name), c.found);
    }
    // A missing file and a folder both count as not containing the text.
    EXPECT_FALSE(FileContainsText(store.root + "missing.inf", name));
    EXPECT_FALSE(FileContainsText(store.root, name));
}

// Runs the built tool with WINDIR of the current environment; stderr is captured.
Outcome run_tool(const std::string& tool, const std::vector<std::string>& args, const std::string& err_file) {
    // argv points into tool and args, which outlive the spawn, and ends with the null entry
    // execve-style calls need.
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stderr, descriptor 2, goes to err_file, which is truncated first so each run
    // reads only its own messages.
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    // A child that did not exit normally reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempStore::read(err_file)};
}

TEST(Vanokit, InstalledUnderItsThreeNames) {
    TempStore store;
    const std::string err = store.root + "stderr.txt";
    const std::string bus = store.put("my drivers/ftdibus.inf", "[Version]\r\nbus\r\n");
    for (const char* name : {"Vanokit.exe", "Vanokitx64.exe", "Vanokitx86.exe"}) {
        SCOPED_TRACE(name);
        const std::string tool = std::string(VANOKIT_DIR) + name;
        const Outcome usage = run_tool(tool, {}, err);
        EXPECT_EQ(usage.exit_code, 0);
        EXPECT_EQ(usage.messages, "Usage : Vanokit inf_pathname [/Del]\n");
        // Two arguments joined by a blank give the folder "my drivers". The first executable
        // stores oem0.inf, and the other two find that copy already there and add nothing.
        EXPECT_EQ(run_tool(tool, {store.root + "my", "drivers/ftdibus.inf"}, err).exit_code, 1);
        EXPECT_EQ(store.stored(), (Names{"oem0.inf"}));
    }
    // oem0.inf now holds the copied INF text, which lacks FTDIBUS.INF, so nothing matches. Once it
    // holds the name, removal succeeds and empties the store.
    EXPECT_EQ(run_tool(std::string(VANOKIT_DIR) + "Vanokit.exe", {"/x/ftdibus.inf", "/Del"}, err).exit_code, 0);
    store.put(store.inf + "oem0.inf", "FTDIBUS.INF");
    EXPECT_EQ(run_tool(std::string(VANOKIT_DIR) + "Vanokit.exe", {"/x/ftdibus.inf", "/Del"}, err).exit_code, 1);
    EXPECT_TRUE(store.stored().empty());
}

}  // namespace
}  // namespace tavolex::driverprep
