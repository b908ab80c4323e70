/*
 * Draws the filter strip and turns mouse input into filter changes. OnPaint gets the texts from
 * GetFieldText and stores the rectangles DrawField returns; hit-testing reads them, so no field
 * can become hot before the first paint. OnMouseMove tracks the hot field, a press arms it, and
 * the release sends the open command or calls ShowMenu. The menu's choice comes back to
 * OnFilterCommand, which decodes year items against the m_menuYear that ShowMenu left, updates
 * g_dealBook, tells the parent and repaints.
 */
#include "journal/deal_filter_bar.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "journal/engine/deal_book.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/dc.h"
#include "platform/afx/menu.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "resources/frame_commands.h"
#include "resources/journal_commands.h"

namespace {

// Single line, vertically centred, centred.
constexpr UINT kFieldText = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

}  // namespace

CDealFilterBar::CDealFilterBar() = default;

// The command range is handled here because ShowMenu names this window as the owner of its popup
// menus, so their WM_COMMAND messages arrive at the bar.
BEGIN_MESSAGE_MAP(CDealFilterBar, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_COMMAND_RANGE(ID_FILTER_FIRST, ID_FILTER_LAST, OnFilterCommand)
END_MESSAGE_MAP()

BOOL CDealFilterBar::Create(CWnd* parent) {
  return CWnd::Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), parent, 0);
}

void CDealFilterBar::SetListFont(CFont* font, int rowHeight) {
  m_font = font;
  m_rowHeight = rowHeight;
}

int CDealFilterBar::OnCreate(CREATESTRUCT*) { return static_cast<int>(Default()); }

void CDealFilterBar::OnSize(UINT, int, int) { Default(); }

// Needs no window, so the print job calls it too for its filter line. The caption is set to a
// string literal, which stays valid after the return; a field outside 0-5 gives two empty texts.
std::string CDealFilterBar::GetFieldText(int field, const char** caption) {
  const CDealBook& book = g_dealBook;
  const DWORD mask = book.filterMask;
  auto year = [](LONG y) {
    char text[32];
    std::snprintf(text, sizeof text, "%4d年", static_cast<int>(y));
    return std::string(text);
  };
  switch (field) {
    case 0: {
      *caption = "ﾌｧｲﾙ名";
      char title[256];
      book.GetFileTitle(title);
      return title;
    }
    case 1:
      *caption = "仕込年度";
      return mask & DealFilterBit::ByBuyYear ? year(book.filterBuyYear) : "全て";
    case 2:
      *caption = "決済年度";
      return mask & DealFilterBit::BySettleYear ? year(book.filterSettleYear) : "全て";
    case 3:
      *caption = "注文";
      // The whole four-bit group is compared, so one bit alone names a kind while none or several
      // read as 全て: mask 0x102 gives 0x100 and 現物, 0x300 falls to the default.
      switch (mask & 0xF00) {
        case 0x100: return "現物";
        case 0x200: return "信用買い";
        case 0x400: return "信用売り";
        default: return "全て";
      }
    case 4:
      *caption = "状態";
      switch (mask & 15) {
        case 2: return "決済";
        case 4: return "保有";
        default: return "全て";
      }
    case 5:
      *caption = "課税";
      switch (mask & 0xF00000) {
        case 0x100000: return "源泉";
        case 0x200000: return "申告";
        default: return "全て";
      }
    default:
      *caption = "";
      return "";
  }
}

// Painting ---------------------------------------------------------------------------------------

