// The journal print job: the printer and its font, the page plan and its confirmation, then every
// page across and down with the filter lines, the totals block and the list block under the common
// page frame.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "journal/deal_cell_colors.h"
#include "journal/deal_filter_bar.h"
#include "journal/deal_page_dlg.h"
#include "journal/deal_print_dlg.h"
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_font.h"
#include "journal/engine/deal_messages.h"
#include "platform/win/user.h"
#include "widgets/print_frame.h"
#include "widgets/print_job.h"

// Set in Print just before the confirmation and cleared on its way out. PrintPageFrame
// dereferences it without a test, so pages must be drawn between those two points; the frame
// itself belongs to Print's local job.
CPrintFrame* g_pDealPrintFrame = nullptr;

namespace {

constexpr UINT kCellLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

// The widest character of the screen's list font; 0 when it cannot be measured.
LONG ScreenMaxCharWidth(CDC* screen) {
  if (screen == nullptr) return 0;
  const LOGFONT lf = DealLogFont(g_dealBook.listFont);
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return 0;
  CFont* old = screen->SelectObject(&font);
  TEXTMETRIC tm{};
  screen->GetTextMetrics(&tm);
  // The font must leave the DC before the local CFont is destroyed.
  screen->SelectObject(old);
  return tm.tmMaxCharWidth;
}

// All three colour bytes must reach 0xC0: 0xC0C0C0 is light, 0x00FFFF is not, since its blue byte
// is 0.
bool IsLight(COLORREF c) { return (c & 0xFF) >= 0xC0 && ((c >> 8) & 0xFF) >= 0xC0 && ((c >> 16) & 0xFF) >= 0xC0; }

// A cell the engine leaves as it is (below the list) prints empty on white.
DealCell BlankCell(int column, int row) {
  DealCell cell{};
  cell.column = column;
  cell.row = row;
  cell.format = kCellLeft;
  cell.backColor = 0xFFFFFF;
  return cell;
}

// Sets the object into the DC for the life of the guard.
template <typename Object>
class Selected {
 public:
  // Declare a guard after the object it selects: locals are destroyed in reverse order, so the old
  // object is back in the DC before the selected one is deleted.
  Selected(CDC* dc, Object* object) : dc_(dc), old_(dc->SelectObject(object)) {}
  ~Selected() { dc_->SelectObject(old_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  CDC* dc_;
  Object* old_;
};

}  // namespace

// Gives 1 when EndDoc succeeds. A cancelled printer dialog, a failed plan, a declined confirmation
// and a failed job all give 0, on which OnOK leaves the print dialog open for another try.
int CDealPrintDlg::Print(int first, int last) {
  CPrintJob job(this, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE);
  if (job.Open() != CPrintJob::Ready) return 0;
  CPrinterDC* printer = job.Printer();
  const bool landscape = printer->DevMode().dmOrientation != DMORIENT_PORTRAIT;
  m_scale = job.Frame().m_scaleX > 0.0 ? job.Frame().m_scaleX : 1.0;

  // The stored height is the screen's; the job prints it at the printer's resolution.
  LOGFONT lf = DealLogFont(g_dealBook.printFont);
  // The division by 72 is in whole numbers: at 600 dpi it gives 8, so a height of -16 becomes -16
  // * 8 * 0.5 = -64.
  lf.lfHeight = static_cast<LONG>(lf.lfHeight * (printer->GetDeviceCaps(LOGPIXELSY) / 72) * 0.5);
  // Print can run again while the dialog stays open, so the font of the last attempt is deleted
  // first.
  m_printFont.DeleteObject();
  m_printFont.CreateFontIndirect(&lf);
  Selected<CFont> font(printer, &m_printFont);
  TEXTMETRIC tm{};
  printer->GetTextMetrics(&tm);
  const LONG screenWidth = ScreenMaxCharWidth(job.Screen());

  m_layout = DealPlanInput{};
  m_layout.printInfo = g_dealBook.printInfo;
  m_layout.area = job.Frame().m_bodyRect;
  // A line is one and a half character heights, 40 giving 60; the filter lines and both blocks
  // share this step.
  m_layout.lineHeight = std::abs(tm.tmHeight + tm.tmHeight / 2);
  // The ratio of the widest characters lets a column hold about as much text as on screen: 48
  // printer pixels against 12 give 4, so an 80-pixel column prints 320 wide. Without a screen
  // measurement the plain pixel scale is used.
  m_layout.widthScale = screenWidth > 0 ? static_cast<double>(tm.tmMaxCharWidth) / screenWidth : m_scale;
  m_layout.totalWidths.assign(std::begin(g_dealBook.totalWidths), std::end(g_dealBook.totalWidths));
  for (int k = 0; k < g_dealBook.columnOrderCount && k < CDealBook::kMaxColumns; ++k)
    m_layout.listWidths.push_back(g_dealBook.columns[g_dealBook.columnOrder[k]].width);
  m_layout.first = first;
  m_layout.last = last;
  // The plan decides which columns and rows go on which page; without one, Print stops before any
  // document is started.
  if (!PlanDealPages(m_layout, m_plan)) {
    MessageBox("用紙の印刷範囲が狭すぎるため、印刷できません。\n\n余白と印刷フォントを確認してください。", kDealCaption,
               MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }

  g_pDealPrintFrame = &job.Frame();
  int result = 0;
  if (ConfirmPages(landscape)) {
    const DOCINFO info{sizeof(DOCINFO), "KORVAN 「Tesvane」Brenlowバージョン 売買ﾃﾞｰﾀ", nullptr, nullptr, 0};
    if (printer->StartDoc(&info) > 0) {
      PrintPages(printer);
      result = printer->EndDoc() > 0 ? 1 : 0;
    }
    // A job that did not start or whose pages were not delivered is no print-out.
    if (result == 0) MessageBox("印刷できませんでした。", kDealCaption, MB_OK | MB_ICONEXCLAMATION);
  }
  g_pDealPrintFrame = nullptr;
  return result;
}

bool CDealPrintDlg::ConfirmPages(bool landscape) {
  CDealPageDlg dlg(this);
  dlg.m_orientation = landscape ? "横" : "縦";
  dlg.m_across.Format("%d", m_plan.across);
  dlg.m_down.Format("%d", m_plan.down);
  dlg.m_total.Format("%d", m_plan.across * m_plan.down);
  // Two or more pages across mean that the columns did not fit one sheet, so the note warns and
  // offers to stop.
  dlg.m_note = m_plan.across < 2
                   ? "表示されている用紙構成で印刷されます。\nよろしいですか？"
                   : "横方向が用紙に収まりません。\nこのまま実行する場合は[OK]を、印刷を中止する場合は[ｷｬﾝｾﾙ]をｸﾘｯｸしてください。";
  return dlg.DoModal() == IDOK;
}

void CDealPrintDlg::PrintPages(CPrinterDC* dc) {
  const DWORD info = m_layout.printInfo;
  // Pages run down first, then across: with 2 across and 3 down, the three pages of the left
  // columns come before the three of the right ones.
  for (int a = 0; a < m_plan.across; ++a) {
    for (int d = 0; d < m_plan.down; ++d) {
      dc->StartPage();
      {
        Selected<CFont> font(dc, &m_printFont);
        int line = 0;
        if (d == 0) {
          if ((info & DealPrintInfo::Filter) != 0) {
            if (a == 0) PrintFilterLines(dc);
            // The filter text is printed on the leftmost top page, but its lines are reserved on
            // each top page, so that list rows stay level when the sheets are laid side by side.
            line = kDealFilterLines;
          }
          if ((info & DealPrintInfo::Totals) != 0) {
            PrintTotalsBlock(dc, line, a);
            line += kDealTotalsLines;
          }
        }
        if ((info & DealPrintInfo::List) != 0) PrintListBlock(dc, line, a, d);
      }
      PrintPageFrame(a, d);
      dc->EndPage();
    }
  }
}

void CDealPrintDlg::PrintFilterLines(CDC* dc) {
  const RECT& area = m_layout.area;
  dc->SetTextColor(0);
  dc->SetBkMode(TRANSPARENT);
  CString text;
  if (g_dealBook.listMode == 1) {
    const std::string issue = CDealBook::FormatIssue(g_dealBook.singleMarket, g_dealBook.singleCode, g_dealBook.singleName);
    text.Format("［銘柄名 ： %s］　", issue.c_str());
    dc->TextOut(area.left, area.top, text);
  }
  LONG x = area.left;
  // Field 0, the file name, is left out because PrintPageFrame puts it into the caption. The
  // fields go on the second line; the first stays empty unless the individual list names its
  // issue.
  for (int field = 1; field <= 5; ++field) {
    const char* caption = "";
    const std::string value = CDealFilterBar::GetFieldText(field, &caption);
    text.Format("［%s ： %s］　", caption, value.c_str());
    dc->TextOut(x, area.top + m_layout.lineHeight, text);
    x += dc->GetTextExtent(text).cx;
  }
}

template <typename Fill>
void CDealPrintDlg::PrintRow(CDC* dc, LONG y, DealPageSpan span, const std::vector<LONG>& widths, Fill fill) {
  LONG x = m_layout.area.left;
  for (int c = span.first; c <= span.last && c < static_cast<int>(widths.size()); ++c) {
    // Each width is cut to whole pixels before x moves on, so neighbouring cells meet without gaps
    // or rounding drift between them.
    const LONG w = static_cast<LONG>(widths[static_cast<size_t>(c)] * m_layout.widthScale);
    PrintCell(dc, RECT{x, y, x + w, y + m_layout.lineHeight}, fill(c));
    x += w;
  }
}

void CDealPrintDlg::PrintTotalsBlock(CDC* dc, int line, int across) {
  // The list may need more pages across than the totals; the extra pages leave the totals' lines
  // blank.
  if (across >= static_cast<int>(m_plan.totalColumns.size())) return;
  for (int row = 0; row < 4; ++row) {
    const LONG y = m_layout.area.top + (line + row) * m_layout.lineHeight;
    PrintRow(dc, y, m_plan.totalColumns[static_cast<size_t>(across)], m_layout.totalWidths, [row](int c) {
      // The engine may leave a cell alone, so it starts from a blank one that prints as empty
      // white.
      DealCell cell = BlankCell(c, row);
      g_dealBook.GetTotalListCell(cell);
      return cell;
    });
  }
}

void CDealPrintDlg::PrintListBlock(CDC* dc, int line, int across, int down) {
  // A page beyond the planned columns or rows gets no list block, not even its header.
  if (across >= static_cast<int>(m_plan.listColumns.size()) || down >= static_cast<int>(m_plan.rows.size())) return;
  const DealPageSpan columns = m_plan.listColumns[static_cast<size_t>(across)];
  const DealPageSpan rows = m_plan.rows[static_cast<size_t>(down)];
  // Grid row 0 is the header; list row r is grid row r + 1.
  auto printGridRow = [&](int gridRow, int at) {
    PrintRow(dc, m_layout.area.top + at * m_layout.lineHeight, columns, m_layout.listWidths, [gridRow](int c) {
      DealCell cell = BlankCell(c, gridRow);
      g_dealBook.GetCellText(cell);
      return cell;
    });
  };
  // The header row is repeated on each page that carries list rows, one line above the first of
  // them.
  printGridRow(0, line);
  for (int r = rows.first; r <= rows.last; ++r) printGridRow(r + 1, line + 1 + r - rows.first);
}

void CDealPrintDlg::PrintCell(CDC* dc, RECT rect, const DealCell& cell) {
  // The line width follows the printer scale, 4.17 giving 4, and never drops below one pixel.
  const int pen = std::max(static_cast<int>(m_scale), 1);
  DealCellColors colors = CellColorsOf(cell);
  // Rectangle leaves out the right and bottom edges, so the extra pixel puts this cell's border on
  // the next cell's left and top edge and the two share a line.
  const RECT box{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
  if ((m_layout.printInfo & DealPrintInfo::GridLines) != 0) {
    CPen line(PS_SOLID, pen, 0);
    CBrush back(colors.back);
    // Both guards come after the pen and brush, so these are out of the DC before they are
    // deleted.
    Selected<CPen> p(dc, &line);
    Selected<CBrush> b(dc, &back);
    dc->Rectangle(&box);
  } else {
    dc->FillSolidRect(&box, colors.back);
    // Without lines a light text would vanish on paper.
    if (IsLight(colors.text)) colors.text = 0x808080;
  }
  dc->SetTextColor(colors.text);
  dc->SetBkMode(TRANSPARENT);
  // The text keeps one pen width away from the borders on all sides.
  RECT inner{rect.left + pen, rect.top + pen, rect.right - pen, rect.bottom - pen};
  dc->DrawText(cell.text, static_cast<int>(std::strlen(cell.text)), &inner, cell.format);
}

void CDealPrintDlg::PrintPageFrame(int across, int down) {
  CPrintFrame& frame = *g_pDealPrintFrame;
  frame.SetDateTime();
  char title[256];
  g_dealBook.GetFileTitle(title);
  CString caption;
  caption.Format("売買データ名：%s %s", title, g_dealBook.listMode == 1 ? "［個別リスト］" : "［総合リスト］");
  frame.SetCaption(caption);
  frame.DrawHeader();
  // The loop indexes start at 0, while the footer is given page numbers from 1 and the number of
  // pages across.
  frame.DrawFooter(static_cast<short>(down + 1), static_cast<short>(across + 1), static_cast<short>(m_plan.across));
}
