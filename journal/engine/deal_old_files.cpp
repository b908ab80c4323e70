// Import of the older version's trade files and commission file.
#include <cstdio>
#include <cstring>
#include <vector>

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_file_io.h"
#include "journal/engine/deal_yen.h"

namespace {

template <typename T>
T Get(const BYTE* p, size_t offset) {
  // Copied rather than cast because the file offsets need not suit the alignment of T. The caller
  // must have checked that the bytes are there.
  T v;
  std::memcpy(&v, p + offset, sizeof v);
  return v;
}

constexpr int kOldGroupCapacity = 13;

// A NUL-terminated copy of a fixed text field.
std::string FieldText(const BYTE* p, size_t offset, size_t size) {
  // strnlen stops at the field's end, so a text filling the whole field needs no NUL.
  const char* s = reinterpret_cast<const char*>(p + offset);
  return std::string(s, strnlen(s, size));
}

std::string ImportedFormName(int number, const std::string& group) {
  char name[64];
  // This name is the only link between imported records and imported forms: ImportOldMaster stores
  // it and ReadOldTradeBytes searches for it, so both must keep building it here. The number
  // counts from 0 and is shown from 1.
  std::snprintf(name, sizeof name, "ﾌｫｰﾑ%02d／%s", number + 1, group.c_str());
  return name;
}

}  // namespace

int CDealBook::ReadOldTradeBytes(DealJournal& scratch, const BYTE* data, size_t size) {
  namespace F = OldTradeField;
  // Works on scratch alone, but an error can come after some records were added, so scratch is
  // usable only when 0 is returned.
  if (size < kOldMagicSize + 4) return kNotOurFile;
  const DWORD groups = Get<DWORD>(data, kOldMagicSize);
  // The group table and every group's records are checked against the file's size.
  if (groups > static_cast<DWORD>(kOldGroupCapacity) || kOldMagicSize + 4 + groups * sizeof(OldTradeGroup) > size)
    return kNotOurFile;

  // The forms must be loaded before the trades, as the lookup goes through m_forms by name; a
  // record whose form is not found gets 0xFFFFFFFF.
  const auto formIdOf = [this](const BYTE* rec) -> DWORD {
    const std::string name = ImportedFormName(Get<WORD>(rec, F::FormNumber), FieldText(rec, F::FormGroup, F::FormGroupSize));
    for (int i = 0; i < formCount; ++i)
      if (m_forms[i] && name == m_forms[i]->name) return m_forms[i]->id;
    return 0xFFFFFFFF;
  };
  // Appends one converted record: the purchase of head scaled by ratio, the settlement of part.
  const auto append = [&](const BYTE* own, const BYTE* head, const BYTE* part, double ratio, LONG shares,
                          bool split) -> int {
    // Checked before the slot is touched, so a full journal ends the import with kNoSlot.
    if (scratch.count >= kMaxRecords) return kNoSlot;
    TradeRecord& r = scratch.slots[scratch.count];
    r = TradeRecord{};
    r.market = own[F::Market];
    r.code = Get<WORD>(own, F::Code);
    std::memcpy(r.name, own + F::Name, F::NameSize);  // byte 30 ends the name
    // Imported trades are all cash trades; tax kind 1 means declared, and any other value
    // withheld.
    r.flags = TradeFlags::CashBuy | TradeFlags::CashSell | (own[F::TaxKind] == 1 ? TradeFlags::Declared : TradeFlags::Withheld);
    if (split) r.flags |= TradeFlags::Split;
    // Without a part the state bits stay 0, which marks a history record.
    if (part) r.flags |= (own[F::Settled] & 1) ? TradeFlags::Settled : TradeFlags::Open;

    const double headCommission = Get<double>(head, F::Commission);
    r.buyDate = Get<LONG>(head, F::Date);
    r.shares = shares;
    r.buyPrice = Get<LONG>(head, F::Price);
    r.buyAmount = Get<double>(head, F::Amount) * ratio;
    r.buyCommission = TruncYen(headCommission * ratio);
    // The tax is taken from the unrounded commission and truncated once. A commission of 1,050 at
    // 5 percent and ratio 0.5 gives 525 and a tax of 26 from 26.25.
    r.buyConsTax = TruncYen(Get<double>(head, F::ConsRate) * headCommission * 0.01 * ratio);
    r.payment = static_cast<double>(r.buyConsTax) + r.buyCommission + r.buyAmount;
    r.buyFormId = formIdOf(head);
    if (part) {
      const double commission = Get<double>(part, F::Commission);
      r.settleDate = Get<LONG>(part, F::Date);
      r.settlePrice = Get<LONG>(part, F::Price);
      r.settleAmount = Get<double>(part, F::Amount);
      r.settleCommission = TruncYen(commission);
      r.settleConsTax = TruncYen(Get<double>(part, F::ConsRate) * commission * 0.01);
      r.dealTax = TruncYen(r.settleAmount * Get<double>(part, F::DealRate) * 0.01);
      r.expenses = 0;
      ComputeField(r, DealColumnId::Receipt);
      if (r.flags & TradeFlags::Declared) {
        const double profit = r.receipt - r.payment;
        // The rates come from the old record, not from taxRates, so the trade keeps those it was
        // made under. A loss leaves both taxes at the 0 set when the record was cleared.
        if (profit > 0) {
          r.incomeTax = TruncYen(profit * Get<double>(part, F::IncomeRate) * 0.01);
          r.residentTax = TruncYen(profit * Get<double>(part, F::ResidentRate) * 0.01);
        }
      } else {
        r.withholding = TruncYen(r.settleAmount * Get<double>(part, F::WithholdRate) * 0.01);
      }
      r.settleFormId = formIdOf(part);
    }
    // The used bit and the count move together, so imported records fill the slots from 0 without
    // gaps.
    scratch.used.set(static_cast<size_t>(scratch.count));
    ++scratch.count;
    return 0;
  };

  for (DWORD g = 0; g < groups; ++g) {
    const OldTradeGroup group = Get<OldTradeGroup>(data, kOldMagicSize + 4 + g * sizeof(OldTradeGroup));
    // Checked before the subtraction below, which is unsigned and would wrap for an offset past
    // the end. An offset equal to the size passes and yields no records.
    if (group.count < 0 || group.offset < 0 || static_cast<size_t>(group.offset) > size) return kNotOurFile;
    // Whole records up to the group's count or the end of the file; a cut record is not used.
    const size_t available = (size - static_cast<size_t>(group.offset)) / F::Size;
    // A group claiming 5 records at offset 1,000 of a 1,700-byte file gives 3, since 700 bytes
    // hold three whole records.
    const size_t n = std::min(static_cast<size_t>(group.count), available);
    const auto rec = [&](size_t i) { return data + group.offset + i * F::Size; };
    const BYTE* head = nullptr;
    bool splitHead = false;
    for (size_t i = 0; i < n; ++i) {
      const BYTE* r = rec(i);
      int rc = 0;
      // Part 0 opens a purchase, and the records after it settle that purchase until the next part
      // 0. Parts 0, 1, 2 become a history record and two part records; parts 0, 1 become a single
      // record. Parts ahead of the first head are passed over.
      if (Get<WORD>(r, F::Part) == 0) {
        head = r;
        // Settled in two or more parts: the head stays as a history record of the whole purchase.
        splitHead = i + 2 < n && Get<WORD>(rec(i + 2), F::Part) >= 2;
        if (splitHead) rc = append(head, head, nullptr, 1.0, Get<LONG>(head, F::Shares), true);
      } else if (head) {
        const LONG headShares = Get<LONG>(head, F::Shares);
        if (splitHead) {
          // A part takes its own share count; its purchase amounts follow its share of the head.
          const LONG partShares = Get<LONG>(r, F::Shares);
          // For a head of 1,000 shares and 500,000 yen, a part of 300 gets ratio 0.3 and a
          // purchase amount of 150,000. A head without shares would divide by zero, so its part
          // takes the whole.
          const double ratio = headShares != 0 ? static_cast<double>(partShares) / headShares : 1.0;
          rc = append(r, head, r, ratio, partShares, true);
        } else {
          rc = append(r, head, r, 1.0, headShares, false);
        }
      }
      if (rc) return rc;
    }
  }
  // The cleared header also means that imported trades start without a password.
  scratch.header = {};
  scratch.header.count = static_cast<DWORD>(scratch.count);
  scratch.oldFormat = true;
  return 0;
}

