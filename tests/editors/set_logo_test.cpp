/*
 * Tests the set logo window, which picks a bitmap of one exact size through a file dialog,
 * previews it and sends it to the register. A send first converts the picture and then transfers
 * the result, with the window locked until both are done. Every refusal or failure leaves the
 * window usable and reports one message. In debug mode a journal button reads a journal file
 * instead and switches the dialog to journal files until the window is unloaded.
 */
#include "editors/texts_print/set_logo.h"

#include "link/hooks.h"
#include "reports/read_ej.h"
#include "shell/frm_principale.h"
#include "tests/editors/dept_editor_fixture.h"

namespace tavolex::testing {
namespace {

// SetUp places a valid sample logo in a Pictures folder under the root. TearDown clears the
// journal that the debug-mode test fills.
class SetLogoTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        pictures = root() + "Pictures/";
        write_file(pictures + "logo.bmp", sample_logo_bitmap());
    }
    void TearDown() override {
        reset_ej_journal();
        ItemEditorTest::TearDown();
    }
    FrmSetLogo& open() {
        auto& w = forms::window<FrmSetLogo>();
        w.show();
        return w;
    }
    // Browse answered with path.
    void browse(FrmSetLogo& w, const std::string& path) {
        // The fake UI answers the next file dialog with this path. With nothing queued, the dialog
        // counts as cancelled.
        ui.next_files.push_back(path);
        w.C_Sfoglia.click();
    }
    std::string pictures;
};

TEST_F(SetLogoTest, OpensEmptyWithTheBitmapFilter) {
    auto& w = open();
    EXPECT_TRUE(forms::layout::check_layout(w).empty());
    EXPECT_EQ(w.caption(), "Set Logo");
    EXPECT_EQ(w.L_Titolo.caption(), "SET LOGO");
    EXPECT_EQ(w.picture(), root() + "Setup/Logo_Angolo.gif");
    EXPECT_FALSE(w.C_EJ.visible());
    // The window has no Save button; sending is its only action besides closing.
    EXPECT_EQ(w.find("C_Salva"), nullptr);
    w.C_Sfoglia.click();  // cancelled
    ASSERT_EQ(ui.file_dialogs.size(), 1u);
    EXPECT_EQ(ui.file_dialogs[0].title, "Percorso Immagine");
    EXPECT_EQ(ui.file_dialogs[0].filter, "File Bitmap(*.bmp)|*.[bB][mM][pP]");
    EXPECT_EQ(w.L_percorso.caption(), "");
    EXPECT_EQ(w.I_Anteprima.picture(), "");
    // The sample's byte count is the exact size the window accepts in the size test below.
    EXPECT_EQ(sample_logo_bitmap().size(), 7838u);
}

// The main window's logo button opens the window as its load leaves it: no picture chosen.
TEST_F(SetLogoTest, OpensFromTheMainWindowWithNoPictureChosen) {
    // A logo already in the Setup folder is not preselected.
    write_file(root() + "Setup/logo.bmp", sample_logo_bitmap());
    auto& main = forms::window<FrmPrincipale>();
    main.show();
    main.C_Logo.click();
    auto& w = forms::window<FrmSetLogo>();
    ASSERT_TRUE(w.visible());
    EXPECT_FALSE(main.visible());
    EXPECT_EQ(w.L_percorso.caption(), "");
    EXPECT_EQ(w.I_Anteprima.picture(), "");
    // Earlier messages are cleared so that only the message from the send is compared.
    ui.shown.clear();
    w.C_Invia_Ecr.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Select the file to send"});
}

