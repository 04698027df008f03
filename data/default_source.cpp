/*
 * Parses the readable default programming line by line into a byte image of the programming
 * record, then turns that image into the record and checks its keyboard; a second function writes
 * the record and an empty PLU table to a model's files. Each line is split into words, quoted
 * texts and the separators '=' and ':'. A field path is resolved through the field table to an
 * offset in the byte image, where put_value encodes the values by the field's encoding. Errors are
 * thrown as LineError from any depth and caught once, where the line number is added. A Model line
 * must precede every other non-empty line.
 */
#include "data/default_source.h"

#include "image/charset.h"
#include "image/conversions.h"
#include "image/default_files.h"
#include "image/plu.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace tavolex {

namespace {

// The quoted flag keeps a quoted "=" or a quoted number from being taken as a separator or a
// number.
struct Token {
    std::string text;
    bool quoted = false;
};

struct KeyboardGrid {
    int columns;
    int rows;
};

// KV40 has an 11 by 5 grid and KV60 a 15 by 6 grid. Because the top-left cell has no byte, the
// rows cover 54 or 89 positions.
constexpr KeyboardGrid kGrids[] = {{11, 5}, {15, 6}};  // KV40, KV60
// Being constexpr, this is worked out at compile time, and a field name missing from the table
// would stop compilation.
constexpr std::size_t kKeyboardOffset = find_field(layout::kPrgModeFields, "KeyboardLayout")->offset;

class LineError {
public:
    explicit LineError(std::string what) : what_(std::move(what)) {}
    const std::string& what() const { return what_; }

private:
    std::string what_;
};

// A '#' outside quotes ends the line, while a quoted text keeps its spaces and any '#' up to the
// next quote. '=' and ':' are tokens even without spaces around them. For example, Dept 1:
// Name="DEPT 01" gives Dept, 1, :, Name, = and the quoted DEPT 01.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) throw LineError("unterminated text");
            out.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
        } else if (c == '=' || c == ':') {
            out.push_back({std::string(1, c), false});
            ++i;
        } else {
            std::size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
                   line[end] != '=' && line[end] != ':' && line[end] != '"' && line[end] != '#')
                ++end;
            out.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return out;
}

// Reads decimal, 0x hex or 0b binary, and the whole token must be consumed. For example, "0x1F"
// reads 31, while "12a" and a bare "0x" fail. Values above max are rejected with their own
// message.
unsigned long parse_number(const Token& t, unsigned long max) {
    if (t.quoted || t.text.empty()) throw LineError("a number was expected, not \"" + t.text + "\"");
    int base = 10;
    std::string digits = t.text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) base = 16;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) base = 2;
    if (base != 10) digits = digits.substr(2);
    std::size_t used = 0;
    unsigned long v = 0;
    try {
        // stoul throws when there are no digits or the value is out of range; setting used to 0
        // turns both into the "not a number" error.
        v = std::stoul(digits, &used, base);
    } catch (...) {
        used = 0;
    }
    if (used != digits.size() || used == 0) throw LineError("\"" + t.text + "\" is not a number");
    if (v > max) throw LineError(t.text + " is above " + std::to_string(max));
    return v;
}

// Every Text field is set to spaces, including each table entry and texts nested in records. As a
// result, texts not given read as blanks and every other byte stays 0.
void fill_blank_texts(std::span<std::uint8_t> record, std::span<const FieldSpec> fields) {
    for (const FieldSpec& f : fields) {
        for (std::size_t e = 0; e < f.count; ++e) {
            const auto entry = record.subspan(f.offset + e * f.width, f.width);
            if (f.encoding == FieldEncoding::Text) std::fill(entry.begin(), entry.end(), ' ');
            if (f.encoding == FieldEncoding::Record) fill_blank_texts(entry, f.fields);
        }
    }
}

