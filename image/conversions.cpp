/*
 * Converts between the register's byte formats (packed BCD fields, single BCD bytes, option bits)
 * and control texts, doing every numeric step on decimal digit strings so that no digit is lost to
 * binary arithmetic. Text enters through read_decimal or parse_decimal as a Decimal (sign, digits,
 * scale). round_to, split and add_whole work on it, and store_digits or format_fixed write it out.
 * A process-wide counter raised by FitOrRefuse changes store_digits from cutting an oversized
 * value to throwing NumberDoesNotFit. Input accepts '.' or the locale's separator; output always
 * uses the locale's separator.
 */
#include "image/conversions.h"

#include <algorithm>
#include <optional>

#include "image/log.h"
#include "image/settings.h"
#include "platform/os/locale.h"

namespace tavolex {

namespace {

// An exact decimal: value = digits * 10^-scale, digits without leading zeros ("0" for zero).
struct Decimal {
    bool negative = false;
    // Digits carry no leading zeros, so compare_whole can order values by length first. Every path
    // that can produce zero also clears negative, so zero is never signed.
    std::string digits = "0";
    int scale = 0;
};

// Empty or all-zero input gives "0": "" and "000" give "0", and "007" gives "7".
std::string strip_leading_zeros(std::string_view s) {
    const auto first = s.find_first_not_of('0');
    return first == std::string_view::npos ? std::string("0") : std::string(s.substr(first));
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads [sign] digits [point digits] from the front of s, at least one digit; point is '.' or
// the locale's separator. Returns the decimal and how many characters it took.
std::optional<Decimal> read_decimal(std::string_view s, std::size_t& used) {
    const char sep = os::decimal_separator();
    std::size_t i = 0;
    while (i < s.size() && is_blank(s[i])) ++i;
    Decimal d;
    // The sign is consumed even when no digit follows; that case then returns nullopt at the count
    // check, and used is left unchanged.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.negative = s[i++] == '-';
    std::string digits;
    std::size_t count = 0;
    while (i < s.size() && is_digit(s[i])) digits += s[i++], ++count;
    // A point is taken only with digits on at least one side. "5." reads as 5 using two
    // characters, ".5" as digits "5" with scale 1, and a lone "." is not consumed, so it gives
    // nullopt.
    if (i < s.size() && (s[i] == '.' || s[i] == sep)) {
        std::size_t j = i + 1;
        std::string frac;
        while (j < s.size() && is_digit(s[j])) frac += s[j++];
        if (count > 0 || !frac.empty()) {
            i = j;
            count += frac.size();
            digits += frac;
            d.scale = static_cast<int>(frac.size());
        }
    }
    if (count == 0) return std::nullopt;
    d.digits = strip_leading_zeros(digits);
    // "-0.00" comes out as a non-negative zero. For "  -012.50" the digits "01250" become "1250",
    // with scale 2, negative, and used 9.
    if (d.digits == "0") d.negative = false;
    used = i;
    return d;
}

// The whole text must be one number (blanks around it allowed).
std::optional<Decimal> parse_decimal(std::string_view s) {
    std::size_t used = 0;
    auto d = read_decimal(s, used);
    if (!d) return std::nullopt;
    while (used < s.size() && is_blank(s[used])) ++used;
    // Anything but trailing blanks after the number rejects it, so "12a" and "1.2.3" give nullopt.
    if (used != s.size()) return std::nullopt;
    return d;
}

// Adds one to a digit string.
std::string increment(std::string s) {
    // Walks from the rightmost digit, turning 9s into 0s until a digit can be raised: "199" gives
    // "200". All nines fall through to a new leading 1, so "99" gives "100".
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i] != '9') {
            ++s[i];
            return s;
        }
        s[i] = '0';
    }
    return "1" + s;
}

