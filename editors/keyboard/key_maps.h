// The two keyboards: which programmable key lies at each key position, and how the keyboard
// pictures are drawn. Plain constant data, so that the picture generator can use it without any
// of the program's libraries.
//
// Position p is the index into KeyboardLayout. The keys form a grid of W columns; the key in row
// r, column c has position W * r + c - 1, and the top-left cell has none. A map entry is the
// number of the programmable key at that position (the label number), 0 for a fixed key or no key.
#pragma once

#include <array>
#include <cstdint>

namespace tavolex::keyboard {

inline constexpr int kPositions = 89;

struct KeyboardShape {
    int columns;
    int rows;
    int keys;  // programmable keys, numbered 1..keys
};

inline constexpr KeyboardShape kShapes[2] = {{11, 5, 33}, {15, 6, 69}};  // KV40, KV60

// Position of a grid cell; -1 for the top-left cell.
constexpr int cell_position(int columns, int row, int col) { return columns * row + col - 1; }

using KeyMap = std::array<std::uint8_t, kPositions>;

namespace detail {
// Cells row by row; positive: programmable key, negative: the fixed digit key of that number,
// 0: a cell without a key function (the top-left cell included).
inline constexpr int kKv40Cells[5][11] = {
    {0, 0, 7, 8, 9, 10, 15, 20, 25, 0, 0},
    {1, 4, -7, -8, -9, 11, 16, 21, 26, 0, 0},
    {2, 5, -4, -5, -6, 12, 17, 22, 27, 30, 32},
    {3, 6, -1, -2, -3, 13, 18, 23, 28, 31, 33},
    {0, 0, 0, 0, 0, 14, 19, 24, 29, 0, 0},
};
inline constexpr int kKv60Cells[6][15] = {
    {0, 0, 11, 17, 23, 29, 35, 41, 47, 53, 57, 59, 61, 0, 0},
    {1, 6, 12, 18, 24, 30, 36, 42, 48, 54, 58, 60, 62, 0, 0},
    {2, 7, 13, 19, 25, 31, 37, 43, 49, 55, -7, -8, -9, 63, 67},
    {3, 8, 14, 20, 26, 32, 38, 44, 50, 56, -4, -5, -6, 64, 68},
    {4, 9, 15, 21, 27, 33, 39, 45, 51, 0, -1, -2, -3, 65, 69},
    {5, 10, 16, 22, 28, 34, 40, 46, 52, 0, 0, 0, 0, 66, 0},
};
}  // namespace detail

// The cell of model m at row r, column c, as in the tables above.
constexpr int cell(int model, int row, int col) {
    return model == 1 ? detail::kKv60Cells[row][col] : detail::kKv40Cells[row][col];
}

constexpr KeyMap make_key_map(int model) {
    KeyMap map{};
    const KeyboardShape s = kShapes[model];
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
            const int p = cell_position(s.columns, r, c);
            if (p >= 0 && cell(model, r, c) > 0) map[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(cell(model, r, c));
        }
    return map;
}

inline constexpr KeyMap kKeyMaps[2] = {make_key_map(0), make_key_map(1)};

// The keyboard pictures: one key cap per cell of this size, the key's label laid over the cap.
inline constexpr int kCellWidth = 68;
inline constexpr int kCellHeight = 44;
inline constexpr int kLabelInset = 4;
// The cap of a programmable key; its label is painted in the same colour.
inline constexpr unsigned char kKeyCapColor[3] = {235, 235, 240};

constexpr int picture_width(int model) { return kShapes[model].columns * kCellWidth; }
constexpr int picture_height(int model) { return kShapes[model].rows * kCellHeight; }

}  // namespace tavolex::keyboard
