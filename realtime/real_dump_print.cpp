/*
 * Prints recorded ticks as a ruled table, filled down each block of rows, then across the blocks
 * and on to the next page. The printer's metrics give a font size, the chosen font is measured
 * again, and the layout made from that fixes rows, blocks and pages before the document starts.
 * One running line counter carries on through blocks and pages, while TablePrinter places the cell
 * texts and then draws the rules.
 */
#include "realtime/real_dump_print.h"

#include <cstdio>

#include "platform/afx/wnd.h"
#include "platform/win/clock.h"
#include "platform/win/user.h"
#include "realtime/color_palette.h"
#include "realtime/engine/real_dump_list.h"

namespace {

constexpr int kBlack = 0;

// Draws on one page from the finished layout. Cell selects no font, so the caller must have the
// table's font in the DC.
struct TablePrinter {
  CPrinterDC& dc;
  const RealDumpTable& t;
  int h;  // the font's text height

  void Cell(int left, int column, int y, const char* text, bool centred) const {
    // The cell starts after the columns before it: with widths 40, 120 and 80, column 2 starts 160
    // right of the block's edge, and centred text is anchored at 160 + 80 / 2 = 200.
    int x = left;
    for (int i = 0; i < column; ++i) x += t.columnWidth[i];
    dc.SetTextAlign(centred ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);
    dc.TextOut(centred ? x + t.columnWidth[column] / 2 : x, y, text, static_cast<int>(std::char_traits<char>::length(text)));
  }

  void Rules() const {
    const CColorPalette& pal = g_colorPalette;
    const int bottom = t.top + t.rows * t.rowHeight;
    const int right = t.left + t.blocks * t.blockWidth;
    for (int b = 0; b < t.blocks; ++b) {
      int x = t.left + b * t.blockWidth;
      static constexpr int kStyle[4] = {PS_SOLID, PS_DOT, PS_SOLID, PS_SOLID};
      static constexpr int kWidth[4] = {1, 1, 1, 2};
      for (int c = 0; c < 4; ++c) {
        // The width is added first, so each rule stands at its column's right edge. The fourth,
        // twice as thick, closes the block.
        x += t.columnWidth[c];
        pal.Line(dc, x, t.top, x, bottom, kBlack, kWidth[c], kStyle[c]);
      }
    }
    for (int r = 1; r <= t.rows; ++r) {
      const int y = t.top + r * t.rowHeight;
      // Row 0 holds the headings, so the line under it is solid and thicker. The dotted lines keep
      // width 1 because GDI draws wider pens of this kind solid.
      pal.Line(dc, t.left, y, right, y, kBlack, r == 1 ? 2 : 1, r == 1 ? PS_SOLID : PS_DOT);
    }
    CPen frame(PS_SOLID, 4, pal.Color(kBlack));
    CPen* oldPen = dc.SelectObject(&frame);
    // Without the hollow brush, Rectangle would fill the page area and cover the texts already
    // printed.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(t.left, t.top, right, bottom);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
  }
};

}  // namespace

bool PrintRealDumpTable(CPrinterDC& dc, const std::string& issueLine, const RealBlock& block, const WORD* slots,
                        const int* lines, int count, CWnd& owner) {
  const int pageWidth = dc.GetDeviceCaps(HORZRES);
  const int pageHeight = dc.GetDeviceCaps(VERTRES);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  // The layer's default font keeps its screen size on every device; a printer's own default font
  // is sized at the printer's resolution.
  const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
  // Scales the metrics from 96 dpi to the printer: a text height of 16 at 600 dpi becomes 16 * 600
  // / 96 = 100.
  const RealDumpArea area =
      RealDumpPrintArea(pageWidth, pageHeight, tm.tmHeight * dpi / 96, tm.tmAveCharWidth * dpi / 96);
  CFont font;
  font.CreateFont(area.fontHeight, area.fontHeight / 2, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0,
                  FIXED_PITCH, "ＭＳ明朝");
  CFont* oldFont = dc.SelectObject(&font);
  // The layout needs the measures of the font really chosen, which can differ from the size asked
  // for.
  dc.GetTextMetrics(&tm);
  RealDumpTable t{};
  // Checked before StartDoc, so paper that is too small leaves no empty print job.
  if (!RealDumpTableLayout(area, pageWidth, pageHeight, tm.tmHeight, tm.tmAveCharWidth, count, t)) {
    dc.SelectObject(oldFont);
    const char* text = "用紙が小さすぎるため、ザラバデータを印刷できません。";
    owner.MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  DOCINFO info{sizeof(DOCINFO), "KORVAN DEDUVI", nullptr, nullptr, 0};
  if (dc.StartDoc(&info) <= 0) {
    dc.SelectObject(oldFont);
    return false;
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const TablePrinter table{dc, t, tm.tmHeight};
  const int right = t.left + t.blocks * t.blockWidth;
  int line = 0;
  for (int page = 1; page <= t.pages; ++page) {
    if (dc.StartPage() <= 0) {
      dc.AbortDoc();
      dc.SelectObject(oldFont);
      return false;
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(g_colorPalette.Color(kBlack));
    // Bottom alignment puts the heading's lower edge 5 units above the table whatever the font's
    // height.
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc.TextOut(t.left, t.top - 5, issueLine.c_str(), static_cast<int>(issueLine.size()));
    char text[64];
    std::snprintf(text, sizeof text, "%4d年%d月%d日  Page %2d/%2d ", now.wYear, now.wMonth, now.wDay, page, t.pages);
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.TextOut(right, t.top - 5, text, static_cast<int>(std::char_traits<char>::length(text)));
    for (int b = 0; b < t.blocks; ++b) {
      const int left = t.left + b * t.blockWidth;
      const int headY = t.top + tm.tmHeight / 4;
      table.Cell(left, 0, headY, "No.", true);
      table.Cell(left, 1, headY, "年  月  日", true);
      table.Cell(left, 2, headY, "時 間", true);
      table.Cell(left, 3, headY, "株 価", true);
      for (int r = 1; r < t.rows && line < count; ++r, ++line) {
        // Two lookups lead to the record: if lines[0] is 3 and slots[3] is 17, the first row
        // prints records[16], as slots count from 1.
        const RealTickRecord& record = block.records[slots[lines[line]] - 1];
        const RealTime when = UnpackRealTime(record.time);
        const int y = t.top + r * t.rowHeight + tm.tmHeight / 8;
        // Numbers the printed rows from 1, so a printed selection does not keep its list
        // positions.
        std::snprintf(text, sizeof text, " %3d", line + 1);
        table.Cell(left, 0, y, text, false);
        std::snprintf(text, sizeof text, "%4d年%2d月%2d日", when.year, when.month, when.day);
        table.Cell(left, 1, y, text, true);
        std::snprintf(text, sizeof text, "%2d時%02d分", when.hour, when.minute);
        table.Cell(left, 2, y, text, true);
        std::snprintf(text, sizeof text, " %6ld", static_cast<long>(record.price));
        table.Cell(left, 3, y, text, false);
      }
    }
    table.Rules();
    if (dc.EndPage() <= 0) {
      dc.AbortDoc();
      dc.SelectObject(oldFont);
      return false;
    }
  }
  // The font is a local object and must leave the DC before it is destroyed.
  dc.SelectObject(oldFont);
  return dc.EndDoc() > 0;
}