void CDealFilterBar::OnPaint() {
  CPaintDC dc(this);
  GetClientRect(&m_client);
  GD_Draw3DBox(&dc, m_client, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  CFont* oldFont = m_font ? dc.SelectObject(m_font) : nullptr;
  dc.SetTextColor(GetSysColor(COLOR_MENUTEXT));
  int x = 2;
  for (int field = 0; field < kFields; ++field) {
    const char* caption = "";
    const std::string value = GetFieldText(field, &caption);
    m_fieldRects[field] = DrawField(dc, x, 2, caption, value.c_str());
    // Each field starts at the right edge of the one before, so a longer value shifts those after
    // it and the rectangles must be stored again on each paint.
    x = m_fieldRects[field].right;
  }
  // The individual list's issue, on a line of its own; it is not a field that takes clicks.
  if (g_dealBook.listMode == 1) {
    const std::string issue =
        CDealBook::FormatIssue(g_dealBook.singleMarket, g_dealBook.singleCode, g_dealBook.singleName);
    DrawField(dc, 2, (m_client.top + m_client.bottom) / 2, "銘柄名", issue.c_str());
  }
  if (oldFont) dc.SelectObject(oldFont);
}

RECT CDealFilterBar::DrawField(CDC& dc, int x, int y, const char* caption, const char* value) const {
  const CSize c = dc.GetTextExtent(caption, static_cast<int>(std::strlen(caption)));
  const CSize v = dc.GetTextExtent(value, static_cast<int>(std::strlen(value)));
  // Each part is as wide as its text plus its height, for spacing.
  const int captionWidth = c.cx + c.cy;
  const int valueWidth = v.cx + v.cy;
  // The 4 extra pixels are a 2-pixel margin on either side, which makes the two boxes meet. At x =
  // 2, a 40 x 12 caption and a 60 x 12 value get widths 52 and 72: the field spans 2-130, the
  // caption box 4-56 and the value box 56-128.
  const RECT field{x, y, x + captionWidth + valueWidth + 4, y + RowHeight(dc) + 2};
  dc.SetBkMode(TRANSPARENT);
  RECT captionBox{field.left + 2, field.top + 2, field.left + 2 + captionWidth, field.bottom - 2};
  dc.DrawText(caption, -1, &captionBox, kFieldText);
  CRect valueBox(field.right - 2 - valueWidth, field.top + 2, field.right - 2, field.bottom - 2);
  GD_Draw3DBox(&dc, valueBox, GD_SUNKEN, ~GetSysColor(COLOR_MENUTEXT), kGdDefault, kGdDefault, kGdDefault);
  valueBox.DeflateRect(1, 1);
  dc.DrawText(value, -1, &valueBox, kFieldText);
  dc.SetBkMode(OPAQUE);
  return field;
}

int CDealFilterBar::RowHeight(CDC& dc) const {
  // A height set by SetListFont wins; without one, a font 12 pixels high gives 12 + 6 = 18.
  if (m_rowHeight > 0) return m_rowHeight;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  return tm.tmHeight + tm.tmHeight / 2;
}

void CDealFilterBar::DrawFieldBox(CDC& dc, const RECT& rect, int look) const {
  switch (look) {
    // Covers an earlier hover frame with the button face colour, so the hover state can change
    // without repainting the bar.
    case 0: GD_DrawFrameRect(&dc, rect, GetSysColor(COLOR_BTNFACE)); break;
    case 1: GD_Draw3DBox(&dc, rect, GD_THIN, kGdDefault, kGdDefault, kGdDefault, kGdDefault); break;
    case 2: GD_Draw3DBox(&dc, rect, GD_FLAT, kGdDefault, kGdDefault, kGdDefault, kGdDefault); break;
    case 3:
      GD_Draw3DBox(&dc, rect, GD_SUNKEN, ~GetSysColor(COLOR_MENUTEXT), kGdDefault, kGdDefault, kGdDefault);
      break;
    case 4: GD_Draw3DBox(&dc, rect, GD_SUNKEN, 0xE00000, kGdDefault, kGdDefault, kGdDefault); break;
    default: break;
  }
}

void CDealFilterBar::DrawFieldBox(int field, int look) {
  // OnMouseMove passes -1 when no field was hot; the check turns that into a no-op and guards the
  // array index.
  if (field < 0 || field >= kFields) return;
  CClientDC dc(this);
  DrawFieldBox(dc, m_fieldRects[field], look);
}

// Mouse ------------------------------------------------------------------------------------------

int CDealFilterBar::FieldAt(CPoint point) const {
  // PtInRect leaves out the right and bottom edges, so the edge two neighbours share belongs to
  // the right-hand one. The zero rectangles before the first paint contain no point.
  for (int field = 0; field < kFields; ++field)
    if (CRect(m_fieldRects[field]).PtInRect(point)) return field;
  return -1;
}

void CDealFilterBar::OnMouseMove(UINT, CPoint point) {
  const int field = FieldAt(point);
  if (field < 0) {
    if (m_hotField >= 0) {
      DrawFieldBox(m_hotField, 0);
      m_hotField = -1;
      ReleaseCapture();
      // Leaving the fields drops the press, so coming back with the button still down and
      // releasing it there does nothing.
      m_pressed = 0;
    }
  } else if (field != m_hotField) {
    DrawFieldBox(m_hotField, 0);
    DrawFieldBox(field, 1);
    m_hotField = field;
    // Held while a field is hot, so that the pointer leaving the bar is seen.
    SetCapture();
  }
  Default();
}

void CDealFilterBar::OnLButtonDown(UINT, CPoint) {
  if (m_hotField >= 0) {
    m_pressed = 1;
    DrawFieldBox(m_hotField, 2);
  }
  Default();
}

void CDealFilterBar::OnLButtonUp(UINT, CPoint) {
  if (m_pressed && m_hotField >= 0) {
    m_pressed = 0;
    // A copy, since the popup menu runs its own message loop and m_hotField may have changed by
    // the time the frame is erased below.
    const int field = m_hotField;
    if (field == 0) {
      // The same path as the menu command, with its save question.
      if (CWnd* frame = GetTopLevelParent()) frame->SendMessage(WM_COMMAND, ID_JOURNAL_OPEN, 0);
    } else {
      ShowMenu(m_fieldRects[field].left, m_fieldRects[field].bottom, field);
      DrawFieldBox(field, 0);
    }
  }
  Default();
}

// Menus and their commands -----------------------------------------------------------------------

void CDealFilterBar::ShowMenu(int x, int y, int field) {
  CMenu menu;
  menu.CreatePopupMenu();
  // Ids count up from first in the order of the texts, so the lists below must keep the order of
  // the command constants.
  auto items = [&menu](UINT first, std::initializer_list<const char*> texts) {
    UINT id = first;
    for (const char* text : texts) menu.AppendMenu(MF_STRING, id++, text);
  };
  auto years = [&](UINT all) {
    // Dividing by 10000 leaves the year: 20250314 gives 2025. It is kept because a year command
    // carries just the item's position, and OnFilterCommand must count from the same year the menu
    // showed.
    m_menuYear = CDealBook::Today() / 10000;
    menu.AppendMenu(MF_STRING, all, "全て");
    for (UINT i = 0; i < kFilterYears; ++i) {
      char text[32];
      std::snprintf(text, sizeof text, "%4d年度", m_menuYear - static_cast<LONG>(i));
      // The id after the 全て item must be the matching YEAR_FIRST constant, from which
      // OnFilterCommand counts back. With 2025 on top, i = 2 shows 2023年度 and returns as
      // YEAR_FIRST + 2, again 2023.
      menu.AppendMenu(MF_STRING, all + 1 + i, text);
    }
  };
  switch (field) {
    case 1: years(ID_FILTER_BUY_YEAR_ALL); break;
    case 2: years(ID_FILTER_SETTLE_YEAR_ALL); break;
    case 3: items(ID_FILTER_KIND_ALL, {"全て", "現物", "信用買い", "信用売り"}); break;
    case 4: items(ID_FILTER_STATE_ALL, {"全て", "決済", "保有"}); break;
    case 5: items(ID_FILTER_TAX_ALL, {"全て", "源泉", "申告"}); break;
    default: break;
  }
  CPoint at(x, y);
  // TrackPopupMenu takes screen coordinates, while the field rectangles are client ones.
  ClientToScreen(&at);
  menu.TrackPopupMenu(TPM_LEFTALIGN, at.x, at.y, this);
}

void CDealFilterBar::OnFilterCommand(UINT id) {
  CDealBook& book = g_dealBook;
  DWORD m = book.filterMask;
  LONG buyYear = book.filterBuyYear;
  LONG settleYear = book.filterSettleYear;
  switch (id) {
    case ID_FILTER_KIND_ALL: m &= ~0xF00u; break;
    // A choice clears the other three bits of its group, sets its own and leaves the other groups
    // alone: cash on 0x402 gives (0x402 & ~0xE00) | 0x100 = 0x102.
    case ID_FILTER_KIND_CASH: m = (m & ~0xE00u) | 0x100; break;
    case ID_FILTER_KIND_MARGIN_BUY: m = (m & ~0xD00u) | 0x200; break;
    case ID_FILTER_KIND_MARGIN_SELL: m = (m & ~0xB00u) | 0x400; break;
    case ID_FILTER_STATE_ALL: m &= ~15u; break;
    case ID_FILTER_STATE_SETTLED: m = (m & ~13u) | 2; break;
    case ID_FILTER_STATE_HELD: m = (m & ~11u) | 4; break;
    case ID_FILTER_TAX_ALL: m &= ~0xF00000u; break;
    case ID_FILTER_TAX_WITHHELD: m = (m & ~0xE00000u) | 0x100000; break;
    case ID_FILTER_TAX_DECLARED: m = (m & ~0xD00000u) | 0x200000; break;
    // Dropping the bit leaves the stored year as it was; GetFieldText ignores that year while the
    // bit is clear.
    case ID_FILTER_BUY_YEAR_ALL: m &= ~DealFilterBit::ByBuyYear; break;
    case ID_FILTER_SETTLE_YEAR_ALL: m &= ~DealFilterBit::BySettleYear; break;
    default:
      if (id >= ID_FILTER_BUY_YEAR_FIRST && id < ID_FILTER_BUY_YEAR_FIRST + kFilterYears) {
        m |= DealFilterBit::ByBuyYear;
        buyYear = m_menuYear - static_cast<LONG>(id - ID_FILTER_BUY_YEAR_FIRST);
      } else if (id >= ID_FILTER_SETTLE_YEAR_FIRST && id < ID_FILTER_SETTLE_YEAR_FIRST + kFilterYears) {
        m |= DealFilterBit::BySettleYear;
        settleYear = m_menuYear - static_cast<LONG>(id - ID_FILTER_SETTLE_YEAR_FIRST);
      }
      break;
  }
  // Choosing what is already set must not cost the parent a rebuild of its rows.
  if (m == book.filterMask && buyYear == book.filterBuyYear && settleYear == book.filterSettleYear) return;
  // Stored before the message goes out: SendMessage runs the parent's handler at once, and it
  // would otherwise work from the old filters.
  book.filterMask = m;
  book.filterBuyYear = buyYear;
  book.filterSettleYear = settleYear;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, ID_ASSET_FILTER_CHANGED, 0);
  InvalidateRect(nullptr, TRUE);
  UpdateWindow();
}
