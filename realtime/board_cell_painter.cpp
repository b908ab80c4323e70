/*
 * Draws a board cell in layers chosen by flag bits: the shared empty template first, then header,
 * price lines, bar, lamps and frame on top. Paint stores the position and moves the shared
 * g_boardLayout rectangles to (m_x, m_y); the private painters take both from there, so they work
 * only inside a Paint call. Each of them looks up the issue through Entry and draws nothing
 * without one. Headers go through m_headerShots, which copies back an unchanged one in place of
 * drawing it. BuildBackground must have run for the current cell size before Background has the
 * right template to copy.
 */
#include "realtime/board_cell_painter.h"

#include <cstdio>
#include <cstring>

#include "issuedata/engine/issue_table.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/sys_colors.h"
#include "realtime/engine/board_cell_text.h"
#include "realtime/engine/board_layout.h"
#include "settings/sys_env.h"

namespace {

constexpr int kHeaderBoxes[CBoardHeaderShots::kBoxes] = {kBoardMarketBox, kBoardCodeBox, kBoardNameBox};

void DrawLampBox(CDC* dc, RECT lamp, LampColors c) {
  GD_Draw3DBox(dc, CBoardLayout::InflatedCopy(lamp, 1, 1), GD_RAISED, c.fill, c.light, c.dark, kGdDefault);
}

void DrawText(CDC* dc, RECT at, const char* text, std::size_t length) {
  dc->TextOut(at.left, at.top, text, static_cast<int>(length));
}

void DrawBoardLine(CDC* dc, RECT at, const BoardLine& line) {
  dc->SetTextColor(line.color);
  DrawText(dc, at, line.text, std::strlen(line.text));
}

}  // namespace

// Null for a position outside the current group, for an empty slot and for an issue index without
// an entry, so one null test covers them all for the callers.
const IssueEntry* CBoardCellPainter::Entry() const {
  if (m_position < 0 || m_position >= theIssueTable.CurrentGroupCount) return nullptr;
  const GroupListEntry* g = CurrentGroupList[m_position];
  return g != nullptr && g->issueIndex < kMaxIssues ? IssueEntryTable[g->issueIndex] : nullptr;
}

// Has no checks of its own: call it only after Entry has returned an issue for m_position, as
// PaintHeader does before HeaderLook and DrawHeader.
bool CBoardCellPainter::Marked() const { return CurrentGroupList[m_position]->marked == 1; }

void CBoardCellPainter::Paint(CDC* dc, LONG position, UINT flags) {
  m_position = position;
  CBoardLayout& b = g_boardLayout;
  // The layout is shared by all cells and BuildBackground uses it unshifted, so it is built anew
  // before each shift; shifting the last cell's rectangles would add the two offsets up.
  b.BuildCell(b.cellSize);
  b.OffsetCell(m_x, m_y);
  if ((flags & BoardPaint::Background) && !m_background.IsEmpty()) {
    GD_DrawBitmap(dc, &m_background, m_x, m_y, SRCCOPY, 0, 0, 0, 0);
  }
  // A part drawn over again later in the same call is drawn once: the same pixels result.
  if ((flags & BoardPaint::Header) && (flags & (BoardPaint::HeaderOn | BoardPaint::HeaderOff)) != BoardPaint::HeaderOff) {
    // With Header and HeaderOff (0x0202) the masked value is 0x0200, and the plain header is left
    // to the HeaderOff step below. With Header and HeaderOn (0x0102) it is 0x0100, so the plain
    // one is drawn here and the current one over it.
    PaintHeader(dc, false);
  }
  if (flags & BoardPaint::HeaderOn) PaintHeader(dc, true);
  if (flags & BoardPaint::HeaderOff) PaintHeader(dc, false);
  if (flags & (BoardPaint::Lines | BoardPaint::OpenLow | BoardPaint::HighLow | BoardPaint::CurrentLine)) {
    PaintLines(dc, flags);
  }
  if (flags & BoardPaint::Bar) PaintBar(dc);
  if (flags & BoardPaint::Lamps) PaintLamps(dc);
  if (flags & BoardPaint::AlarmLamp) PaintAlarmLamp(dc);
  if (Entry() == nullptr) return;
  const RECT frame = CBoardLayout::InflatedCopy(b.cellRect, -1, -1);
  // FrameOff wins when both bits are set. The frame lies one pixel inside the cell and is removed
  // by drawing it again in the button face colour.
  if ((flags & BoardPaint::FrameOn) && !(flags & BoardPaint::FrameOff)) GD_DrawFrameRect(dc, frame, 0x0000FF);
  if (flags & BoardPaint::FrameOff) GD_DrawFrameRect(dc, frame, GetSysColor(COLOR_BTNFACE));
}

