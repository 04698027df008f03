/*
 * Tests the default programming sources: parse_default_programming reads a model's text source
 * into a DefaultProgramming, and write_default_files lays out the model folder and the key file
 * from it. The register's own loaders then read those files back. The tests check that the
 * generated files load only for their own model and that the factory content has the expected
 * names, taxes, rates and keyboard. They also check that each mistake in a source gives an error
 * naming its line.
 */
#include "data/default_source.h"

#include "image/charset.h"
#include "image/conversions.h"
#include "image/default_files.h"
#include "image/plu.h"
#include "image_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tavolex {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

using testing::read_bytes;

std::string source_of(const std::string& model) {
    // Reads the model's text source, named after "KV40" or "KV60", from the defaults folder.
    return testing::read_file(std::string(TAVOLEX_DEFAULTS_DIR) + model + ".txt");
}

// Converts a fixed register text to PC characters and drops the trailing spaces; for an all-space
// text find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
template <std::size_t N>
std::string pc_text(const FixedText<N>& t) {
    std::string s = sostituzione_from_ecr(fixed_text(t));
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

class DefaultProgrammingTest : public testing::ImageFolderTest {
protected:
    // Generates the model's files into the data folder as the build lays them out.
    DefaultProgramming install(int model) {
        const std::string name = model == 1 ? "KV60" : "KV40";
        DefaultProgramming p;
        std::string error;
        // The parse must succeed and must report the model asked for, so a source file holding the
        // other model fails here.
        EXPECT_TRUE(parse_default_programming(source_of(name), p, error)) << error;
        EXPECT_EQ(p.model_index, model);
        const std::string folder = settings().PathDati + (model == 1 ? "ECRKV60/" : "ZORUZ40/");
        // The key file goes to the data folder as KEY_DEFAULTKV40.BIN or KEY_DEFAULTKV60.BIN, the
        // names Read_Key_Default looks for.
        EXPECT_TRUE(write_default_files(p, folder, settings().PathDati + "KEY_DEFAULT" + name + ".BIN", error))
            << error;
        return p;
    }
    void choose_model(int model) {
        settings().ModelIndex = model;
        settings().PathModel = settings().PathDati + (model == 1 ? "ECRKV60/" : "ZORUZ40/");
    }
};

TEST_F(DefaultProgrammingTest, EachModelsFilesLoadForItsModelOnly) {
    for (int model : {0, 1}) {
        const DefaultProgramming p = install(model);
        choose_model(model);
        // The copy's result is not checked here; the loads that follow show whether it worked.
        copia_def_file();
        EXPECT_TRUE(Load_PrgMode()) << model;
        EXPECT_TRUE(Load_PrgPlu()) << model;
        EXPECT_EQ(program_image().PluCount, 0);
        for (const auto& list : program_image().PluLists)
            for (const auto& code : list) EXPECT_EQ(code, Bytes<8>{});
        // With no PLUs the file holds only the count and the lists, exactly kPluRecordsOffset
        // bytes.
        EXPECT_EQ(read_bytes(dati("PRG_PLU.BIN")).size(), kPluRecordsOffset);

        const auto prg = read_bytes(dati("PRG_MODE.BIN"));
        // The model folder also holds a V105 copy of the programming file, byte for byte the file
        // the data folder got.
        const std::string v105 = settings().PathModel + "V105/" + model_file_prefix(model) + "PRG_MODE.BIN";
        EXPECT_EQ(read_bytes(v105), prg);
        Read_Key_Default();
        EXPECT_EQ(program_image().KeyDefault, p.image.KeyboardLayout);

        ASSERT_TRUE(ui.shown.empty());
        // Loading the same file under the other model index fails the digit-key check and shows
        // exactly one message.
        settings().ModelIndex = 1 - model;
        EXPECT_FALSE(Load_PrgMode()) << model;
        EXPECT_EQ(ui.shown.size(), 1u);
        ui.shown.clear();
    }
    EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(DefaultProgrammingTest, FactoryContentIsWhatAFreshRegisterHolds) {
    for (int model : {0, 1}) {
        const PrgModeRecord& img = install(model).image;
        for (int d = 1; d <= 99; ++d) {
            const DeptRecord& dept = img.Dept[static_cast<std::size_t>(d - 1)];
            // Departments 1 to 9 take a leading zero ("DEPT 01"); from 10 on the number stands as
            // is.
            EXPECT_EQ(pc_text(dept.Name), (d < 10 ? "DEPT 0" : "DEPT ") + std::to_string(d));
            EXPECT_EQ(dept.Tax, 1);
            EXPECT_EQ(dept.DeptGroup, 1);
            // Only the low two bits of PriceType have a fixed factory value.
            EXPECT_EQ(dept.PriceType & 3, 1);
        }
        const char* tenders[] = {"CASH", "CHECK", "CHARGE", "CARD 1", "CARD 2",
                                 "CARD 3", "CARD 4", "CARD 5", "CARD 6"};
        for (std::size_t t = 0; t < kTenderCount; ++t) EXPECT_EQ(pc_text(img.Tender[t].Name), tenders[t]);
        for (const auto& clerk : img.Clerk) EXPECT_THAT(pc_text(clerk.Name), HasSubstr("CLERK"));
        // Each VAT rate, read as 4 BCD bytes, is zero.
        for (const auto& rate : img.VatRate) EXPECT_EQ(bcds_to_number(rate, 4), "0");
        EXPECT_FALSE(pc_text(img.CaptionBlock.ReceiptHeader[0]).empty());
        EXPECT_FALSE(pc_text(img.CaptionBlock.ReceiptFooter[0]).empty());
        // Indexes 1 to 148 cover every caption text; none may hold a NUL byte.
        for (int i = 1; i <= 148; ++i) {
            const auto text = caption_text(img, i);
            EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) { return c == 0; })) << i;
        }

        // Every programmable function sits on one key only; the KV40 has 33 of them, the KV60 69.
        std::multiset<int> functions;
        // Codes from 20 upward are programmable functions; lower codes, such as the digits, may
        // appear on several keys.
        for (std::uint8_t code : img.KeyboardLayout)
            if (code >= 20) functions.insert(code);
        EXPECT_EQ(functions.size(), model == 1 ? 69u : 33u);
        // A set drops duplicates, so equal sizes mean no function code repeats.
        EXPECT_EQ(std::set<int>(functions.begin(), functions.end()).size(), functions.size());
        // The KV40 layout uses only its first 54 places; every later byte must stay zero.
        if (model == 0) {
            EXPECT_TRUE(std::all_of(img.KeyboardLayout.begin() + 54, img.KeyboardLayout.end(),
                                    [](std::uint8_t c) { return c == 0; }));
        }
    }
}

