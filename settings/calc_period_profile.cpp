// The calculation periods in the profile: "CalcPeriod" + field + "_D"/"_W"/"_M".
#include <string>

#include "settings/calc_period.h"
#include "settings/profile_fields.h"
#include "settings/profile_settings.h"

namespace {

struct PeriodField {
  const char* name;
  SHORT max;
};

// In the record's field order, with the largest period each page accepts.
constexpr PeriodField kFields[27] = {
    {"Kabuka1", 180},  {"Kabuka2", 180},   {"Kabuka3", 180},   {"Dekidaka1", 180}, {"Dekidaka2", 180},
    {"Dekidaka3", 180}, {"SLogic1", 180},  {"SLogic2", 180},   {"VRatio1", 180},   {"VRatio2", 180},
    {"VRatio3", 180},  {"RSI", 180},       {"RCI1", 180},      {"RCI2", 180},      {"RCI3", 180},
    {"SRV_K", 180},    {"SRV_D", 180},     {"KabukaDev", 180}, {"VolumeDev", 180}, {"Sinne", 180},
    {"Kagi", 100},     {"BalBase", 180},   {"BalConv", 180},   {"BalLate", 180},   {"BalPrece", 100},
    {"RevWatch", 180}, {"Weight", 190}};
// The record is addressed as an array of 27 shorts, so it may have no padding and no further
// field. A new period needs its row in kFields, its defaults and the count 27 in the loops changed
// together.
static_assert(sizeof(CalcPeriodRec) == 27 * sizeof(std::int16_t));

struct PeriodSection {
  const char* section;
  const char* suffix;
  CalcPeriodRec* rec;
};
// Indexed by bar kind in LoadCalcPeriods, which takes the defaults by the same number: the order
// must stay day, week, month.
const PeriodSection kSections[3] = {{"CalcPeriod\\DAY", "_D", &g_calcPeriodDay},
                                    {"CalcPeriod\\WEEK", "_W", &g_calcPeriodWeek},
                                    {"CalcPeriod\\MONTH", "_M", &g_calcPeriodMonth}};

std::int16_t* Fields(CalcPeriodRec* rec) { return reinterpret_cast<std::int16_t*>(rec); }

// Field 0 with "_D" gives "CalcPeriodKabuka1_D".
std::string ValueName(int field, const char* suffix) { return std::string("CalcPeriod") + kFields[field].name + suffix; }

}  // namespace

// Kinds run over 0..2 only, the range for which CalcPeriodDefaults returns a record and not null.
void LoadCalcPeriods(const ApplicationProfile& profile) {
  for (std::uint16_t kind = 0; kind < 3; ++kind) {
    const PeriodSection& s = kSections[kind];
    const std::int16_t* defaults = reinterpret_cast<const std::int16_t*>(CalcPeriodDefaults(kind));
    for (int f = 0; f < 27; ++f) {
      // A stored number outside 1..max takes the default of its bar kind: a day Kagi of 150
      // exceeds 100 and becomes 10.
      Fields(s.rec)[f] = ReadProfileShort(profile, s.section, ValueName(f, s.suffix).c_str(), defaults[f], 1, kFields[f].max);
    }
  }
}

// Values are written as they stand in the records; the range check comes at the next load.
void SaveCalcPeriods(ApplicationProfile& profile) {
  for (const PeriodSection& s : kSections) {
    for (int f = 0; f < 27; ++f) WriteProfileShort(profile, s.section, ValueName(f, s.suffix).c_str(), Fields(s.rec)[f]);
  }
}
