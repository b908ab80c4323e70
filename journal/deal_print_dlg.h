// CDealPrintDlg: printing the journal. The user chooses what to print (the totals list, the main
// list, the filter information, grid lines; kept in the engine's PrintInfo at once, also when the
// dialog is cancelled), the range of list rows and the print font; 印刷 plans the pages across and
// down, shows the plan for confirmation and prints it under the common page header and footer.
// The printed cells are the screen's: the engine's cell texts, alignments and state colours.
//
//   CDealPrintDlg dlg(this);
//   dlg.m_presetFirst = first visible record row; dlg.m_presetLast = last one;   // 0-based
//   dlg.DoModal();
#pragma once

#include <vector>

#include "journal/deal_print_plan.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CPrintFrame;
class CPrinterDC;
struct DealCell;

// The page frame of the running journal print job, nullptr outside it.
extern CPrintFrame* g_pDealPrintFrame;

class CDealPrintDlg : public CDialog {
 public:
  explicit CDealPrintDlg(CWnd* parent = nullptr);
  ~CDealPrintDlg() override;

  int m_presetFirst = 0;  // the record rows now visible, 0-based
  int m_presetLast = 0;
  int m_range = 1;         // 0 all rows, 1 the visible ones, 2 the rows of the edits
  UINT m_lastRow = 1;      // edit 5829, 1-based
  UINT m_firstRow = 1;     // edit 5828, 1-based

  // Runs the print dialog, plans, confirms and prints list rows first..last; 1 when a job ran.
  int Print(int first, int last);

  // What the last Print measured (printable rectangle, line height, width scale, the columns'
  // screen widths) and planned.
  double m_scale = 1.0;  // printer pixels per screen pixel
  DealPlanInput m_layout{};
  DealPagePlan m_plan;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void ShowSettings();
  void OnPrintFont();
  // The page layout dialog; false when cancelled.
  bool ConfirmPages(bool landscape);
  void PrintPages(CPrinterDC* dc);
  void PrintFilterLines(CDC* dc);
  void PrintTotalsBlock(CDC* dc, int line, int across);
  void PrintListBlock(CDC* dc, int line, int across, int down);
  // One row of cells at y: the columns of span with their screen widths scaled; fill gives the
  // cell of each column.
  template <typename Fill>
  void PrintRow(CDC* dc, LONG y, DealPageSpan span, const std::vector<LONG>& widths, Fill fill);
  void PrintCell(CDC* dc, RECT rect, const DealCell& cell);
  void PrintPageFrame(int across, int down);

  CFont m_printFont;
};
