/*
 * Checks the report export window: its texts and boxes on model 1, the load and save of the ticks
 * in ExportOption.ini, the way in from the setup menu, and the export of the ticked reports
 * through the register link to CSV files. The fixture first sets up a fresh window, fresh export
 * options and fixed settings. It forces '.' as the decimal separator and writes the corner
 * picture. Its destructor clears the separator override and the options, so no test sees another's
 * state. The export tests use a subclass that builds the fixture with the register link.
 */
#include "reports/window/frm_report_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "reports/export_options.h"
#include "shell/frm_setup.h"
#include "tests/reports/report_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace tavolex::testing {
namespace {

using test::bcd;
using test::Bytes;
using test::crlf;

std::string text_of(const Bytes& b) { return {b.begin(), b.end()}; }

class ReportWindowTest : public ShellTest {
protected:
    // with_register goes to ShellTest unchanged; only ReportWindowExportTest passes true.
    explicit ReportWindowTest(bool with_register = false) : ShellTest(with_register) {
        install_report_window();
        reset_export_options();
        Settings& s = settings();
        s.ModelIndex = 1;
        s.MaxPlu = 3000;
        s.DecimalPos = 2;
        s.ComPort = 3;
        // The CSV amounts, such as "123.45", are written with this separator rather than the
        // machine's own.
        os::set_decimal_separator_override('.');
        // The window loads this file as its picture; the design test expects exactly this path.
        write_file(setup() + "Logo_Angolo.gif", "GIF89a");
    }
    ~ReportWindowTest() override {
        os::clear_decimal_separator_override();
        reset_export_options();
    }

    // One byte per box index: the window loads its ticks from this file, and Save Setting writes
    // them back to it.
    std::string options_file() const { return setup() + "ExportOption.ini"; }
    // A stored options file with the given bytes set to the given values.
    void store_flags(std::initializer_list<std::pair<int, int>> set, std::size_t size = 24) {
        // Bytes not named stay zero. The size defaults to the 24 flags, and a larger size adds
        // trailing bytes: store_flags({{3, 1}}) writes 24 bytes with byte 3 at 1. Each index k
        // must be below size.
        std::string bytes(size, '\0');
        for (auto [k, v] : set) bytes[static_cast<std::size_t>(k)] = static_cast<char>(v);
        write_file(options_file(), bytes);
    }

