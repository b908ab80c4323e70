// Paints one stock board cell, or the parts of it that a flag word selects, at the painter's
// origin from the live fields of the issue's entry; and the row label at the left of each row.
// Geometry, colours and fonts come from the board layout.
#pragma once

#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"
#include "realtime/board_fonts.h"
#include "realtime/board_header_shots.h"

struct IssueEntry;

// Paint flags, painted in this order.
namespace BoardPaint {
constexpr UINT Background = 0x0001;   // the empty cell template
constexpr UINT Header = 0x0002;       // header, not current
constexpr UINT Lines = 0x0004;        // clear the body, all six price lines
constexpr UINT Bar = 0x0008;          // the change bar
constexpr UINT Lamps = 0x0010;        // change lamps in the blink phase
constexpr UINT AlarmLamp = 0x0020;    // lamp 5
constexpr UINT HeaderOn = 0x0100;     // header, current
constexpr UINT HeaderOff = 0x0200;    // header, not current
constexpr UINT FrameOn = 0x0400;      // the red current-cell frame
constexpr UINT FrameOff = 0x0800;     // the frame removed
constexpr UINT OpenLow = 0x1000;      // open (and low) line without clearing the body
constexpr UINT HighLow = 0x2000;      // high (and low) line without clearing the body
constexpr UINT CurrentLine = 0x4000;  // current line without clearing the body
// A full repaint leaves the change lamps to the blink, which lights only those of a running
// flash counter: they come dark from the background.
constexpr UINT Full = Background | Header | Lines | Bar | AlarmLamp;
}  // namespace BoardPaint

class CBoardCellPainter {
 public:
  virtual ~CBoardCellPainter() = default;

  // Paints the parts of the cell at (m_x, m_y) that the flags select for a group position; -1
  // (no issue) paints the background only.
  void Paint(CDC* dc, LONG position, UINT flags);
  // Makes the empty cell template at the cell size, compatible with dc.
  void BuildBackground(CDC* dc);
  // Paints a row label with its top-left corner at (x, y).
  void PaintLabel(CDC* dc, LONG x, LONG y);

  LONG m_position = -1;
  LONG m_x = 0;
  LONG m_y = 0;
  CBoardFonts m_fonts;
  // Off while painting an update region: its shape is not known, so a header drawn partly
  // outside it cannot be told from one drawn whole, and no shot is taken of it.
  bool m_takeHeaderShots = true;

 private:
  const IssueEntry* Entry() const;
  bool Marked() const;
  // The header from its shot, or drawn and its shot taken.
  int PaintHeader(CDC* dc, bool current);
  BoardHeaderLook HeaderLook(const IssueEntry& e, bool current) const;
  void DrawHeader(CDC* dc, const IssueEntry& e, bool current);
  int PaintLines(CDC* dc, UINT flags);
  int PaintBar(CDC* dc);
  int PaintLamps(CDC* dc);
  int PaintAlarmLamp(CDC* dc);

  CBitmap m_background;  // the empty cell, shared by every cell of the board
  CBoardHeaderShots m_headerShots;
};