void CBoardCellPainter::BuildBackground(CDC* dc) {
  CBoardLayout& b = g_boardLayout;
  b.BuildCell(b.cellSize);
  m_background.DeleteObject();
  // Made from dc and not from memory: a new memory DC holds a monochrome bitmap, and one
  // compatible with it would have no colours.
  m_background.CreateCompatibleBitmap(dc, b.cellWidth, b.cellHeight);
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(&m_background);
  const RECT* p = b.parts;
  GD_Draw3DBox(&memory, b.cellRect, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  for (int box : {kBoardMarketBox, kBoardCodeBox, kBoardNameBox}) {
    GD_Draw3DBox(&memory, CBoardLayout::InflatedCopy(p[box], 1, 1), GD_FLAT, kGdDefault, kGdDefault, kGdDefault,
                 kGdDefault);
  }
  GD_Draw3DBox(&memory, CBoardLayout::InflatedCopy(p[kBoardBody], 1, 1), GD_SUNKEN, b.colBase, kGdDefault,
               kGdDefault, kGdDefault);
  for (int k = 0; k < 5; ++k) DrawLampBox(&memory, p[kBoardLamp1 + k], DarkLampColors(k));
  GD_Draw3DBox(&memory, CBoardLayout::InflatedCopy(p[kBoardBar], 1, 1), GD_FLAT, kGdDefault, kGdDefault, kGdDefault,
               kGdDefault);
  // A bitmap can be selected into only one DC at a time, so it is released here before Paint draws
  // from it.
  memory.SelectObject(old);
  memory.DeleteDC();
}

int CBoardCellPainter::PaintHeader(CDC* dc, bool current) {
  const IssueEntry* e = Entry();
  if (e == nullptr) return 0;
  const BoardHeaderLook look = HeaderLook(*e, current);
  const POINT place{m_x, m_y};
  // Copying back is allowed even while m_takeHeaderShots is off; only the taking of new shots
  // stops.
  if (m_headerShots.CopyBack(dc, place, look)) return 1;
  DrawHeader(dc, *e, current);
  if (m_takeHeaderShots) m_headerShots.Take(dc, place, look);
  return 1;
}

// Collects the inputs of DrawHeader, since equality of two looks decides whether old pixels are
// reused. A new input in DrawHeader must be added here too, or a stale header is copied back.
BoardHeaderLook CBoardCellPainter::HeaderLook(const IssueEntry& e, bool current) const {
  const CBoardLayout& b = g_boardLayout;
  BoardHeaderLook look;
  look.code = e.code;
  look.market = e.Market();
  look.unitColored = (e.flags & (ISSUE_VOLUME_UNIT_ONE | ISSUE_PRICE_UNIT_100)) != 0;
  look.marked = Marked();
  look.current = current;
  std::memcpy(look.name.data(), e.name, look.name.size());
  look.nameLength = BoardNameLength(e.name, b.fullName);
  look.narrowName = b.fullName == 1;
  std::memcpy(look.fonts.data(), &m_fonts.mainSpec, sizeof(LOGFONT));
  std::memcpy(look.fonts.data() + sizeof(LOGFONT), &m_fonts.narrowSpec, sizeof(LOGFONT));
  look.colors = {GetSysColor(COLOR_BTNFACE),      GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW),
                 GetSysColor(COLOR_3DDKSHADOW),   GetSysColor(COLOR_3DLIGHT),      GetSysColor(COLOR_MENUTEXT),
                 SysEnv::Common::BrandPointColor, SysEnv::Common::BrandMarkColor};
  int k = 0;
  // Edges go in box by box, in kHeaderBoxes order: the code box, the second, fills elements 4 to
  // 7. CBoardHeaderShots reads them back by the same rule.
  for (int box : kHeaderBoxes) {
    const RECT r = CBoardLayout::InflatedCopy(b.parts[box], 1, 1);
    for (LONG edge : {r.left, r.top, r.right, r.bottom}) look.boxes[static_cast<std::size_t>(k++)] = edge;
  }
  return look;
}

