// The indicator periods of one bar kind, their defaults and the three program-wide records.
#pragma once

#include <cstddef>
#include <cstdint>

// 27 periods (in bars) in the order they are stored and edited.
struct CalcPeriodRec {
  std::int16_t Kabuka1;
  std::int16_t Kabuka2;
  std::int16_t Kabuka3;
  std::int16_t Dekidaka1;
  std::int16_t Dekidaka2;
  std::int16_t Dekidaka3;
  std::int16_t SLogic1;
  std::int16_t SLogic2;
  std::int16_t VRatio1;
  std::int16_t VRatio2;
  std::int16_t VRatio3;
  std::int16_t RSI;
  std::int16_t RCI1;
  std::int16_t RCI2;
  std::int16_t RCI3;
  std::int16_t SRV_K;
  std::int16_t SRV_D;
  std::int16_t KabukaDev;
  std::int16_t VolumeDev;
  std::int16_t Sinne;
  std::int16_t Kagi;
  std::int16_t BalBase;
  std::int16_t BalConv;
  std::int16_t BalLate;
  std::int16_t BalPrece;
  std::int16_t RevWatch;
  std::int16_t Weight;
};
static_assert(sizeof(CalcPeriodRec) == 54);
static_assert(offsetof(CalcPeriodRec, Kagi) == 40);
static_assert(offsetof(CalcPeriodRec, Weight) == 52);

// Bar kinds as the periods are kept: day, week, month.
enum CalcPeriodKind : std::uint16_t { kCalcPeriodDay = 0, kCalcPeriodWeek = 1, kCalcPeriodMonth = 2 };

// The default periods of a bar kind (0 day, 1 week, 2 month); null for any other kind.
const CalcPeriodRec* CalcPeriodDefaults(std::uint16_t kind);

// The program's records for day, week and month bars: zero until the profile loads them.
extern CalcPeriodRec g_calcPeriodDay;
extern CalcPeriodRec g_calcPeriodWeek;
extern CalcPeriodRec g_calcPeriodMonth;

// Operations on period records; callers make one on the stack around the calls.
class CCalcPeriodSet {
 public:
  CCalcPeriodSet() = default;
  virtual ~CCalcPeriodSet() = default;

  // Writes the defaults of kind (0 day, 1 week, 2 month) into all 27 fields; any other kind
  // leaves the record unchanged.
  void SetDefaults(CalcPeriodRec* rec, std::uint16_t kind) const;
};
