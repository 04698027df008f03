/*
 * Checks kill_process, is_process_running, wait_process_end, stop_processes and wait_seconds
 * against a process table that tests fill. Its snapshot can turn empty after a set number of
 * looks, and its terminate records pids. Names match regardless of case, by the end of the
 * executable name or by the command name; only own processes are stopped, while running checks see
 * every user's. Waits nap through the fixture's hand-moved clock and dispatch UI events, so limits
 * are counted in naps. Two tests use the real process list with spawned programs.
 */
#include "link/process_control.h"

#include <cctype>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "link_fixture.h"
#include "platform/os/process_list.h"

namespace tavolex {
namespace {

using testing::LinkTest;

// Builds a process entry; own marks it as the test user's, and the command name defaults to empty.
os::ProcessInfo proc(int pid, std::string exe, bool own, std::string command = "") {
    os::ProcessInfo p;
    p.pid = pid;
    p.exe_name = std::move(exe);
    p.own = own;
    p.command_name = std::move(command);
    return p;
}

// A process list that tests fill; records which processes were stopped.
class FakeProcessTable : public os::ProcessTable {
public:
    std::vector<os::ProcessInfo> snapshot() override {
        ++snapshots;
        // After running_for_snapshots looks the list is empty, as if the processes ended: with 3,
        // looks 1 to 3 see them and the fourth sees none.
        if (running_for_snapshots >= 0 && snapshots > running_for_snapshots) return {};
        return processes;
    }
    bool terminate(const os::ProcessInfo& p) override {
        terminated.push_back(p.pid);
        // terminate_answer lets a test make every stop report failure.
        return terminate_answer;
    }
    std::vector<os::ProcessInfo> processes;
    std::vector<int> terminated;
    bool terminate_answer = true;
    int snapshots = 0;
    int running_for_snapshots = -1;  // -1: the list never changes
};

class ProcessControlTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // Every process lookup in these tests goes to this table, which is unset again before it
        // is destroyed.
        os::set_process_table(&table);
    }
    void TearDown() override {
        os::set_process_table(nullptr);
        LinkTest::TearDown();
    }
    FakeProcessTable table;
};

TEST_F(ProcessControlTest, KillStopsTheFirstOwnProcessWhoseNameEndsWithTheName) {
    table.processes = {proc(10, "", true),           proc(11, "bash", true),       proc(12, "VOROVA.exe", false),
                       proc(13, "MyVorova.EXE", true), proc(14, "vorova.exe", true)};
    EXPECT_TRUE(kill_process("vorova.exe"));
    EXPECT_EQ(table.terminated, std::vector<int>{13});

    table.terminated.clear();
    // When terminate fails, kill_process returns false, having still tried only pid 13.
    table.terminate_answer = false;
    EXPECT_FALSE(kill_process("Vorova.EXE"));
    EXPECT_EQ(table.terminated, std::vector<int>{13});
}

TEST_F(ProcessControlTest, AProgramStartedThroughAScriptMatchesByItsCommandName) {
    // Pid 11 runs an interpreter whose command name ends in vorova.exe and is the first own match;
    // pid 12's matching command belongs to another user.
    table.processes = {proc(10, "bash", true, "bash"), proc(11, "python3", true, "tool vorova.exe"),
                       proc(12, "sh", false, "VOROVA.EXE"), proc(13, "sh", true, "VOROVA.EXE")};
    EXPECT_TRUE(is_process_running("vorova.exe"));
    EXPECT_TRUE(kill_process("vorova.exe"));
    EXPECT_EQ(table.terminated, std::vector<int>{11});

    table.processes = {proc(10, "bash", true, "bash"), proc(13, "sh", true, "VOROVA.EXE")};
    table.terminated.clear();
    EXPECT_TRUE(kill_process("Vorova.exe"));
    EXPECT_EQ(table.terminated, std::vector<int>{13});
}

