// Cost of the BCD conversions the editors and the report export run per field.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "image/conversions.h"
#include "image/settings.h"

namespace {

using tavolex::bcds_to_number;

void BM_BcdsToNumber8(benchmark::State& state) {
    const std::array<std::uint8_t, 8> field = {0x21, 0x43, 0x65, 0x87, 0x09, 0x21, 0x43, 0x05};
    // DoNotOptimize keeps the result alive, so the compiler cannot drop the call whose output is
    // never used.
    for (auto _ : state) benchmark::DoNotOptimize(bcds_to_number(field, 8));
}
BENCHMARK(BM_BcdsToNumber8);

void BM_BcdsToNumber2(benchmark::State& state) {
    const std::array<std::uint8_t, 2> field = {0x34, 0x12};
    for (auto _ : state) benchmark::DoNotOptimize(bcds_to_number(field, 2));
}
BENCHMARK(BM_BcdsToNumber2);

void BM_NumberToBcds8Text(benchmark::State& state) {
    // The field is zeroed once and overwritten in every iteration; passing it to DoNotOptimize
    // keeps those writes from being removed.
    std::array<std::uint8_t, 8> field{};
    for (auto _ : state) {
        // The 16 digits of the text fill all 8 bytes at two digits per byte.
        tavolex::number_to_bcds(field, 8, "1234567890123456");
        benchmark::DoNotOptimize(field);
    }
}
BENCHMARK(BM_NumberToBcds8Text);

void BM_NumberToBcds4Int(benchmark::State& state) {
    std::array<std::uint8_t, 4> field{};
    for (auto _ : state) {
        tavolex::number_to_bcds(field, 4, std::int64_t{1234567});
        benchmark::DoNotOptimize(field);
    }
}
BENCHMARK(BM_NumberToBcds4Int);

void BM_BcdsToSignedText8(benchmark::State& state) {
    // The setting is fixed once, outside the timed loop, so every iteration runs with the same
    // value.
    tavolex::settings().DecimalPos = 2;
    const std::array<std::uint8_t, 8> field = {0x50, 0x12, 0, 0, 0, 0, 0, 0x10};
    for (auto _ : state) benchmark::DoNotOptimize(tavolex::bcds_to_signed_text(field, 8));
}
BENCHMARK(BM_BcdsToSignedText8);

void BM_SignedTextToBcds6(benchmark::State& state) {
    std::array<std::uint8_t, 6> field{};
    for (auto _ : state) {
        // A negative number with a decimal point, written into a 6-byte field.
        tavolex::signed_text_to_bcds("-12.5", field, 6);
        benchmark::DoNotOptimize(field);
    }
}
BENCHMARK(BM_SignedTextToBcds6);

void BM_FormatDecimals(benchmark::State& state) {
    // Formats a 12-digit string with 2 decimals.
    for (auto _ : state) benchmark::DoNotOptimize(tavolex::format_decimals("123456789012", 2));
}
BENCHMARK(BM_FormatDecimals);

}  // namespace