// Each case is a whole source that must fail with exactly the given error text.
TEST(DefaultProgrammingSource, MistakesNameTheirLine) {
    const std::string model = "Model = KV40\n";
    const std::string keys =
        "KeyboardRow 1 = 0 0 7 8 9 0 0 0 0 0 0\n"
        "KeyboardRow 2 = 0 0 4 5 6 0 0 0 0 0 0\n"
        "KeyboardRow 3 = 0 0 1 2 3 0 0 0 0 0 0\n";
    struct Case { std::string source; std::string error; };
    const Case cases[] = {
        {"BusinessID = 0\n", "line 1: Model comes first"},
        {model + "Nothing = 1\n", "line 2: no field Nothing"},
        {model + "Dept 100: Tax=1\n", "line 2: Dept needs an entry from 1 to 99"},
        {model + "Dept 1: Name=\"THIRTEEN CHARS\"\n", "line 2: Name holds 12 characters"},
        {model + "Dept 1: Colour=1\n", "line 2: no field Dept.Colour"},
        {model + "\n# note\nBusinessID = 12345678901\n", "line 4: BusinessID holds 10 digits"},
        {model + "BusinessID = 12a\n", "line 2: BusinessID takes decimal digits"},
        {model + "VatRate = 0\n", "line 2: VatRate needs an entry from 1 to 4"},
        {model + "DecimalPosition = 256\n", "line 2: 256 is above 255"},
        {model + "Dept 1 = 0\n", "line 2: give the fields of Dept as Dept <entry>: Field=value ..."},
        {model + "CaptionBlock.OtherText 1 = \"open\n", "line 2: unterminated text"},
        {model + "KeyboardRow 1 = 1 2 3\n", "line 2: row 1 has 11 keys"},
        {model + "KeyboardRow 5 = 1\n", "line 2: 5 is above 4"},
        {model, "the digit keys 1 to 9 are not at the model's positions"},
        {"Model = KV60\n", "the digit keys 1 to 9 are not at the model's positions"},
        {"Model = KV60\n" + keys, "line 2: row 1 has 15 keys"},
        {"", "no Model line"},
    };
    for (const Case& c : cases) {
        DefaultProgramming p;
        std::string error;
        EXPECT_FALSE(parse_default_programming(c.source, p, error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
    DefaultProgramming p;
    std::string error;
    // Numbers may be written in 0x hex or 0b binary; RateLimit 1234 is kept as the two BCD bytes
    // 0x34 and 0x12, low pair first; Tender 9 is index 8, the last tender.
    ASSERT_TRUE(parse_default_programming(model + keys + "OptionFlags.PrintOptionBits = 0x81 0b11\n"
                                          "Perc2.RateLimit = 1234\nTender 9: Name=\"LAST\"\n", p, error))
        << error;
    EXPECT_EQ(p.image.OptionFlags.PrintOptionBits[0], 0x81);
    EXPECT_EQ(p.image.OptionFlags.PrintOptionBits[1], 3);
    EXPECT_EQ(p.image.Perc2.RateLimit, (Bytes<2>{0x34, 0x12}));
    EXPECT_EQ(pc_text(p.image.Tender[8].Name), "LAST");
    // A tender the source does not name keeps 12 spaces, not NUL bytes.
    EXPECT_EQ(fixed_text(p.image.Tender[0].Name), std::string(12, ' '));
}

}  // namespace
}  // namespace tavolex
