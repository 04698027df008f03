#include <filesystem>
#include <sstream>
#include <gtest/gtest.h>

#include "platform/os/process.h"
#include "tests/standins/standin_fixture.h"

namespace tavolex::standins {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Starts a stand-in directly, polling fast; the launcher's one-second polling is tested elsewhere.
std::int32_t run(std::vector<std::string> fields) {
    auto r = os::run_and_wait(fields, 1000, 5ms);
    EXPECT_TRUE(r.started) << os::command_line_text(fields);
    return r.exit_code;
}

class Vorova : public ::testing::Test {
protected:
    StandinProgramFolder folder;

    // port, direction, file number, range1, range2 in the transfer program's field order.
    std::vector<std::string> line(const std::string& port, const std::string& dir,
                                  const std::string& file, const std::string& r1 = "0",
                                  const std::string& r2 = "0") {
        return {folder.root() + "VOROVA.EXE", port, "19200", dir, folder.data_folder(), file,
                "BIN", "2", r1, r2, "0"};
    }
};

TEST_F(Vorova, BadFieldsAnswerTheirParameterCodes) {
    // Copies a good upload line of file 0 and puts v in field i, so each case breaks exactly one
    // field.
    auto with = [&](std::size_t i, const std::string& v) {
        auto f = line("3", "1", "0");
        f[i] = v;
        return f;
    };
    // Ten fields: a wrong count answers 513 before any other check runs.
    auto short_line = line("3", "1", "0");
    short_line.pop_back();
    // Twelve fields, as if a data folder containing a space had been split in two.
    auto split_folder = line("3", "1", "0");
    split_folder.insert(split_folder.begin() + 5, "x");
    const struct {
        std::vector<std::string> fields;
        std::int32_t code;
    } cases[] = {
        {short_line, 513},
        {split_folder, 513},
        {with(2, "9600"), 513},
        {with(1, "COM3"), 513},
        {with(3, "2"), 514},
        {line("3", "0", "5", "99", "1"), 515},
        {with(5, "23"), 517},
        {line("3", "1", "12"), 519},
        {line("3", "0", "5", "1", "x"), 520},
        {with(1, "0"), 1025},
        {with(4, folder.root() + "dati/"), 2049},
        {with(4, folder.root() + "Dati"), 2049},
        {line("3", "1", "1"), 2049},  // no PRG_PLU.BIN in the data folder
    };
    // Only PRG_MODE.BIN is present, so the final good upload of file 0 succeeds while the upload
    // of file 1 in the cases cannot find its file.
    write_bytes(folder.data_folder() + "PRG_MODE.BIN", "image");
    for (const auto& c : cases) EXPECT_EQ(run(c.fields), c.code) << os::command_line_text(c.fields);
    EXPECT_EQ(run(line("3", "1", "0")), 0);

    // The settings file is checked only after the field count, so a full, valid line is needed to
    // reach 516.
    fs::remove(folder.root() + "Vorova.ini");
    EXPECT_EQ(run(line("3", "1", "0")), 516);
}

TEST_F(Vorova, RegisterKeepsWhatItReceivedAndSendsItBack) {
    for (auto [number, name] : {std::pair{"0", "PRG_MODE.BIN"}, std::pair{"1", "PRG_PLU.BIN"},
                                std::pair{"2", "GRAPHIC.BIN"}}) {
        // The explicit length keeps the NUL byte, so the round trip has to be byte-exact across a
        // zero and a 0xff.
        const std::string bytes = std::string(name) + std::string("\0\xff", 2);
        write_bytes(folder.data_folder() + name, bytes);
        // Direction 1 copies the file into the register. Direction 0 in the next run brings it
        // back after the local copy has been removed.
        EXPECT_EQ(run(line("4", "1", number)), 0);
        EXPECT_EQ(folder.in_register(name), bytes);
        fs::remove(folder.data_folder() + name);
        EXPECT_EQ(run(line("4", "0", number)), 0);
        EXPECT_EQ(read_bytes(folder.data_folder() + name), bytes);
    }
    // With the register's copy gone, the download finds nothing to deliver and answers 4098.
    fs::remove(folder.root() + "Register/PRG_PLU.BIN");
    EXPECT_EQ(run(line("4", "0", "1")), 4098);
}

TEST_F(Vorova, DeliversReleaseAndReports) {
    const std::string dati = folder.data_folder();
    // File 22 is the release. The fixture's register holds only RELEASE.BIN, so no RELEA.BIN
    // appears.
    EXPECT_EQ(run(line("1", "0", "22")), 0);
    EXPECT_EQ(read_bytes(dati + "RELEASE.BIN"), std::string(default_release));
    EXPECT_EQ(read_bytes(dati + "RELEA.BIN"), std::nullopt);

    folder.set_release("ZORUZ40/ZAZEZ60O    FW rel.0.80     ", "RELEA.BIN");
    EXPECT_EQ(run(line("1", "0", "22")), 0);
    EXPECT_EQ(read_bytes(dati + "RELEA.BIN"), "ZORUZ40/ZAZEZ60O    FW rel.0.80     ");
    folder.clear_release();
    fs::remove(dati + "RELEA.BIN");
    // With neither release name left in the register, the download fails and writes nothing.
    EXPECT_EQ(run(line("1", "0", "22")), 4098);
    EXPECT_EQ(read_bytes(dati + "RELEA.BIN"), std::nullopt);

    EXPECT_EQ(run(line("1", "0", "12")), 0);
    // The fixture's register already holds a report of kind 12, named TIME.bin.
    EXPECT_TRUE(fs::exists(dati + "TIME.bin"));
    folder.add_report(5, "RANGE DEPT 1.bin", "r1");
    folder.add_report(5, "RANGE DEPT 2.bin", "r2");
    // The range 1..99 only has to pass the checks. Every file in the kind-5 report folder is
    // delivered, whatever the range.
    EXPECT_EQ(run(line("1", "0", "5", "1", "99")), 0);
    EXPECT_EQ(read_bytes(dati + "RANGE DEPT 1.bin"), "r1");
    EXPECT_EQ(read_bytes(dati + "RANGE DEPT 2.bin"), "r2");
    folder.clear_reports(12);
    EXPECT_EQ(run(line("1", "0", "12")), 4098);
}

TEST_F(Vorova, FollowsItsScriptInOrderAndRecordsEveryCall) {
    folder.queue_vorova("fail 4097");
    folder.queue_vorova("nofile");
    folder.queue_vorova("ok 7");
    folder.queue_vorova("bogus");
    const std::string release = folder.data_folder() + "RELEASE.BIN";
    EXPECT_EQ(run(line("2", "0", "22")), 4097);
    EXPECT_EQ(run(line("2", "0", "22")), 0);
    EXPECT_FALSE(fs::exists(release));
    EXPECT_EQ(run(line("2", "0", "22")), 7);
    EXPECT_TRUE(fs::exists(release));
    EXPECT_EQ(run(line("2", "0", "22")), 1);
    EXPECT_EQ(run(line("2", "0", "22")), 0);

    // The register now answers only on port 4, so a start on port 2 is refused with 1025.
    folder.set_register_port(4);
    EXPECT_EQ(run(line("2", "0", "22")), 1025);
    EXPECT_EQ(run(line("4", "0", "22")), 0);

    auto calls = folder.calls();
    // Seven starts, counting the refused one, because every start is recorded before any of its
    // fields are checked.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].fields, line("2", "0", "22"));
    EXPECT_EQ(calls[6].text(), folder.root() + "VOROVA.EXE 4 19200 0 " + folder.data_folder() +
                                   " 22 BIN 2 0 0 0");
}

TEST_F(Vorova, HangStaysAliveUntilTheFolderGoes) {
    folder.queue_vorova("hang 30");
    auto r = os::run_and_wait(line("3", "0", "22"), 20, 5ms);
    EXPECT_EQ(r.exit_code, os::timeout_exit_code);
    EXPECT_EQ(folder.running_standins(), 1);
}

TEST_F(Vorova, LateTransfersAfterStayingAlive) {
    // "late 1" pauses one second and then transfers normally, so the run takes at least a second
    // and still delivers the release.
    folder.queue_vorova("late 1");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(line("3", "0", "22")), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(read_bytes(folder.data_folder() + "RELEASE.BIN"), std::string(default_release));
}

// A picture with the given size and colour depth; only the header matters to the converter.
std::string bmp(std::int32_t width, std::uint16_t bits) {
    // The 62 bytes hold the "BM" signature, the width as four little-endian bytes at offset 18,
    // height 1 at 22, one plane at 26 and the bit depth at 28. For example, a width of 384 is
    // written as 0x80, 0x01, 0, 0.
    std::string b(62, '\0');
    b[0] = 'B';
    b[1] = 'M';
    for (int i = 0; i < 4; ++i) b[18 + i] = static_cast<char>((width >> (8 * i)) & 0xFF);
    b[22] = 1;
    b[26] = 1;
    b[28] = static_cast<char>(bits & 0xFF);
    b[29] = static_cast<char>(bits >> 8);
    return b;
}

class Rarized : public ::testing::Test {
protected:
    // The folder name contains a space and an apostrophe, so the converter's paths must survive
    // both.
    StandinProgramFolder folder{"Reg O'Hara"};
    std::string pictures = folder.root() + "my logos/";