// Rounds to `places` decimals, halves away from zero; the result has scale exactly `places`.
Decimal round_to(Decimal d, int places) {
    // Too few decimals are padded: digits "5" with scale 0, rounded to 2 places, become "500" with
    // scale 2.
    if (d.scale < places) {
        d.digits.append(static_cast<std::size_t>(places - d.scale), '0');
    } else if (d.scale > places) {
        const auto drop = static_cast<std::size_t>(d.scale - places);
        // Keeps all but the dropped digits; when every digit is dropped, the kept part is "0".
        std::string kept = d.digits.size() > drop ? d.digits.substr(0, d.digits.size() - drop) : "0";
        // Only the first dropped digit decides the rounding. 12.345 to 2 places keeps "1234" and
        // sees '5', giving 12.35. For 0.5 to 0 places (digits "5", drop 1), it sees digits[0] and
        // gives 1. For 0.05 (drop 2, one digit), it sees '0' and gives 0. The sign is held apart,
        // so halves round away from zero.
        const char first_dropped = d.digits.size() >= drop ? d.digits[d.digits.size() - drop] : '0';
        if (first_dropped >= '5') kept = increment(kept);
        d.digits = strip_leading_zeros(kept);
    }
    d.scale = places;
    // Needed after padding, since "0" padded becomes "000".
    d.digits = strip_leading_zeros(d.digits);
    if (d.digits == "0") d.negative = false;
    return d;
}

// Integer part and exactly `scale` fraction digits of a non-negative decimal.
std::pair<std::string, std::string> split(const Decimal& d) {
    std::string digits = d.digits;
    const auto scale = static_cast<std::size_t>(d.scale);
    // Pads with leading zeros so that the integer part has at least one digit: digits "5" with
    // scale 2 become "005", split into "0" and "05".
    if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    return {digits.substr(0, digits.size() - scale), digits.substr(digits.size() - scale)};
}

// "1" followed by zeros: the offset a signed field of n bytes adds to a negative value.
std::string negative_offset(int n) { return "1" + std::string(static_cast<std::size_t>(2 * n - 1), '0'); }

// Compares two digit strings without leading zeros.
int compare_whole(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // With equal lengths and no leading zeros, string order is numeric order.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string add_whole(const std::string& a, const std::string& b) {
    std::string r;
    int carry = 0;
    // Adds from the right while digits or a carry remain, then reverses the result: "95" + "7"
    // builds "201" and gives "102".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int s = carry;
        if (i < a.size()) s += a[a.size() - 1 - i] - '0';
        if (i < b.size()) s += b[b.size() - 1 - i] - '0';
        r += static_cast<char>('0' + s % 10);
        carry = s / 10;
    }
    std::reverse(r.begin(), r.end());
    return strip_leading_zeros(r);
}

std::string hex_byte(std::uint8_t b) {
    static const char* hex = "0123456789ABCDEF";
    return std::string("0x") + hex[b >> 4] + hex[b & 0x0F];
}

std::string width_error(int n, std::size_t given) {
    return "width " + std::to_string(n) + " out of range (" + std::to_string(given) + " bytes given)";
}

// How many FitOrRefuse live now (a save of a window runs inside one).
int& fit_or_refuse_depth() {
    // A counter rather than a flag, so nested guards work; each FitOrRefuse destructor lowers it
    // again.
    static int depth = 0;
    return depth;
}

// Writes a whole, non-negative digit string into the first n bytes (n within the span).
void store_digits(std::span<std::uint8_t> bytes, int n, const std::string& digits) {
    // A field of n bytes holds 2n digits.
    const std::size_t fit = std::min(digits.size(), static_cast<std::size_t>(2 * n));
    const auto cut = [&] { return "value " + digits + " does not fit in " + std::to_string(n) + " bytes"; };
    if (digits.size() > fit && fit_or_refuse_depth() > 0) {
        memo_log("number_to_bcds : " + cut());
        throw NumberDoesNotFit(cut());  // before a byte changes
    }
    std::fill_n(bytes.begin(), n, std::uint8_t{0});
    for (std::size_t k = 0; k < fit; ++k) {
        const auto digit = static_cast<std::uint8_t>(digits[digits.size() - 1 - k] - '0');
        // Digit k from the right goes to byte k/2, in the low nibble for even k and the high
        // nibble for odd k. "12345" with n 3 gives 0x45, 0x23, 0x01.
        bytes[k / 2] = static_cast<std::uint8_t>(bytes[k / 2] | (k % 2 == 0 ? digit : digit << 4));
    }
    // Without a guard the value is cut to its lowest 2n digits: "12345" with n 2 stores 2345.
    if (digits.size() > fit) memo_log("number_to_bcds : " + cut());
}

