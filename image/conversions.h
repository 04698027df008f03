// Conversions between the register's byte formats (packed BCD, option bits) and control texts.
// Numbers travel as decimal text so that every digit of the 16-digit fields survives.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavolex {

// Thrown by bcds_to_signed_text, signed_text_to_bcds and format_decimals when their input is
// not a number; the caller's own error handling logs it. Every other conversion logs its own
// failures and returns the stated fallback.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Value of the first n packed-BCD bytes (byte i weighs 100^i) as decimal text without leading
// zeros. n of 0, n beyond the bytes given, or an invalid BCD byte: logs and gives "0".
std::string bcds_to_number(std::span<const std::uint8_t> bytes, int n);

// Like bcds_to_number but lenient: a byte counts as the decimal digits its hex text begins with
// (0x3A counts 3, 0xA1 counts 0). Bytes missing beyond the span are skipped and logged once.
std::string bcds_to_number_str(std::span<const std::uint8_t> bytes, int n);

// One byte read the lenient way (0x25 gives 25, 0x0A gives 0). Never logs.
int bcd_to_number(std::uint8_t byte);

// The first two digits of the value's (at least two-digit) decimal text as one BCD byte:
// 7 gives 0x07, 42 gives 0x42, 123 gives 0x12. A negative value is logged; the byte stays.
void number_to_bcd(std::uint8_t& destination, int value);

// Clears the first n bytes and writes the value's digits from the right, two per byte.
// Digits beyond 2n are dropped (one log line). The text form takes a whole or decimal
// number (rounded, halves away from zero); empty or non-numeric text or a negative value
// leaves the n bytes zero and logs one line. Bytes beyond n are untouched.
void number_to_bcds(std::span<std::uint8_t> bytes, int n, std::int64_t value);
void number_to_bcds(std::span<std::uint8_t> bytes, int n, std::string_view value);
void number_to_bcds(std::span<std::uint8_t> bytes, int n, double value) = delete;  // no binary fractions

// A value that number_to_bcds could store only cut to its field, while a FitOrRefuse lives.
class NumberDoesNotFit : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// While one lives (a window's save), number_to_bcds cuts no value to its field: after its log line
// it throws NumberDoesNotFit, so that the save stops before it stores a number other than the
// one it was given.
class FitOrRefuse {
public:
    FitOrRefuse();
    ~FitOrRefuse();
    FitOrRefuse(const FitOrRefuse&) = delete;
    FitOrRefuse& operator=(const FitOrRefuse&) = delete;
};

// The number in front of the first occurrence of separator ("3. EFT" with "." gives 3).
// No separator or no leading number gives 0; a value outside 0..255 gives 0 and a log line.
std::uint8_t ottieni_numero(std::string_view item, std::string_view separator);

// Sets or clears bit (0 = least significant). Setting a bit above 7 logs; the byte stays.
void byte_bit_change(std::uint8_t& byte, int bit, bool set);
// True when the bit is set; a bit number outside 0..7 logs and gives false.
bool byte_bit_tst(std::uint8_t byte, int bit);

// The text after its first blank; the whole text when it has none.
std::string text_after_space(std::string_view text);

// Key filter of numeric boxes: digits (48..57) and backspace (8) stay, any other key becomes 0.
// Changes the key in place and returns it.
int solo_numeri(int& key);

// Signed field of n bytes (a negative v stored as 10^(2n-1) + |v|) as text: 8-byte amounts with
// settings().DecimalPos decimals, other widths in ten-thousandths in shortest form; the locale's
// decimal separator.
std::string bcds_to_signed_text(std::span<const std::uint8_t> bytes, int n);

// Stores the text's signed value in ten-thousandths into the first n bytes.
// Throws ConversionError when the text is not a number.
void signed_text_to_bcds(std::string_view text, std::span<std::uint8_t> bytes, int n);

// The value divided by 10^dp with exactly dp decimals and at least one integer digit, using the
// locale's decimal separator ("1250", 2 gives "12.50"). dp 0 gives the value's text unchanged.
// Throws ConversionError when a text value is not a number.
std::string format_decimals(std::string_view value, int dp);
std::string format_decimals(std::int64_t value, int dp);

// Exact decimal scaling: the number a text holds (optional sign, digits with at most one point,
// '.' or the locale's separator; blanks around it) times 10^places (places may be negative), in
// its shortest form: no leading or trailing zeros, the locale's separator, "0" for zero
// ("0.500", 3 gives "500"; "4500", -3 gives "4.5"). Throws ConversionError when the text is not
// such a number.
std::string scale_decimal(std::string_view text, int places);

// A decimal text (blanks around it allowed; the point or the locale's separator) as a whole
// number of 10^-decimals units, by integer arithmetic on its digits ("0.29", 2 gives 29; "12,50"
// under a decimal-comma locale, 2 gives 1250); further decimals round, halves away from zero.
// Throws ConversionError for a text that is not a number, a negative number or a result above
// 18 digits.
std::int64_t decimal_text_to_units(std::string_view text, int decimals);

// Every occurrence of find (letters of the Western code page without regard to case, so byte 159
// matches 255), left to right, overwritten in place by replacement; the text keeps its length.
std::string replace_all(std::string_view text, std::string_view find, std::string_view replacement);

}  // namespace tavolex
