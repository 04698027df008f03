// The user's road through the shell against the stand-in register: start, port, model, release,
// new programming or update, the setup menu and its two menus, RESET, and back.
#include "image/default_files.h"
#include "image/record_layout.h"
#include "link/ecr_tables.h"

#include <chrono>
#include <cstring>
#include <thread>
#include "image/prg_mode.h"
#include "platform/os/locale.h"
#include "platform/os/process.h"
#include "shell/frm_menus.h"
#include "shell/frm_pres.h"
#include "shell/frm_principale.h"
#include "shell/frm_setup.h"

#include "tests/shell/shell_fixture.h"

namespace tavolex::testing {
namespace {

using namespace std::chrono_literals;

class RoadTest : public ShellTest {
protected:
    // The decimal separator is forced to a comma for the whole test, so the start log reads
    // "6,01.0" on any machine; the destructor clears it so later tests see the system setting
    // again.
    RoadTest() : ShellTest(true) { os::set_decimal_separator_override(','); }
    ~RoadTest() override { os::clear_decimal_separator_override(); }

    // Each accessor returns the form's one instance from forms::window, so a test can reach a
    // window before it is shown or after it is hidden.
    FrmPres& pres() { return forms::window<FrmPres>(); }
    FrmPrincipale& main_window() { return forms::window<FrmPrincipale>(); }
    FrmSetup& setup_menu() { return forms::window<FrmSetup>(); }

    // An empty command line is the plain start; tests also pass "sToP", "DEBUG" and "Debug", so
    // the switches work in any letter case.
    void start(const std::string& command_line = "") { start_program(root(), command_line); }

    // Starts, picks the model and answers the main window's question; the setup menu is then shown.
    void start_to_setup_menu(int model, bool new_programming = true, const std::string& command_line = "") {
        start(command_line);
        (model == 0 ? pres().C_KV40 : pres().C_KV60).click();
        // The answer is queued before the click because the question is asked during the click and
        // takes the next queued answer; Yes copies the factory defaults, No keeps the data
        // folder's files.
        ui.next_answers.push_back(new_programming ? os::MsgAnswer::Yes : os::MsgAnswer::No);
        (new_programming ? main_window().C_NuovaProgrammazione : main_window().C_ModificaProgrammazione).click();
        ASSERT_TRUE(setup_menu().visible());
    }

