// Printing the price list: the screen form in its current sort order, sheets down the rows (pages
// 1, 2, ...) and, within a band of rows, across the columns (parts A, B, ...), each sheet with the
// header row and the common page header and footer.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "chart/chart_list_wnd.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "platform/win/user.h"
#include "widgets/print_job.h"

namespace {

// The columns of one sheet across: from first while their widths fit the body, at least one.
int BandEnd(const std::vector<int>& widths, int first, int bodyWidth) {
  int end = first + 1;
  int sum = widths[first];
  while (end < static_cast<int>(widths.size()) && sum + widths[end] <= bodyWidth) sum += widths[end++];
  return end;
}

}  // namespace

void CKListWnd::BuildPrintCaption(char* out, short issueIndex) const {
  const IssueEntry* issue = issueIndex >= 0 && issueIndex < kMaxIssues ? IssueEntryTable[issueIndex] : nullptr;
  if (issue == nullptr) {
    out[0] = '\0';
    return;
  }
  std::snprintf(out, kListCaptionSize, "%s %4d %s  %s", FullMarketName(issue->Market()), issue->code, issue->name,
                BarKindHeading(BarKind()));
}

int CKListWnd::Print(WORD issueIndex) {
  CPrintJob job(this, PD_NOSELECTION | PD_NOPAGENUMS | PD_SHOWHELP | PD_HIDEPRINTTOFILE);
  if (job.Open() != CPrintJob::Ready) return 0;
  CPrinterDC* printer = job.Printer();
  CDC& screen = *job.Screen();
  CPrintFrame& frame = job.Frame();
  char caption[kListCaptionSize];
  BuildPrintCaption(caption, static_cast<short>(issueIndex));
  frame.SetCaption(caption);
  double scaleX = 1.0;
  double scaleY = 1.0;
  CPrintFrame::CalcScale(&screen, printer, &scaleX, &scaleY);

  LOGFONT lf{};
  m_printFont.GetLogFont(&lf);
  int rowHeight = 0;
  {
    CFont* old = screen.SelectObject(&m_printFont);
    rowHeight = static_cast<int>((screen.GetTextExtent("KORVAN", 6).cy + 5) * scaleX);
    screen.SelectObject(old);
  }
  rowHeight = std::max(rowHeight, 1);
  lf.lfHeight = static_cast<LONG>(lf.lfHeight * scaleX);
  CFont font;
  font.CreateFontIndirect(&lf);
  std::vector<int> widths;
  for (int c = 0; c < m_dispColumnCount; ++c) widths.push_back(static_cast<int>(m_colWidths[c] * scaleX));

  const RECT& body = frame.m_bodyRect;
  const int rowsPerSheet = std::max((body.bottom - body.top) / rowHeight - 1, 1);
  const int bars = BarCount();
  std::vector<int> bandStarts;
  for (int c = 0; c < static_cast<int>(widths.size()); c = BandEnd(widths, c, body.right - body.left))
    bandStarts.push_back(c);
  const short parts = static_cast<short>(bandStarts.size());

  auto printRow = [&](int row, int top, int firstCol, int endCol) {
    int left = body.left;
    for (int c = firstCol; c < endCol; ++c) {
      KGridCell cell{};
      PrepareCell(&cell, c, row);
      cell.font = &font;
      // A column wider than the body prints alone and cut at the body's edge, not centred off the paper.
      cell.rect = RECT{left, top, std::min<int>(left + widths[c], body.right), top + rowHeight};
      PaintCell(printer, &cell);
      left += widths[c];
    }
  };

  bool failed = false;
  for (int copy = 0; copy < job.Copies(); ++copy) {
    if (printer->StartDoc("KORVAN_CHARTLIST") <= 0) {
      failed = true;
      continue;
    }
    short page = 1;
    for (int first = 0; first < bars || page == 1; first += rowsPerSheet, ++page) {
      const int last = std::min(first + rowsPerSheet, bars);
      for (short part = 0; part < std::max<short>(parts, 1); ++part) {
        printer->StartPage();
        frame.DrawHeader();
        if (parts > 0) {
          const int firstCol = bandStarts[part];
          const int endCol = part + 1 < parts ? bandStarts[part + 1] : static_cast<int>(widths.size());
          printRow(0, body.top, firstCol, endCol);
          for (int r = first; r < last; ++r) printRow(r + 1, body.top + (r - first + 1) * rowHeight, firstCol, endCol);
        }
        frame.DrawFooter(page, static_cast<short>(part + 1), parts);
        printer->EndPage();
      }
    }
    if (printer->EndDoc() <= 0) failed = true;
  }
  if (failed) {
    MessageBox("印刷できませんでした。", "株価ﾘｽﾄ", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}
