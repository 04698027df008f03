/*
 * Builds the register's key-function tables once and answers lookups on them. make_names fills a
 * 256-entry name table from fixed entries and numbered runs, and names() caches it for
 * key_function_name and key_list_items. kPopUp ties each pop-up function to its record bit and
 * code. popup_defaults gives each model's built-in choice per page, and popup_default_record turns
 * that choice into record bytes. kChain lists the chain reports by byte and bit, and the key-map
 * helpers look up positions in the constant maps.
 */
#include "editors/keyboard/key_functions.h"

#include <algorithm>

namespace tavolex {

namespace {

// Codes that no entry or run covers keep an empty name: 0 to 19 and 152 to 254. The fixed entries
// and the numbered runs never share a code, so the order of filling does not matter.
std::array<std::string, 256> make_names() {
    std::array<std::string, 256> n;
    const std::pair<int, const char*> named[] = {
        {20, "DEPT SHIFT, CODE"}, {21, "#NS, NEXT"},       {22, "CLERK, ESC"},   {23, "RECEIPT ON/OFF"},
        {24, "SUBTOTAL"},         {25, "CHECK"},           {26, "CHARGE"},       {33, "FC"},
        {34, "%1"},               {35, "%2"},              {36, "+/-1"},         {37, "+/-2"},
        {38, "RA"},               {39, "PO"},              {40, "EC"},           {41, "VOID"},
        {42, "FULL VOID"},        {43, "REFUND"},          {44, "PLU CODE"},     {45, "PLU PRICE"},
        {46, "ADD PLU"},          {47, "PLU INQUIRY"},     {48, "HOLD"},         {49, "PAYMENT TRANSFER"},
        {50, "TAKE OUT"},         {51, "ABR"},             {62, "TABLE#NEW BAL"}, {63, "GUEST"},
        {64, "REVIEW"},           {65, "TABLE ADD"},       {66, "TABLE SEPARATE"}, {67, "TABLE CHANGE"},
        {68, "PROFORMA"},         {69, "TRAY/TRAY TL"},    {70, "EXTRA INVOICE"}, {71, "=PAYMENT"},
        {72, "PRICE1"},           {73, "PRICE2"},          {255, "NO OPERATION"},
    };
    for (const auto& [code, name] : named) n[static_cast<std::size_t>(code)] = name;
    // Writes `count` names from code `first`, each the word followed by 1, 2, and so on. The word
    // carries its own trailing blank: "CREDIT" gives "CREDIT1" to "CREDIT6" at codes 27 to 32,
    // while "DEPT " gives "DEPT 1" to "DEPT 20" at 82 to 101.
    const auto numbered = [&](int first, int count, const std::string& word) {
        for (int i = 0; i < count; ++i) n[static_cast<std::size_t>(first + i)] = word + std::to_string(i + 1);
    };
    numbered(27, 6, "CREDIT");
    numbered(52, 5, "CHAIN FUNC ");
    numbered(57, 5, "POP LIST ");
    numbered(74, 3, "PLU PAGE ");
    numbered(77, 5, "PLU LIST ");
    numbered(82, 20, "DEPT ");
    numbered(102, 50, "PLU ");
    return n;
}

// The function-local static is built on the first call only and shared by every later lookup.
const std::array<std::string, 256>& names() {
    static const std::array<std::string, 256> n = make_names();
    return n;
}

// Bits run 0 to 28, then 32 to 46. Bits 29 to 31 and 47 belong to no function, so
// popup_default_record keeps whatever the record holds there.
constexpr PopUpFunction kPopUp[] = {
    {0, 23, "Chk_ReceiptOn_Off", "RECEIPT ON/OFF", "FRM_ADVANCED_SETTING_CHK_RECEIPT_ON_OFF_MSG"},
    {1, 24, "Chk_Subtotal", "SUBTOTAL", "FRM_ADVANCED_SETTING_CHK_SUBTOTAL_MSG"},
    {2, 25, "Chk_Check", "CHECK", "FRM_ADVANCED_SETTING_CHK_CHECK_MSG"},
    {3, 26, "Chk_Charge", "CHARGE", "FRM_ADVANCED_SETTING_CHK_CHARGE_MSG"},
    {4, 27, "Chk_Credit1", "CREDIT1", "FRM_ADVANCED_SETTING_CHK_CREDIT1_MSG"},
    {5, 28, "Chk_Credit2", "CREDIT2", "FRM_ADVANCED_SETTING_CHK_CREDIT2_MSG"},
    {6, 29, "Chk_Credit3", "CREDIT3", "FRM_ADVANCED_SETTING_CHK_CREDIT3_MSG"},
    {7, 30, "Chk_Credit4", "CREDIT4", "FRM_ADVANCED_SETTING_CHK_CREDIT4_MSG"},
    {8, 31, "Chk_Credit5", "CREDIT5", "FRM_ADVANCED_SETTING_CHK_CREDIT5_MSG"},
    {9, 32, "Chk_Credit6", "CREDIT6", "FRM_ADVANCED_SETTING_CHK_CREDIT6_MSG"},
    {10, 33, "Chk_FC", "FC", "FRM_ADVANCED_SETTING_CHK_FC_MSG"},
    {11, 34, "Chk_P1", "%1", "FRM_ADVANCED_SETTING_CHK_P1_MSG"},
    {12, 35, "Chk_P2", "%2", "FRM_ADVANCED_SETTING_CHK_P2_MSG"},
    {13, 36, "ChK_PM1", "+/- 1", "FRM_ADVANCED_SETTING_CHK_PM1_MSG"},
    {14, 37, "ChK_PM2", "+/- 2", "FRM_ADVANCED_SETTING_CHK_PM2_MSG"},
    {15, 38, "Chk_RA", "RA", "FRM_ADVANCED_SETTING_CHK_RA_MSG"},
    {16, 39, "Chk_PO", "PO", "FRM_ADVANCED_SETTING_CHK_PO_MSG"},
    {17, 40, "Chk_Ec", "EC", "FRM_ADVANCED_SETTING_CHK_EC_MSG"},
    {18, 41, "Chk_Void", "VOID", "FRM_ADVANCED_SETTING_CHK_VOID_MSG"},
    {19, 42, "Chk_FullVoid", "FULL VOID", "FRM_ADVANCED_SETTING_CHK_FULL_VOID_MSG"},
    {20, 43, "Chk_Refund", "REFUND", "FRM_ADVANCED_SETTING_CHK_REFUND_MSG"},
    {21, 44, "Chk_PluCode", "PLU CODE", "FRM_ADVANCED_SETTING_CHK_PLU_CODE_MSG"},
    {22, 45, "Chk_PluAlt", "PLU ALT", "FRM_ADVANCED_SETTING_CHK_PLU_ALT_MSG"},
    {23, 46, "Chk_AddPlu", "ADD PLU", "FRM_ADVANCED_SETTING_CHK_ADD_PLU_MSG"},
    {24, 47, "Chk_PluInquiry", "PLU INQUIRY", "FRM_ADVANCED_SETTING_CHK_PLU_INQUIRY_MSG"},
    {25, 48, "Chk_Hold", "HOLD", "FRM_ADVANCED_SETTING_CHK_HOLD_MSG"},
    {26, 49, "Chk_PaymentTransfer", "PAYMENT TRANSFER", "FRM_ADVANCED_SETTING_CHK_PAYMENT_TRANSFER_MSG"},
    {27, 50, "ChK_TakeOut", "TAKE OUT", "FRM_ADVANCED_SETTING_CHK_TAKE_OUT_MSG"},
    {28, 51, "ChK_Abr", "ABR", "FRM_ADVANCED_SETTING_CHK_ABR_MSG"},
    {32, 62, "ChK_Table_NewBal", "TABLE#/NEW BAL.", "FRM_ADVANCED_SETTING_CHK_TABLE_NEW_BAL_MSG"},
    {33, 63, "Chk_Guest", "GUEST", "FRM_ADVANCED_SETTING_CHK_GUEST_MSG"},
    {34, 64, "ChK_Review", "REVIEW", "FRM_ADVANCED_SETTING_CHK_REVIEW_MSG"},
    {35, 65, "ChK_TableAdd", "TABLE ADD.", "FRM_ADVANCED_SETTING_CHK_TABLE_ADD_MSG"},
    {36, 66, "ChK_TableSeparate", "TABLE SEPARATE", "FRM_ADVANCED_SETTING_CHK_TABLE_SEPARATE_MSG"},
    {37, 67, "ChK_TableChange", "TABLE CHANGE", "FRM_ADVANCED_SETTING_CHK_TABLE_CHANGE_MSG"},
    {38, 68, "ChK_Proforma", "PROFORMA", "FRM_ADVANCED_SETTING_CHK_PROFORMA_MSG"},
    {39, 69, "ChK_Tray_TrayTL", "TRAY / TRAY TL", "FRM_ADVANCED_SETTING_CHK_TRAY_TRAY_TL_MSG"},
    {40, 70, "ChK_ExtraInvoice", "EXTRA INVOICE", "FRM_ADVANCED_SETTING_CHK_EXTRA_INVOICE_MSG"},
    {41, 71, "ChK_Payment", "= PAYMENT", "FRM_ADVANCED_SETTING_CHK_PAYMENT_MSG"},
    {42, 72, "ChK_Price1", "PRICE 1", "FRM_ADVANCED_SETTING_CHK_PRICE1_MSG"},
    {43, 73, "ChK_Price2", "PRICE 2", "FRM_ADVANCED_SETTING_CHK_PRICE2_MSG"},
    {44, 74, "ChK_PluPage1", "PLU PAGE 1", "FRM_ADVANCED_SETTING_CHK_PLU_PAGE1_MSG"},
    {45, 75, "ChK_PluPage2", "PLU PAGE 2", "FRM_ADVANCED_SETTING_CHK_PLU_PAGE2_MSG"},
    {46, 76, "ChK_PluPage3", "PLU PAGE 3", "FRM_ADVANCED_SETTING_CHK_PLU_PAGE3_MSG"},
};
// Ties the table length to the header's count, so adding or dropping a row without changing
// kPopUpFunctions fails to compile.
static_assert(std::size(kPopUp) == kPopUpFunctions);

// The built-in choice of each pop-up list: the codes it offers on the KV40 and on the KV60.
struct PopUpDefault {
    std::vector<std::uint8_t> kv40, kv60;
};
// Indexed by page 0 to 4. On the KV60, page 1 adds REFUND (43) and page 4 offers nothing by
// default.
const std::array<PopUpDefault, kPopUpLists>& popup_defaults() {
    static const std::array<PopUpDefault, kPopUpLists> d{{
        {{34, 35, 36, 37}, {34, 35, 36, 37}},                              // %1, %2, +/-1, +/-2
        {{41, 42}, {41, 42, 43}},                                          // VOID, FULL VOID (, REFUND)
        {{25, 26, 28, 29, 30, 31}, {25, 26, 28, 29, 30, 31}},              // CHECK, CHARGE, CREDIT2 to 5
        {{38, 39}, {38, 39}},                                              // RA, PO
        {{50, 33}, {}},                                                    // TAKE OUT, FC
    }};
    return d;
}

// Row order is the index chain_box uses. Rows 0 to 7 fill bits 0 to 7 of byte 0, and rows 8 and 9
// fill bits 0 and 1 of byte 1.
constexpr ChainReport kChain[] = {
    {0, 0, "ChK_DepartmentAndFinancial", "Department And Financial", "FRM_ADVANCED_SETTING_CHK_DEPARTMENT_AND_FINANCIAL_MSG"},
    {0, 1, "Chk_DepartmentGroup", "Department Group", "FRM_ADVANCED_SETTING_CHK_DEPARTMENT_GROUP_MSG"},
    {0, 2, "Chk_AllPlu", "All Plu", "FRM_ADVANCED_SETTING_CHK_ALL_PLU_MSG"},
    {0, 3, "Chk_SalesClerk", "Sales Clerk", ""},
    {0, 4, "Chk_TrainingClerk", "Training Clerk", "FRM_ADVANCED_SETTING_CHK_TRAINING_CLERK_MSG"},
    {0, 5, "Chk_Hourly", "Hourly", "FRM_ADVANCED_SETTING_CHK_HOURLY_MSG"},
    {0, 6, "Chk_Training", "Training", "FRM_ADVANCED_SETTING_CHK_TRAINING_MSG"},
    {0, 7, "Chk_DepartmentAndFinanciaGT", "Department And Financia GT", "FRM_ADVANCED_SETTING_CHK_DEPARTMENT_AND_FINANCIAL_GT_MSG"},
    {1, 0, "Chk_FullEJ", "Full EJ", "FRM_ADVANCED_SETTING_CHK_FULL_EJ_MSG"},
    {1, 1, "Chk_AllPluStock", "All PLU stock", "FRM_ADVANCED_SETTING_CHK_ALL_PLU_STOCK_MSG"},
};
static_assert(std::size(kChain) == kChainReports);

// Characters that fit on one line of a key cap in the labels' narrow font.
constexpr std::size_t kKeyLineChars = 9;

}  // namespace

// A uint8_t code always lies in 0..255, so the index never leaves the table.
const std::string& key_function_name(std::uint8_t code) { return names()[code]; }

// Codes with an empty name are skipped, giving 133 items: codes 20 to 151 and 255.
std::vector<std::string> key_list_items() {
    std::vector<std::string> items;
    for (int code = 0; code < 256; ++code) {
        const std::string& n = names()[static_cast<std::size_t>(code)];
        if (!n.empty()) items.push_back(std::to_string(code) + ". " + n);
    }
    return items;
}

const keyboard::KeyMap& key_map_of_model(int model_index) {
    return keyboard::kKeyMaps[model_index == 1 ? 1 : 0];
}

std::optional<int> n_tasto_to_key_position(const keyboard::KeyMap& map, std::uint8_t tasto) {
    if (tasto == 0) return std::nullopt;  // 0 marks the positions without a programmable key
    // Linear scan over all 89 positions; the first position holding the number is returned.
    for (int p = 0; p < keyboard::kPositions; ++p)
        if (map[static_cast<std::size_t>(p)] == tasto) return p;
    return std::nullopt;
}

// Example: "DEPT SHIFT, CODE" has 16 characters and blanks at 4 and 11. Both splits leave a longer
// side of 11, and only a strictly shorter side replaces the choice, so the first blank wins:
// "DEPT\nSHIFT, CODE". A long name without any blank comes back unchanged on one line.
std::string key_label_caption(std::string_view name) {
    std::string text(name);
    if (text.size() <= kKeyLineChars) return text;
    // best_longest starts at the full length, above the worst split any blank can give (length -
    // 1), so the first blank always becomes a candidate.
    std::size_t best = std::string::npos, best_longest = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        const std::size_t longest = std::max(i, text.size() - i - 1);
        if (longest < best_longest) {
            best = i;
            best_longest = longest;
        }
    }
    if (best != std::string::npos) text[best] = '\n';
    return text;
}