    // Builds the path of a model's factory file and reads it: model 1 with "PRG_MODE.BIN" reads
    // Dati/ECRKV60/ECRKV60_PRG_MODE.BIN, and any other model reads from the ZORUZ40 folder.
    std::string model_default(int model, const std::string& file) const {
        const std::string folder = model == 0 ? "ZORUZ40" : "ECRKV60";
        return read_file(dati() + folder + "/" + folder + "_" + file);
    }
    // Tests read this count before an action and again after it, to see how many runs of the
    // transfer program the action started.
    std::size_t vorova_calls() const { return reg().calls().size(); }
    standins::StandinProgramFolder& reg() const { return *standin_; }
};

TEST_F(RoadTest, StopEndsAfterThePortSearchWithoutShowingTheStartScreen) {
    // The device list has no COM caption, so the port search at start finds no register.
    os::set_device_captions(std::vector<std::string>{"ACPI x64-based PC"});
    // The "sToP" switch ends the program right after the port search, so the start screen is never
    // shown.
    start("sToP");
    EXPECT_TRUE(ui.ended);
    const auto lines = log_lines();
    ASSERT_GE(lines.size(), 2u);
    // Only the CPU word differs from the next test's start line ("x64" here, "x86" there),
    // matching the "x64-based" and "x86-based" captions each test sets.
    EXPECT_EQ(lines.front(), "Start Programm V. 6.0.1 So: 6,01.0 x64");
    EXPECT_EQ(lines.back(), "End Programm");
    EXPECT_EQ(read_file(setup() + "Language.ini"), std::string(1, '\0'));
    EXPECT_TRUE(pres().Timer_TestCom.timer_enabled());  // the search found nothing
}

TEST_F(RoadTest, RegisterFoundAtStartShowsItsPortOnGreen) {
    // The COM4 caption is the register's port, so the start screen shows 4 on green and stops its
    // search timer.
    os::set_device_captions(std::vector<std::string>{"ACPI x86-based PC", "USB Serial Port (COM4)"});
    start();
    EXPECT_TRUE(pres().visible());
    EXPECT_EQ(pres().E_ComPort.text(), "4");
    EXPECT_EQ(pres().E_ComPort.back_color(), forms::rgb(0, 255, 0));
    EXPECT_FALSE(pres().Timer_TestCom.timer_enabled());
    EXPECT_EQ(log_lines().front(), "Start Programm V. 6.0.1 So: 6,01.0 x86");
    // The caption ends with the version after a run of 92 blanks.
    EXPECT_TRUE(pres().caption().ends_with(std::string(92, ' ') + "V. 6.0.1"));
    // check_layout returns an empty list when no control breaks the layout rules.
    EXPECT_TRUE(forms::layout::check_layout(pres()).empty());
}

TEST_F(RoadTest, WithoutARegisterTheTimerSearchesUntilTheMainWindowSetsThePort) {
    // With DEBUG and no port found, the start screen stays up and its search timer runs.
    start("DEBUG");
    EXPECT_TRUE(pres().Timer_TestCom.timer_enabled());
    EXPECT_EQ(pres().E_ComPort.text(), "0");
    // The register appears on COM6 only after the start, so only the timer can find it.
    os::set_device_captions(std::vector<std::string>{"USB Serial Port (COM6)"});
    reg().set_register_port(6);
    // A typed port that is not the register's is overwritten once the timer fires.
    pres().E_ComPort.set_text("9");
    forms::elapse_timers(3000);
    EXPECT_EQ(pres().E_ComPort.text(), "6");  // a typed number gives way to the search
    EXPECT_TRUE(pres().Timer_TestCom.timer_enabled());
    // Choosing the model copies the port box into the settings; the next timer tick then stops the
    // search and logs the port.
    pres().C_KV40.click();
    EXPECT_EQ(settings().ComPort, 6);
    forms::elapse_timers(3000);
    EXPECT_FALSE(pres().Timer_TestCom.timer_enabled());
    EXPECT_EQ(log_lines().back(), "Timer_TestCom: 6");
}

TEST_F(RoadTest, ModelButtonOpensTheMainWindowWithTheReleaseAndNotesThePort) {
    start();
    // A typed port is taken as it stands, even though the search found no register on it.
    pres().E_ComPort.set_text("7");
    pres().C_KV60.click();
    const Settings& s = settings();
    EXPECT_EQ(s.ModelIndex, 1);
    EXPECT_EQ(s.PathModel, dati() + "ECRKV60/");
    // For ECRKV60 the PLU table holds 3000 entries; the receive tests below check PLU counts
    // against this limit.
    EXPECT_EQ(s.MaxPlu, 3000);
    EXPECT_EQ(s.ComPort, 7);
    EXPECT_TRUE(main_window().visible());
    EXPECT_FALSE(pres().visible());
    EXPECT_EQ(main_window().caption(), "Tavolex   ECRKV60");
    EXPECT_EQ(main_window().L_Release_Fw.caption(), standins::default_release);
    // port.ini holds the port as a single byte: port 7 is the byte 7.
    EXPECT_EQ(read_file(root() + "port.ini"), std::string(1, '\7'));
    EXPECT_EQ(s.LinkState, 0);
    EXPECT_TRUE(forms::layout::check_layout(main_window()).empty());

    // Going back unloads the main window, so choosing a model again builds it fresh, with the
    // other model's caption and path.
    main_window().C_Back.click();
    EXPECT_TRUE(pres().visible());
    EXPECT_FALSE(main_window().loaded());
    pres().C_KV40.click();  // the other model after going back
    EXPECT_EQ(main_window().caption(), "Tavolex   ZORUZ40");
    EXPECT_EQ(settings().PathModel, dati() + "ZORUZ40/");
}

TEST_F(RoadTest, PortBoxGivesThePortOrOne) {
    start();
    // An empty box, zero and 300 all give port 1, while 255 is kept; each pass goes back so the
    // next click starts again from the start screen.
    for (auto [box, port] : {std::pair{"", 1}, std::pair{"0", 1}, std::pair{"300", 1}, std::pair{"255", 255}}) {
        pres().E_ComPort.set_text(box);
        pres().C_KV40.click();
        EXPECT_EQ(settings().ComPort, port) << box;
        main_window().C_Back.click();
    }
}

TEST_F(RoadTest, RegisterOfAnotherFamilyEndsTheProgram) {
    // A release text from another family; the model button reads it from the register and then
    // ends the program.
    const std::string other = "OTHERFAMILY         FW rel.1.00     ";
    reg().set_release(other);
    start();
    set_lang_text("FRM_ALL_WRONG_ECR", "Wrong cash register");
    pres().C_KV40.click();
    EXPECT_TRUE(ui.ended);
    ASSERT_FALSE(ui.shown.empty());
    // The message is the register's release text, a carriage return, then the language file's
    // text.
    EXPECT_EQ(ui.shown.back().text, other + "\rWrong cash register");
}

TEST_F(RoadTest, NewProgrammingCopiesTheDefaultsOnlyOnYes) {
    start();
    pres().C_KV60.click();
    // The "old" content shows whether the factory copy was made.
    write_file(dati() + "PRG_MODE.BIN", "old");
    // No to the overwrite question leaves both the file and the main window as they were.
    ui.next_answers.push_back(os::MsgAnswer::No);
    main_window().C_NuovaProgrammazione.click();
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), "old");
    EXPECT_TRUE(main_window().visible());
    EXPECT_EQ(ui.shown.back().text, "Overwrite current setting with default?");
    EXPECT_EQ(ui.shown.back().buttons, os::MsgButtons::YesNo);

    ui.next_answers.push_back(os::MsgAnswer::Yes);
    main_window().C_NuovaProgrammazione.click();
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), model_default(1, "PRG_MODE.BIN"));
    EXPECT_TRUE(setup_menu().visible());
    EXPECT_FALSE(main_window().visible());
    // DecimalPos is taken from the image loaded after the copy.
    EXPECT_EQ(settings().DecimalPos, program_image().PrgModeImage.DecimalPosition);
}

