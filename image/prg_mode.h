// The programming image: the register's whole programming except the PLUs, byte for byte as
// "PRG_MODE.BIN" holds it (5656 bytes, no header, no gaps).
//
// Tables are 0-based here: VatRate[0] is VAT rate 1, Dept[0] department 1, Tender[0] the
// TOTAL (cash) tender, CaptionBlock.ReceiptHeader[0] header line 1, KeyboardLayout[p] position p.
#pragma once

#include "image/record_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavolex {

inline constexpr char kPrgModeFileName[] = "PRG_MODE.BIN";  // in the data folder
inline constexpr std::size_t kPrgModeSize = 5656;
inline constexpr std::size_t kKeyPositions = 89;
inline constexpr std::size_t kDeptCount = 99;
inline constexpr std::size_t kClerkCount = 15;
inline constexpr std::size_t kForeignCurrencyCount = 4;
inline constexpr std::size_t kTenderCount = 9;
inline constexpr std::size_t kCaptionTextCount = 148;

// Option bytes 0 to 20; three of them hold bits of several editors, who each change only their
// own bits.
struct OptionFlagsRecord {
    std::uint8_t EcrLanguage;            // 0
    std::uint8_t PriceShiftSelection;    // 1
    std::uint8_t PluPageShiftSelection;  // 2
    std::uint8_t VatCalculation;         // 3
    std::uint8_t EuropeanRounding;       // 4
    std::uint8_t LineDistance;           // 5
    std::uint8_t ReceiptFont;            // 6
    std::uint8_t NewBalanceFont;         // 7
    std::uint8_t EjSystem;               // 8
    std::uint8_t OptionBits9;            // 9
    std::uint8_t OptionBits10;           // 10
    std::uint8_t OptionBits11;           // 11
    std::uint8_t OptionBits12;           // 12
    std::uint8_t OptionBits13;           // 13
    Bytes<7> PrintOptionBits;            // option bytes 14 to 20
};

struct PercKeyRecord {
    Bytes<2> Rate;       // hundredths of a percent
    Bytes<2> RateLimit;
};

struct InstoreBarcodeFormat {
    Bytes<2> FlagCode;
    std::uint8_t DigitsOfFlag;
    std::uint8_t DigitsOfPrice;
    std::uint8_t NumberOfFc;
    std::uint8_t CodeLength;       // 0 LONG, 1 SHORT
    std::uint8_t PriceCheckDigit;
    std::uint8_t Newspaper;
};

struct DeptRecord {
    FixedText<12> Name;
    std::uint8_t StatusBits;  // bits 4 to 7: high digit lock-out code
    std::uint8_t PriceType;
    std::uint8_t Changed;
    std::uint8_t DeptGroup;   // one BCD byte, group 10 is 0x10
    std::uint8_t Tax;
    std::uint8_t TakeOutTax;
    Bytes<4> Price;
};

struct ClerkRecord {
    FixedText<24> Name;
    std::uint8_t ClerkBits;
    std::uint8_t Spare;
    Bytes<2> Password;
};

struct ForeignCurrencyRecord {
    FixedText<10> Name;
    std::uint8_t DecimalPosForExchangedRate;
    std::uint8_t DecimalPosForRate;
    Bytes<4> ExchangeRate;
};

struct TenderRecord {
    FixedText<12> Name;
    std::uint8_t HDLO;
    std::uint8_t TenderBits;
};

struct CaptionBlockRecord {
    std::array<FixedText<12>, 10> DeptGroupName;
    std::array<FixedText<24>, 10> ReceiptHeader;
    std::array<FixedText<24>, 10> ReceiptFooter;
    std::array<FixedText<42>, 5> ScrollMessage;
    std::array<FixedText<24>, 7> AbrText;
    std::array<FixedText<24>, 5> ExtraInvoiceText;
    std::array<FixedText<10>, 78> ShortCaption;
    std::array<FixedText<24>, 23> OtherText;
};