std::string format_fixed(const Decimal& value, int dp) {
    const Decimal r = round_to(value, dp);
    auto [whole, frac] = split(r);
    // round_to clears the sign of a zero result, so -0.004 at 2 places prints "0.00", not "-0.00".
    std::string out = r.negative ? "-" : "";
    out += whole;
    if (dp > 0) out += os::decimal_separator() + frac;
    return out;
}

}  // namespace

std::string bcds_to_number(std::span<const std::uint8_t> bytes, int n) {
    if (n <= 0 || static_cast<std::size_t>(n) > bytes.size()) {
        memo_log("bcds_to_number " + width_error(n, bytes.size()));
        return "0";
    }
    std::string digits;
    digits.reserve(static_cast<std::size_t>(2 * n));
    // The last byte is the most significant, so reading from n-1 down builds the digits in order:
    // 0x45, 0x23, 0x01 read as "012345" and give "12345".
    for (int i = n - 1; i >= 0; --i) {
        const std::uint8_t b = bytes[static_cast<std::size_t>(i)];
        // One bad nibble anywhere rejects the whole field.
        if ((b >> 4) > 9 || (b & 0x0F) > 9) {
            memo_log("bcds_to_number invalid BCD byte " + hex_byte(b) + " at " + std::to_string(i));
            return "0";
        }
        digits += static_cast<char>('0' + (b >> 4));
        digits += static_cast<char>('0' + (b & 0x0F));
    }
    return strip_leading_zeros(digits);
}

int bcd_to_number(std::uint8_t byte) {
    const int high = byte >> 4, low = byte & 0x0F;
    // A byte below 0x10 is a single digit: 0x07 gives 7, and 0x0A gives 0.
    if (byte < 0x10) return low > 9 ? 0 : low;
    if (high > 9) return 0;
    // A low nibble above 9 leaves only the high digit: 0x3A gives 3.
    return low > 9 ? high : high * 10 + low;
}

std::string bcds_to_number_str(std::span<const std::uint8_t> bytes, int n) {
    std::string total = "0";
    bool skipped = false;
    for (int i = 0; i < n; ++i) {
        // Bytes beyond the span are skipped, while the remaining ones are still summed.
        if (static_cast<std::size_t>(i) >= bytes.size()) {
            skipped = true;
            continue;
        }
        const int v = bcd_to_number(bytes[static_cast<std::size_t>(i)]);
        if (v == 0) continue;
        // Byte i adds its value times 100^i: 0x45, 0x3A gives 45 + 300 = 345.
        total = add_whole(total, std::to_string(v) + std::string(static_cast<std::size_t>(2 * i), '0'));
    }
    if (skipped) memo_log("bcds_to_number_str : " + width_error(n, bytes.size()));
    return total;
}

void number_to_bcd(std::uint8_t& destination, int value) {
    if (value < 0) {
        memo_log("number_to_bcd : negative value " + std::to_string(value));
        return;
    }
    std::string t = std::to_string(value);
    // A single digit gets a leading '0', so 7 becomes "07" and then 0x07. Longer values keep only
    // their first two digits.
    if (t.size() < 2) t.insert(0, 1, '0');
    destination = static_cast<std::uint8_t>(((t[0] - '0') << 4) | (t[1] - '0'));
}

void number_to_bcds(std::span<std::uint8_t> bytes, int n, std::int64_t value) {
    // Goes through the text form, so a negative value zeroes the field and logs there.
    number_to_bcds(bytes, n, std::string_view(std::to_string(value)));
}

void number_to_bcds(std::span<std::uint8_t> bytes, int n, std::string_view value) {
    // A bad width leaves every byte untouched. Only the invalid-value path below clears the bytes.
    if (n <= 0 || static_cast<std::size_t>(n) > bytes.size()) {
        memo_log("number_to_bcds : " + width_error(n, bytes.size()));
        return;
    }
    const auto d = parse_decimal(value);
    // "-0" parses as non-negative and stores 0.
    if (!d || d->negative) {
        std::fill_n(bytes.begin(), n, std::uint8_t{0});
        memo_log("number_to_bcds : invalid value '" + std::string(value) + "'");
        return;
    }
    // The value is rounded to a whole number first: "12.5" stores 13.
    store_digits(bytes, n, round_to(*d, 0).digits);
}