TEST_F(RoadTest, NewProgrammingWithoutAFactoryFileKeepsTheOldProgrammingClosed) {
    start();
    pres().C_KV60.click();
    write_file(dati() + "PRG_MODE.BIN", "old");
    // Only the PLU factory file is gone, yet the programming file keeps "old"; the copy error also
    // keeps the setup menu closed.
    std::filesystem::remove(dati() + "ECRKV60/ECRKV60_PRG_PLU.BIN");
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    main_window().C_NuovaProgrammazione.click();
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), "old");
    EXPECT_EQ(ui.shown.back().text, "Error During copy PRG_MODE_PLUE");
    EXPECT_TRUE(main_window().visible());
    EXPECT_FALSE(setup_menu().visible());
}

TEST_F(RoadTest, UpdateKeptFromTheDataFolderCopiesOnlyMissingFiles) {
    start();
    pres().C_KV40.click();
    // Cancel closes the three-way question without copying anything.
    ui.next_answers.push_back(os::MsgAnswer::Cancel);
    main_window().C_ModificaProgrammazione.click();
    EXPECT_FALSE(exists(dati() + "PRG_MODE.BIN"));
    EXPECT_EQ(ui.shown.back().buttons, os::MsgButtons::YesNoCancel);

    // No keeps the data folder's files and fills in missing ones from the defaults: the ZORUZ40
    // programming comes from the V105 subfolder, the PLU file from the model folder.
    ui.next_answers.push_back(os::MsgAnswer::No);
    main_window().C_ModificaProgrammazione.click();
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), read_file(dati() + "ZORUZ40/V105/ZORUZ40_PRG_MODE.BIN"));
    EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), model_default(0, "PRG_PLU.BIN"));
    EXPECT_TRUE(setup_menu().visible());

    // A programming already there is kept.
    setup_menu().C_Exit.click();
    // The second update, again answered No, must keep the edited file and not copy over it.
    ASSERT_TRUE(main_window().visible());
    std::string kept = read_file(dati() + "PRG_MODE.BIN");
    kept[67] = 2;  // decimal position
    write_file(dati() + "PRG_MODE.BIN", kept);
    ui.next_answers.push_back(os::MsgAnswer::No);
    main_window().C_ModificaProgrammazione.click();
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), kept);
    EXPECT_EQ(settings().DecimalPos, 2);
}

TEST_F(RoadTest, UpdateKeptFromTheDataFolderGoesOnPastAMissingModelFile) {
    // A model file that cannot be copied does not stop the update: the loads decide (a PLU file
    // that is missing loads as an empty table), and the copy error is logged at the end.
    struct Case {
        std::string missing;  // the model file taken away
        bool main_window_stays_loaded;
        bool setup_menu_opens;
    };
    // When the programming default is missing, the main window unloads back to the start screen;
    // when the PLU default is missing, the setup menu still opens.
    for (const Case& c : {Case{"ZORUZ40/V105/ZORUZ40_PRG_MODE.BIN", false, false},
                          Case{"ZORUZ40/ZORUZ40_PRG_PLU.BIN", true, true}}) {
        // Each pass starts from a data folder without both files and with fresh defaults, so the
        // file removed in the last pass is back.
        std::filesystem::remove(dati() + "PRG_MODE.BIN");
        std::filesystem::remove(dati() + "PRG_PLU.BIN");
        install_model_defaults();
        std::filesystem::remove(dati() + c.missing);
        start();
        pres().C_KV40.click();
        ui.next_answers.push_back(os::MsgAnswer::No);
        main_window().C_ModificaProgrammazione.click();
        EXPECT_EQ(main_window().loaded(), c.main_window_stays_loaded) << c.missing;
        EXPECT_EQ(pres().visible(), !c.main_window_stays_loaded) << c.missing;
        EXPECT_EQ(forms::window_exists<FrmSetup>() && setup_menu().visible(), c.setup_menu_opens) << c.missing;
        EXPECT_FALSE(ui.ended) << c.missing;
        const auto lines = log_lines();
        ASSERT_FALSE(lines.empty());
        // rfind at position 0 checks that the line starts with this text, so the last log line is
        // the update's own copy error.
        EXPECT_EQ(lines.back().rfind("FrmPrincipale C_ModificaProgrammazione: ", 0), 0u) << lines.back();
        // The windows are dropped so the next pass starts the program again from nothing.
        forms::reset_windows();
    }
}

TEST_F(RoadTest, UpdateFromTheRegisterReceivesBothFiles) {
    // The register's programming differs from the factory file only in its business ID, so the
    // test can tell which file reached the data folder.
    std::string prg = model_default(1, "PRG_MODE.BIN");
    prg[25] = 0x42;  // business ID
    const std::string plu = model_default(1, "PRG_PLU.BIN");
    reg().put_in_register("PRG_MODE.BIN", prg);
    reg().put_in_register("PRG_PLU.BIN", plu);
    start();
    pres().C_KV60.click();
    // Yes to the question receives both files from the register.
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    main_window().C_ModificaProgrammazione.click();
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), prg);
    EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), plu);
    EXPECT_EQ(program_image().PrgModeImage.BusinessID[0], 0x42);
    EXPECT_TRUE(setup_menu().visible());
    EXPECT_EQ(main_window().mouse_pointer(), forms::MousePointer::Default);
    // The only message is the question itself: a full receive shows no error.
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Get Setting from Cash register?"});
}

