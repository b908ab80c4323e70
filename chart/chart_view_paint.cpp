// The chart view's painting: the parts in their order over the base colour.
#include "chart/chart_price.h"
#include "chart/chart_readout.h"
#include "chart/chart_scale.h"
#include "chart/chart_view.h"
#include "chart/chart_volume.h"
#include "chart/special_pane.h"
#include "platform/afx/dc.h"

void CKChartView::OnPaint() {
  CPaintDC dc(this);
  if (m_listMode != 0 || m_pPrice == nullptr) return;
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_pSettings->colors[kCcBase]);
  m_pPrice->Draw(&dc);
  m_pVolume->Draw(&dc);
  m_pScale->Draw(&dc);
  m_pReadout->Paint(&dc);
  m_pSpecial->Draw(&dc);
}
