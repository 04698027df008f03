/*
 * Converts between PLU record fields and their texts, sorts the PLU table by code, and reads and
 * writes the table's semicolon-separated CSV form. The text parsers feed read_plu_csv_line, which
 * turns one line into optional values; store_plu_csv_values then changes a record only where a
 * field was given. read_plu_csv expects bytes already passed through plu_csv_text, which settles
 * whether they are UTF-8 or single-byte text. sort_plu_records keeps a key vector in step with the
 * table, so every move is made on both. tidy_plu_list_links needs the code set from plu_codes
 * taken before the table changed.
 */
#include "editors/items/plu_table.h"

#include "image/charset.h"
#include "image/conversions.h"
#include "platform/os/codepage.h"
#include "platform/os/locale.h"
#include "shell/lang_text.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>
#include <utility>

namespace tavolex {

namespace {

// The largest 18-digit value; parse results above it count as overflow.
constexpr std::uint64_t kMax18Digits = 999999999999999999ULL;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed; a CR or LF stays and makes the number parsers fail.
std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

struct Parsed {
    ScaledNumber number;
    bool overflow = false;  // more than 18 significant digits
    std::size_t used = 0;   // characters taken from the text
};

// [blanks][sign]digits[(point|separator)digits], at least one digit, scaled by 10^places.
std::optional<Parsed> parse_scaled(std::string_view s, int places) {
    const char sep = os::decimal_separator();
    std::size_t i = 0;
    while (i < s.size() && is_blank(s[i])) ++i;
    Parsed p;
    // The sign is taken before the digits, so "- 5" is refused and "-5" is read.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) p.number.negative = s[i++] == '-';
    std::string whole, frac;
    while (i < s.size() && is_digit(s[i])) whole += s[i++];
    if (i < s.size() && (s[i] == '.' || s[i] == sep)) {
        std::size_t j = i + 1;
        while (j < s.size() && is_digit(s[j])) frac += s[j++];
        // A point is consumed only when digits stand on at least one side: "5." uses two
        // characters, while "." alone is no number.
        if (!whole.empty() || !frac.empty()) i = j;
    }
    if (whole.empty() && frac.empty()) return std::nullopt;
    p.used = i;
    const auto keep = static_cast<std::size_t>(places);
    // Example with places 2: "12.345" gives digits "1234" and round_up from the 5, so 1235; "1.5"
    // is padded to "150".
    std::string digits = whole + frac.substr(0, std::min(keep, frac.size()));
    if (frac.size() < keep) digits.append(keep - frac.size(), '0');
    // Only the first dropped digit decides, and it rounds the magnitude, so "-1.235" gives
    // magnitude 124, negative.
    const bool round_up = frac.size() > keep && frac[keep] >= '5';
    // Leading zeros go so the 18-digit limit counts significant digits; "000" leaves no digits and
    // v stays 0.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 18) {
        p.overflow = true;
        p.number.magnitude = std::numeric_limits<std::uint64_t>::max();
        return p;
    }
    std::uint64_t v = 0;
    for (char c : digits) v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // Rounding up 999999999999999999 gives 10^18, which the next check turns into overflow.
    if (round_up) ++v;
    if (v > kMax18Digits) {
        p.overflow = true;
        p.number.magnitude = std::numeric_limits<std::uint64_t>::max();
        return p;
    }
    p.number.magnitude = v;
    // "-0" and "-0.001" at 2 places come back as non-negative zero.
    if (v == 0) p.number.negative = false;
    return p;
}

}  // namespace

// Hex digits of either case; empty or blank text loops zero times and gives 0. "FF" is 255, while
// "100" fails as the third digit takes v past 0xFF, which also keeps v from overflowing.
std::optional<std::uint8_t> link_dept_byte(std::string_view text) {
    text = trim_blanks(text);
    unsigned v = 0;
    for (char c : text) {
        int d = -1;
        if (is_digit(c)) d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
        if (v > 0xFF) return std::nullopt;
    }
    return static_cast<std::uint8_t>(v);
}

namespace {

// A whole number 0..255; empty reads 0.
std::optional<std::uint8_t> byte_value(std::string_view text) {
    // Empty is answered here because whole_number refuses empty text.
    if (trim_blanks(text).empty()) return std::uint8_t{0};
    auto v = whole_number(text);
    if (!v || *v > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

}  // namespace

// Upper-case hex with no leading zero: 10 gives "A", 0 gives "0"; four chars hold "FF" and its
// terminator.
std::string link_dept_text(std::uint8_t b) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(b));
    return buf;
}

