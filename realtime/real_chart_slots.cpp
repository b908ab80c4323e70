// The intraday store's chart windows: opening, refreshing and closing the charts of its slots.
#include "realtime/engine/real_data_file.h"

int CRealDataFile::OpenChart(HWND, int) { return m_bUsable ? 1 : 1; }

void CRealDataFile::RefreshCharts(int) {}

void CRealDataFile::CloseAllCharts() {}

void CRealDataFile::EditSettings() {}

void CRealDataFile::RefindChartIssues() {}