// Text, Bcd, Bcd1 and Byte take exactly one value. Bits and Raw take up to width numbers, filled
// from the first byte, and the bytes after them keep their earlier contents. A Record field cannot
// take values directly.
void put_value(std::span<std::uint8_t> bytes, const FieldSpec& f, std::span<const Token> values) {
    using E = FieldEncoding;
    if (values.empty()) throw LineError(std::string(f.name) + " has no value");
    const bool single = f.encoding == E::Text || f.encoding == E::Bcd || f.encoding == E::Bcd1 ||
                        f.encoding == E::Byte;
    if (single && values.size() != 1) throw LineError(std::string(f.name) + " takes one value");
    switch (f.encoding) {
    case E::Text: {
        if (!values[0].quoted) throw LineError(std::string(f.name) + " takes a \"text\"");
        // The length limit applies to what sostituzione_to_ecr returns, not to the text as
        // written; shorter results are padded with spaces.
        const std::string ecr = sostituzione_to_ecr(values[0].text);
        if (ecr.size() > f.width)
            throw LineError(std::string(f.name) + " holds " + std::to_string(f.width) + " characters");
        std::fill(bytes.begin(), bytes.end(), ' ');
        std::copy(ecr.begin(), ecr.end(), bytes.begin());
        break;
    }
    case E::Bcd: {
        const std::string& digits = values[0].text;
        const bool all_digits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
        if (values[0].quoted || !all_digits) throw LineError(std::string(f.name) + " takes decimal digits");
        // Two digits go into each byte, so a 4-byte field takes up to 8 digits. The digits are
        // passed on as a string, so long values never go through an integer.
        if (digits.size() > 2 * f.width)
            throw LineError(std::string(f.name) + " holds " + std::to_string(2 * f.width) + " digits");
        number_to_bcds(bytes, static_cast<int>(f.width), digits);
        break;
    }
    case E::Bcd1:
        // Bcd1 is a single byte holding 0 to 99.
        number_to_bcd(bytes[0], static_cast<int>(parse_number(values[0], 99)));
        break;
    case E::Byte:
    case E::Bits:
    case E::Raw:
        if (values.size() > f.width)
            throw LineError(std::string(f.name) + " holds " + std::to_string(f.width) + " bytes");
        for (std::size_t i = 0; i < values.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(parse_number(values[i], 255));
        break;
    case E::Record:
        throw LineError("give the fields of " + std::string(f.name) + " as " + std::string(f.name) +
                        " <entry>: Field=value ...");
    }
}

struct Target {
    const FieldSpec* field;
    std::size_t offset;  // of the entry named, or of the whole field
};

// Finds "Name" or "Record.Name" with an optional 1-based entry for the last part.
Target resolve(std::string_view path, std::optional<unsigned long> entry) {
    // Walks the path one dotted part at a time. Each part before a dot must be a single record;
    // its fields become the search list, and its offset is added to base. A table entry n adds
    // (n-1) times the width, so entry 1 of ReceiptHeader in CaptionBlock.ReceiptHeader 1 sits at
    // CaptionBlock's offset plus ReceiptHeader's. A table without an entry, or a single field with
    // one, is an error.
    std::span<const FieldSpec> fields = layout::kPrgModeFields;
    std::size_t base = 0;
    while (true) {
        const std::size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        const FieldSpec* f = find_field(fields, part);
        if (!f) throw LineError("no field " + std::string(part));
        if (dot != std::string_view::npos) {
            if (f->encoding != FieldEncoding::Record || f->count != 1)
                throw LineError(std::string(part) + " has no fields of its own");
            fields = f->fields;
            base += f->offset;
            path = path.substr(dot + 1);
            continue;
        }
        if (f->count == 1) {
            if (entry) throw LineError(std::string(part) + " is not a table");
            return {f, base + f->offset};
        }
        if (!entry || *entry < 1 || *entry > f->count)
            throw LineError(std::string(part) + " needs an entry from 1 to " + std::to_string(f->count));
        return {f, base + f->offset + (*entry - 1) * f->width};
    }
}

// The line forms are Model = X, KeyboardRow N = keys..., Name [entry] = values..., and Name
// [entry]: Field=value ... for the fields of one record entry.
void parse_line(const std::vector<Token>& t, DefaultProgramming& out, std::span<std::uint8_t> bytes) {
    if (t.empty()) return;
    const auto at = [&](std::size_t i) -> const Token& {
        if (i >= t.size()) throw LineError("the line ends too early");
        return t[i];
    };
    const auto expect = [&](std::size_t i, const char* what) {
        if (at(i).quoted || at(i).text != what) throw LineError(std::string("\"") + what + "\" expected");
    };
    const std::string& head = t[0].text;
    if (t[0].quoted) throw LineError("a field name was expected");

    if (head == "Model") {
        expect(1, "=");
        const std::string& m = at(2).text;
        if (m != "KV40" && m != "KV60") throw LineError("the model is KV40 or KV60");
        out.model_index = m == "KV40" ? 0 : 1;
        return;
    }
    if (out.model_index < 0) throw LineError("Model comes first");

    if (head == "KeyboardRow") {
        const KeyboardGrid grid = kGrids[out.model_index];
        const auto row = static_cast<int>(parse_number(at(1), static_cast<unsigned long>(grid.rows - 1)));
        expect(2, "=");
        const int first_column = row == 0 ? 1 : 0;  // the top-left cell has no position
        // Counts the tokens after "KeyboardRow N =", each of which is one key code.
        const std::size_t count = t.size() - 3;
        if (count != static_cast<std::size_t>(grid.columns - first_column))
            throw LineError("row " + std::to_string(row) + " has " +
                            std::to_string(grid.columns - first_column) + " keys");
        for (std::size_t i = 0; i < count; ++i) {
            // Since the top-left cell has no byte, every index is one lower. On KV40, row 0 column
            // 1 is position 0, and row 1 column 0 is 11 + 0 + 0 - 1 = 10, right after row 0's ten
            // keys.
            const int position = grid.columns * row + first_column + static_cast<int>(i) - 1;
            bytes[kKeyboardOffset + static_cast<std::size_t>(position)] =
                static_cast<std::uint8_t>(parse_number(t[3 + i], 255));
        }
        return;
    }

    std::optional<unsigned long> entry;
    std::size_t i = 1;
    // A plain token before '=' or ':' is read as the table entry; resolve then checks its range
    // against the field's count.
    if (i < t.size() && !t[i].quoted && t[i].text != "=" && t[i].text != ":")
        entry = parse_number(t[i++], 65535);
    const Target target = resolve(head, entry);
    const auto field_bytes = [&](const Target& tg) { return bytes.subspan(tg.offset, tg.field->width); };

    // Every token after '=' is a value for this one field.
    if (at(i).text == "=" && !at(i).quoted) {
        put_value(field_bytes(target), *target.field, std::span(t).subspan(i + 1));
        return;
    }
    expect(i, ":");
    if (target.field->encoding != FieldEncoding::Record)
        throw LineError(head + " has no fields of its own");
    // After ':', tokens come in threes, Field = value, and each sub-field must be single and takes
    // one token. at(i + 2) is called so that a missing value raises "the line ends too early".
    for (++i; i < t.size(); i += 3) {
        const FieldSpec* sub = find_field(target.field->fields, at(i).text);
        if (!sub || sub->count != 1) throw LineError("no field " + head + "." + at(i).text);
        expect(i + 1, "=");
        (void)at(i + 2);
        put_value(bytes.subspan(target.offset + sub->offset, sub->width), *sub,
                  std::span(t).subspan(i + 2, 1));
    }
}

}  // namespace