TEST_F(SetLogoTest, OnlyAFileOfTheExactSizeIsAccepted) {
    const std::string bmp = sample_logo_bitmap();
    write_file(pictures + "short.bmp", bmp.substr(0, bmp.size() - 1));
    write_file(pictures + "long.bmp", bmp + "x");
    // Only the size is checked, so any content of that size is accepted.
    write_file(pictures + "noise.BMP", std::string(7838, '\x55'));  // any content of that size
    auto& w = open();
    browse(w, pictures + "logo.bmp");
    EXPECT_EQ(w.L_percorso.caption(), pictures + "logo.bmp");
    EXPECT_EQ(w.I_Anteprima.picture(), pictures + "logo.bmp");
    EXPECT_TRUE(ui.shown.empty());

    // Files one byte too short, one byte too long and missing are each refused. The previous
    // choice stays both in the path label and in the preview.
    for (const char* refused : {"short.bmp", "long.bmp", "missing.bmp"}) {
        SCOPED_TRACE(refused);
        ui.shown.clear();
        browse(w, pictures + refused);
        EXPECT_EQ(texts_shown(), std::vector<std::string>{"Programmation sending Failed"});
        EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
        EXPECT_EQ(w.L_percorso.caption(), pictures + "logo.bmp");
        EXPECT_EQ(w.I_Anteprima.picture(), pictures + "logo.bmp");
    }
    // Each of the three refusals writes one log line.
    EXPECT_EQ(log_lines(), std::vector<std::string>(3, "Image to upload not correct"));
    // The dialog starts from the chosen picture.
    EXPECT_EQ(ui.file_dialogs.back().file_name, pictures + "logo.bmp");
    // An upper-case extension is accepted, which matches the case-blind pattern in the dialog
    // filter.
    browse(w, pictures + "noise.BMP");
    EXPECT_EQ(w.L_percorso.caption(), pictures + "noise.BMP");
    EXPECT_EQ(w.I_Anteprima.picture(), pictures + "noise.BMP");
}

// What the preview showed, one entry per change.
class PreviewRecorder : public forms::Backend {
public:
    void form_loaded(forms::Form&) override {}
    void form_unloaded(forms::Form&) override {}
    void form_visibility(forms::Form&) override {}
    void run_modal(forms::Form&) override {}
    void form_changed(forms::Form&, forms::Prop) override {}
    void control_changed(forms::Control& c, forms::Prop p) override {
        if (p == forms::Prop::Picture && c.name() == "I_Anteprima") shown.push_back(static_cast<forms::Image&>(c).picture());
    }
    void focus_changed(forms::Form&) override {}
    std::vector<std::string> shown;
};

// A browse's handler clears the preview before it loads the new picture; the screen is told of
// the outcome once.
TEST_F(SetLogoTest, PreviewIsToldOfEachNewPictureOnce) {
    write_file(pictures + "second.bmp", sample_logo_bitmap());
    auto& w = open();
    PreviewRecorder recorder;
    // The backend is detached before the checks, so later actions are not recorded.
    forms::set_backend(&recorder);
    browse(w, pictures + "logo.bmp");
    browse(w, pictures + "second.bmp");
    forms::set_backend(nullptr);
    EXPECT_EQ(recorder.shown, (std::vector<std::string>{pictures + "logo.bmp", pictures + "second.bmp"}));
}

// With no picture chosen the send shows an Information message. A blank in the file name or in a
// folder name is refused with a Critical message before any conversion or transfer starts.
TEST_F(SetLogoTest, SendRefusesNoPictureAndBlanksInThePath) {
    write_file(pictures + "my logo.bmp", sample_logo_bitmap());
    write_file(root() + "My Pictures/logo.bmp", sample_logo_bitmap());
    auto& w = open();
    w.C_Invia_Ecr.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Select the file to send"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Information);
    for (const std::string& path : {pictures + "my logo.bmp", root() + "My Pictures/logo.bmp"}) {
        ui.shown.clear();
        browse(w, path);
        w.C_Invia_Ecr.click();
        EXPECT_EQ(texts_shown(),
                  std::vector<std::string>{"Is not spossible send a logo that has a Space (' ') in the source path."});
        EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
    }
    EXPECT_TRUE(folder->calls().empty());
    EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Default);
}

