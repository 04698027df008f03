// The register's key functions: their built-in names, the key list, where each programmable key
// lies, the 44 functions a pop-up key list can offer with each model's built-in choice, and the
// ten reports of a report chain.
#pragma once

#include "editors/keyboard/key_maps.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavolex {

inline constexpr std::uint8_t kNoOperation = 255;

// The built-in English name of a key-function code ("" for a code without a name).
const std::string& key_function_name(std::uint8_t code);

// The key list's items in code order: "20. DEPT SHIFT, CODE" ... "255. NO OPERATION".
std::vector<std::string> key_list_items();

// The key map of a model (1: KV60, any other value: KV40).
const keyboard::KeyMap& key_map_of_model(int model_index);

// The position of key number `tasto` in `map`; none when no position holds it.
std::optional<int> n_tasto_to_key_position(const keyboard::KeyMap& map, std::uint8_t tasto);

// A key label's caption: names longer than one line of a key cap break at a blank, the two lines
// as even as the blanks allow.
std::string key_label_caption(std::string_view name);

// One function of the pop-up key lists: bit b of a record stands for it.
struct PopUpFunction {
    int bit;
    std::uint8_t code;
    std::string_view control;  // the check box array
    std::string_view english;  // its caption
    std::string_view key;      // its language key
};
inline constexpr std::size_t kPopUpFunctions = 44;
std::span<const PopUpFunction> popup_functions();

inline constexpr std::size_t kPopUpLists = 5;
inline constexpr std::size_t kPopUpRecordBits = 48;  // bytes 0 to 5 of a record

// Whether the model's built-in choice of pop-up list `page` (0..4) offers the function of `code`.
bool popup_default_ticked(int model_index, int page, std::uint8_t code);
// The record bytes that the built-in choice of every page gives, the other bytes taken from
// `record` (bits no function owns, bytes 6 and 7).
std::array<std::uint8_t, 8> popup_default_record(int model_index, int page, std::array<std::uint8_t, 8> record);

// One report of a report chain: bit `bit` of byte `byte`.
struct ChainReport {
    int byte;
    int bit;
    std::string_view control;
    std::string_view english;
    std::string_view key;  // empty: never translated
};
inline constexpr std::size_t kChainReports = 10;
std::span<const ChainReport> chain_reports();

}  // namespace tavolex
