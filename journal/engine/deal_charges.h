// What a trade costs: the commission forms, the tax rates, and the fields of a record computed from
// them.
#pragma once

#include <memory>

#include "journal/engine/deal_records.h"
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
};
