/*
 * Reads and writes option bits for the settings windows; each entry's member pointer is resolved
 * through option_byte against PrgModeImage.OptionFlags on every call, so changes land in the live
 * image.
 */
#include "editors/settings/option_bits.h"

#include "image/program_image.h"

namespace tavolex {

std::uint8_t& option_byte(std::uint8_t OptionFlagsRecord::*byte) {
    return program_image().PrgModeImage.OptionFlags.*byte;
}

void carica_bits(std::span<BitOption> options) {
    for (BitOption& o : options) voce_numerata::carica_bit(*o.list, o.item0, o.item1, option_byte(o.byte), o.bit);
}

void salva_bits(std::span<const BitOption> options) {
    for (const BitOption& o : options) voce_numerata::salva_bit(*o.list, option_byte(o.byte), o.bit);
}

}  // namespace tavolex
