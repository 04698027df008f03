// Shared set-up of the department, group, PLU page and in-store barcode window tests: the link
// tests' program folder with the stand-in register, a known programming image saved as
// "PRG_MODE.BIN", English texts only, and the file and messages read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/messages.h"
#include "image/plu.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "platform/forms/forms.h"
#include "platform/os/locale.h"
#include "shell/frm_menus.h"
#include "shell/lang_text.h"
#include "tests/link/transfer_fixture.h"

namespace tavolex::testing {

class ItemEditorTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        forms::reset_windows();
        reset_lang_text();
        set_language_lookup([](std::string_view key) { return LangText(key); });
        init_messages();
        Save_PrgPlu();  // a send carries the PLU file after the programming
        write_file(root() + "Setup/Logo_Angolo.gif", "GIF89a");
    }
    void TearDown() override {
        forms::reset_windows();
        reset_lang_text();
        os::clear_decimal_separator_override();
        TransferTest::TearDown();
    }

    PrgModeRecord& image() { return program_image().PrgModeImage; }
    // The image as it stands, written as the last save left it.
    void save_image() { write_file(dati() + "PRG_MODE.BIN", image_bytes()); }
    std::string image_bytes() {
        const auto b = prg_mode_to_bytes(image());
        return std::string(b.begin(), b.end());
    }
    std::string file_bytes() const { return read_file(dati() + "PRG_MODE.BIN"); }

    // Offset of the first byte where two files differ (-1: none; a length difference counts at
    // the end of the shorter one).
    static long first_difference(const std::string& a, const std::string& b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return static_cast<long>(i);
        return a.size() == b.size() ? -1 : static_cast<long>(n);
    }

    std::vector<std::string> texts_shown() const { return texts_of(ui.shown); }
    // The message of a save that stopped at a box: its label as the window shows it, its text.
    static std::string box_refused(const std::string& label, const std::string& text) {
        return english_text("FRM_ALL_SAVE_BOX_KO_MSG") + "\r\r" + label + ": \"" + text + "\"";
    }
    // Exactly this one message, with the critical icon (or the one given).
    void expect_shown_once(const std::string& text, os::MsgIcon icon = os::MsgIcon::Critical) const {
        EXPECT_EQ(texts_shown(), std::vector<std::string>{text});
        for (const auto& m : ui.shown) EXPECT_EQ(m.icon, icon);
    }
    // The user pastes text into the box and clicks save, which stops with the one message that
    // names the box by its label.
    void expect_save_refused_at(forms::EditableText& box, const std::string& text, const std::string& label,
                                forms::Button& save) {
        ui.shown.clear();
        box.set_focus();
        box.user_replace_text(text);
        save.click();
        expect_shown_once(box_refused(label, text));
    }
    // Every message shown so far was the value-too-high one, with the critical icon.
    int too_high_shown() const {
        int n = 0;
        for (const auto& m : ui.shown) {
            EXPECT_EQ(m.icon, os::MsgIcon::Critical);
            n += m.text == "Value insert to high!";
        }
        return n;
    }

    // Send to ECR of window W: a failed transfer shows the failure once, with the critical icon,
    // and gives the buttons and the pointer back.
    template <class W>
    void expect_failed_send_is_reported() {
        auto& w = forms::window<W>();
        w.show();
        ui.shown.clear();
        folder->queue_vorova("ok");  // the release text
        folder->queue_vorova("fail 2050");
        w.C_Invia_Ecr.click();
        ASSERT_EQ(texts_shown(), std::vector<std::string>{"Programmation sending Failed"});
        EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Critical);
        EXPECT_TRUE(w.C_Annulla.enabled() && w.C_Invia_Ecr.enabled() && w.C_Salva.enabled());
        EXPECT_EQ(w.mouse_pointer(), forms::MousePointer::Default);
        EXPECT_FALSE(folder->in_register("PRG_MODE.BIN"));
    }
};

}  // namespace tavolex::testing