FitOrRefuse::FitOrRefuse() { ++fit_or_refuse_depth(); }
FitOrRefuse::~FitOrRefuse() { --fit_or_refuse_depth(); }

std::uint8_t ottieni_numero(std::string_view item, std::string_view separator) {
    if (separator.empty()) return 0;
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    const auto at = std::search(item.begin(), item.end(), separator.begin(), separator.end(),
                                [&](char a, char b) { return upper(a) == upper(b); });
    if (at == item.end()) return 0;
    // The front part includes the separator itself, and the number must stand at the start: "3.
    // EFT" reads "3." as 3, while "A3." gives 0.
    const std::string_view front = item.substr(0, static_cast<std::size_t>(at - item.begin()) + separator.size());
    std::size_t used = 0;
    const auto d = read_decimal(front, used);
    if (!d) return 0;
    const Decimal r = round_to(*d, 0);
    // "-0.4" rounds to an unsigned zero and gives 0 without a log line, while "300." logs.
    if (r.negative || compare_whole(r.digits, "255") > 0) {
        memo_log("ottieni_numero : value " + std::string(d->negative ? "-" : "") + r.digits + " out of range 0-255");
        return 0;
    }
    // The range check above bounds stoi to 0..255.
    return static_cast<std::uint8_t>(std::stoi(r.digits));
}

