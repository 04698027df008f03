/*
 * Turns the fields of received record bytes into CSV text. Each Enc picks its decoder, values are
 * joined with ';', and text goes through the register-to-PC character conversion. The record must
 * reach each field's offset plus its encoding's width; fields_fit checks this for the layout
 * tables against their record sizes.
 */
#include "reports/report_csv.h"

#include <charconv>
#include <string_view>

#include "image/charset.h"
#include "image/conversions.h"

namespace tavolex::reports {

namespace {

void append_int(std::string& out, long long value) {
    char buf[24];
    // 24 characters hold any long long with its sign, so to_chars cannot run out of room here.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void append_field_text(std::string& out, std::span<const std::uint8_t> record, const Field& field) {
    const std::size_t width = enc_width(field.enc);
    const auto bytes = record.subspan(field.offset, width);
    // Both BCD decoders are given the field's width in bytes: the signed one for amounts and
    // quantities, the unsigned one for counters and codes.
    switch (field.enc) {
        case Enc::A8:
        case Enc::Q6:
            out += bcds_to_signed_text(bytes, static_cast<int>(width));
            break;
        case Enc::N2:
        case Enc::N8:
            out += bcds_to_number(bytes, static_cast<int>(width));
            break;
        case Enc::B:
            append_int(out, bytes[0]);
            break;
        case Enc::L: {
            // The four bytes are read low byte first and then taken as signed, so FF FF FF FF
            // gives -1.
            const std::uint32_t u = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                    std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
            append_int(out, static_cast<std::int32_t>(u));
            break;
        }
        case Enc::T16:
            out += sostituzione_from_ecr(as_text(bytes));
            break;
    }
}

void append_header(std::string& out, std::span<const Field> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += ';';
        out += fields[i].name;
    }
}

void append_record_line(std::string& out, std::span<const std::uint8_t> record,
                        std::span<const Field> fields, bool trailing_separator) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += ';';
        append_field_text(out, record, fields[i]);
    }
    // With fields a and b the line reads "1;2;". An empty field list writes nothing, not even the
    // separator.
    if (trailing_separator && !fields.empty()) out += ';';
}

void append_journal_text(std::string& out, std::span<const std::uint8_t, kEjReportTextSize> text) {
    // The double-width marker only makes sense on the register's printer. Byte 159 goes too, as the
    // capital of 255: the register has no character there.
    const std::string blanked = replace_all(as_text(text), "\xFF", " ");
    out += sostituzione_from_ecr(blanked);
}

}  // namespace tavolex::reports