TEST_F(ProcessControlTest, KillWithoutMatchAndEmptyNamesNeverMatch) {
    // rova.exe is not an ending of the searched name's match rule, the nameless entry matches
    // nothing, and another user's process is skipped.
    table.processes = {proc(10, "", true), proc(11, "rova.exe", true), proc(12, "vorova.exe", false)};
    EXPECT_FALSE(kill_process("vorova.exe"));
    EXPECT_TRUE(table.terminated.empty());
    EXPECT_TRUE(log_lines().empty());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ProcessControlTest, RunningSeesEveryUsersProcesses) {
    // Another user's process counts as running; neither vanokit.exe nor x is an ending of
    // Vanokitx64.exe.
    table.processes = {proc(10, "", true), proc(12, "Vanokitx64.exe", false)};
    EXPECT_TRUE(is_process_running("vanokitx64.exe"));
    EXPECT_FALSE(is_process_running("vanokit.exe"));
    EXPECT_FALSE(is_process_running("x"));
}

TEST_F(ProcessControlTest, WaitProcessEndReturnsAtOnceWhenNothingRuns) {
    // With no process listed the wait returns before any nap or dispatch.
    wait_process_end("vanokit.exe");
    EXPECT_EQ(naps, 0);
    EXPECT_EQ(ui.events_dispatched, 0);
}

TEST_F(ProcessControlTest, WaitProcessEndDispatchesUntilTheProcessIsGone) {
    // DebugMode makes each round log "attesa"; with the list empty at the fourth look, three
    // rounds each dispatch, nap and log.
    settings().DebugMode = true;
    table.processes = {proc(20, "Vanokit.exe", true)};
    table.running_for_snapshots = 3;
    wait_process_end("vanokit.exe");
    EXPECT_EQ(ui.events_dispatched, 3);
    EXPECT_EQ(naps, 3);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"attesa", "attesa", "attesa"}));
}

TEST_F(ProcessControlTest, WaitProcessEndGivesUpAfterItsLimitWithOneLine) {
    table.processes = {proc(20, "Vanokit.exe", true)};
    // One second per nap, so the nap count equals WaitProcessLimitSeconds when the wait gives up
    // with its single line.
    nap_ms = 1000;
    wait_process_end("vanokit.exe");
    EXPECT_EQ(naps, static_cast<int>(WaitProcessLimitSeconds));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"wait_process_end: vanokit.exe still running, wait abandoned"});
}

TEST_F(ProcessControlTest, WaitProcessEndKeepsItsLimitWhenTheClockIsSetBack) {
    table.processes = {proc(20, "Vanokit.exe", true)};
    // From 02:59:50 the clock is set back an hour after 20 naps; the wait still ends after
    // WaitProcessLimitSeconds naps.
    clock.set(os::DateTime{2024, 10, 27, 2, 59, 50, 0});
    link_hooks().nap = [this] {
        ++naps;
        clock.advance_ms(1000);
        if (naps == 20) clock.advance_ms(-3'600'000);  // the end of summer time
    };
    wait_process_end("vanokit.exe");
    EXPECT_EQ(naps, static_cast<int>(WaitProcessLimitSeconds));
}

TEST_F(ProcessControlTest, StopProcessesStopsEveryOwnMatchAndWaitsUntilTheyAreGone) {
    table.processes = {proc(10, "vorova.exe", true), proc(11, "VOROVA.EXE", false), proc(12, "bash", true),
                       proc(13, "sh", true, "VOROVA.EXE")};
    // Own pids 10 and 13, the latter by command name, are stopped in each of two rounds before the
    // third look finds none; another user's pid 11 is never touched.
    table.running_for_snapshots = 2;  // gone at the third look
    EXPECT_TRUE(stop_processes("vorova.exe"));
    EXPECT_EQ(table.terminated, (std::vector<int>{10, 13, 10, 13}));  // another user's never
    EXPECT_EQ(naps, 2);
    EXPECT_EQ(ui.events_dispatched, 2);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"stop_processes: vorova.exe still running, stopped"});
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ProcessControlTest, StopProcessesWaitsNotAtAllWhenNoneOfOursRuns) {
    // No own match: nothing stopped, no nap, no dispatch, no log.
    table.processes = {proc(11, "vorova.exe", false), proc(12, "bash", true)};
    EXPECT_TRUE(stop_processes("vorova.exe"));
    EXPECT_TRUE(table.terminated.empty());
    EXPECT_EQ(naps, 0);
    EXPECT_EQ(ui.events_dispatched, 0);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(ProcessControlTest, StopProcessesGivesUpOnOneThatWillNotEnd) {
    table.processes = {proc(10, "vorova.exe", true)};
    // Stops always fail, so after StopProcessesLimitSeconds one-second naps it returns false and
    // logs a line naming 5 s.
    table.terminate_answer = false;
    nap_ms = 1000;
    EXPECT_FALSE(stop_processes("vorova.exe"));
    EXPECT_EQ(naps, static_cast<int>(StopProcessesLimitSeconds));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"stop_processes: vorova.exe still running after 5 s, not stopped"});
}