int CDealBook::ImportOldMaster(const char* folder) {
  namespace L = OldMasterLayout;
  const std::string path = std::string(folder) + "Master/ServiceCharge.mst";
  std::vector<BYTE> bytes;
  if (int rc = LoadFileBytes(path.c_str(), bytes)) return Fail(rc);
  if (bytes.size() < L::FileSize || !CheckMagic(bytes, kOldMagic)) return Fail(kNotOurFile);

  // Collected apart from m_forms, so a failed allocation leaves the current forms in place.
  std::unique_ptr<CommissionForm> imported[kMaxForms];
  int count = 0;
  for (size_t g = 0; g < L::Groups; ++g) {
    const BYTE* group = bytes.data() + kOldMagicSize + g * L::GroupSize;
    const std::string groupName = FieldText(group, 0, L::GroupNameSize);
    for (size_t f = 0; f < L::Forms; ++f) {
      CommissionForm form{};
      int rows = 0;
      for (size_t k = 0; k < L::Rows; ++k) {
        // Rows of all forms follow the group name in one run: form 1, row 2 starts at 32 + 22 * 40
        // = 912 in its group. The first 8 bytes of a row are not read.
        const BYTE* row = group + L::GroupNameSize + (f * L::Rows + k) * L::RowSize;
        const CommissionBracket b{Get<double>(row, 8), Get<double>(row, 16), Get<double>(row, 24), Get<double>(row, 32)};
        // Rows without a range or without a charge are dropped and the rest move up, keeping their
        // order, which matters because CalcCommission takes the first match.
        if ((b.lower == 0 && b.upper == 0) || (b.percent == 0 && b.fixedYen == 0)) continue;
        form.rows[rows++] = b;
      }
      // An empty form uses neither slot nor id, so ids run from 0 without gaps and the count
      // serves as the next id.
      if (rows == 0) continue;
      imported[count].reset(new (std::nothrow) CommissionForm(form));
      if (!imported[count]) return Fail(kNoSlot);
      imported[count]->id = static_cast<DWORD>(count);
      std::snprintf(imported[count]->name, sizeof form.name, "%s", ImportedFormName(static_cast<int>(f), groupName).c_str());
      ++count;
    }
  }
  for (int i = 0; i < kMaxForms; ++i) m_forms[i] = std::move(imported[i]);
  formCount = count;
  nextFormId = static_cast<DWORD>(count);
  return Fail(0);
}
