// Printing the analysis list: an enlarged image of the screen, the list cut into pages across
// (column groups) and down (row groups), the chosen range of them under the common page header
// and footer, the information block on the very first page.
#include <cstdio>

#include "analysis/bda_frame_wnd.h"
#include "analysis/bda_print_page_dlg.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/user.h"
#include "widgets/print_job.h"

namespace {

constexpr int kInfoLines = 3;

bool InRange(int page, int from, int to) { return page >= from && page <= to; }

}  // namespace

void CBDAFrameWnd::CalcHeaderRects(int lineHeight, const CRect& page, CRect* first, CRect* other) const {
  *first = page;
  if (m_infoShown) first->top += kInfoLines * lineHeight;
  *other = page;
  other->top += lineHeight;
}

BOOL CBDAFrameWnd::CalcPageCount(int lineHeight, const CRect& first, const CRect& other, PageCount* out) const {
  if (m_pList == nullptr || lineHeight <= 0 || first.Width() <= 0) return FALSE;
  // The first page holds the header rows above its data rows.
  const int firstRows = (first.Height() - m_pList->m_fixedRows * lineHeight) / lineHeight;
  const int otherRows = other.Height() / lineHeight;
  // The loop below advances by otherRows, so a value under 1 would keep it from ending.
  if (firstRows < 1 || otherRows < 1) return FALSE;
  out->down = 1;
  for (int rows = firstRows; rows < theIssueTable.CurrentGroupCount; rows += otherRows) ++out->down;
  int width = 0;
  for (int c = 0; c < m_pList->m_colCount; ++c) width += m_pList->m_colWidths[c];
  const int q = width / first.Width();
  out->across = q == 0 ? 1 : q + 1;
  return TRUE;
}

void CBDAFrameWnd::PrintPage(CDC* dc, int across, int down, int firstCol, int firstRow, int columns, int rows,
                             const CRect& body) {
  const int saved = dc->SaveDC();
  // Measured before the mapping changes, as Print measures it, so the information block gets the
  // height CalcHeaderRects set aside for it.
  const int h = CBDAListWnd::GetPrintLineHeight(dc);
  // The mode has to come first: GDI ignores window and viewport extents while a fixed mode such as
  // MM_TEXT is in force.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(m_printPage.Width(), m_printPage.Height());
  dc->SetWindowOrg(m_printPage.left, m_printPage.top);
  dc->SetViewportExt(m_printArea.Width(), m_printArea.Height());
  dc->SetViewportOrg(m_printArea.left, m_printArea.top);
  // A column wider than the page is cut at its edge, off the margins.
  dc->IntersectClipRect(m_printPage.left, m_printPage.top, m_printPage.right, m_printPage.bottom);
  // The first row of pages starts at grid row 0 and so brings its own title; later rows of pages
  // repeat grid row 0 in the line kept above their body. Pages to the right of the very first
  // leave the information lines blank, which keeps their rows level with it.
  if (down == 0) {
    if (across == 0 && m_infoShown && m_pInfo != nullptr) {
      m_pInfo->PrintInfo(dc, RECT{m_printPage.left, m_printPage.top, m_printPage.right, m_printPage.top + kInfoLines * h});
    }
  } else {
    m_pList->PrintGridLines(dc, firstCol, columns, 1, m_printPage.left, 0);
    m_pList->PrintCells(dc, firstCol, 0, columns, 1, m_printPage.left, 0);
  }
  m_pList->PrintGridLines(dc, firstCol, columns, rows, body.left, body.top);
  m_pList->PrintCells(dc, firstCol, firstRow, columns, rows, body.left, body.top);
  dc->RestoreDC(saved);
}

// Measures with the print font, counts the pages, asks for a range, then walks the pages row by
// row and left to right. Each return after the font is selected puts the old one back, because
// m_printFont must not stay selected in the printer DC when SetPrintFont deletes it.
BOOL CBDAFrameWnd::Print() {
  if (m_pList == nullptr) return FALSE;
  CPrintJob job(this, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE);
  if (job.Open() != CPrintJob::Ready) return FALSE;
  CPrinterDC* printer = job.Printer();
  CPrintFrame& frame = job.Frame();
  CString caption;
  caption.Format("クエリー名：%s", m_pQuery != nullptr ? m_pQuery->GetName().c_str() : "");
  frame.SetCaption(caption);
  const int copies = job.Copies();

  CFont* oldFont = printer->SelectObject(&m_printFont);
  const int h = CBDAListWnd::GetPrintLineHeight(printer);
  m_printArea = frame.m_bodyRect;
  double scaleX = 1.0;
  double scaleY = 1.0;
  CPrintFrame::CalcScale(job.Screen(), printer, &scaleX, &scaleY);
  m_printPage = CRect(0, 0, static_cast<int>(m_printArea.Width() / scaleX), static_cast<int>(m_printArea.Height() / scaleX));
  CRect first;
  CRect other;
  CalcHeaderRects(h, m_printPage, &first, &other);
  PageCount pages{};
  if (!CalcPageCount(h, first, other, &pages)) {
    printer->SelectObject(oldFont);
    // Such a page never ends the count, or divides it by nothing.
    MessageBox("用紙の印刷範囲が狭すぎるため、印刷できません。\n\n余白と印刷フォントを確認してください。", "分析",
               MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }

  CBDAPrintPageDlg range(this);
  range.m_maxAcross = static_cast<SHORT>(pages.across);
  range.m_maxDown = static_cast<SHORT>(pages.down);
  range.m_acrossFrom = 1;
  range.m_acrossTo = pages.across;
  range.m_downFrom = 1;
  range.m_downTo = pages.down;
  range.m_text1.Format("(全%dページ)", pages.across);
  range.m_text2.Format("(全%dページ)", pages.down);
  if (range.DoModal() != IDOK) {
    printer->SelectObject(oldFont);
    return FALSE;
  }

  DOCINFO info{sizeof(DOCINFO), "KORVAN 「Tesvane」Brenlowバージョン 分析リスト", nullptr, nullptr, 0};
  if (printer->StartDoc(&info) > 0) {
    int firstRow = 0;
    for (int d = 0; d < pages.down; ++d) {
      const CRect& body = d == 0 ? first : other;
      int firstCol = 0;
      CBDAListWnd::PrintFit fit{};
      for (int a = 0; a < pages.across; ++a) {
        // Called for pages outside the chosen range too, since the start of each later page is the
        // sum of the columns and rows fitted before it.
        fit = m_pList->CalcPrintPage(printer, body.Width(), body.Height(), firstCol, firstRow, &m_printFont);
        // Pages count from 1 in the range.
        if (InRange(a + 1, range.m_acrossFrom, range.m_acrossTo) && InRange(d + 1, range.m_downFrom, range.m_downTo)) {
          // Copies of one page come out together: two copies of two pages print as 1, 1, 2, 2.
          for (int copy = 0; copy < copies; ++copy) {
            printer->StartPage();
            frame.DrawHeader();
            // Selected again after the header is drawn, so that PrintPage measures and draws with
            // the print font.
            printer->SelectObject(&m_printFont);
            PrintPage(printer, a, d, firstCol, firstRow, fit.columns, fit.rows, body);
            frame.DrawFooter(static_cast<short>(d + 1), static_cast<short>(a + 1), static_cast<short>(pages.across));
            printer->EndPage();
          }
        }
        firstCol += fit.columns;
      }
      // The rows fitted on the last page across move the whole row of pages on, once per step
      // down.
      firstRow += fit.rows;
    }
    printer->EndDoc();
  }
  printer->SelectObject(oldFont);
  return TRUE;
}
