// The chart window's values in "KChart\Disp": the divider ratio, the chart width and the cursors,
// read when a window is made (each held to its range, else its default) and written with the
// window's placement when it goes, in one write whose failure is said.

#include "chart/chart_frm.h"
#include "chart/chart_view.h"
#include "platform/afx/win_app.h"
#include "platform/win/registry_store.h"
#include "platform/win/user.h"
#include "platform/win/window_placement_text.h"

namespace {

constexpr char kSection[] = "KChart\\Disp";

struct RangedValue {
  const char* name;
  int low;
  int high;
  int fallback;
};
constexpr RangedValue kRatio{"KCWRatio", 0, 1000, 700};
constexpr RangedValue kWidth{"KCWDWide", 0, 6, 1};
constexpr RangedValue kCursors{"KCWCursol", 0, 3, 0};  // bit 0 date cursor, bit 1 price cursor

int Read(const ApplicationProfile& p, const RangedValue& v) {
  const int stored = static_cast<int>(p.GetProfileInt(kSection, v.name, v.fallback));
  return stored >= v.low && stored <= v.high ? stored : v.fallback;
}

}  // namespace

void CKChartFrm::LoadDispSettings() {
  CWinApp* app = AfxGetApp();
  if (m_pView == nullptr || app == nullptr) return;
  const ApplicationProfile& p = app->Profile();
  const int cursors = Read(p, kCursors);
  m_pView->SetDisplayValues(Read(p, kRatio), static_cast<std::uint16_t>(Read(p, kWidth)), (cursors & 0x1) != 0,
                            (cursors & 0x2) != 0);
}

BOOL CKChartFrm::SaveDispSettings() {
  CWinApp* app = AfxGetApp();
  if (m_pView == nullptr || app == nullptr) return FALSE;
  ApplicationProfile& p = app->Profile();
  const CKChartLayout& layout = m_pView->m_layout;
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  GetWindowPlacement(&wp);
  RegistryBatch batch;  // one locked write for the window's six values
  const int cursors = (layout.m_dateCursorOn != 0 ? 0x1 : 0) | (layout.m_priceCursorOn != 0 ? 0x2 : 0);
  const bool written = p.WriteProfileString(kSection, "KCWRect", WindowPlacementText(wp).c_str()) &&
                       p.WriteProfileInt(kSection, "KCWShowCmd", static_cast<int>(wp.showCmd)) &&
                       p.WriteProfileInt(kSection, "KCWFlgs", static_cast<int>(wp.flags)) &&
                       p.WriteProfileInt(kSection, kRatio.name, layout.m_ratio) &&
                       p.WriteProfileInt(kSection, kWidth.name, layout.m_widthSize) &&
                       p.WriteProfileInt(kSection, kCursors.name, cursors);
  if (batch.Commit() == 0 && written) return TRUE;
  ::MessageBox(0, "株価ﾁｬｰﾄの表示設定を保存できませんでした。", "株価ﾁｬｰﾄ", MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}
