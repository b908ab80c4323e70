// The analysis view's pane as the controller drives it, for tests without windows: what it was
// asked.
#pragma once

#include <vector>

#include "analysis/engine/bda_pane.h"

// Stands in for the pane when the controller is tested without windows. Only the calls the tests
// ask about leave a trace; the rest do nothing, and those with a result answer FALSE or null.
class RecordingPane : public BDAPane {
 public:
  // Every row count in the order received, so back() is the latest; it must not be read before a
  // count has arrived.
  std::vector<SHORT> rowCounts;
  int columnSetUps = 0;
  int colourSetUps = 0;

  void Move(const RECT&, BOOL) override {}
  void Repaint() override {}
  CWnd* ListWindow() override { return nullptr; }
  void SetQueryColumns(const BDAListItems&) override { ++columnSetUps; }
  void SetQueryColors(const BDAItemRow*) override { ++colourSetUps; }
  void ToggleNarrowColumns(BOOL) override {}
  BOOL NarrowColumns() const override { return FALSE; }
  BOOL ToggleInfoPane(BOOL, BOOL) override { return FALSE; }
  BOOL ToggleConditionRows(BOOL, BOOL) override { return FALSE; }
  void RepaintInfo() override {}
  void SetListColors(COLORREF, COLORREF, COLORREF) override {}
  void SetDisplayFont(const LOGFONT*) override {}
  void SetPrintFont(const LOGFONT*) override {}
  void SetRowCount(SHORT count) override { rowCounts.push_back(count); }
  void ReselectCurrentCell() override {}
  void ScrollToRow(LONG, BOOL) override {}
  void OnKeyCommand(UINT) override {}
  void PostToggleMark() override {}
  BOOL Print() override { return FALSE; }
};
