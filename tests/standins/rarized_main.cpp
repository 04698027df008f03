// Stand-in logo converter "RARIZED.EXE": checks its fields and the picture as the real one answers
// them, and leaves "GRAPHIC.BIN" (here the picture's bytes) in the picture's folder.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/program_folder.h"
#include "tests/standins/standin_common.h"
#include "tests/standins/standin_files.h"
#include "tests/standins/standin_layout.h"

namespace tavolex::standins {
namespace {

// Exit codes of the logo converter.
enum : std::int32_t {
    // Converted is what a conversion ends with unless the queued action gives its own code; finish
    // turns every one of these non-zero codes into a non-zero exit status.
    Converted = 16777216,
    Quit = 33619968,
    BadParameterCount = 67174400,
    BadRotation = 67239936,
    BadDotCheck = 67305472,
    BadContinuedLines = 67371008,
    BadContinuedRatio = 67436544,
    BadAreaRatio = 67502080,
    CannotOpen = 134283264,
    CannotGenerate = 134414336,
    CannotWrite = 134479872,
    NotBmp = 268500992,
    NotBlackAndWhite = 268566528,
    TooManyDots = 268697600,
};

// check_fields requires fields[3] to be exactly this name, and run writes the output under it in
// the picture's folder.
constexpr char output_name[] = "GRAPHIC.BIN";
// A file shorter than this is NotBmp before any header field is read, so the reads at width_offset
// and bits_per_pixel_offset stay inside the string.
constexpr std::size_t bmp_header_size = 54;
constexpr std::size_t width_offset = 18;
constexpr std::size_t bits_per_pixel_offset = 28;
// Only the width is limited and the height is never read: a picture 2048 dots wide passes, 2049
// gives TooManyDots.
constexpr std::int32_t max_dots = 2048;

// Builds the value from the last byte down, shifting each earlier one in below it; bytes 0x00 0x08
// at offset 18 give 0x0800, which is 2048.
std::uint32_t little_endian(const std::string& bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// Fields are argv as it came: [0] the program's path, [1] the folder, [2] the picture, [3] the
// output name, and [4] to [8] compared with fixed values in order, the first mismatch choosing the
// code; "40" in f[8] gives BadAreaRatio.
std::int32_t check_fields(const std::vector<std::string>& f) {
    if (f.size() != 9) return BadParameterCount;
    if (f[3] != output_name) return CannotGenerate;
    const struct {
        const char* expected;
        std::int32_t code;
    } fixed[] = {{"0", BadRotation}, {"2", BadDotCheck}, {"1", BadContinuedLines},
                 {"0", BadContinuedRatio}, {"50", BadAreaRatio}};
    for (std::size_t i = 0; i < std::size(fixed); ++i)
        if (f[4 + i] != fixed[i].expected) return fixed[i].code;
    return 0;
}

std::int32_t check_picture(const std::string& bmp) {
    if (bmp.size() < bmp_header_size || bmp.compare(0, 2, "BM") != 0) return NotBmp;
    if (little_endian(bmp, bits_per_pixel_offset, 2) != 1) return NotBlackAndWhite;
    if (static_cast<std::int32_t>(little_endian(bmp, width_offset, 4)) > max_dots) return TooManyDots;
    return 0;
}

// The call is recorded and the queued action taken before the fields are checked, so a start with
// bad fields still appears in calls() and still uses up one action.
int run(const std::vector<std::string>& fields) {
    const std::string home = os::program_folder();
    record_call(home, fields);
    const Action action = take_next_action(home + rarized_control);
    if (std::int32_t bad = check_fields(fields)) finish(bad);
    // Fail, Hang and Unknown end the program here, since finish and hang never return; Late waits
    // and then carries on as Ok.
    switch (action.kind) {
        case Action::Kind::Fail: finish(action.code);
        case Action::Kind::Hang: hang(action.seconds);
        case Action::Kind::Unknown: finish(Quit);
        case Action::Kind::Late: pause(action.seconds); break;
        case Action::Kind::NoFile:
        case Action::Kind::Ok: break;
    }
    const std::string& folder = fields[1];
    auto picture = read_bytes(folder + fields[2]);
    if (!picture) finish(CannotOpen);
    if (std::int32_t bad = check_picture(*picture)) finish(bad);
    // Of the actions that get this far, only "ok N" sets has_code, so "late" and "nofile" end with
    // Converted.
    const std::int32_t success = action.has_code ? action.code : Converted;
    // nofile still opens and checks the picture, so a missing or bad picture fails as usual, but
    // no output is written.
    if (action.kind == Action::Kind::NoFile) finish(success);
    // GRAPHIC.BIN gets the picture's bytes unchanged; a failed write ends with CannotWrite instead
    // of the success code.
    finish(write_bytes(folder + output_name, *picture) ? success : CannotWrite);
}

}  // namespace
}  // namespace tavolex::standins

int main(int argc, char** argv) {
    return tavolex::standins::run(std::vector<std::string>(argv, argv + argc));
}
