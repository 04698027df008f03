// Pieces the function key, payment media and foreign currency windows share: the HDLO items,
// lists that show a plain number, and names that keep their stored bytes when left alone.
#pragma once

#include "image/charset.h"
#include "image/record_layout.h"
#include "shell/editor_window.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tavolex {

// Each caption's built-in English text (the design captions, set once in the constructor).
void english_captions(std::span<const LangCaption> captions);
// Each caption's language text where it is not empty (the load's language step).
void lang_captions(std::span<const LangCaption> captions);

// The five amount-limit items "0. NO LIMIT" to "4. (0 - 999.99)", language texts where set.
std::array<std::string, 5> hdlo_items();

// Items "0" to "last".
void fill_plain_numbers(forms::ComboBox& list, int last);
// Shows the item equal to value; none when value is above the last item.
void show_plain_number(forms::ComboBox& list, std::uint8_t value);
// The number a plain-number list shows; the stored byte when it shows no item. Throws
// "Type mismatch" for an item that is not a whole number.
std::uint8_t plain_number_or(const forms::ComboBox& list, std::uint8_t stored);

// A stored name as a box shows it: in the PC's characters, without its trailing blanks.
std::string name_for_box(std::string_view stored);

template <std::size_t N>
std::string name_for_box(const FixedText<N>& t) {
    return name_for_box(std::string_view(t.data(), N));
}

// Stores the box's text as the name, left-aligned and blank-padded, unless the text is still the
// one the load put there: then the stored bytes stay as they are (leading blanks, register
// characters without a PC equivalent).
template <std::size_t N>
void save_name(FixedText<N>& t, const std::string& box_text, const std::string& loaded_text) {
    if (box_text == loaded_text) return;
    set_fixed_text(t, sostituzione_to_ecr(box_text));
}

}  // namespace tavolex
