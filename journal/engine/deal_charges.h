// What a trade costs: the commission forms, the tax rates, and the fields of a record computed from
// them.
#pragma once

#include <cmath>
#include <memory>

#include "journal/engine/deal_columns.h"
#include "journal/engine/deal_records.h"
#include "journal/engine/deal_yen.h"
#include "platform/win/types.h"

class DealCharges {
 public:
  static constexpr int kMaxForms = 100;

  // Commission forms ---------------------------------------------------------------------------------
  CommissionForm* Form(int slot) { return slot >= 0 && slot < kMaxForms ? m_forms[slot].get() : nullptr; }
  // 1 when slot i (< 100) holds a new zeroed form.
  int AllocForm(int i);
  // Frees slot i; the caller closes the gap.
  void FreeForm(int i);
  // Slot of the form with the id, -1 when none.
  int FindFormIndex(DWORD id) const;
  // Id of the form in the slot; -1 for a free slot or one outside 0-99.
  LONG GetFormId(int slot) const;

  // Money ------------------------------------------------------------------------------------------
  // Commission of one side by the form; 0 for an amount <= 0 or an unknown form.
  LONG CalcCommission(double amount, DWORD formId, BYTE market) const;
  // Tax of kind 1-6 on the amount; 0 for any other kind.
  LONG CalcTax(double amount, SHORT kind) const;
  // Stores withholding, income and resident tax in the record and returns their sum.
  LONG CalcRecordTaxes(TradeRecord& record) const;
  // Recomputes the field of a column id (stored where the field is a record's) and returns it; 0 for
  // ids that are not computed.
  double ComputeField(TradeRecord& record, DWORD id) const;
  // Recomputes the dependent fields in their order, those after the field id (all when 0).
  void RecomputeRecord(TradeRecord& record, DWORD afterId = 0) const;

  double taxRates[6] = {5.0, 0.0, 1.05, 20.0, 20.0, 6.0};
  int formCount = 0;
  int rememberedForm = 0;  // the form slot chosen last; new trades and the commission dialog start on it
  DWORD nextFormId = 0;

 protected:
  std::unique_ptr<CommissionForm> m_forms[kMaxForms];

 private:
  static bool BracketMatches(const CommissionBracket& b, double amount);
};

// The passes over all records call these once or more for each record: they are defined here so
// that every caller inlines them.

inline bool DealCharges::BracketMatches(const CommissionBracket& b, double amount) {
  if (b.lower == 0 && b.upper == 0) return false;
  if (b.lower == 0) return amount <= b.upper;
  if (b.upper == 0) return amount > b.lower;
  return b.lower < amount && amount <= b.upper;
}

inline int DealCharges::FindFormIndex(DWORD id) const {
  for (int i = 0; i < formCount && i < kMaxForms; ++i)
    if (m_forms[i] && m_forms[i]->id == id) return i;
  return -1;
}

inline LONG DealCharges::CalcCommission(double amount, DWORD formId, BYTE market) const {
  if (amount <= 0) return 0;
  const int slot = FindFormIndex(formId);
  if (slot < 0) return 0;
  const CommissionForm& form = *m_forms[slot];
  const CommissionBracket* chosen = nullptr;
  for (const CommissionBracket& b : form.rows) {
    if (BracketMatches(b, amount)) {
      chosen = &b;
      break;
    }
  }
  if (!chosen) {
    for (int i = kBracketRows - 1; i >= 0 && !chosen; --i)
      if (form.rows[i].lower != 0 && form.rows[i].upper != 0) chosen = &form.rows[i];
  }
  LONG commission = chosen ? TruncYen(amount * chosen->percent * 0.01 + chosen->fixedYen) : 0;
  if (form.upperLimit > 0 && commission > form.upperLimit) commission = TruncYen(form.upperLimit);
  if (form.lowerLimit > 0 && commission < form.lowerLimit) commission = TruncYen(form.lowerLimit);
  // The reduced rate of markets 1, 3, 4 and 5 comes last: the limits do not apply to it again.
  if (form.jqPercent > 0 && (market & 5)) commission = TruncYen(commission * form.jqPercent * 0.01);
  return commission;
}

