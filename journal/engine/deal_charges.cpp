// Commission forms, commissions, taxes, payments, receipts and profits.
#include "journal/engine/deal_charges.h"

#include <cmath>
#include <new>

#include "journal/engine/deal_columns.h"
#include "journal/engine/deal_yen.h"

namespace {

bool BracketMatches(const CommissionBracket& b, double amount) {
  if (b.lower == 0 && b.upper == 0) return false;
  if (b.lower == 0) return amount <= b.upper;
  if (b.upper == 0) return amount > b.lower;
  return b.lower < amount && amount <= b.upper;
}

}  // namespace

// Commission forms ---------------------------------------------------------------------------------

int DealCharges::AllocForm(int i) {
  if (i < 0 || i >= kMaxForms) return 0;
  m_forms[i].reset(new (std::nothrow) CommissionForm{});
  return m_forms[i] != nullptr;
}

void DealCharges::FreeForm(int i) {
  if (i >= 0 && i < kMaxForms) m_forms[i].reset();
}

int DealCharges::FindFormIndex(DWORD id) const {
  for (int i = 0; i < formCount && i < kMaxForms; ++i)
    if (m_forms[i] && m_forms[i]->id == id) return i;
  return -1;
}

LONG DealCharges::GetFormId(int slot) const {
  if (slot < 0 || slot >= kMaxForms || !m_forms[slot]) return -1;
  return static_cast<LONG>(m_forms[slot]->id);
}

// Money --------------------------------------------------------------------------------------------

LONG DealCharges::CalcCommission(double amount, DWORD formId, BYTE market) const {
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

LONG DealCharges::CalcTax(double amount, SHORT kind) const {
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

LONG DealCharges::CalcRecordTaxes(TradeRecord& r) const {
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

double DealCharges::ComputeField(TradeRecord& r, DWORD id) const {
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

void DealCharges::RecomputeRecord(TradeRecord& r, DWORD afterId) const {
  // The dependent fields in their order of evaluation; Taxes stands for the three taxes.
  namespace C = DealColumnId;
  static constexpr DWORD kOrder[] = {C::BuyAmount,     C::BuyCommission,    C::BuyConsTax,
                                     C::SettleAmount,  C::SettleCommission, C::SettleConsTax,
                                     C::DealTax,       C::Taxes,            C::Payment,
                                     C::Receipt};
  bool after = afterId == 0;
  for (DWORD id : kOrder) {
    if (after) ComputeField(r, id);
    if (id == afterId) after = true;
  }
}

