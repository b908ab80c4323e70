#include "settings/calc_period.h"

CalcPeriodRec g_calcPeriodDay;
CalcPeriodRec g_calcPeriodWeek;
CalcPeriodRec g_calcPeriodMonth;

namespace {

constexpr CalcPeriodRec kDefaults[3] = {
    // Kabuka1-3, Dekidaka1-3, SLogic1-2, VRatio1-3, RSI, RCI1-3, SRV_K, SRV_D, KabukaDev,
    // VolumeDev, Sinne, Kagi, BalBase, BalConv, BalLate, BalPrece, RevWatch, Weight
    {20, 10, 15, 20, 5, 10, 12, 6, 20, 5, 10, 10, 21, 17, 15, 5, 3, 3, 3, 3, 10, 26, 9, 26, 26, 120, 120},
    {26, 13, 20, 26, 6, 12, 12, 6, 26, 6, 12, 12, 26, 13, 20, 5, 3, 3, 3, 3, 10, 26, 9, 26, 26, 26, 120},
    {12, 6, 9, 12, 6, 9, 12, 6, 12, 6, 9, 12, 12, 6, 9, 5, 3, 3, 3, 3, 10, 26, 9, 26, 26, 24, 120},
};

}  // namespace

const CalcPeriodRec* CalcPeriodDefaults(std::uint16_t kind) {
  return kind < 3 ? &kDefaults[kind] : nullptr;
}

void CCalcPeriodSet::SetDefaults(CalcPeriodRec* rec, std::uint16_t kind) const {
  const CalcPeriodRec* defaults = CalcPeriodDefaults(kind);
  if (rec != nullptr && defaults != nullptr) *rec = *defaults;
}