TEST_F(RoadTest, FailedPluReceiveGivesTheOldPluFileBack) {
    reg().put_in_register("PRG_MODE.BIN", model_default(1, "PRG_MODE.BIN"));
    start();
    pres().C_KV60.click();
    // This is the data folder's PLU file before the receive; after the failed PLU receive it must
    // be back as it was.
    write_file(dati() + "PRG_PLU.BIN", "the user's PLUs");
    reg().queue_vorova("ok");         // link test
    reg().queue_vorova("ok");         // programming file
    reg().queue_vorova("fail 4098");  // PLU file
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    main_window().C_ModificaProgrammazione.click();
    EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), "the user's PLUs");
    // The copy kept for the receive is removed once it has been put back.
    EXPECT_FALSE(exists(dati() + "PRG_PLU.BIN.bak"));
    EXPECT_TRUE(main_window().visible());
    EXPECT_EQ(main_window().mouse_pointer(), forms::MousePointer::Default);
    // The log shows the error code in hex (4098 is 1002), and File 1 names the PLU file; File 0,
    // in the failures test below, names the programming file.
    const std::string desc = NumToDesc_Vorova(4098);
    EXPECT_EQ(log_lines().back(), "VOROVA return error: 1002 Desc: " + desc + " . File 1");
    EXPECT_EQ(ui.shown.back().text, "Comunicatione error:  " + desc);
    EXPECT_EQ(ui.shown.back().icon, os::MsgIcon::Critical);
}

// A register's programming file and PLU file, and the user's own files in the data folder; each
// pair differs, so a test tells from the bytes which one it sees.
class ReceiveTest : public RoadTest {
protected:
    // Builds a PLU file of an 802-byte header plus 44 bytes per record, all set to one fill byte,
    // with the count in the first two bytes, low byte first: 3000 records of 0x31 make 132802
    // bytes that start 0xB8, 0x0B.
    static std::string plu_file(std::size_t count, std::size_t records, std::uint8_t fill) {
        std::string f(802 + 44 * records, static_cast<char>(fill));
        f[0] = static_cast<char>(count & 0xFF);
        f[1] = static_cast<char>(count >> 8);
        return f;
    }
    // A factory ECRKV60 programming with its business ID set, so two such programmings differ only
    // in that byte.
    std::string programming(std::uint8_t business_id) const {
        std::string prg = model_default(1, "PRG_MODE.BIN");
        prg[25] = static_cast<char>(business_id);
        return prg;
    }
    // Puts the user's own pair of files in the data folder before each receive.
    void put_users_files() {
        write_file(dati() + "PRG_MODE.BIN", users_prg);
        write_file(dati() + "PRG_PLU.BIN", users_plu);
    }
    // Queues Yes, so the update takes the register's files, then clicks.
    void update_from_register() {
        ui.next_answers.push_back(os::MsgAnswer::Yes);
        main_window().C_ModificaProgrammazione.click();
    }
    // Checks what every incomplete receive must leave: the message, a log line naming the file,
    // the main window shown without the setup menu, the pointer back to default, and no kept
    // copies.
    void expect_failed_receive(const std::string& file, const std::string& what) {
        // The transfer program worked: the user is not sent to reinstall it.
        EXPECT_EQ(ui.shown.back().text, "Comunicatione error: not received whole from the cash register") << what;
        EXPECT_EQ(ui.shown.back().icon, os::MsgIcon::Critical) << what;
        EXPECT_EQ(log_lines().back().rfind("VOROVA: " + file + " not received whole (", 0), 0u) << log_lines().back();
        EXPECT_TRUE(main_window().visible()) << what;
        EXPECT_FALSE(forms::window_exists<FrmSetup>() && setup_menu().visible()) << what;
        EXPECT_EQ(main_window().mouse_pointer(), forms::MousePointer::Default) << what;
        EXPECT_FALSE(exists(dati() + "PRG_MODE.BIN.bak")) << what;
        EXPECT_FALSE(exists(dati() + "PRG_PLU.BIN.bak")) << what;
    }

    // These members are built after the base constructor has installed the factory files, so
    // programming() can read them; the user's pair has business ID 0x17 and 3000 records of 0x31,
    // the register's has 0x42 and two records of 0x55.
    const std::string users_prg = programming(0x17);
    const std::string users_plu = plu_file(3000, 3000, 0x31);
    const std::string registers_prg = programming(0x42);
    const std::string registers_plu = plu_file(2, 2, 0x55);
};