struct PrgModeRecord {
    OptionFlagsRecord OptionFlags;
    Bytes<4> Spare21;
    Bytes<5> BusinessID;
    Bytes<2> PswPrgZ;
    Bytes<2> PswX;
    Bytes<2> PswManager;
    Bytes<2> PswTraining;
    std::array<Bytes<4>, 4> VatRate;  // thousandths of a percent
    PercKeyRecord Perc1;
    PercKeyRecord Perc2;
    std::uint8_t RAKeyHDLO;
    std::uint8_t POKeyHDLO;
    std::uint8_t PM1KeyHDLO;
    std::uint8_t PM2KeyHDLO;
    std::uint8_t KeySignFlags;
    std::uint8_t DecimalPosition;
    std::uint8_t FractionRounding;  // one BCD byte
    std::uint8_t NsKeyFlags;
    std::array<Bytes<8>, 3> PluPage;
    std::array<InstoreBarcodeFormat, 10> InstoreBarcode;
    std::uint8_t VfdWaitTime;
    std::uint8_t VfdScrollSpeed;
    std::array<Bytes<8>, 5> PopUpKeySelect;
    std::array<Bytes<20>, 5> Spare216;
    std::array<Bytes<2>, 5> ReportChain;
    Bytes<3> SerialPortDevice;
    std::array<DeptRecord, kDeptCount> Dept;
    std::array<ClerkRecord, kClerkCount> Clerk;
    std::array<ForeignCurrencyRecord, kForeignCurrencyCount> ForeignCurrency;
    std::array<TenderRecord, kTenderCount> Tender;
    Bytes<4> ConsecutiveReceipt;
    Bytes<4> InvoiceNumber;
    Bytes<2> Z1Counter;
    Bytes<2> Z2Counter;
    Bytes<8> GTCounter;
    CaptionBlockRecord CaptionBlock;
    Bytes<kKeyPositions> KeyboardLayout;  // key_function_code of each key position
};

// ---- Field tables: where each field lies in the file ----

