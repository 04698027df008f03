/*
 * Checks how LoadRegisterLanguageCaptions copies the lines of a language's file in Setup into the
 * 148 fixed-width caption fields of the image. SetUp fills every field with OLD so each test can
 * see which fields a load replaced. Line n goes to caption n, converted to register bytes and cut
 * or blank-padded to the field's width; fields past the file's last line keep their text, and a
 * missing or unreadable file leaves the block unchanged.
 */
#include "editors/settings/register_captions.h"

#include "image/settings.h"
#include "tests/editors/settings_fixture.h"

#include <filesystem>

namespace tavolex::testing {
namespace {

class RegisterCaptionsTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        for (int n = 1; n <= 148; ++n) set_caption(n, "OLD");
    }
    // Writes text into a caption field, cut to the field's width and padded with blanks.
    void set_caption(int n, const std::string& text) {
        const auto field = caption_text(image(), n);
        for (std::size_t i = 0; i < field.size(); ++i) field[i] = i < text.size() ? text[i] : ' ';
    }
    std::string caption(int n) {
        const auto field = caption_text(image(), n);
        return std::string(field.data(), field.size());
    }
    // text must not be longer than width.
    static std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
    // Lines "<prefix><n>" for n = 1 to count, CR LF each.
    static std::string numbered_lines(const std::string& prefix, int count) {
        std::string s;
        for (int n = 1; n <= count; ++n) s += prefix + std::to_string(n) + "\r\n";
        return s;
    }
    std::string setup() const { return root() + "Setup/"; }
};

TEST_F(RegisterCaptionsTest, EachLanguageReadsItsOwnFile) {
    const char* names[] = {"English.txt", "Spanish.txt", "French.txt", "German.txt",
                           "dutch.txt",   "Purtoguese.txt", "danish.txt", "Norwegian.txt"};
    // Each language index has its own file name, and each file written here holds one line.
    for (int language = 0; language < 8; ++language) {
        EXPECT_EQ(register_caption_file(language), names[language]);
        write_file(setup() + names[language], "LANG " + std::to_string(language) + "\r\n");
    }
    for (int language = 0; language < 8; ++language) {
        LoadRegisterLanguageCaptions(static_cast<std::uint8_t>(language));
        EXPECT_EQ(caption(1), padded("LANG " + std::to_string(language), 12)) << names[language];
        // A one-line file changes caption 1 only.
        EXPECT_EQ(caption(2), padded("OLD", 12));
    }
    EXPECT_TRUE(texts_shown().empty());
    EXPECT_EQ(register_caption_file(8), "");
}

TEST_F(RegisterCaptionsTest, LinesFillTheirFieldsConvertedAndCutToWidth) {
    std::string file = numbered_lines("G", 10);
    file += std::string(30, 'H') + "\r\n";  // header 1: cut to 24
    file += "\r\n";                         // header 2: blanks
    file += "CAF\xC9 \xB7" "A\r\n";         // header 3: E-acute and the double-width marker
    write_file(setup() + "English.txt", file);
    LoadRegisterLanguageCaptions(0);
    EXPECT_EQ(caption(10), padded("G10", 12));
    // Caption 10 is 12 wide and captions 11 to 14 are 24 wide, so the 30-character line is cut and
    // the empty line becomes all blanks.
    EXPECT_EQ(caption(11), std::string(24, 'H'));
    EXPECT_EQ(caption(12), std::string(24, ' '));
    // The bytes come out converted to the register's character set, not copied.
    EXPECT_EQ(caption(13), padded("CAF\xDA \xFF" "A", 24));
    EXPECT_EQ(caption(14), padded("OLD", 24));
    EXPECT_TRUE(log().empty());
}

TEST_F(RegisterCaptionsTest, AShortFileChangesOnlyItsLinesAndALongOneOnlyTheFirst148) {
    write_file(setup() + "French.txt", numbered_lines("F", 100));
    LoadRegisterLanguageCaptions(2);
    // The caption after the file's last line keeps OLD.
    EXPECT_EQ(caption(100), padded("F100", 10));  // short caption 53
    EXPECT_EQ(caption(101), padded("OLD", 10));
    EXPECT_EQ(caption(148), padded("OLD", 24));

    write_file(setup() + "French.txt", numbered_lines("X", 300));
    LoadRegisterLanguageCaptions(2);
    EXPECT_EQ(caption(148), padded("X148", 24));
    EXPECT_EQ(caption(1), padded("X1", 12));
    EXPECT_TRUE(log().empty());

    // Loading again gives the same block; lines may end in LF alone, the last one without an end.
    const std::string block = image_bytes();
    LoadRegisterLanguageCaptions(2);
    EXPECT_EQ(image_bytes(), block);
    // Three lines ended by LF, by CR alone and by the file's end; caption 4 keeps the line from
    // the previous load.
    write_file(setup() + "French.txt", "A\nB\rC");
    LoadRegisterLanguageCaptions(2);
    EXPECT_EQ(caption(1), padded("A", 12));
    EXPECT_EQ(caption(2), padded("B", 12));
    EXPECT_EQ(caption(3), padded("C", 12));
    EXPECT_EQ(caption(4), padded("X4", 12));
}

TEST_F(RegisterCaptionsTest, AMissingFileShowsOneWarningAndLogsOneLine) {
    const std::string before = image_bytes();
    LoadRegisterLanguageCaptions(6);
    EXPECT_EQ(texts_shown(), std::vector<std::string>{"Warning! The Language file definition is not present"});
    EXPECT_EQ(ui.shown[0].icon, os::MsgIcon::Exclamation);
    EXPECT_EQ(log(), std::vector<std::string>{"The file language 6 is not present"});
    EXPECT_EQ(image_bytes(), before);
}

// A read error leaves the whole block as it was, never a mix of two languages.
TEST_F(RegisterCaptionsTest, AReadErrorLeavesTheBlockAsItWas) {
    // The link gives a file that exists but whose read fails.
    std::filesystem::create_symlink("/proc/self/mem", setup() + "German.txt");
    const std::string before = image_bytes();
    LoadRegisterLanguageCaptions(3);
    EXPECT_EQ(image_bytes(), before);
    ASSERT_EQ(log().size(), 1u);
    // The log line starts with this prefix and carries a further message after it.
    EXPECT_EQ(log()[0].rfind("Setta ligua: ", 0), 0u) << log()[0];
    EXPECT_GT(log()[0].size(), std::string("Setta ligua: ").size());
    EXPECT_TRUE(texts_shown().empty());
}

}  // namespace
}  // namespace tavolex::testing