TEST_F(ReceiveTest, AReceiveThatReportsSuccessWithoutAWholeFileKeepsTheUsersFileAndSaysSo) {
    struct Case {
        std::string what;
        std::vector<std::string> actions;  // link test, programming file, PLU file
        std::optional<std::string> registers_prg, registers_plu;
        std::string failed_file;
    };
    const std::string prg = "PRG_MODE.BIN", plu = "PRG_PLU.BIN";
    // 5655 bytes is one short of the 5656-byte programming length used in a later test, 801 bytes
    // is one short of the 802-byte header, 2999 records fall short of a count of 3000, and a count
    // of 3001 is above this model's 3000 PLUs.
    const Case cases[] = {
        {"programming file not written", {"ok", "nofile"}, {}, {}, prg},
        {"programming file cut short", {"ok", "ok"}, registers_prg.substr(0, 5655), {}, prg},
        {"PLU file not written", {"ok", "ok", "nofile"}, {}, {}, plu},
        {"PLU file without its header", {"ok", "ok", "ok"}, {}, plu_file(0, 0, 0).substr(0, 801), plu},
        {"PLU file shorter than its count", {"ok", "ok", "ok"}, {}, plu_file(3000, 2999, 0x55), plu},
        {"PLU count above the table", {"ok", "ok", "ok"}, {}, plu_file(3001, 3001, 0x55), plu},
    };
    // Each case starts the program anew and queues one action for each run the receive should make
    // before it stops.
    for (const Case& c : cases) {
        put_users_files();
        reg().put_in_register("PRG_MODE.BIN", c.registers_prg.value_or(registers_prg));
        reg().put_in_register("PRG_PLU.BIN", c.registers_plu.value_or(registers_plu));
        start();
        pres().C_KV60.click();
        for (const std::string& a : c.actions) reg().queue_vorova(a);
        const std::size_t calls = vorova_calls();
        update_from_register();
        expect_failed_receive(c.failed_file, c.what);
        EXPECT_EQ(vorova_calls(), calls + c.actions.size()) << c.what;  // nothing after the failed receive
        EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), users_plu) << c.what;
        // The programming file, once whole, stays: it is the register's.
        EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), c.failed_file == prg ? users_prg : registers_prg) << c.what;
        forms::reset_windows();
    }
}

// A count of zero with no records gives the 802-byte header alone, which counts as a whole file
// and opens the setup menu.
TEST_F(ReceiveTest, ARegisterWithoutPlusSendsAWholeFileOfItsHeaderAlone) {
    put_users_files();
    reg().put_in_register("PRG_MODE.BIN", registers_prg);
    reg().put_in_register("PRG_PLU.BIN", plu_file(0, 0, 0));
    start();
    pres().C_KV60.click();
    update_from_register();
    EXPECT_TRUE(setup_menu().visible());
    EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), plu_file(0, 0, 0));
    EXPECT_EQ(program_image().PluCount, 0);
    EXPECT_FALSE(exists(dati() + "PRG_MODE.BIN.bak"));
    EXPECT_FALSE(exists(dati() + "PRG_PLU.BIN.bak"));
}

TEST_F(ReceiveTest, AFileThatCannotBeSetAsideIsNotReceivedAndStaysWhole) {
    put_users_files();
    reg().put_in_register("PRG_MODE.BIN", registers_prg);
    reg().put_in_register("PRG_PLU.BIN", registers_plu);
    start();
    pres().C_KV60.click();
    // Something that no file can be moved over holds the place of the PLU file's kept copy.
    std::filesystem::create_directories(dati() + "PRG_PLU.BIN.bak/inside");
    const std::size_t calls = vorova_calls();
    update_from_register();
    EXPECT_EQ(vorova_calls(), calls + 2);  // link test and programming file: the PLU receive never started
    EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), users_plu);
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), registers_prg);
    // A kept copy that cannot be made is reported with the installation message, even though the
    // transfer program did not run.
    EXPECT_EQ(ui.shown.back().text, "Control the right installation of vorova.exe. Getting data failed");
    EXPECT_EQ(log_lines().back().rfind("FrmPrincipale PRG_PLU.BIN cannot be set aside, nothing received: ", 0), 0u)
        << log_lines().back();
    EXPECT_FALSE(forms::window_exists<FrmSetup>() && setup_menu().visible());
}

TEST_F(ReceiveTest, KeptCopiesOfAKilledReceiveComeBackAtTheNextStart) {
    // A run killed during the PLU receive, whose programming receive had not ended either: both
    // kept copies are there, beside what the transfer program had written so far.
    write_file(dati() + "PRG_MODE.BIN.bak", users_prg);
    write_file(dati() + "PRG_MODE.BIN", registers_prg.substr(0, 1000));
    write_file(dati() + "PRG_PLU.BIN.bak", users_plu);
    write_file(dati() + "PRG_PLU.BIN", registers_plu.substr(0, 900));
    start();
    EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), users_prg);
    EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), users_plu);
    EXPECT_FALSE(exists(dati() + "PRG_MODE.BIN.bak"));
    EXPECT_FALSE(exists(dati() + "PRG_PLU.BIN.bak"));
    EXPECT_TRUE(logged("PRG_MODE.BIN.bak put back as PRG_MODE.BIN: a receive from the register had not ended"));
    EXPECT_TRUE(logged("PRG_PLU.BIN.bak put back as PRG_PLU.BIN: a receive from the register had not ended"));

    // Updating with No now loads what was put back: the user's 3000 PLUs and business ID 0x17.
    pres().C_KV60.click();
    ui.next_answers.push_back(os::MsgAnswer::No);  // keep what the data folder holds
    main_window().C_ModificaProgrammazione.click();
    ASSERT_TRUE(setup_menu().visible());
    EXPECT_EQ(program_image().PluCount, 3000);
    EXPECT_EQ(program_image().PrgModeImage.BusinessID[0], 0x17);
}