void byte_bit_change(std::uint8_t& byte, int bit, bool set) {
    if (bit < 0 || bit > 7) {
        if (set) memo_log("byte_bit_change : bit " + std::to_string(bit) + " out of range 0-7");
        return;
    }
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    byte = set ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

bool byte_bit_tst(std::uint8_t byte, int bit) {
    if (bit < 0 || bit > 7) {
        memo_log("byte_bit_tst : bit " + std::to_string(bit) + " out of range 0-7");
        return false;
    }
    return (byte >> bit) & 1u;
}

std::string text_after_space(std::string_view text) {
    const auto blank = text.find(' ');
    // A trailing blank gives "": "A B C" gives "B C".
    return std::string(blank == std::string_view::npos ? text : text.substr(blank + 1));
}

int solo_numeri(int& key) {
    if (!((key >= '0' && key <= '9') || key == 8)) key = 0;
    return key;
}

std::string bcds_to_signed_text(std::span<const std::uint8_t> bytes, int n) {
    std::string t = bcds_to_number(bytes, n);
    bool negative = false;
    // A value above the offset has exactly 2n digits, and its leading digit is dropped as the
    // sign. With n 2, "1250" exceeds "1000" and gives "-250". A value equal to the offset stays
    // positive.
    if (n > 0 && compare_whole(t, negative_offset(n)) > 0) {
        negative = true;
        t.erase(0, 1);  // the sign digit
    }
    std::string text;
    if (n == 8) {
        const int dp = settings().DecimalPos;
        // The 8-byte path: with DecimalPos 2, "1250" gives "12.50"; with 0, only leading zeros
        // left by the sign removal go.
        text = dp == 0 ? strip_leading_zeros(t) : format_decimals(t, dp);
    } else {
        Decimal d;
        d.digits = strip_leading_zeros(t);
        d.scale = 4;
        auto [whole, frac] = split(d);
        // When the fraction is all zeros, find_last_not_of returns npos, and npos + 1 wraps to 0,
        // so the whole fraction is erased: "10000" gives "1", and "12500" gives "1.25".
        frac.erase(frac.find_last_not_of('0') + 1);
        text = strip_leading_zeros(whole);
        if (!frac.empty()) text += os::decimal_separator() + frac;
    }
    return negative ? "-" + text : text;
}

void signed_text_to_bcds(std::string_view text, std::span<std::uint8_t> bytes, int n) {
    auto d = parse_decimal(text);
    if (!d) throw ConversionError("not a number: '" + std::string(text) + "'");
    const bool negative = d->negative;
    d->negative = false;
    // Multiplies by 10^4: "-1.25" becomes digits "125" with scale -2, then "12500" with scale 0.
    d->scale -= 4;  // ten-thousandths
    if (d->scale < 0) {
        d->digits.append(static_cast<std::size_t>(-d->scale), '0');
        d->digits = strip_leading_zeros(d->digits);
        d->scale = 0;
    }
    std::string x = round_to(*d, 0).digits;
    // A negative value that rounds to nothing is stored as 0: with the sign offset alone it
    // would read back as +10^(2n-1).
    if (negative && n > 0 && x != "0") x = add_whole(x, negative_offset(n));
    // With n 4 the example stores 10000000 + 12500 = 10012500. A width error, or a value over 2n
    // digits, is handled by number_to_bcds, which throws under a FitOrRefuse.
    number_to_bcds(bytes, n, std::string_view(x));
}

std::string format_decimals(std::string_view value, int dp) {
    // dp 0 returns the text without parsing it, so even a non-number passes through.
    if (dp == 0) return std::string(value);
    if (dp < 0) throw ConversionError("decimals " + std::to_string(dp) + " out of range");
    auto d = parse_decimal(value);
    if (!d) throw ConversionError("not a number: '" + std::string(value) + "'");
    // Raising the scale divides by 10^dp: "1250" with dp 2 gives 12.50, and "5" gives "0.05".
    d->scale += dp;
    return format_fixed(*d, dp);
}

std::string format_decimals(std::int64_t value, int dp) { return format_decimals(std::to_string(value), dp); }

namespace {

// Upper case on the Western code page: besides a-z, the accented small letters, and the four
// whose capitals lie elsewhere (š Š, œ Œ, ž Ž, ÿ Ÿ).
unsigned char western_upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // Bytes 0xE0 to 0xFE move down 32 to their capitals, except 0xF7, the division sign. 0xDF has
    // no capital and stays.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

// The text's number times 10^places, with the point moved exactly on its digits.
std::optional<Decimal> shifted(std::string_view text, int places) {
    auto d = parse_decimal(text);
    if (!d) return std::nullopt;
    // No rounding here: a negative shift only raises the scale. "4500" with -3 becomes digits
    // "4500" with scale 3.
    d->scale -= places;
    if (d->scale < 0) {
        d->digits.append(static_cast<std::size_t>(-d->scale), '0');
        d->scale = 0;
    }
    return d;
}

}  // namespace

std::string scale_decimal(std::string_view text, int places) {
    auto d = shifted(text, places);
    if (!d) throw ConversionError("not a number: '" + std::string(text) + "'");
    auto [whole, frac] = split(*d);
    frac.erase(frac.find_last_not_of('0') + 1);
    std::string out = strip_leading_zeros(whole);
    if (!frac.empty()) out += os::decimal_separator() + frac;
    // The minus is added only to a nonzero result.
    return d->negative && out != "0" ? "-" + out : out;
}

std::int64_t decimal_text_to_units(std::string_view text, int decimals) {
    if (decimals < 0) throw ConversionError("decimals " + std::to_string(decimals) + " out of range");
    auto d = shifted(text, decimals);
    if (!d || d->negative) throw ConversionError("not a number: '" + std::string(text) + "'");
    // "0.295" with 2 decimals becomes 29.5 and rounds to 30.
    const std::string units = round_to(*d, 0).digits;
    // Any 18-digit value fits in int64, whose maximum has 19 digits.
    if (units.size() > 18) throw ConversionError("Overflow");
    return std::stoll(units);
}

std::string replace_all(std::string_view text, std::string_view find, std::string_view replacement) {
    std::string out(text);
    // An empty find would match at every position, so the text is returned as it is.
    if (find.empty()) return out;
    auto upper = [](char c) { return static_cast<char>(western_upper(static_cast<unsigned char>(c))); };
    auto pos = out.begin();
    while (true) {
        pos = std::search(pos, out.end(), find.begin(), find.end(),
                          [&](char a, char b) { return upper(a) == upper(b); });
        if (pos == out.end()) break;
        const auto room = static_cast<std::size_t>(out.end() - pos);
        // Writes the shortest of find, replacement and the rest of the text: a longer replacement
        // is cut to the match, and a shorter one leaves the match's tail. "abcabc" with "B" and
        // "xy" gives "axcaxc".
        const std::size_t count = std::min({find.size(), replacement.size(), room});
        std::copy_n(replacement.begin(), count, pos);
        // Scanning resumes one byte after the match start, so a match running into bytes just
        // written is also replaced: "aaa" with "aa" and "xa" gives "xxa".
        ++pos;
    }
    return out;
}

}  // namespace tavolex