    // Showing the window runs its load, so the returned window already holds the stored ticks and
    // the language texts.
    static FrmReportExport& open() {
        auto& w = forms::window<FrmReportExport>();
        w.show();
        return w;
    }
    // Collects the indexes of the Chk_Report boxes that pick accepts, so that a whole group of
    // boxes can be compared as one set.
    static std::set<int> kinds(FrmReportExport& w, const std::function<bool(forms::CheckBox&)>& pick) {
        std::set<int> out;
        w.Chk_Report.for_each([&](forms::CheckBox& b) {
            if (pick(b)) out.insert(b.index());
        });
        return out;
    }
};

// Texts set in the language file replace the built-in English ones, as the title and box 3 show.
// Keys left unset keep their English text.
TEST_F(ReportWindowTest, DesignTextsBoxesAndLanguage) {
    set_lang_text("FRM_REPORT_EXPORT_TITLE", "Esporta report");
    set_lang_text("FRM_REPORT_EXPORT_CHK_REPORT_3", "Cassa");
    set_lang_text("MSG_MAX_9999", "(mass. 9999)");
    auto& w = open();

    EXPECT_EQ(w.caption(), "Esporta report");
    EXPECT_EQ(w.picture(), setup() + "Logo_Angolo.gif");
    EXPECT_EQ(w.L_Titolo.caption(), "REPORT EXPORT");
    EXPECT_EQ(w.Chk_Report[3].caption(), "Cassa");
    EXPECT_EQ(w.Chk_Report[4].caption(), "Financial (Z1) Report");
    EXPECT_EQ(w.Chk_Report[18].caption(), "Lastest Report for EJ");
    EXPECT_EQ(w.L_MPS_Level.caption(), "Min. Qty Level");
    EXPECT_EQ(w.L_MPS_Min.caption(), "(mass. 9999)");
    EXPECT_EQ(w.C_Annulla.caption(), "Back");
    EXPECT_EQ(w.C_Salva.caption(), "Save Setting");
    EXPECT_EQ(w.C_Export.caption(), "Export");
    // This window has no button that sends to the register.
    EXPECT_EQ(w.find("C_Invia_Ecr"), nullptr);

    // The sets of visible and grayed boxes hold for model 1, which the fixture selects.
    EXPECT_EQ(kinds(w, [](forms::CheckBox& b) { return b.visible(); }),
              (std::set<int>{3, 4, 5, 7, 9, 10, 12, 13, 14, 16, 20, 21}));
    EXPECT_EQ(kinds(w, [](forms::CheckBox& b) { return !b.enabled(); }), (std::set<int>{8, 11}));
    EXPECT_EQ(w.Txt_MPS_Min.text(), "0");
    EXPECT_EQ(w.Txt_MPS_Min.max_length(), 4);
    // An empty result means the layout check found no problem with the window's layout.
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
}

TEST_F(ReportWindowTest, FirstRunCreatesAnEmptyFileAndSaveWritesTheTicks) {
    auto& w = open();
    // With no options file present, the load ticks nothing and creates the file with no bytes in
    // it.
    EXPECT_TRUE(kinds(w, [](forms::CheckBox& b) { return b.value() != 0; }).empty());
    ASSERT_TRUE(exists(options_file()));
    EXPECT_EQ(read_file(options_file()), "");

    w.Chk_Report[3].click();
    w.Chk_Report[16].click();
    w.C_Salva.click();

    // The save writes all 24 flags, one byte for each box, even though the file it read was empty.
    std::string expected(24, '\0');
    expected[3] = expected[16] = 1;
    EXPECT_EQ(read_file(options_file()), expected);
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(log_lines().empty());
}

// "Save Setting" that cannot write its file says so once, in the language loaded; the ticks stay
// on the screen to be saved again.
TEST_F(ReportWindowTest, SaveThatCannotWriteTheFileSaysSoOnce) {
    auto& w = open();
    std::filesystem::remove(options_file());
    // A folder with the file's name makes every write of the file fail.
    std::filesystem::create_directory(options_file());  // a folder in the file's place
    w.Chk_Report[4].click();
    w.C_Salva.click();
    ASSERT_EQ(texts_shown(), std::vector<std::string>{
                                 "The setup was not saved: the data file could not be written (disk full or folder read-only)."});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    // Only one message and one log line appear, after the three write attempts that the log line
    // names.
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Superati 3 tentativi di Scrittura REPORT_EXPORT_FILE"});

    // The message text is looked up when the save fails, so a language text set after the load is
    // still used.
    set_lang_text("FRM_ALL_SAVE_FILE_KO_MSG", "Nicht gespeichert.");
    w.C_Salva.click();
    EXPECT_EQ(texts_shown().back(), "Nicht gespeichert.");
    ASSERT_EQ(ui.shown.size(), 2u);

    // With the folder gone, the same ticks save without a new message; byte 4 comes from the tick
    // still on the screen.
    std::filesystem::remove(options_file());
    w.C_Salva.click();
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(read_file(options_file())[4], 1);
}

// Flags outside the shown boxes, grayed and hidden boxes, a value that is no box value and bytes
// beyond the 24 flags, through a load and a save on each model.
TEST_F(ReportWindowTest, StoredFlagsSurviveLoadAndSave) {
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        // Each model starts with no window and no log file, so both passes load from scratch and
        // log the same line.
        forms::reset_windows();
        std::filesystem::remove(root() + "Log/memo_log.txt");
        settings().ModelIndex = model;
        // Bytes 0 and 23 have no shown box, 4 holds 2 and 8 a grayed box, 5 holds 7, which is no
        // box value, 15 belongs to a hidden box, and 24 and 25 lie past the flags.
        store_flags({{0, 9}, {4, 2}, {5, 7}, {7, 1}, {8, 1}, {15, 1}, {23, 5}, {24, 0xAA}, {25, 0xBB}}, 26);

        auto& w = open();
        EXPECT_EQ(w.Chk_Report[4].value(), 2);
        // The bad value 7 loads as 0 and is logged once, naming the box and the value.
        EXPECT_EQ(w.Chk_Report[5].value(), 0);
        EXPECT_EQ(w.Chk_Report[7].value(), 1);  // the boxes after the bad value still load
        EXPECT_EQ(w.Chk_Report[8].value(), 1);
        // The hidden box 15 loads its stored 1 on model 1 only; on model 0 it loads 0, and that 0
        // is what gets saved.
        EXPECT_EQ(w.Chk_Report[15].value(), model == 0 ? 0 : 1);
        EXPECT_FALSE(w.Chk_Report[15].visible());
        EXPECT_EQ(log_lines(), std::vector<std::string>{"FrmReportExport form_load: Chk_Report(5) invalid value 7"});

        w.C_Salva.click();
        // After the save, byte 5 is 0 and byte 15 equals the model. The other bytes, the ones past
        // 24 included, come back unchanged, and the file keeps its 26 bytes.
        std::string expected(26, '\0');
        for (auto [k, v] : {std::pair{0, 9}, {4, 2}, {7, 1}, {8, 1}, {15, model}, {23, 5}, {24, 0xAA}, {25, 0xBB}})
            expected[static_cast<std::size_t>(k)] = static_cast<char>(v);
        EXPECT_EQ(read_file(options_file()), expected);
    }
}