    void SetUp() override { fs::create_directories(pictures); }
    // Fields: program, pictures folder, picture file, output name, then the tail split into words.
    // The default tail is the five words that a good line carries.
    std::vector<std::string> line(const std::string& file, const std::string& tail = "0 2 1 0 50") {
        std::vector<std::string> f{folder.root() + "RARIZED.EXE", pictures, file, "GRAPHIC.BIN"};
        std::istringstream words(tail);
        for (std::string w; words >> w;) f.push_back(w);
        return f;
    }
};

TEST_F(Rarized, ConvertsIntoThePicturesFolder) {
    write_bytes(pictures + "logo 1.bmp", bmp(384, 1));
    EXPECT_EQ(run(line("logo 1.bmp")), 16777216);
    // A good conversion leaves GRAPHIC.BIN in the pictures folder, with the same bytes as the
    // picture.
    EXPECT_EQ(read_bytes(pictures + "GRAPHIC.BIN"), bmp(384, 1));

    fs::remove(pictures + "GRAPHIC.BIN");
    // The script overrides the next three starts. "nofile" answers the success code but writes
    // nothing, "ok" writes the file and answers its own code, and "fail" answers its code.
    folder.queue_rarized("nofile");
    folder.queue_rarized("ok 16802916");
    folder.queue_rarized("fail 33619968");
    EXPECT_EQ(run(line("logo 1.bmp")), 16777216);
    EXPECT_FALSE(fs::exists(pictures + "GRAPHIC.BIN"));
    EXPECT_EQ(run(line("logo 1.bmp")), 16802916);
    EXPECT_TRUE(fs::exists(pictures + "GRAPHIC.BIN"));
    EXPECT_EQ(run(line("logo 1.bmp")), 33619968);
    EXPECT_EQ(folder.calls().back().fields, line("logo 1.bmp"));
}

TEST_F(Rarized, BadFieldsAndPicturesAnswerTheirCodes) {
    write_bytes(pictures + "wide.bmp", bmp(4096, 1));
    write_bytes(pictures + "grey.bmp", bmp(100, 8));
    write_bytes(pictures + "text.bmp", "not a picture at all, just some words in a file.........");
    write_bytes(pictures + "ok.bmp", bmp(100, 1));
    // Identical to a good line except for the output name.
    auto renamed = line("ok.bmp");
    renamed[3] = "LOGO.BIN";
    // Each case changes one thing from a good line: a four-word tail, each of the five tail words
    // in turn, the output name, a missing picture, a file that is not a picture, an 8-bit picture
    // and a picture 4096 pixels wide.
    const struct {
        std::vector<std::string> fields;
        std::int32_t code;
    } cases[] = {
        {line("ok.bmp", "0 2 1 0"), 67174400},   {line("ok.bmp", "1 2 1 0 50"), 67239936},
        {line("ok.bmp", "0 3 1 0 50"), 67305472}, {line("ok.bmp", "0 2 0 0 50"), 67371008},
        {line("ok.bmp", "0 2 1 5 50"), 67436544}, {line("ok.bmp", "0 2 1 0 51"), 67502080},
        {renamed, 134414336},                     {line("missing.bmp"), 134283264},
        {line("text.bmp"), 268500992},            {line("grey.bmp"), 268566528},
        {line("wide.bmp"), 268697600},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.fields), c.code) << os::command_line_text(c.fields);
    // No rejected start may leave an output file behind.
    EXPECT_FALSE(fs::exists(pictures + "GRAPHIC.BIN"));
}

}  // namespace
}  // namespace tavolex::standins
