// Commission forms and the order in which a record's dependent fields are recomputed.
#include "journal/engine/deal_charges.h"

#include <new>

#include "journal/engine/deal_columns.h"

// Commission forms ---------------------------------------------------------------------------------

int DealCharges::AllocForm(int i) {
  if (i < 0 || i >= kMaxForms) return 0;
  m_forms[i].reset(new (std::nothrow) CommissionForm{});
  return m_forms[i] != nullptr;
}

void DealCharges::FreeForm(int i) {
  if (i >= 0 && i < kMaxForms) m_forms[i].reset();
}

LONG DealCharges::GetFormId(int slot) const {
  if (slot < 0 || slot >= kMaxForms || !m_forms[slot]) return -1;
  return static_cast<LONG>(m_forms[slot]->id);
}

// Money --------------------------------------------------------------------------------------------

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