TEST_F(ReportWindowTest, SetupMenuOpensItAndClosingDropsUnsavedTicksAndQuantity) {
    // The register link may ask for the quantity before the window was ever shown.
    EXPECT_FALSE(forms::window_exists<FrmReportExport>());
    // The hook builds the window without showing it and reads the box's default "0".
    EXPECT_EQ(link_hooks().msk_min_quantity_text(), "0");
    EXPECT_TRUE(forms::window_exists<FrmReportExport>());

    auto& setup = forms::window<FrmSetup>();
    setup.show();
    // The menu button hides the setup window and shows the export window.
    setup.C_Report.click();
    auto& w = forms::window<FrmReportExport>();
    ASSERT_TRUE(w.visible());
    EXPECT_FALSE(setup.visible());

    w.Chk_Report[12].click();
    w.Txt_MPS_Min.set_focus();
    // Selecting the "0" makes the typed text replace it rather than follow it.
    w.Txt_MPS_Min.set_sel_length(1);
    w.Txt_MPS_Min.type("12a345");  // letters dropped, four digits at most
    EXPECT_EQ(w.Txt_MPS_Min.text(), "1234");
    // The link reads the box as it stands, with no save needed.
    EXPECT_EQ(link_hooks().msk_min_quantity_text(), "1234");

    // Back unloads the window, so the unsaved tick and quantity are dropped and the hook sees the
    // default "0" again.
    w.C_Annulla.click();
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(setup.visible());
    EXPECT_EQ(link_hooks().msk_min_quantity_text(), "0");

    // Opening again loads from the file, which never got the tick on box 12.
    setup.C_Report.click();
    EXPECT_EQ(w.Chk_Report[12].value(), 0);
    EXPECT_EQ(w.Txt_MPS_Min.text(), "0");
}

TEST_F(ReportWindowTest, ExportWithNothingTickedDownloadsNothing) {
    auto& w = open();
    w.C_Export.click();
    EXPECT_TRUE(log_lines().empty());  // a download attempt would have logged its failure
    // The export leaves no hourglass pointer behind and shows no message.
    EXPECT_FALSE(ui.busy_pointer);
    EXPECT_TRUE(ui.shown.empty());
}

class ReportWindowExportTest : public ReportWindowTest {
protected:
    // true builds the shell with the register link, which the export downloads through.
    ReportWindowExportTest() : ReportWindowTest(true) {}
};

