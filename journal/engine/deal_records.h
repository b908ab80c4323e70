// The records of the trade files and the commission master: the same bytes in memory and on disk
// (little-endian, fixed sizes, no gaps).
#pragma once

#include <bit>
#include <cstddef>

#include "platform/win/types.h"

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian bytes");

// TradeRecord::flags.
namespace TradeFlags {
constexpr DWORD Simulated = 0x1;       // 仮想
constexpr DWORD StateMask = 0x6;       // state: Open, Settled or 0 (history)
constexpr DWORD Open = 0x4;            // 保有
constexpr DWORD Settled = 0x2;         // 決済
constexpr DWORD Merged = 0x10;         // 合
constexpr DWORD Split = 0x20;          // 分
constexpr DWORD CashBuy = 0x100;       // 現物買い
constexpr DWORD MarginBuy = 0x200;     // 信用買い
constexpr DWORD MarginSell = 0x400;    // 信用売り: buy fields hold the opening sale
constexpr DWORD BuyOrderMask = 0xF00;
constexpr DWORD CashSell = 0x1000;     // 現物売り
constexpr DWORD Reverse = 0x6000;      // 反対売買 (either bit)
constexpr DWORD TakeDelivery = 0x8000; // 現引き
constexpr DWORD Deliver = 0x10000;     // 現渡し
constexpr DWORD Withheld = 0x100000;   // 源泉
constexpr DWORD Declared = 0x200000;   // 申告
constexpr DWORD TaxKindMask = 0xF00000;
}  // namespace TradeFlags

// One trade of one issue, possibly split or merged.
struct TradeRecord {
  BYTE market;
  BYTE reserved1;
  WORD code;
  char name[16];
  LONG shares;
  DWORD flags;
  LONG buyDate;
  LONG buyPrice;
  BYTE reserved2[4];
  double buyAmount;
  LONG buyCommission;
  LONG buyConsTax;
  DWORD buyFormId;
  LONG settleDate;   // open position: date of the latest price used
  LONG settlePrice;  // open position: the latest price
  BYTE reserved3[4];
  double settleAmount;
  LONG settleCommission;
  LONG settleConsTax;
  DWORD settleFormId;
  BYTE reserved4[4];
  double payment;
  double receipt;
  LONG dealTax;
  LONG withholding;
  LONG incomeTax;
  LONG residentTax;
  LONG expenses;
  WORD generation;  // 0 live, 1 the newest deletion, 2 the one before, ...
  BYTE marks;       // bit 0: the issue is in the issue table
  BYTE reserved5;
};
static_assert(sizeof(TradeRecord) == 136);
static_assert(offsetof(TradeRecord, code) == 2 && offsetof(TradeRecord, name) == 4);
static_assert(offsetof(TradeRecord, shares) == 20 && offsetof(TradeRecord, flags) == 24);
static_assert(offsetof(TradeRecord, buyDate) == 28 && offsetof(TradeRecord, buyPrice) == 32);
static_assert(offsetof(TradeRecord, buyAmount) == 40 && offsetof(TradeRecord, buyCommission) == 48);
static_assert(offsetof(TradeRecord, buyConsTax) == 52 && offsetof(TradeRecord, buyFormId) == 56);
static_assert(offsetof(TradeRecord, settleDate) == 60 && offsetof(TradeRecord, settlePrice) == 64);
static_assert(offsetof(TradeRecord, settleAmount) == 72 && offsetof(TradeRecord, settleCommission) == 80);
static_assert(offsetof(TradeRecord, settleConsTax) == 84 && offsetof(TradeRecord, settleFormId) == 88);
static_assert(offsetof(TradeRecord, payment) == 96 && offsetof(TradeRecord, receipt) == 104);
static_assert(offsetof(TradeRecord, dealTax) == 112 && offsetof(TradeRecord, withholding) == 116);
static_assert(offsetof(TradeRecord, incomeTax) == 120 && offsetof(TradeRecord, residentTax) == 124);
static_assert(offsetof(TradeRecord, expenses) == 128 && offsetof(TradeRecord, generation) == 132);
static_assert(offsetof(TradeRecord, marks) == 134);

