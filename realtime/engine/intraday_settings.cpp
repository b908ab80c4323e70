// The intraday store's settings in section "ZChart".
#include "realtime/engine/real_data_file.h"
#include "settings/profile_fields.h"

namespace {

constexpr const char* kIntradaySection = "ZChart";

// Hands on 0 as the lower bound and hi as the upper; each default passed below lies within its own
// range.
WORD ReadWord(const ApplicationProfile& p, LPCSTR entry, SHORT def, SHORT hi) {
  return static_cast<WORD>(ReadProfileShort(p, kIntradaySection, entry, def, 0, hi));
}

}  // namespace

// Fills the one global store object, so values set there before are replaced. Entry names must
// match those in SaveIntradaySettings, or a saved setting is not found again.
void LoadIntradaySettings(const ApplicationProfile& p) {
  CRealDataFile& s = g_realDataFile;
  s.m_zarabaSave = ReadProfileFlag(p, kIntradaySection, "ZarabaSave", 1);
  s.m_frameSize = ReadWord(p, "FrameSize", 1, 2);
  s.m_magnif = ReadWord(p, "ZChartMagnif", 0, 1);
  s.m_color = ReadWord(p, "ZChartColor", 0, 2);
  s.m_ratio = ReadWord(p, "ZChartRatio", 0, 4);
  s.m_line = ReadWord(p, "ZChartLine", 0, 1);
  s.m_point = ReadWord(p, "ZChartPoint", 1, 1);
}

// Writes the members as they stand, without a range check: the ranges are applied only on loading.
// The casts to SHORT lose nothing for the loaded ranges, whose largest value is 4.
void SaveIntradaySettings(ApplicationProfile& p) {
  const CRealDataFile& s = g_realDataFile;
  WriteProfileDword(p, kIntradaySection, "ZarabaSave", s.m_zarabaSave);
  WriteProfileShort(p, kIntradaySection, "FrameSize", static_cast<SHORT>(s.m_frameSize));
  WriteProfileShort(p, kIntradaySection, "ZChartMagnif", static_cast<SHORT>(s.m_magnif));
  WriteProfileShort(p, kIntradaySection, "ZChartColor", static_cast<SHORT>(s.m_color));
  WriteProfileShort(p, kIntradaySection, "ZChartRatio", static_cast<SHORT>(s.m_ratio));
  WriteProfileShort(p, kIntradaySection, "ZChartLine", static_cast<SHORT>(s.m_line));
  WriteProfileShort(p, kIntradaySection, "ZChartPoint", static_cast<SHORT>(s.m_point));
}