// out is reset first, so nothing carries over from an earlier call. Lines count from 1. A last
// line without a newline is still parsed, and a final newline adds no extra line.
bool parse_default_programming(std::string_view source, DefaultProgramming& out, std::string& error) {
    out = DefaultProgramming{};
    Bytes<kPrgModeSize> bytes{};
    fill_blank_texts(bytes, layout::kPrgModeFields);
    int line_number = 0;
    try {
        while (!source.empty()) {
            ++line_number;
            const std::size_t end = source.find('\n');
            const std::string_view line = source.substr(0, end);
            source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
            parse_line(tokenize(line), out, bytes);
        }
    } catch (const LineError& e) {
        error = "line " + std::to_string(line_number) + ": " + e.what();
        return false;
    }
    if (out.model_index < 0) {
        error = "no Model line";
        return false;
    }
    // Only after every line has parsed are the bytes turned into the record and the keyboard
    // checked against its model.
    prg_mode_from_bytes(out.image, bytes);
    if (!digit_keys_in_place(out.image.KeyboardLayout, out.model_index)) {
        error = "the digit keys 1 to 9 are not at the model's positions";
        return false;
    }
    return true;
}

// The same PRG_MODE bytes go to two paths, and the key file receives only the KeyboardLayout
// bytes. The first file that fails stops the loop, and files written before it stay written.
bool write_default_files(const DefaultProgramming& programming, const std::string& model_folder,
                         const std::string& key_file, std::string& error) {
    const std::string prefix = model_file_prefix(programming.model_index);
    const auto prg = prg_mode_to_bytes(programming.image);
    const std::vector<std::uint8_t> plu = plu_file_bytes(0, {}, {});
    const auto& keys = programming.image.KeyboardLayout;
    const struct {
        std::string path;
        std::span<const std::uint8_t> bytes;
    } files[] = {
        {model_folder + prefix + "PRG_MODE.BIN", prg},
        {model_folder + prefix + "PRG_PLU.BIN", plu},
        {model_folder + "V105/" + prefix + "PRG_MODE.BIN", prg},
        {key_file, keys},
    };
    for (const auto& f : files) {
        // A failure to create the folder is not reported here; it shows up as the failed write
        // below.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(f.path).parent_path(), ec);
        std::ofstream out(f.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        // Closing before the check means an error while flushing also counts as a failed write.
        out.close();
        if (!out) {
            error = "cannot write " + f.path;
            return false;
        }
    }
    return true;
}

}  // namespace tavolex