// A short sale (信用売り), whose buy fields hold the opening sale.
inline bool IsShort(const TradeRecord& r) { return (r.flags & TradeFlags::MarginSell) != 0; }

// The password field's first byte: 0 none, 0x01 salted SHA-256, anything else an older plain text.
constexpr BYTE kPasswordHashed = 0x01;
constexpr size_t kPasswordSaltSize = 16;
constexpr size_t kPasswordMaxChars = 8;

struct TradeFileHeader {
  DWORD count;
  BYTE password[52];  // hashed: [1..16] salt, [17..48] SHA-256(salt + password)
};
static_assert(sizeof(TradeFileHeader) == 56 && offsetof(TradeFileHeader, password) == 4);

constexpr char kTradeFileMagic[] = "KORVAN DEAL V100";  // 17 bytes with its NUL
constexpr size_t kTradeFileMagicSize = 17;
constexpr size_t kTradeFileHeaderOffset = 17;
constexpr size_t kTradeFileRecordsOffset = kTradeFileHeaderOffset + sizeof(TradeFileHeader);
static_assert(sizeof(kTradeFileMagic) == kTradeFileMagicSize && kTradeFileRecordsOffset == 73);

// One row of a commission form: lower bound exclusive (0 open below), upper inclusive (0 open above).
struct CommissionBracket {
  double lower;
  double upper;
  double percent;
  double fixedYen;
};
static_assert(sizeof(CommissionBracket) == 32);

constexpr int kBracketRows = 20;
constexpr size_t kFormNameMaxChars = 48;

struct CommissionForm {
  DWORD id;
  char name[50];
  WORD reserved;
  CommissionBracket rows[kBracketRows];
  double upperLimit;  // 上限手数料, 0 none
  double lowerLimit;  // 下限手数料, 0 none
  double jqPercent;   // ＪＱ銘柄の手数料率, 0 none
};
static_assert(sizeof(CommissionForm) == 720);
static_assert(offsetof(CommissionForm, name) == 4 && offsetof(CommissionForm, rows) == 56);
static_assert(offsetof(CommissionForm, upperLimit) == 696 && offsetof(CommissionForm, lowerLimit) == 704);
static_assert(offsetof(CommissionForm, jqPercent) == 712);

constexpr char kMasterMagic[] = "KORVAN WAGE V100";
constexpr size_t kMasterMagicSize = 17;
constexpr size_t kMasterHeaderOffset = 17;
constexpr size_t kMasterFormsOffset = 25;
static_assert(sizeof(kMasterMagic) == kMasterMagicSize);

// The older version's files: magic without a NUL.
constexpr char kOldMagic[] = "KORVAN / Vantrel";
constexpr size_t kOldMagicSize = 16;
static_assert(sizeof(kOldMagic) == kOldMagicSize + 1);

struct OldTradeGroup {
  SHORT unused;
  SHORT count;
  LONG offset;
};
static_assert(sizeof(OldTradeGroup) == 8 && offsetof(OldTradeGroup, offset) == 4);

// Field offsets of the older 200-byte trade record (only these are read).
namespace OldTradeField {
constexpr size_t Size = 200;
constexpr size_t TaxKind = 1, Name = 18, NameSize = 12, Part = 36, Market = 40, Code = 42, Settled = 44;
constexpr size_t Date = 52, Shares = 56, Price = 60, Amount = 72, FormGroup = 80, FormGroupSize = 32;
constexpr size_t FormNumber = 112, Commission = 152, ConsRate = 160, IncomeRate = 168, ResidentRate = 176;
constexpr size_t DealRate = 184, WithholdRate = 192;
}  // namespace OldTradeField

// The older commission file: 10 groups of a 32-byte name and 10 forms of 20 rows of 40 bytes.
namespace OldMasterLayout {
constexpr size_t Groups = 10, Forms = 10, Rows = 20, RowSize = 40, GroupNameSize = 32;
constexpr size_t GroupSize = GroupNameSize + Forms * Rows * RowSize;
constexpr size_t FileSize = kOldMagicSize + Groups * GroupSize;
static_assert(FileSize == 80336);
}  // namespace OldMasterLayout
