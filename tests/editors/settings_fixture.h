// Shared set-up of the register settings window tests: the item editors' program folder with the
// stand-in register, plus opening a window, its log lines, and the check that each option list
// changes its own bit of an option byte and nothing else.
#pragma once

#include "tests/editors/dept_editor_fixture.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavolex::testing {

template <class W>
struct BitCase {
    forms::ComboBox W::*list;
    std::size_t offset;  // of the option byte in "PRG_MODE.BIN"
    int bit;
};

class SettingsWindowTest : public ItemEditorTest {
protected:
    template <class W>
    W& open() {
        auto& w = forms::window<W>();
        w.show();
        return w;
    }
    std::vector<std::string> log() const { return log_lines(); }
    std::uint8_t& option(std::size_t offset) { return reinterpret_cast<std::uint8_t*>(&image().OptionFlags)[offset]; }

    // With the option byte all clear and then all set, flipping one list's item and saving flips
    // only that bit, in the image and in the file; every other byte stays.
    template <class W>
    void expect_each_list_owns_its_bit(std::initializer_list<BitCase<W>> cases) {
        for (const BitCase<W>& c : cases) {
            for (const std::uint8_t start : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
                option(c.offset) = start;
                save_image();
                std::string expected = image_bytes();
                auto& w = open<W>();
                (w.*c.list).choose(start == 0 ? 1 : 0);
                w.C_Salva.click();
                expected[c.offset] = static_cast<char>(start ^ (1u << c.bit));
                EXPECT_EQ(first_difference(file_bytes(), expected), -1) << (w.*c.list).name() << " from " << int(start);
                EXPECT_EQ(first_difference(image_bytes(), expected), -1) << (w.*c.list).name();
                w.unload();
            }
            option(c.offset) = 0;
        }
        EXPECT_TRUE(texts_shown().empty());
    }
};

}  // namespace tavolex::testing