namespace layout {

using E = FieldEncoding;

inline constexpr FieldSpec kOptionFlagsFields[] = {
    {"EcrLanguage", 0, 1, 1, E::Byte},
    {"PriceShiftSelection", 1, 1, 1, E::Byte},
    {"PluPageShiftSelection", 2, 1, 1, E::Byte},
    {"VatCalculation", 3, 1, 1, E::Byte},
    {"EuropeanRounding", 4, 1, 1, E::Byte},
    {"LineDistance", 5, 1, 1, E::Byte},
    {"ReceiptFont", 6, 1, 1, E::Byte},
    {"NewBalanceFont", 7, 1, 1, E::Byte},
    {"EjSystem", 8, 1, 1, E::Byte},
    {"OptionBits9", 9, 1, 1, E::Bits},
    {"OptionBits10", 10, 1, 1, E::Bits},
    {"OptionBits11", 11, 1, 1, E::Bits},
    {"OptionBits12", 12, 1, 1, E::Bits},
    {"OptionBits13", 13, 1, 1, E::Bits},
    {"PrintOptionBits", 14, 1, 7, E::Bits},  // option bytes 14 to 20
};

inline constexpr FieldSpec kPercKeyFields[] = {
    {"Rate", 0, 1, 2, E::Bcd},
    {"RateLimit", 2, 1, 2, E::Bcd},
};

inline constexpr FieldSpec kInstoreBarcodeFields[] = {
    {"FlagCode", 0, 1, 2, E::Bcd},
    {"DigitsOfFlag", 2, 1, 1, E::Byte},
    {"DigitsOfPrice", 3, 1, 1, E::Byte},
    {"NumberOfFc", 4, 1, 1, E::Byte},
    {"CodeLength", 5, 1, 1, E::Byte},
    {"PriceCheckDigit", 6, 1, 1, E::Byte},
    {"Newspaper", 7, 1, 1, E::Byte},
};

inline constexpr FieldSpec kDeptFields[] = {
    {"Name", 0, 1, 12, E::Text},
    {"StatusBits", 12, 1, 1, E::Bits},
    {"PriceType", 13, 1, 1, E::Byte},
    {"Changed", 14, 1, 1, E::Byte},
    {"DeptGroup", 15, 1, 1, E::Bcd1},
    {"Tax", 16, 1, 1, E::Byte},
    {"TakeOutTax", 17, 1, 1, E::Byte},
    {"Price", 18, 1, 4, E::Bcd},
};

inline constexpr FieldSpec kClerkFields[] = {
    {"Name", 0, 1, 24, E::Text},
    {"ClerkBits", 24, 1, 1, E::Bits},
    {"Spare", 25, 1, 1, E::Raw},
    {"Password", 26, 1, 2, E::Bcd},
};

inline constexpr FieldSpec kForeignCurrencyFields[] = {
    {"Name", 0, 1, 10, E::Text},
    {"DecimalPosForExchangedRate", 10, 1, 1, E::Byte},
    {"DecimalPosForRate", 11, 1, 1, E::Byte},
    {"ExchangeRate", 12, 1, 4, E::Bcd},
};

inline constexpr FieldSpec kTenderFields[] = {
    {"Name", 0, 1, 12, E::Text},
    {"HDLO", 12, 1, 1, E::Byte},
    {"TenderBits", 13, 1, 1, E::Bits},
};

inline constexpr FieldSpec kCaptionBlockFields[] = {
    {"DeptGroupName", 0, 10, 12, E::Text},
    {"ReceiptHeader", 120, 10, 24, E::Text},
    {"ReceiptFooter", 360, 10, 24, E::Text},
    {"ScrollMessage", 600, 5, 42, E::Text},
    {"AbrText", 810, 7, 24, E::Text},
    {"ExtraInvoiceText", 978, 5, 24, E::Text},
    {"ShortCaption", 1098, 78, 10, E::Text},
    {"OtherText", 1878, 23, 24, E::Text},
};

inline constexpr FieldSpec kPrgModeFields[] = {
    {"OptionFlags", 0, 1, 21, E::Record, kOptionFlagsFields},
    {"Spare21", 21, 1, 4, E::Raw},
    {"BusinessID", 25, 1, 5, E::Bcd},
    {"PswPrgZ", 30, 1, 2, E::Bcd},
    {"PswX", 32, 1, 2, E::Bcd},
    {"PswManager", 34, 1, 2, E::Bcd},
    {"PswTraining", 36, 1, 2, E::Bcd},
    {"VatRate", 38, 4, 4, E::Bcd},
    {"Perc1", 54, 1, 4, E::Record, kPercKeyFields},
    {"Perc2", 58, 1, 4, E::Record, kPercKeyFields},
    {"RAKeyHDLO", 62, 1, 1, E::Byte},
    {"POKeyHDLO", 63, 1, 1, E::Byte},
    {"PM1KeyHDLO", 64, 1, 1, E::Byte},
    {"PM2KeyHDLO", 65, 1, 1, E::Byte},
    {"KeySignFlags", 66, 1, 1, E::Bits},
    {"DecimalPosition", 67, 1, 1, E::Byte},
    {"FractionRounding", 68, 1, 1, E::Bcd1},
    {"NsKeyFlags", 69, 1, 1, E::Bits},
    {"PluPage", 70, 3, 8, E::Bcd},
    {"InstoreBarcode", 94, 10, 8, E::Record, kInstoreBarcodeFields},
    {"VfdWaitTime", 174, 1, 1, E::Byte},
    {"VfdScrollSpeed", 175, 1, 1, E::Byte},
    {"PopUpKeySelect", 176, 5, 8, E::Bits},
    {"Spare216", 216, 5, 20, E::Raw},
    {"ReportChain", 316, 5, 2, E::Bits},
    {"SerialPortDevice", 326, 1, 3, E::Raw},
    {"Dept", 329, kDeptCount, 22, E::Record, kDeptFields},
    {"Clerk", 2507, kClerkCount, 28, E::Record, kClerkFields},
    {"ForeignCurrency", 2927, kForeignCurrencyCount, 16, E::Record, kForeignCurrencyFields},
    {"Tender", 2991, kTenderCount, 14, E::Record, kTenderFields},
    {"ConsecutiveReceipt", 3117, 1, 4, E::Bcd},
    {"InvoiceNumber", 3121, 1, 4, E::Bcd},
    {"Z1Counter", 3125, 1, 2, E::Bcd},
    {"Z2Counter", 3127, 1, 2, E::Bcd},
    {"GTCounter", 3129, 1, 8, E::Bcd},
    {"CaptionBlock", 3137, 1, 2430, E::Record, kCaptionBlockFields},
    {"KeyboardLayout", 5567, 1, kKeyPositions, E::Raw},
};

static_assert(fields_are_contiguous(kPrgModeFields, kPrgModeSize));

}  // namespace layout

// The in-memory record is the file image itself: every member is made of bytes, so it has no
// padding, and these checks tie it to the field table.
static_assert(sizeof(PrgModeRecord) == kPrgModeSize);
static_assert(sizeof(DeptRecord) == 22 && sizeof(ClerkRecord) == 28);
static_assert(sizeof(ForeignCurrencyRecord) == 16 && sizeof(TenderRecord) == 14);
static_assert(sizeof(InstoreBarcodeFormat) == 8 && sizeof(OptionFlagsRecord) == 21);
static_assert(sizeof(CaptionBlockRecord) == 2430);
#define TAVOLEX_CHECK_FIELD(member, name) \
    static_assert(offsetof(PrgModeRecord, member) == find_field(layout::kPrgModeFields, name)->offset)
