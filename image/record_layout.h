// Building blocks of the register's byte-packed records: byte fields, fixed texts and the
// constexpr field tables that say where each field lies in a file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavolex {

template <std::size_t N>
using Bytes = std::array<std::uint8_t, N>;

// A fixed text of N characters: N bytes in the register's character set, blank padded.
template <std::size_t N>
using FixedText = std::array<char, N>;

template <std::size_t N>
std::string fixed_text(const FixedText<N>& t) {
    return std::string(t.data(), N);
}

// Stores text left-justified, padded with blanks or cut to the field's width.
template <std::size_t N>
void set_fixed_text(FixedText<N>& t, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) t[i] = i < text.size() ? text[i] : ' ';
}

// How a field's bytes are to be read.
enum class FieldEncoding {
    Raw,     // no meaning here; written back as read
    Byte,    // one plain binary byte
    Bits,    // bit set, one or more bytes
    Bcd,     // packed BCD, least significant byte first
    Bcd1,    // one packed-BCD byte
    Text,    // fixed text in the register's character set
    Record,  // a table of sub-records, described by `fields`
};

struct FieldSpec {
    std::string_view name;
    std::size_t offset;  // from the start of the enclosing record
    std::size_t count;   // entries of the table (1 for a single field)
    std::size_t width;   // bytes of one entry
    FieldEncoding encoding;
    std::span<const FieldSpec> fields = {};  // sub-record fields when encoding is Record

    constexpr std::size_t size() const { return count * width; }
    constexpr std::size_t end() const { return offset + size(); }
};

// True when the fields follow one another from offset 0 without gaps and fill `total` bytes,
// and each sub-record table does the same within its entry width.
constexpr bool fields_are_contiguous(std::span<const FieldSpec> fields, std::size_t total) {
    std::size_t at = 0;
    for (const FieldSpec& f : fields) {
        if (f.offset != at || f.count == 0 || f.width == 0) return false;
        if (f.encoding == FieldEncoding::Record && !fields_are_contiguous(f.fields, f.width))
            return false;
        at = f.end();
    }
    return at == total;
}

constexpr const FieldSpec* find_field(std::span<const FieldSpec> fields, std::string_view name) {
    for (const FieldSpec& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace tavolex