namespace {

// The last byte holds the two most significant digits, high nibble first: {0x34, 0x12} reads 12,
// then 1234. Any nibble above 9 makes the whole value 0, the same as a free code.
std::uint64_t bcd_value(std::span<const std::uint8_t> bytes) {
    std::uint64_t v = 0;
    for (std::size_t k = bytes.size(); k-- > 0;) {
        const std::uint8_t b = bytes[k];
        if ((b >> 4) > 9 || (b & 0x0F) > 9) return 0;
        v = v * 100 + static_cast<std::uint64_t>((b >> 4) * 10 + (b & 0x0F));
    }
    return v;
}

}  // namespace

// ---- Field texts ----

std::uint64_t plu_code_value(const Bytes<8>& code) { return bcd_value(code); }

std::optional<std::uint64_t> whole_number(std::string_view text) {
    text = trim_blanks(text);
    // At most 18 digits, so v never passes 10^18 - 1 and fits the 64-bit type; no sign or point is
    // taken.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (!is_digit(c)) return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v;
}

std::optional<ScaledNumber> scaled_number(std::string_view text, int places) {
    auto p = parse_scaled(text, places);
    // Unlike leading_scaled_number, anything but blanks after the number, or an overflow, refuses
    // the text.
    if (!p || p->overflow || !trim_blanks(text.substr(p->used)).empty()) return std::nullopt;
    return p->number;
}

std::optional<ScaledNumber> leading_scaled_number(std::string_view text, int places) {
    auto p = parse_scaled(text, places);
    // Trailing text is ignored and an overflow is not refused: it comes back with the largest
    // 64-bit magnitude.
    if (!p) return std::nullopt;
    return p->number;
}

std::optional<std::uint64_t> price_minor_units(std::string_view text, int decimal_pos) {
    auto v = scaled_number(text, decimal_pos);
    // "1.50" at 2 places gives 150; a negative nonzero value or one above kMaxPluPrice is refused.
    if (!v || (v->negative && v->magnitude > 0) || v->magnitude > kMaxPluPrice) return std::nullopt;
    return v->magnitude;
}

bool stock_text_fits(std::string_view text) {
    auto v = scaled_number(text, 4);
    // Four places, and only the magnitude is compared, so a negative stock within the limit fits.
    return v && v->magnitude < kStockLimit;
}

// ---- Sort ----

void swap_plu_records(std::span<PluRecord> table, int j) {
    // A j without a record after it does nothing.
    if (j < 0 || static_cast<std::size_t>(j) + 1 >= table.size()) return;
    std::swap(table[static_cast<std::size_t>(j)], table[static_cast<std::size_t>(j) + 1]);
}

namespace {

// The sort's order: codes upwards, free records (code 0) behind them.
std::uint64_t sort_rank(std::uint64_t code) { return code == 0 ? std::numeric_limits<std::uint64_t>::max() : code; }

// True when the keys are in the sort's order once the one at `out` is taken away.
bool in_order_but(const std::vector<std::uint64_t>& keys, std::size_t out) {
    // Starting at 0 lets any first rank pass; equal ranks count as ordered.
    std::uint64_t last = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k == out) continue;
        const std::uint64_t rank = sort_rank(keys[k]);
        if (rank < last) return false;
        last = rank;
    }
    return true;
}

}  // namespace