TEST_F(ReceiveTest, ATransferProgramThatOutlivedAKilledRunCannotWriteOverTheKeptCopy) {
    // The run was killed during the PLU receive; its transfer program runs on and writes the
    // register's PLU file a second later.
    write_file(dati() + "PRG_PLU.BIN.bak", users_plu);
    write_file(dati() + "PRG_PLU.BIN", registers_plu.substr(0, 900));
    reg().put_in_register("PRG_PLU.BIN", registers_plu);
    reg().queue_vorova("late 1");
    // The transfer program is started straight from the test, outside the shell, to stand for the
    // one left running from the killed run.
    const os::RunResult left = os::run_and_wait(
        {root() + "VOROVA.EXE", "1", "19200", "0", dati(), "1", "BIN", "2", "0", "0", "0"}, 0);
    ASSERT_TRUE(left.started);
    // It has taken its action once the queue is empty again.
    for (int i = 0; i < 500 && read_file(root() + "VOROVA.CTL") != ""; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(reg().running_standins(), 1);

    // The stop waits in real time here.
    link_hooks().nap = [this] {
        std::this_thread::sleep_for(20ms);
        clock.advance_ms(20);
    };
    start();
    for (int i = 0; i < 300 && reg().running_standins() > 0; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(reg().running_standins(), 0);
    // The user's PLUs are back and the kept copy is gone, so the late write did not stay.
    EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), users_plu);
    EXPECT_FALSE(exists(dati() + "PRG_PLU.BIN.bak"));
    EXPECT_TRUE(logged("stop_processes: vorova.exe still running, stopped"));
    EXPECT_TRUE(logged("PRG_PLU.BIN.bak put back as PRG_PLU.BIN: a receive from the register had not ended"));
}

TEST_F(ReceiveTest, AKeptCopyStillThereIsNeverDroppedByTheNextReceive) {
    start();
    pres().C_KV60.click();
    // Left by a receive whose kept copy could not be put back at the start.
    write_file(dati() + "PRG_PLU.BIN.bak", users_plu);
    write_file(dati() + "PRG_PLU.BIN", registers_plu.substr(0, 900));
    // The programming file is received whole, but the PLU receive writes no file, so the receive
    // fails while an older kept copy is already in place.
    reg().put_in_register("PRG_MODE.BIN", registers_prg);
    for (const char* a : {"ok", "ok", "nofile"}) reg().queue_vorova(a);
    update_from_register();
    expect_failed_receive("PRG_PLU.BIN", "kept copy there");
    // The user's PLUs survive this second receive as well.
    EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), users_plu);
}

TEST_F(RoadTest, UpdateFromTheRegisterFailures) {
    start();
    pres().C_KV40.click();
    // The programming file times out.
    reg().queue_vorova("ok");
    reg().queue_vorova("fail 9999");
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    main_window().C_ModificaProgrammazione.click();
    // 9999 is logged as 270F in hex with no description field; File 0 is the programming file, and
    // with no earlier programming file none is left behind.
    EXPECT_EQ(log_lines().back(), "VOROVA return error: 270F . File 0");
    EXPECT_EQ(ui.shown.back().text, "Comunicatione error: Timeout Error");
    EXPECT_FALSE(exists(dati() + "PRG_MODE.BIN"));

    // No register on the port.
    reg().set_register_port(9);
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    main_window().C_ModificaProgrammazione.click();
    EXPECT_EQ(log_lines().back(), "C_ModificaProgrammazione: registratore non collegato e richiesta lettura dati");
    // Without a register the message ends in X and has no icon, unlike the receive errors above.
    EXPECT_EQ(ui.shown.back().text, "Comunicatione error: X");
    EXPECT_EQ(ui.shown.back().icon, os::MsgIcon::None);
    EXPECT_TRUE(main_window().visible());

    // A language file cannot end the text in a blank: the message still has one before the value.
    set_lang_text("FRM_PRINCIPALE_COMUNICATION_ERROR_MSG", "Kommunikationsfehler:");
    // Unloading and showing the main window again makes it read the new language text.
    main_window().unload();
    main_window().show();
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    main_window().C_ModificaProgrammazione.click();
    EXPECT_EQ(ui.shown.back().text, "Kommunikationsfehler: X");
}