// The hook wraps the real send function, which is captured by value. It records the window's state
// in the middle of the transfer and then forwards every argument unchanged.
TEST_F(SetLogoTest, SendConvertsAndTransfersWithTheWindowLocked) {
    // A folder whose name is not Western: the send gets the file system's bytes.
    const std::string greek = root() + "\xCE\xBB\xCE\xBF\xCE\xB3\xCF\x8C/";
    write_file(greek + "logo.bmp", sample_logo_bitmap());
    auto& w = open();
    browse(w, greek + "logo.bmp");
    EXPECT_EQ(w.logo_path(), greek + "logo.bmp");
    std::vector<bool> enabled_during_send;
    LinkHooks& h = link_hooks();
    h.send_cmd_to_ecr = [&, real = h.send_cmd_to_ecr](const std::string& dir, std::uint8_t direction,
                                                      std::uint8_t file, std::int32_t& code, std::int32_t timeout,
                                                      std::uint8_t port) {
        for (forms::Button* b : {&w.C_Invia_Ecr, &w.C_Sfoglia, &w.C_EJ, &w.C_Annulla})
            enabled_during_send.push_back(b->enabled());
        EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Hourglass);
        // If this click started a second send, the folder would record more than the two calls
        // expected below.
        w.C_Invia_Ecr.click();  // a second click while sending does nothing
        return real(dir, direction, file, code, timeout, port);
    };
    w.C_Invia_Ecr.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Logo Programmed"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::None);
    const auto calls = folder->calls();
    ASSERT_EQ(calls.size(), 2u);  // one conversion, one transfer
    // The conversion gets the folder, with its trailing slash, and the file name as separate
    // fields.
    EXPECT_EQ(calls[0].fields[1], greek);
    EXPECT_EQ(calls[0].fields[2], "logo.bmp");
    // The register receives exactly the converted file written next to the picture.
    EXPECT_EQ(folder->in_register("GRAPHIC.BIN"), read_file(greek + "GRAPHIC.BIN"));
    EXPECT_EQ(enabled_during_send, std::vector<bool>(4, false));
    // The journal button is left out of this check because it stays hidden outside debug mode.
    EXPECT_TRUE(w.C_Invia_Ecr.enabled() && w.C_Sfoglia.enabled() && w.C_Annulla.enabled());
    EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(SetLogoTest, FailedConversionOrTransferShowsTheFailure) {
    auto& w = open();
    browse(w, pictures + "logo.bmp");
    // The first pass fails the conversion. The second lets the conversion succeed and fails the
    // transfer. Both show the same failure message and unlock the window.
    for (const char* rarized : {"fail 67174400", "ok"}) {
        SCOPED_TRACE(rarized);
        ui.shown.clear();
        folder->queue_rarized(rarized);
        if (std::string(rarized) == "ok") folder->queue_vorova("fail 1026");
        w.C_Invia_Ecr.click();
        EXPECT_EQ(texts_shown(), std::vector<std::string>{"Programmation sending Failed"});
        EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Default);
        EXPECT_TRUE(w.C_Invia_Ecr.enabled() && w.C_Annulla.enabled());
    }
}

TEST_F(SetLogoTest, ClosingForgetsThePicture) {
    auto& w = open();
    browse(w, pictures + "logo.bmp");
    // Unloading drops the chosen path, so the window shown again has nothing to send.
    w.unload();
    w.show();
    EXPECT_EQ(w.L_percorso.caption(), "");
    EXPECT_EQ(w.I_Anteprima.picture(), "");
    w.C_Invia_Ecr.click();
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Select the file to send"});
}

// In debug mode the journal button reads the chosen file into the journal. This 78-byte file is
// expected to give three journal lines.
TEST_F(SetLogoTest, JournalButtonInDebugModeReadsTheFileAndKeepsItsFilter) {
    settings().DebugMode = true;
    std::string journal(26 + 2 * 26, '\0');
    journal[26 + 2] = 'A';
    write_file(pictures + "EJ.bin", journal);
    auto& w = open();
    EXPECT_TRUE(w.C_EJ.visible());
    ui.next_files.push_back(pictures + "EJ.bin");
    w.C_EJ.click();
    EXPECT_EQ(w.L_percorso.caption(), pictures + "EJ.bin");
    EXPECT_EQ(ui.file_dialogs[0].filter, "File Journal(*.bin)|*.bin");
    EXPECT_EQ(ui.file_dialogs[0].title, "Percorso File giornale");
    EXPECT_EQ(ej_journal().EjLines.size(), 3u);
    // After a journal pick, Browse keeps the journal dialog's title. Only unloading the window
    // brings back the image dialog.
    w.C_Sfoglia.click();
    EXPECT_EQ(ui.file_dialogs[1].title, "Percorso File giornale");
    w.unload();
    w.show();
    w.C_Sfoglia.click();
    EXPECT_EQ(ui.file_dialogs[2].title, "Percorso Immagine");
}

}  // namespace
}  // namespace tavolex::testing