// The register holds reports of some kinds only; the others fail. The ticks are those on the
// screen, saved or not, and only shown boxes count.
TEST_F(ReportWindowExportTest, ExportDownloadsAndConvertsTheTickedKindsThroughTheRegister) {
    // Cash in drawer: 40 bytes with the BCD value 12345 in the first 8. With DecimalPos 2 the CSV
    // shows it as 123.45.
    Bytes cid(40, 0);
    test::put(cid, 0, bcd(12345, 8));
    standin_->add_report(3, "C-I-D.bin", text_of(cid));
    // MSK: free code 42 at offset 0, the name at 8 padded with spaces, and the value 25000 in 6
    // BCD bytes at 24, which the CSV row shows as 2.5.
    Bytes msk(30, ' ');
    test::put(msk, 0, bcd(42, 8));
    test::put_text(msk, 8, "APPLES");
    test::put(msk, 24, bcd(25000, 6));
    standin_->add_report(21, "MSK.bin", text_of(msk));
    // The register has no FINANCIAL report; the TIME report fails on the port.
    standin_->queue_vorova("ok");
    standin_->queue_vorova("ok");
    standin_->queue_vorova("fail 1025");
    // The stored ticks are 3, 4, 12, box 7 holding 2, and the hidden box 15. Only 3, 4 and 12 of
    // these are downloaded.
    store_flags({{3, 1}, {4, 1}, {7, 2}, {12, 1}, {15, 1}});
    const std::string stored = read_file(options_file());

    auto& w = open();
    w.Chk_Report[21].click();
    w.Txt_MPS_Min.set_focus();
    w.Txt_MPS_Min.set_sel_length(1);
    // The typed quantity 50 reaches the register call as field 8, and field 9 keeps 9999.
    w.Txt_MPS_Min.type("50");
    w.C_Export.click();

    const auto calls = standin_->calls();
    std::vector<std::string> files;
    for (const auto& c : calls) files.push_back(c.fields.at(5));
    // Each call's field 5 is the report number, in box order. Box 21 was ticked on the screen
    // only, yet it is downloaded.
    EXPECT_EQ(files, (std::vector<std::string>{"3", "4", "12", "21"}));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().fields.at(8), "50");
    EXPECT_EQ(calls.back().fields.at(9), "9999");

    const std::string report = root() + "Report/";
    // The CSV files are written with CRLF line ends under Report/, named after the register's file
    // with the .csv extension.
    EXPECT_EQ(read_file(report + "C-I-D.csv"),
              crlf({"CashInDrawerTotal;CheckInDrawerTotal;ChergeInDrawerTotal;Credit1InDrawerTotal;"
                    "Credit2InDrawerTotal",
                    "123.45;0.00;0.00;0.00;0.00"}));
    EXPECT_EQ(read_file(report + "MSK.csv"), crlf({"FreeCode;Name;StockCounter", "42;APPLES          ;2.5"}));
    // Reports that failed, or were never asked for, leave no CSV file.
    for (const char* absent : {"FINANCIAL.csv", "TIME.csv", "ALL PLU.csv", "OPEN TBL.csv"})
        EXPECT_FALSE(exists(report + absent)) << absent;

    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{
                  "Time for download report 3 is:0",
                  "Receive_ReportEcr error. File 4 Code: 1002 Desc: The error was returned from the ECR side.",
                  "Receive_ReportEcr error. File 12 Code: 401 Desc: The USB-COM port cannot be opened.",
                  "Time for download report 21 is:0",
              }));
    EXPECT_FALSE(ui.busy_pointer);
    // Once, at the end: the reports that got no CSV, as their boxes name them, and why.
    EXPECT_EQ(texts_shown(),
              std::vector<std::string>{"No CSV file was written for these reports:\r"
                                       "Financial (Z1) Report: not received from the cash register "
                                       "(The error was returned from the ECR side.)\r"
                                       "Time Report: not received from the cash register (The USB-COM port cannot be opened.)"});
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Default);
    EXPECT_EQ(read_file(options_file()), stored);  // the export never saves
}

// Several reports without CSV, for different reasons: one line per reason names every report it
// befell, in the user's language where the language file has the words, in English where not.
TEST_F(ReportWindowExportTest, ReportsWithoutCsvAreShownOnceByReasonInTheUsersLanguage) {
    set_lang_text("FRM_REPORT_EXPORT_CHK_REPORT_3", "Schubladeninhalt");
    set_lang_text("FRM_REPORT_EXPORT_NO_CSV_MSG", "F\xFCr diese Berichte wurde keine CSV-Datei gespeichert:");
    set_lang_text("FRM_REPORT_EXPORT_NOT_RECEIVED_MSG", "nicht aus der Kasse gelesen");
    // An empty body counts as a report not received whole.
    standin_->add_report(7, "ALL PLU.bin", "");  // sent with success, but empty
    Bytes msk(30, ' ');
    standin_->add_report(21, "MSK.bin", text_of(msk));
    // A folder in place of the TIME CSV makes the write of the downloaded Time report fail.
    std::filesystem::create_directories(root() + "Report/TIME.csv");  // the CSV cannot be written
    store_flags({{3, 1}, {4, 1}, {7, 1}, {12, 1}, {21, 1}});

    auto& w = open();
    w.C_Export.click();

    // Reports 3 and 4 share a reason, so they share one line joined by a comma. The German words
    // are used where the language file has them, and English elsewhere.
    EXPECT_EQ(texts_shown(),
              std::vector<std::string>{"F\xFCr diese Berichte wurde keine CSV-Datei gespeichert:\r"
                                       "Schubladeninhalt, Financial (Z1) Report: nicht aus der Kasse gelesen "
                                       "(The error was returned from the ECR side.)\r"
                                       "All PLU Report: not received whole from the cash register\r"
                                       "Time Report: the CSV file could not be written (21 Is a directory)"});
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    // The download's time is logged for the report exported alone.
    std::vector<std::string> times;
    for (const std::string& line : log_lines())
        if (line.starts_with("Time for download report ")) times.push_back(line);
    EXPECT_EQ(times, std::vector<std::string>{"Time for download report 21 is:0"});
    EXPECT_TRUE(exists(root() + "Report/MSK.csv"));

    // All exported: nothing is shown.
    ui.shown.clear();
    // These are unticked on the screen only, so box 21 alone is exported and no report is left
    // without a CSV.
    w.Chk_Report[3].set_value(0);
    w.Chk_Report[4].set_value(0);
    w.Chk_Report[7].set_value(0);
    w.Chk_Report[12].set_value(0);
    w.C_Export.click();
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace tavolex::testing