TEST_F(ReceiveTest, AProgrammingOfAnotherModelIsRefusedBeforeThePluReceive) {
    // A ZORUZ40 programming carrying the user's business ID, for the case where that model is
    // chosen.
    std::string users_kv40 = model_default(0, "PRG_MODE.BIN");
    users_kv40[25] = 0x17;
    struct Case {
        std::string what;
        int model;  // chosen on the start screen
        std::optional<std::string> users_prg, registers_prg;
    };
    // The cases cover a programming for the other model, bytes the length of a programming that
    // are not one, and a data folder with no programming file at all.
    const Case cases[] = {
        {"ZORUZ40 chosen, the register sends an ECRKV60 programming", 0, users_kv40, registers_prg},
        {"5656 bytes that are no programming", 1, users_prg, std::string(5656, '\x07')},
        {"no programming file before", 0, std::nullopt, registers_prg},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dati() + "PRG_MODE.BIN");
        if (c.users_prg) write_file(dati() + "PRG_MODE.BIN", *c.users_prg);
        write_file(dati() + "PRG_PLU.BIN", users_plu);
        // All three cases give a register programming, so the dereference always has a value.
        reg().put_in_register("PRG_MODE.BIN", *c.registers_prg);
        reg().put_in_register("PRG_PLU.BIN", registers_plu);
        start();
        set_lang_text("FRM_ALL_WRONG_ECR", "Wrong cash register");
        (c.model == 0 ? pres().C_KV40 : pres().C_KV60).click();
        const std::size_t calls = vorova_calls();
        // Messages from the start are cleared, so texts_shown lists only the update's question and
        // its refusal.
        ui.shown.clear();
        update_from_register();
        EXPECT_EQ(vorova_calls(), calls + 2) << c.what;  // link test and programming file: no PLU receive
        if (c.users_prg)
            EXPECT_EQ(read_file(dati() + "PRG_MODE.BIN"), *c.users_prg) << c.what;
        else
            EXPECT_FALSE(exists(dati() + "PRG_MODE.BIN")) << c.what;
        EXPECT_EQ(read_file(dati() + "PRG_PLU.BIN"), users_plu) << c.what;
        EXPECT_FALSE(exists(dati() + "PRG_MODE.BIN.bak")) << c.what;
        EXPECT_FALSE(exists(dati() + "PRG_PLU.BIN.bak")) << c.what;
        EXPECT_EQ(texts_shown(), (std::vector<std::string>{"Get Setting from Cash register?", "Wrong cash register"}))
            << c.what;
        EXPECT_EQ(log_lines().back(),
                  "VOROVA: PRG_MODE.BIN refused (digit keys 1 to 9 not at the positions of the chosen model). File 0")
            << c.what;
        // A refused programming unloads the main window and brings the start screen back without
        // ending the program.
        EXPECT_FALSE(main_window().loaded()) << c.what;
        EXPECT_TRUE(pres().visible()) << c.what;
        EXPECT_FALSE(forms::window_exists<FrmSetup>() && setup_menu().visible()) << c.what;
        EXPECT_FALSE(ui.ended) << c.what;
        EXPECT_EQ(main_window().mouse_pointer(), forms::MousePointer::Default) << c.what;
        forms::reset_windows();
    }
}