std::span<const PopUpFunction> popup_functions() { return kPopUp; }

// .at throws std::out_of_range for a page outside 0..4.
bool popup_default_ticked(int model_index, int page, std::uint8_t code) {
    const PopUpDefault& d = popup_defaults().at(static_cast<std::size_t>(page));
    const std::vector<std::uint8_t>& codes = model_index == 1 ? d.kv60 : d.kv40;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A ticked function gets its bit cleared and every other function gets its bit set, so a 0 bit
// means the function is offered. Example: page 0 on the KV40 ticks %1, code 34 at bit 11, so byte
// 1 loses mask 0x08. The record is taken by value and the changed copy is returned.
std::array<std::uint8_t, 8> popup_default_record(int model_index, int page, std::array<std::uint8_t, 8> record) {
    for (const PopUpFunction& f : kPopUp) {
        const auto mask = static_cast<std::uint8_t>(1u << (f.bit % 8));
        std::uint8_t& byte = record[static_cast<std::size_t>(f.bit / 8)];
        if (popup_default_ticked(model_index, page, f.code))
            byte = static_cast<std::uint8_t>(byte & ~mask);
        else
            byte = static_cast<std::uint8_t>(byte | mask);
    }
    return record;
}

std::span<const ChainReport> chain_reports() { return kChain; }

}  // namespace tavolex