void CBoardCellPainter::DrawHeader(CDC* dc, const IssueEntry& e, bool current) {
  const CBoardLayout& b = g_boardLayout;
  const RECT* p = b.parts;
  for (int box : {kBoardMarketBox, kBoardCodeBox}) {
    GD_Draw3DBox(dc, CBoardLayout::InflatedCopy(p[box], 1, 1), GD_SUNKEN, kGdDefault, kGdDefault, kGdDefault,
                 kGdDefault);
  }
  const bool marked = Marked();
  const RECT name = CBoardLayout::InflatedCopy(p[kBoardNameBox], 1, 1);
  if (current) {
    GD_Draw3DBox(dc, name, GD_RAISED, marked ? kCurrentMarkedColor : SysEnv::Common::BrandPointColor, kGdDefault,
                 kGdDefault, kGdDefault);
  } else {
    GD_Draw3DBox(dc, name, GD_SUNKEN, marked ? SysEnv::Common::BrandMarkColor : kGdDefault, kGdDefault, kGdDefault,
                 kGdDefault);
  }
  CFont* oldFont = dc->SelectObject(&m_fonts.main);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  const char* mark = BoardMarketMark(e.Market());
  DrawText(dc, p[kBoardMarketBox], mark, std::strlen(mark));
  char code[8];
  std::snprintf(code, sizeof code, "%04d", e.code);
  DrawText(dc, p[kBoardCodeBox], code, std::strlen(code));
  if (e.flags & (ISSUE_VOLUME_UNIT_ONE | ISSUE_PRICE_UNIT_100)) dc->SetTextColor(0xFF0000);
  if (b.fullName == 1) dc->SelectObject(&m_fonts.narrow);
  DrawText(dc, p[kBoardNameBox], e.name, BoardNameLength(e.name, b.fullName));
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

int CBoardCellPainter::PaintLines(CDC* dc, UINT flags) {
  const IssueEntry* e = Entry();
  // Without a quote the body is left as it is, even for Lines.
  if (e == nullptr || !(e->status & ISSUE_HAS_QUOTE)) return 0;
  const CBoardLayout& b = g_boardLayout;
  const RECT* line = &b.parts[kBoardPriceLine1];
  CFont* oldFont = dc->SelectObject(&m_fonts.main);
  const COLORREF oldColor = dc->SetTextColor(0xFFFFFF);
  const bool whole = (flags & BoardPaint::Lines) != 0;
  if (whole) {
    dc->SetBkMode(TRANSPARENT);
    GD_Draw3DBox(dc, CBoardLayout::InflatedCopy(b.parts[kBoardBody], 1, 1), GD_SUNKEN, b.colBase, kGdDefault,
                 kGdDefault, kGdDefault);
  } else {
    // Relies on dc being in OPAQUE mode, its default and what this method sets at its end; in
    // TRANSPARENT mode the old digits would show through.
    dc->SetBkColor(b.colBase);  // drawn over the old text, on the body's colour
  }
  const UINT lineFlags[4] = {BoardPaint::OpenLow, BoardPaint::HighLow, BoardPaint::OpenLow | BoardPaint::HighLow,
                             BoardPaint::CurrentLine};
  for (int k = 0; k < 4; ++k) {
    if (whole || (flags & lineFlags[k])) DrawBoardLine(dc, line[k], BoardPriceLine(*e, k, b));
  }
  if (whole) {
    DrawBoardLine(dc, line[4], BoardChangeLine(*e, b));
    DrawBoardLine(dc, line[5], BoardSixthLine(*e, b));
  }
  dc->SetTextColor(oldColor);
  dc->SetBkMode(OPAQUE);
  dc->SelectObject(oldFont);
  return 1;
}

int CBoardCellPainter::PaintBar(CDC* dc) {
  const IssueEntry* e = Entry();
  if (e == nullptr) return 0;
  const CBoardLayout& b = g_boardLayout;
  const RECT bar = b.parts[kBoardBar];
  // Cleared first because a shorter bar would leave the end of a longer one standing; with no bar
  // to draw, the strip stays cleared.
  GD_DrawRect(dc, bar, GetSysColor(COLOR_BTNFACE));
  const BoardBar shape = BoardBarShape(*e, b, bar);
  if (!shape.drawn) return 0;
  if (b.displayMode & BoardMode::BarFlat) {
    GD_DrawRect(dc, shape.rect, shape.color);
  } else {
    GD_Draw3DBox(dc, shape.rect, GD_RAISED, shape.color, kGdDefault, kGdDefault, kGdDefault);
  }
  return 1;
}

int CBoardCellPainter::PaintLamps(CDC* dc) {
  const IssueEntry* e = Entry();
  if (e == nullptr) return 0;
  const CBoardLayout& b = g_boardLayout;
  for (int k = 0; k < 3; ++k) {
    // A lamp whose bit is clear is not drawn dark here; it keeps its pixels until Background is
    // painted.
    if (e->status & ChangeLampBit(k)) DrawLampBox(dc, b.parts[kBoardLamp1 + k], ChangeLampColors(k, b.blinkPhase));
  }
  return 1;
}

int CBoardCellPainter::PaintAlarmLamp(CDC* dc) {
  const IssueEntry* e = Entry();
  if (e == nullptr) return 0;
  DrawLampBox(dc, g_boardLayout.parts[kBoardLamp5], AlarmLampColors((e->alarmFlags & 1) != 0));
  return 1;
}

void CBoardCellPainter::PaintLabel(CDC* dc, LONG x, LONG y) {
  const CBoardLayout& b = g_boardLayout;
  const RECT label{x, y, x + b.labelWidth, y + b.labelHeight};
  GD_Draw3DBox(dc, label, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  CFont* oldFont = dc->SelectObject(&m_fonts.main);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(0x000000);
  const auto at = [&](int k, const char* text, COLORREF color) {
    dc->SetTextColor(color);
    dc->TextOut(x + b.labelLines[k].left, y + b.labelLines[k].top, text, static_cast<int>(std::strlen(text)));
  };
  const char* const kNames[4] = {"始", "高", "安", "現"};
  for (int k = 0; k < 4; ++k) at(k, kNames[k], 0x000000);
  // PreviousClose wins when both modes are set; with neither, the fifth line stays blank.
  if (b.displayMode & BoardMode::PreviousClose) {
    at(4, "前", 0xFF0000);
  } else if (b.displayMode & BoardMode::TodaysOpen) {
    at(4, "当", 0x0000FF);
  }
  at(5, b.volumeOrTime == 0 ? "時" : "出", 0x000000);
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}