TEST_F(RoadTest, ResetSendsTheDefaultsAndLeavesTheImageInMemory) {
    start_to_setup_menu(1, false);  // data folder copies
    const std::size_t calls = vorova_calls();
    // No to the reset question starts no run of the transfer program.
    ui.next_answers.push_back(os::MsgAnswer::No);
    setup_menu().C_Reset.click();
    EXPECT_EQ(vorova_calls(), calls);
    EXPECT_EQ(ui.shown.back().text, "Are you sure you want to RESET the cash register?");
    EXPECT_EQ(ui.shown.back().title, "Reset");

    // The image is changed first to show that the register receives the factory file, not the
    // image, and that the image keeps the change.
    program_image().PrgModeImage.BusinessID[0] = 0x77;
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    setup_menu().C_Reset.click();
    EXPECT_EQ(reg().in_register("PRG_MODE.BIN"), model_default(1, "PRG_MODE.BIN"));
    EXPECT_EQ(program_image().PrgModeImage.BusinessID[0], 0x77);
    EXPECT_EQ(setup_menu().mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(RoadTest, ResetWithoutAFactoryFileSendsNothing) {
    start_to_setup_menu(0);
    const std::size_t calls = vorova_calls();
    // Reset copies the model's factory programming first; without it, it shows the copy error and
    // starts no run.
    std::filesystem::remove(dati() + "ZORUZ40/ZORUZ40_PRG_MODE.BIN");
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    setup_menu().C_Reset.click();
    EXPECT_EQ(vorova_calls(), calls);
    EXPECT_EQ(ui.shown.back().text, "Error During copy PRG_MODE_FILE");
    EXPECT_EQ(setup_menu().mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(RoadTest, ResetOnARegisterThatRejectsTheProgrammingShowsNoMessage) {
    start_to_setup_menu(0);
    reg().queue_vorova("ok");         // release text
    reg().queue_vorova("fail 4098");  // programming file
    ui.next_answers.push_back(os::MsgAnswer::Yes);
    setup_menu().C_Reset.click();
    // Only the two questions are shown: the failed send is logged by Send_PrgModeToEcr but not
    // shown to the user.
    EXPECT_EQ(texts_shown(), (std::vector<std::string>{"Overwrite current setting with default?",
                                                       "Are you sure you want to RESET the cash register?"}));
    EXPECT_EQ(log_lines().back().rfind("Send_PrgModeToEcr", 0), 0u) << log_lines().back();
    EXPECT_EQ(setup_menu().mouse_pointer(), forms::MousePointer::Default);
    EXPECT_TRUE(setup_menu().visible());
}

TEST_F(RoadTest, ResetQuestionTakesItsTitleFromTheLanguageFileAlone) {
    // A language file without the title's entry: the question has an empty title bar.
    std::string file = english_language_file();
    // The title's entry is cut out together with its CRLF, from its start to two characters past
    // the next "\r\n".
    const std::size_t at = file.find("MSG_TITLE_RESET=");
    ASSERT_NE(at, std::string::npos);
    file.erase(at, file.find("\r\n", at) + 2 - at);
    // The edited file is written before the start, so the program loads it.
    write_file(setup() + "FrmDescEng.txt", file);
    start_to_setup_menu(0);
    ui.next_answers.push_back(os::MsgAnswer::No);
    setup_menu().C_Reset.click();
    // Without the entry, the question is shown with no title at all.
    EXPECT_TRUE(ui.shown.back().untitled);
    EXPECT_EQ(ui.shown.back().title, "");

    // A text set after the start is used by the next question.
    set_lang_text("MSG_TITLE_RESET", "Factory reset");
    ui.next_answers.push_back(os::MsgAnswer::No);
    setup_menu().C_Reset.click();
    EXPECT_EQ(ui.shown.back().title, "Factory reset");
    EXPECT_FALSE(ui.shown.back().untitled);
    EXPECT_EQ(ui.shown.back().buttons, os::MsgButtons::YesNo);
}

TEST_F(RoadTest, CaptionExportOnlyInDebugModeAppendsAndLeavesTheImage) {
    start_to_setup_menu(0);
    // Outside debug mode the export button is hidden.
    EXPECT_FALSE(setup_menu().C_ExportCaption.visible());
    forms::reset_windows();
    // "Debug" in mixed case switches debug mode on.
    start_to_setup_menu(0, true, "Debug");
    ASSERT_TRUE(setup_menu().C_ExportCaption.visible());
    auto& header = program_image().PrgModeImage.CaptionBlock.ReceiptHeader[0];
    // The first receipt header line starts with the byte 0xFF and then "A", to see how the export
    // writes that byte.
    set_fixed_text(header, std::string(1, '\xFF') + "A");
    const auto before = program_image().PrgModeImage;
    // Two clicks append two exports to caption.txt rather than replacing it.
    setup_menu().C_ExportCaption.click();
    setup_menu().C_ExportCaption.click();
    const std::string out = read_file(setup() + "caption.txt");
    std::vector<std::string> lines;
    // Splits the file on CRLF; text after the last CRLF would be dropped, so the line count also
    // shows that every line ends in CRLF.
    for (std::size_t at = 0, next; (next = out.find("\r\n", at)) != std::string::npos; at = next + 2)
        lines.push_back(out.substr(at, next - at));
    ASSERT_EQ(lines.size(), 296u);
    EXPECT_EQ(lines[10], "\xB7" "A" + std::string(22, ' '));
    EXPECT_EQ(lines[158], lines[10]);
    EXPECT_EQ(lines[0].size(), 12u);
    EXPECT_EQ(lines[147].size(), 24u);
    // A byte compare of the whole programming image shows that the export changed nothing in it.
    EXPECT_EQ(std::memcmp(&before, &program_image().PrgModeImage, sizeof before), 0);
}

TEST_F(RoadTest, CaptionExportThatCannotWriteLogsItsError) {
    start_to_setup_menu(0, true, "DEBUG");
    // A folder at the place of caption.txt makes the write fail.
    std::filesystem::create_directories(setup() + "caption.txt");
    const auto before = program_image().PrgModeImage;
    setup_menu().C_ExportCaption.click();
    const auto lines = log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("FrmSetup C_ExportCaption: ", 0), 0u) << lines.back();
    EXPECT_EQ(std::memcmp(&before, &program_image().PrgModeImage, sizeof before), 0);
    EXPECT_TRUE(ui.shown.size() == 1u);  // the question only
}

TEST_F(RoadTest, MenusOpenForTheModelAndEachCloseShowsItsParent) {
    for (int model : {0, 1}) {
        start_to_setup_menu(model);
        // Each submenu hides the setup menu while it is open and shows it again on exit.
        setup_menu().C_ProgramMode.click();
        auto& prog = forms::window<FrmProgramMode>();
        ASSERT_TRUE(prog.visible());
        EXPECT_FALSE(setup_menu().visible());
        // The PLU page button appears only for ECRKV60, as does the hospitality setup button
        // below.
        EXPECT_EQ(prog.C_PluPageProgram.visible(), model == 1);
        EXPECT_TRUE(forms::layout::check_layout(prog).empty());
        // Editors not built yet: the button stays and opens nothing.
        prog.C_DepartmentProgram.click();
        EXPECT_TRUE(prog.visible());
        prog.C_Exit.click();
        EXPECT_TRUE(setup_menu().visible());

        setup_menu().C_SettingMode.click();
        auto& set = forms::window<FrmSettingMode>();
        ASSERT_TRUE(set.visible());
        EXPECT_EQ(set.C_Hospitality_Setup.visible(), model == 1);
        // Like the department button, the initial setup button opens nothing.
        set.C_Initial_Setup.click();
        EXPECT_TRUE(set.visible());
        set.C_Exit.click();
        EXPECT_TRUE(setup_menu().visible());

        // The report button leaves the setup menu shown.
        setup_menu().C_Report.click();
        EXPECT_TRUE(setup_menu().visible());
        setup_menu().C_Exit.click();
        EXPECT_TRUE(main_window().visible());
        main_window().C_Back.click();
        EXPECT_TRUE(pres().visible());
        forms::reset_windows();
    }
}

TEST_F(RoadTest, ClosingTheStartScreenEndsTheProgram) {
    start();
    // Closing the start screen ends the program and logs its end.
    pres().close();
    EXPECT_TRUE(ui.ended);
    EXPECT_EQ(log_lines().back(), "End Programm");
}

}  // namespace
}  // namespace tavolex::testing