TAVOLEX_CHECK_FIELD(OptionFlags, "OptionFlags");
TAVOLEX_CHECK_FIELD(BusinessID, "BusinessID");
TAVOLEX_CHECK_FIELD(VatRate, "VatRate");
TAVOLEX_CHECK_FIELD(Perc2, "Perc2");
TAVOLEX_CHECK_FIELD(KeySignFlags, "KeySignFlags");
TAVOLEX_CHECK_FIELD(NsKeyFlags, "NsKeyFlags");
TAVOLEX_CHECK_FIELD(PluPage, "PluPage");
TAVOLEX_CHECK_FIELD(InstoreBarcode, "InstoreBarcode");
TAVOLEX_CHECK_FIELD(VfdWaitTime, "VfdWaitTime");
TAVOLEX_CHECK_FIELD(PopUpKeySelect, "PopUpKeySelect");
TAVOLEX_CHECK_FIELD(Spare216, "Spare216");
TAVOLEX_CHECK_FIELD(ReportChain, "ReportChain");
TAVOLEX_CHECK_FIELD(SerialPortDevice, "SerialPortDevice");
TAVOLEX_CHECK_FIELD(Dept, "Dept");
TAVOLEX_CHECK_FIELD(Clerk, "Clerk");
TAVOLEX_CHECK_FIELD(ForeignCurrency, "ForeignCurrency");
TAVOLEX_CHECK_FIELD(Tender, "Tender");
TAVOLEX_CHECK_FIELD(ConsecutiveReceipt, "ConsecutiveReceipt");
TAVOLEX_CHECK_FIELD(GTCounter, "GTCounter");
TAVOLEX_CHECK_FIELD(CaptionBlock, "CaptionBlock");
TAVOLEX_CHECK_FIELD(KeyboardLayout, "KeyboardLayout");
#undef TAVOLEX_CHECK_FIELD
static_assert(offsetof(DeptRecord, Price) == 18 && offsetof(ClerkRecord, Password) == 26);
static_assert(offsetof(ForeignCurrencyRecord, ExchangeRate) == 12);
static_assert(offsetof(CaptionBlockRecord, ShortCaption) == 1098);
static_assert(offsetof(CaptionBlockRecord, OtherText) == 1878);

// One text of the caption block by its index over the whole block, 1 to 148 (department group
// names first, other texts last); empty for an index outside the block.
std::span<char> caption_text(PrgModeRecord& image, int index);
std::span<const char> caption_text(const PrgModeRecord& image, int index);

// ---- Record <-> file bytes ----

Bytes<kPrgModeSize> prg_mode_to_bytes(const PrgModeRecord& image);
// Fills the image from the bytes given; bytes missing at the end of a short input become 0.
void prg_mode_from_bytes(PrgModeRecord& image, std::span<const std::uint8_t> bytes);

// ---- The digit-key check ----

// Positions of the digit keys 1 to 9 for a model (0 KV40, 1 KV60); empty for any other model.
std::span<const std::uint8_t> digit_key_positions(int model_index);
// True when the layout holds the digit keys 1 to 9 at the model's positions.
bool digit_keys_in_place(const Bytes<kKeyPositions>& layout, int model_index);

// The digit-key check on PrgModeImage.KeyboardLayout for settings().ModelIndex.
bool numeric_keys_in_place();

// The same check on the programming file at path, without loading it: empty when it holds a
// programming of settings().ModelIndex, else why not (a file that cannot be read fails it).
std::string prg_mode_model_problem(const std::string& path);

// The wrong-register message box of a programming of another model.
void show_wrong_register();

// Reads settings().PathDati + "PRG_MODE.BIN" into PrgModeImage (three attempts, a beep after a
// failed one) and checks the digit keys; false after three failed reads (one log line) or a
// layout of another model (the wrong-register message box).
bool Load_PrgMode();

// Writes PrgModeImage over the first 5656 bytes of PathDati + "PRG_MODE.BIN" (a longer file keeps
// its tail) through a temporary file renamed over the old one. A failure writes one log line,
// counts in ProgramImage::WriteFailures and gives false; the old file stays as it was.
bool Save_PrgMode();

}  // namespace tavolex