// Returns the number of records before the first free code, so free records must sit behind all
// coded ones for it to count them.
int sort_plu_records(std::span<PluRecord> table, int start) {
    const int n = static_cast<int>(table.size());
    std::vector<std::uint64_t> keys(table.size());
    for (std::size_t k = 0; k < table.size(); ++k) keys[k] = plu_code_value(table[k].Code);
    const auto count = [&keys] { return static_cast<int>(std::find(keys.begin(), keys.end(), 0u) - keys.begin()); };
    // A save changes one record of a table in order: the exchanges below would take that record
    // to its place one step per pass over the whole table (some 9 million comparisons for the
    // last PLU given the first code). It goes there at once, where they would leave it: past the
    // records it sorts after, before those it sorts before, next to equal codes as it was.
    if (start >= 0 && start < n && in_order_but(keys, static_cast<std::size_t>(start))) {
        const auto rank_less = [](std::uint64_t a, std::uint64_t b) { return sort_rank(a) < sort_rank(b); };
        const auto at = keys.begin() + start;
        // left is the first earlier key ranked above the start key, right the first later key not
        // ranked below it. Example keys 3,5,9,4,0 with start 3: left points at 5, and the rotation
        // gives 3,4,5,9,0.
        const auto left = std::upper_bound(keys.begin(), at, *at, rank_less);
        const auto right = std::lower_bound(at + 1, keys.end(), *at, rank_less);
        // Moves the records at [first, last) of the keys so that the one at `middle` comes first.
        const auto rotate = [&](auto first, auto middle, auto last) {
            std::rotate(table.begin() + (first - keys.begin()), table.begin() + (middle - keys.begin()),
                        table.begin() + (last - keys.begin()));
            // The same rotation on the keys keeps keys[k] the code of table[k], which count()
            // reads.
            std::rotate(first, middle, last);
        };
        // At most one side can move: an earlier key ranked above the record is below every later
        // key, so right then stays at at + 1.
        if (left != at) {
            rotate(left, at, at + 1);
        } else if (right != at + 1) {
            rotate(at, at + 1, right);
        }
        return count();
    }
    // Records before start - 1 are taken as in order and never compared.
    int a = start > 0 ? start - 1 : 0;
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        int next = a;
        for (int j = a; j + 1 < n; ++j) {
            const std::uint64_t x = keys[static_cast<std::size_t>(j)];
            const std::uint64_t y = keys[static_cast<std::size_t>(j) + 1];
            // Codes upwards, and a free code swaps with any coded one behind it: 0,7 becomes 7,0.
            if ((x > y && y != 0) || (x == 0 && y > 0)) {
                std::swap(keys[static_cast<std::size_t>(j)], keys[static_cast<std::size_t>(j) + 1]);
                swap_plu_records(table, j);
                if (!exchanged) next = j > 0 ? j - 1 : 0;
                exchanged = true;
            }
        }
        // Each pass moves a record forward any distance but back one place, so the next pass
        // starts one before the first exchange to meet its new neighbour; a pass without exchanges
        // ends the sort.
        a = next;
    }
    return count();
}

// ---- CSV file ----

std::string plu_csv_header(std::string_view dept_header) {
    // Field order here must match plu_csv_line and the field indices of read_plu_csv_line.
    std::string h;
    h += LangText("FRM_PRG_PLU_L_PLU_NUMBER") + ";";
    h += LangText("FRM_PRG_PLU_L_NAME") + ";";
    h += LangText("FRM_PRG_PLU_L_FREECODE") + ";";
    h += std::string(dept_header) + ";";
    h += LangText("FRM_PRG_PLU_L_PRICE1") + ";";
    h += LangText("FRM_PRG_PLU_L_PRICE2") + ";";
    h += LangText("FRM_PRG_PLU_L_STATUS") + ";";
    h += LangText("FRM_PRG_PLU_L_TAX") + ";";
    h += LangText("FRM_PRG_PLU_L_TAKE_OUT_TAX") + ";";
    h += LangText("FRM_PRG_PLU_L_STOCK_COUNT");
    return h;
}

std::string plu_csv_line(const PluRecord& r, int index) {
    std::string l;
    // The index is written as the PLU number but never read back.
    l += std::to_string(index) + ";";
    // A ";" from the register would end the field early, a CR or LF the line: the file holds a
    // "," and blanks in their place.
    std::string name = sostituzione_from_ecr(fixed_text(r.Name));
    std::replace(name.begin(), name.end(), ';', ',');
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    l += name + ";";
    l += bcds_to_number(r.Code, 8) + ";";
    l += link_dept_text(r.LinkDept) + ";";
    l += bcds_to_number(r.Price1, 4) + ";";
    l += bcds_to_number(r.Price2, 4) + ";";
    // Status is the low two bits: bit 0 gives 1, bit 1 gives 2, both give 3, which the reader
    // turns into -1 and leaves the bits as they were.
    l += std::to_string(r.PluBits & 3) + ";";
    l += std::to_string(r.Tax) + ";";
    l += std::to_string(r.TakeOutTax) + ";";
    // The line ends with ";", which the reader's splitting counts as no further field.
    l += bcds_to_signed_text(r.StockCount, 6) + ";";
    return l;
}

