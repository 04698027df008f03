// What both stand-in programs share: the script of next actions, the record of calls and the end
// with a 32-bit exit code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavolex::standins {

struct Action {
    enum class Kind { Ok, Fail, NoFile, Hang, Late, Unknown } kind = Kind::Ok;
    bool has_code = false;
    std::int32_t code = 0;
    int seconds = 30;
};

// Takes the first action of the control file away; Ok when there is none.
Action take_next_action(const std::string& control_path);
// Appends the fields, tab-separated, to the register's record of calls.
void record_call(const std::string& program_folder, const std::vector<std::string>& fields);
// Ends the program with a 32-bit code; the 8-bit status never reads as success for a failure.
[[noreturn]] void finish(std::int32_t code);
// Stays alive doing nothing, then ends with 0.
[[noreturn]] void hang(int seconds);
// Stays alive doing nothing, then returns.
void pause(int seconds);

// A whole decimal number (optional sign) that fits 32 bits.
bool parse_number(const std::string& text, std::int32_t& out);

}  // namespace tavolex::standins
