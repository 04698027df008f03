// Shared set-up of the function key, payment media and foreign currency window tests: the item
// editors' fixture with an image whose every byte holds a known pattern, so that a save can be
// checked against the whole file: the bytes it must write and every byte it must leave alone.
#pragma once

#include "image/charset.h"
#include "tests/editors/dept_editor_fixture.h"

#include <map>

namespace tavolex::testing {

// Offsets in "PRG_MODE.BIN".
inline constexpr std::size_t kPerc1At = 54;
inline constexpr std::size_t kHdloAt = 62;  // RA, PO, +/-1, +/-2
inline constexpr std::size_t kKeySignFlagsAt = 66;
inline constexpr std::size_t kNsKeyFlagsAt = 69;
inline constexpr std::size_t kForeignCurrencyAt = 2927;
inline constexpr std::size_t kForeignCurrencySize = 16;
inline constexpr std::size_t kTenderAt = 2991;
inline constexpr std::size_t kTenderSize = 14;

class KeysEditorTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        std::vector<std::uint8_t> bytes(kPrgModeSize);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
        prg_mode_from_bytes(image(), bytes);
    }

    // The file must be `before` with exactly these bytes changed.
    void expect_file(const std::string& before, const std::map<std::size_t, std::uint8_t>& changed) {
        std::string expected = before;
        for (auto [at, b] : changed) expected[at] = static_cast<char>(b);
        const std::string now = file_bytes();
        const long at = first_difference(now, expected);
        EXPECT_EQ(at, -1) << "first difference at " << at << ": "
                          << (at >= 0 && static_cast<std::size_t>(at) < now.size() ? +static_cast<std::uint8_t>(now[static_cast<std::size_t>(at)]) : -1)
                          << " instead of "
                          << (at >= 0 && static_cast<std::size_t>(at) < expected.size() ? +static_cast<std::uint8_t>(expected[static_cast<std::size_t>(at)]) : -1);
    }

    // A register byte that has no PC character: it comes back as another byte through the PC.
    static char byte_without_pc_equivalent() {
        for (int b = 128; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            if (sostituzione_to_ecr(sostituzione_from_ecr(one)) != one) return static_cast<char>(b);
        }
        ADD_FAILURE() << "every register byte survives the trip through the PC";
        return '?';
    }

    // A name renamed and then changed back, each time saved through save, is stored as it was
    // changed back: after a save whose file was written, and after one whose write failed (the
    // image then holds the new name, so the box is compared with it).
    void expect_name_changed_back_is_stored(forms::TextBox& box, forms::Button& save, std::size_t at,
                                            std::size_t width, const std::string& name, const std::string& other) {
        const auto padded = [width](std::string n) { return n.append(width - n.size(), ' '); };
        const auto rename = [&](const std::string& n) {
            box.set_focus();
            box.user_replace_text(n);
            save.click();
        };
        const std::string file = dati() + "PRG_MODE.BIN";
        rename(other);
        EXPECT_EQ(file_bytes().substr(at, width), padded(other));
        rename(name);
        EXPECT_EQ(file_bytes().substr(at, width), padded(name));

        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        rename(other);
        EXPECT_EQ(texts_shown(), (std::vector<std::string>{save_not_written_message()}));
        EXPECT_EQ(image_bytes().substr(at, width), padded(other));
        std::filesystem::remove(file);
        rename(name);
        EXPECT_EQ(file_bytes().substr(at, width), padded(name));
        EXPECT_EQ(box.text(), name);
    }

    // Runs body under both decimal separators.
    template <class F>
    void under_both_separators(F body) {
        for (char sep : {'.', ','}) {
            SCOPED_TRACE(std::string("decimal separator ") + sep);
            os::set_decimal_separator_override(sep);
            body(sep);
        }
        os::clear_decimal_separator_override();
    }
    // "12.50" written with the separator sep.
    static std::string with_sep(std::string text, char sep) {
        for (char& c : text)
            if (c == '.') c = sep;
        return text;
    }
};

}  // namespace tavolex::testing