// Fields missing from a short line stay unset. An empty field between ";" is read: department, tax
// and take-out tax take it as 0, while an empty code, price, status or stock is refused.
std::optional<PluCsvValues> read_plu_csv_line(std::string_view line, std::string& error) {
    std::vector<std::string_view> f;
    for (std::size_t from = 0;;) {
        const std::size_t at = line.find(';', from);
        if (at == std::string_view::npos) {
            // A last field without its ";" counts too; nothing after the last ";" is no field.
            if (from < line.size()) f.push_back(line.substr(from));
            break;
        }
        f.push_back(line.substr(from, at - from));
        from = at + 1;
    }
    auto bad = [&](const char* what, std::size_t k) {
        error = std::string(what) + " '" + std::string(f[k]) + "'";
        // The lambda returns std::nullopt_t, which converts to the empty optional at each return.
        return std::nullopt;
    };
    PluCsvValues v;
    // Field 1, the PLU number, is not read: the line's place gives the record.
    if (f.size() > 1) {
        FixedText<16> name;
        // The name goes into a 16-character FixedText and back, so v.name is what fixed_text gives
        // for it.
        set_fixed_text(name, sostituzione_to_ecr(f[1]));
        v.name = fixed_text(name);
    }
    if (f.size() > 2) {
        auto c = whole_number(f[2]);
        if (!c || *c > kMaxPluCodeStored) return bad("code is not a number of up to 16 digits:", 2);
        Bytes<8> b{};
        number_to_bcds(b, 8, static_cast<std::int64_t>(*c));
        v.code = b;
    }
    if (f.size() > 3) {
        v.dept = link_dept_byte(f[3]);
        if (!v.dept) return bad("department does not fit a byte:", 3);
    }
    // Prices are whole minor units: "1.50" is refused rather than read as 2.
    if (f.size() > 4) {
        v.price1 = whole_number(f[4]);
        if (!v.price1 || *v.price1 > kMaxPluPrice) return bad("price 1 is not a whole number of minor units of up to 8 digits:", 4);
    }
    if (f.size() > 5) {
        v.price2 = whole_number(f[5]);
        if (!v.price2 || *v.price2 > kMaxPluPrice) return bad("price 2 is not a whole number of minor units of up to 8 digits:", 5);
    }
    if (f.size() > 6) {
        auto s = scaled_number(f[6], 0);
        if (!s) return bad("status is not a number:", 6);
        // Status is rounded at 0 places, "1.6" giving 2; negatives and values above 2 become -1,
        // which store_plu_csv_values ignores.
        v.status = s->negative || s->magnitude > 2 ? -1 : static_cast<int>(s->magnitude);
    }
    if (f.size() > 7) {
        v.tax = byte_value(f[7]);
        if (!v.tax) return bad("tax does not fit a byte:", 7);
    }
    if (f.size() > 8) {
        v.take_out_tax = byte_value(f[8]);
        if (!v.take_out_tax) return bad("take-out tax does not fit a byte:", 8);
    }
    if (f.size() > 9) {
        if (!stock_text_fits(f[9])) return bad("stock is not a number below 10000000:", 9);
        Bytes<6> b{};
        // Written only after stock_text_fits has accepted the text.
        signed_text_to_bcds(f[9], b, 6);
        v.stock = b;
    }
    return v;
}

void store_plu_csv_values(const PluCsvValues& v, PluRecord& r) {
    if (v.name) set_fixed_text(r.Name, *v.name);
    if (v.code) r.Code = *v.code;
    if (v.dept) r.LinkDept = *v.dept;
    auto price = [&](const std::optional<std::uint64_t>& p, Bytes<4>& field, int bit) {
        if (!p) return;
        field = {};
        number_to_bcds(field, 4, static_cast<std::int64_t>(*p));
        // Bits 6 and 7 follow prices 1 and 2: set for a nonzero price, cleared for 0.
        byte_bit_change(r.PluBits, bit, *p > 0);
    };
    price(v.price1, r.Price1, 6);
    price(v.price2, r.Price2, 7);
    // Status 0 clears both bits, 1 sets only bit 0, 2 only bit 1.
    if (v.status && *v.status >= 0) {
        byte_bit_change(r.PluBits, 0, *v.status == 1);
        byte_bit_change(r.PluBits, 1, *v.status == 2);
    }
    if (v.tax) r.Tax = *v.tax;
    if (v.take_out_tax) r.TakeOutTax = *v.take_out_tax;
    if (v.stock) r.StockCount = *v.stock;
}