inline LONG DealCharges::CalcTax(double amount, SHORT kind) const {
  if (kind < 1 || kind > 6) return 0;
  const double rate = taxRates[kind - 1];
  switch (kind) {
    case 4: return amount > 0 ? TruncYen(amount * rate * 0.01) : 0;
    case 5:
    case 6: {
      if (amount < 1000) return 0;
      const double taxable = std::trunc(amount * 0.001) * 1000;      // whole thousands of yen
      return TruncYen(std::trunc(taxable * rate * 0.0001) * 100);  // whole hundreds of yen
    }
    default: return TruncYen(amount * rate * 0.01);
  }
}

inline LONG DealCharges::CalcRecordTaxes(TradeRecord& r) const {
  double profit;
  const double costs = static_cast<double>(r.dealTax) + r.expenses;
  if (!IsShort(r))
    profit = r.settleAmount - (r.buyAmount + r.buyCommission + r.buyConsTax) -
             (static_cast<double>(r.settleCommission) + r.settleConsTax) - costs;
  else
    profit = r.buyAmount - (static_cast<double>(r.buyCommission) + r.buyConsTax) -
             (r.settleAmount + r.settleCommission + r.settleConsTax) - costs;
  if (r.flags & TradeFlags::Declared) {
    r.withholding = 0;
    r.incomeTax = CalcTax(profit, 5);
    r.residentTax = CalcTax(profit, 6);
  } else {
    r.incomeTax = r.residentTax = 0;
    r.withholding = (r.flags & TradeFlags::Reverse) ? CalcTax(profit, 4) : CalcTax(r.settleAmount, 3);
  }
  return SumYen(r.withholding, r.incomeTax, r.residentTax);
}

inline double DealCharges::ComputeField(TradeRecord& r, DWORD id) const {
  const bool withheld = r.flags & TradeFlags::Withheld;
  const auto profit = [&] {
    double p = r.receipt - r.payment;
    if (r.flags & TradeFlags::Declared) p -= static_cast<double>(r.incomeTax) + r.residentTax;
    return p;
  };
  namespace C = DealColumnId;
  switch (id) {
    case C::Profit: return profit();
    case C::ProfitRate: return r.payment <= 0 ? 0 : profit() / r.payment * 100;
    case C::Payment:
      if (!IsShort(r)) r.payment = r.buyAmount + r.buyCommission + r.buyConsTax;
      else
        r.payment = r.settleAmount + r.settleCommission + r.settleConsTax + r.dealTax + r.expenses +
                    (withheld ? r.withholding : 0);
      return r.payment;
    case C::Receipt:
      if (IsShort(r)) r.receipt = r.buyAmount - (static_cast<double>(r.buyCommission) + r.buyConsTax);
      else
        r.receipt = r.settleAmount - (static_cast<double>(r.settleCommission) + r.settleConsTax + r.dealTax + r.expenses) -
                    (withheld ? r.withholding : 0);
      return r.receipt;
    case C::DealTax: return r.dealTax = CalcTax(r.settleAmount, 2);
    case C::Withholding: CalcRecordTaxes(r); return r.withholding;
    case C::IncomeTax: CalcRecordTaxes(r); return r.incomeTax;
    case C::ResidentTax: CalcRecordTaxes(r); return r.residentTax;
    case C::Taxes: return CalcRecordTaxes(r);
    case C::Expenses: return r.expenses;
    case C::BuyAmount: return r.buyAmount = static_cast<double>(r.buyPrice) * r.shares;
    case C::BuyCommission: return r.buyCommission = CalcCommission(r.buyAmount, r.buyFormId, r.market);
    case C::BuyConsTax: return r.buyConsTax = CalcTax(r.buyCommission, 1);
    case C::SettleAmount: return r.settleAmount = static_cast<double>(r.settlePrice) * r.shares;
    case C::SettleCommission: return r.settleCommission = CalcCommission(r.settleAmount, r.settleFormId, r.market);
    case C::SettleConsTax: return r.settleConsTax = CalcTax(r.settleCommission, 1);
    default: return 0;
  }
}