TEST_F(ProcessControlTest, WaitSecondsDispatchesUntilTheTimeHasPassed) {
    struct Case {
        double seconds;
        int dispatches;
    };
    // Each nap moves the clock 100 ms.
    nap_ms = 100;
    // Dispatches are one more than naps: 0 and -3 s still dispatch once; 0.5 s at 100 ms per nap
    // takes 5 naps and 6 dispatches; 7 s takes 70 naps and 71 dispatches.
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{0.1, 2}, Case{0.5, 6}, Case{7.0, 71}}) {
        ui.events_dispatched = 0;
        naps = 0;
        wait_seconds(c.seconds);
        EXPECT_EQ(ui.events_dispatched, c.dispatches) << c.seconds;
        EXPECT_EQ(naps, c.dispatches - 1) << c.seconds;
    }
}

TEST_F(ProcessControlTest, WaitSecondsStopsAtMidnight) {
    // Starting 500 ms before midnight with 100 ms naps, the wait ends after 6 dispatches once the
    // hour reads 0, long before 10 s.
    clock.set(os::DateTime{2024, 3, 5, 23, 59, 59, 500});
    nap_ms = 100;
    wait_seconds(10);
    EXPECT_EQ(ui.events_dispatched, 6);
    EXPECT_EQ(clock.now().hour, 0);
}

// The real process list: a copy of sleep named like the transfer program.
TEST(ProcessControlSystem, KillStopsARealProcessByTheEndOfItsName) {
    os::set_process_table(nullptr);
    const testing::TempFolder dir("tavolex-kill");
    // A name of this test's own, so that no other program of the machine matches it.
    const std::string tag = "Kill" + std::to_string(getpid());
    const std::string name = "My" + tag + ".exe";
    std::string exe = dir.root() + name;
    // The sleep binary copied under the test's name and run for 30 s, argv[0] being the bare name.
    std::filesystem::copy_file("/bin/sleep", exe);
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
    std::string arg0 = name;
    char arg1[] = "30";
    char* argv[] = {arg0.data(), arg1, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);

    // A lower-case lookup finds it and an upper-case kill stops it, so case is ignored; the name
    // lacks the My prefix, so matching is by the end of the name.
    std::string lower = tag + ".exe", upper = tag + ".EXE";
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(is_process_running(lower));
    EXPECT_TRUE(kill_process(upper));
    int status = 0;
    // Reaping the child shows it ended by a signal; afterwards the full name is neither running
    // nor killable.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(is_process_running("my" + lower));
    EXPECT_FALSE(kill_process("my" + lower));
}

// A program started through a script runs as the interpreter; its command name still names it.
TEST(ProcessControlSystem, KillStopsAScriptByItsCommandName) {
    os::set_process_table(nullptr);
    const testing::TempFolder dir("tavolex-kill-script");
    const std::string name = "S" + std::to_string(getpid()) + ".EXE";
    const std::string script = dir.root() + name;
    {
        std::ofstream out(script);
        // A shell script that loops until killed, so it is still running when looked up.
        out << "#!/bin/sh\nwhile :; do sleep 0.2; done\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    std::string arg0 = script;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, script.c_str(), nullptr, nullptr, argv, environ), 0);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The interpreter has started once its command name is the script's.
    for (int i = 0; i < 100 && !is_process_running(lower); ++i) usleep(10000);
    // The script is found and stopped by its lower-cased name, then reaped as ended by a signal.
    EXPECT_TRUE(kill_process(lower));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
}

}  // namespace
}  // namespace tavolex