std::optional<std::vector<PluCsvValues>> read_plu_csv(std::string_view text, int max_records,
                                                      std::string& error) {
    std::vector<PluCsvValues> rows;
    int line_number = 0;
    bool any_code = false;
    auto refuse = [&](const std::string& problem) {
        error = "line " + std::to_string(line_number) + ": " + problem;
        return std::nullopt;
    };
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(from, end - from);
        // CRLF ends a line once; a lone CR or LF ends it too. At the end of text, from passes
        // text.size() and the loop stops.
        from = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        if (++line_number == 1 || line.empty()) continue;
        if (line.find(';') == std::string_view::npos)
            return refuse("no \";\" between the fields (fields must be separated by \";\")");
        std::string problem;
        auto v = read_plu_csv_line(line, problem);
        if (!v) return refuse(problem);
        // Zero codes are dropped before the limit check, so an export's free places never count
        // toward max_records.
        if (v->code && plu_code_value(*v->code) == 0) continue;  // a free place of an export
        if (static_cast<int>(rows.size()) >= max_records)
            return refuse("more than " + std::to_string(max_records) + " PLUs");
        // Rows without a code field are kept, but they alone do not satisfy the check below.
        any_code = any_code || v->code.has_value();
        rows.push_back(std::move(*v));
    }
    // Taken, such a file would leave the table without PLUs, which the next save writes over the
    // PLU file; it is far more likely the wrong file.
    if (!any_code) {
        line_number = std::max(line_number, 1);
        return refuse("no line holds a PLU code");
    }
    return rows;
}

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The sequence's last continuation byte at i + n must exist, or the text ends inside a
        // character.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong three- and four-byte forms, code points above U+10FFFF and surrogates are
        // refused; two-byte overlongs were already excluded by lead bytes C0 and C1.
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// True when every byte above 127 is a PC character that a register byte is shown as, so that our
// own export could have written the file. Such a file can also be valid UTF-8 (the unknown
// character's 215 followed by 191 is), and it must read back as it was written.
bool only_shown_register_characters(std::string_view s) {
    std::array<bool, 256> shown{};
    // Marks every PC byte some register byte is shown as.
    for (std::uint8_t pc : substitution_tables().SubstFromEcr) shown[pc] = true;
    return std::all_of(s.begin(), s.end(), [&](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 127 || shown[b];
    });
}

}  // namespace

std::string plu_csv_text(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // A byte-order mark settles it: the rest is read as UTF-8.
    if (bytes.substr(0, kBom.size()) == kBom) return os::utf8_to_cp1252(bytes.substr(kBom.size()));
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    // High bytes that are valid UTF-8 yet not all register-shown characters are converted; text
    // with no high bytes, or text our export could have written, is returned unchanged.
    if (high && valid_utf8(bytes) && !only_shown_register_characters(bytes)) return os::utf8_to_cp1252(bytes);
    return std::string(bytes);
}

std::set<std::uint64_t> plu_codes(std::span<const PluRecord> table) {
    std::set<std::uint64_t> codes;
    for (const PluRecord& r : table)
        if (const std::uint64_t c = plu_code_value(r.Code); c != 0) codes.insert(c);
    return codes;
}

void tidy_plu_list_links(std::span<PluRecord> table, std::array<PopUpPluList, kPluListCount>& lists,
                         const std::set<std::uint64_t>& codes_before) {
    // Example: code 42 was in the table and became 43. The first loop clears list entries holding
    // 42, and the second clears the link of the record now holding 43 unless its list holds 43.
    // Codes never in the table stay in the lists.
    const std::set<std::uint64_t> in_table = plu_codes(table);
    // (An entry that is not packed BCD reads as 0 and is left to the pop-up list window.)
    for (PopUpPluList& list : lists)
        for (Bytes<8>& entry : list)
            if (const std::uint64_t c = plu_code_value(entry); codes_before.contains(c) && !in_table.contains(c))
                entry = {};
    for (PluRecord& r : table) {
        if (r.PluListLink == 0) continue;
        const std::uint64_t code = plu_code_value(r.Code);
        bool held = false;
        // Links count from 1; a free code or a link above kPluListCount is never held and is
        // cleared.
        if (code != 0 && r.PluListLink <= kPluListCount)
            for (const Bytes<8>& entry : lists[r.PluListLink - 1u]) held = held || plu_code_value(entry) == code;
        if (!held) r.PluListLink = 0;
    }
}

}  // namespace tavolex
