// Mavrelay's exports: C functions, undecorated, bound by name.
// Texts are 8-bit, NUL-terminated; "byte" arguments use only their low 8 bits.
#pragma once

#include <stdint.h>

#if defined(MAVRELAY_BUILDING)
#define MAVRELAY_EXPORT __attribute__((visibility("default")))
#else
#define MAVRELAY_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Always 1: b0 gets bits 0-7 of value, b1 bits 8-15, b2 bits 16-23, b3 bits 24-31.
MAVRELAY_EXPORT int32_t util_float_to_bin_str(int32_t value, uint8_t* b3, uint8_t* b2, uint8_t* b1,
                                              uint8_t* b0);
// 0 when length > 8 (out untouched); else 1 and out gets the first length characters of hex read
// as an unsigned hexadecimal number.
MAVRELAY_EXPORT int32_t util_strhex_to_long(const char* hex, uint8_t length, int32_t* out);
// As util_strhex_to_long, keeping the low 16 bits.
MAVRELAY_EXPORT int32_t util_strhex_to_short(const char* hex, uint8_t length, int16_t* out);

// Start the transfer program and wait: 1 when it started (exitCode holds its exit code, or 9999
// when it did not end within timeoutSeconds); 0 when it did not start (exitCode untouched).
MAVRELAY_EXPORT int32_t util_send_cmd_to_ecr(const char* dir, uint8_t direction, uint8_t fileNo,
                                             int32_t* exitCode, int32_t timeoutSeconds, uint8_t port);
MAVRELAY_EXPORT int32_t util_get_range_report(const char* dir, uint8_t fileNo, int32_t* exitCode,
                                              int32_t timeoutSeconds, int32_t range1, int32_t range2,
                                              uint8_t port);
// As above for the logo converter, but a failed start leaves the system's error code in exitCode.
MAVRELAY_EXPORT int32_t util_send_logo_to_ecr(const char* dir, const char* folder, const char* file,
                                              int32_t* exitCode, int32_t timeoutSeconds);

#ifdef __cplusplus
}
#endif
