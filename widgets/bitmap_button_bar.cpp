/*
 * Draws and runs a bar of bitmap buttons, pictures, spacers and separators held in a fixed array
 * of slots. Painting is also the layout: LayOutAndDraw sets the items' rectangles, and hit
 * testing, tooltips and single-item repaints rely on those of the last paint. The mouse handlers
 * keep one hot and one pressed index and mirror them in item flags, which DrawItem turns into a
 * look. A timer started by hovering or pressing watches for the cursor leaving the bar, which
 * brings no mouse move. A completed click goes to the parent as a command.
 */
#include "widgets/bitmap_button_bar.h"

#include "libs/paintkit/paintkit.h"
#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"

namespace {

constexpr UINT_PTR kTrackTimer = 1;
constexpr UINT kTrackMs = 100;
// DrawItem switches on these bits together, so an item carrying two of them matches no case and is
// not drawn.
constexpr DWORD kKindMask = BBI_SPACER | BBI_SEPARATOR | BBI_BUTTON | BBI_PICTURE;

// The bar repaints whole when it is resized: its layout runs from the leading edge.
const char* BarClass() {
  // The static initialiser registers the class at the first call only, and wc is static too, so it
  // outlives that call.
  static const char* const name = [] {
    static const WNDCLASS wc{CS_HREDRAW | CS_VREDRAW, "TesvaneButtonBar", nullptr, nullptr, 0};
    AfxRegisterClass(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

bool Contains(const RECT& r, CPoint p) { return CRect(r).PtInRect(p); }

}  // namespace

BEGIN_MESSAGE_MAP(CBitmapButtonBar, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CBitmapButtonBar::CBitmapButtonBar(CWnd* parent) {
  // The rectangle is empty, so nothing shows until the bar is given a size.
  Create(BarClass(), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, parent, 0);
  if (m_hWnd != 0 && m_toolTip.Create(this)) {
    m_toolTip.Activate(TRUE);
    m_toolTip.SetDelayTime(TTDT_AUTOMATIC, 300);
  }
}

CBitmapButtonBar::~CBitmapButtonBar() {
  // The slots are emptied before the window goes, so a message arriving during DestroyWindow finds
  // no item to touch.
  for (int i = 0; i < kMaxItems; ++i) {
    delete m_items[i];
    m_items[i] = nullptr;
    m_used[i] = 0;
  }
  DestroyWindow();
}

// The sizes are read by AddItem for BBI_BARSIZE items, so they must be set before those are added;
// items already in the bar keep the sizes they have. Nothing is repainted here.
void CBitmapButtonBar::SetLayout(DWORD barStyle, WORD thickness, int itemWidth, int itemHeight, int bitmapWidth,
                                 int bitmapHeight, WORD spacerSize) {
  m_barStyle = barStyle;
  m_thickness = thickness;
  m_itemWidth = itemWidth;
  m_itemHeight = itemHeight;
  m_bitmapWidth = bitmapWidth;
  m_bitmapHeight = bitmapHeight;
  m_spacerSize = spacerSize;
  ActivateToolTips((barStyle & BBS_NOTIPS) ? FALSE : TRUE);
}

// Returns the slot taken, -1 when the bar is full, or a BBR_ code when the item is refused. An
// index out of range, such as -1, asks for the first free slot. The bar owns the item until its
// destructor, and the item gets its place at the next paint.
SHORT CBitmapButtonBar::AddItem(int index, DWORD flags, UINT commandId, UINT bitmapId, int width, int height,
                                int bitmapWidth, int bitmapHeight) {
  if (index < 0 || index >= kMaxItems) {
    index = -1;
    for (int i = 0; i < kMaxItems && index < 0; ++i) {
      if (!m_used[i]) index = i;
    }
    if (index < 0) return -1;
  }
  if (m_used[index]) return BBR_SLOT_USED;
  // A far item needs both a command and a bitmap; lacking one gives the same code as an occupied
  // slot.
  if ((flags & BBI_FAR) && (commandId == 0 || bitmapId == 0)) return BBR_SLOT_USED;
  // A far item with its own size must exceed its bitmap by at least 4 pixels each way: a width of
  // 24 takes a bitmap 20 wide, but 23 is refused.
  if ((flags & BBI_FAR) && !(flags & BBI_BARSIZE) &&
      (width == 0 || height == 0 || bitmapWidth == 0 || bitmapHeight == 0 || width - bitmapWidth < 4 ||
       height - bitmapHeight < 4)) {
    return BBR_BAD_SIZE;
  }
  auto* item = new ButtonBarItem;
  item->flags = flags;
  item->commandId = commandId;
  item->bitmapId = bitmapId;
  item->width = width;
  item->height = height;
  item->bitmapWidth = bitmapWidth;
  item->bitmapHeight = bitmapHeight;
  // The bar's sizes replace the ones passed in. A spacer gets the same length both ways, so it
  // works in a bar running either way.
  if (flags & BBI_BARSIZE) {
    if (flags & BBI_SPACER) {
      item->width = item->height = m_spacerSize;
    } else {
      item->width = m_itemWidth;
      item->height = m_itemHeight;
      item->bitmapWidth = m_bitmapWidth;
      item->bitmapHeight = m_bitmapHeight;
    }
  }
  // This comes after the bar sizes and overrides them; both lengths are set because the layout
  // reads the one along the bar.
  if (flags & BBI_SEPARATOR) item->width = item->height = 4;
  // A bitmap that does not load leaves the item empty: it draws nothing.
  if (flags & (BBI_BUTTON | BBI_PICTURE)) item->bitmap.LoadBitmap(bitmapId & 0xFFFF);
  m_items[index] = item;
  m_used[index] = 1;
  return static_cast<SHORT>(index);
}

// Gives null for an index out of range as well as for a free slot, so the mouse code can pass -1
// for "no item" without a test of its own.
ButtonBarItem* CBitmapButtonBar::UsedItem(int index) const {
  if (index < 0 || index >= kMaxItems || !m_used[index]) return nullptr;
  return m_items[index];
}

const ButtonBarItem* CBitmapButtonBar::Item(int index) const { return UsedItem(index); }

bool CBitmapButtonBar::IsEnabledButton(int index) const {
  const ButtonBarItem* item = UsedItem(index);
  return item != nullptr && (item->flags & BBI_BUTTON) && !(item->flags & BBI_DISABLED);
}

// True only when the flags really changed, which lets callers skip needless repaints.
bool CBitmapButtonBar::ChangeState(int index, DWORD bits, bool set) {
  ButtonBarItem* item = UsedItem(index);
  if (item == nullptr) return false;
  const DWORD before = item->flags;
  item->flags = set ? (before | bits) : (before & ~bits);
  return item->flags != before;
}

void CBitmapButtonBar::RepaintItem(int index) {
  ButtonBarItem* item = UsedItem(index);
  if (item == nullptr || m_hWnd == 0) return;
  // The rectangle dates from the last layout, which suffices because the item's state does not
  // move it. UpdateWindow paints at once instead of waiting for the message queue.
  InvalidateRect(&item->rect, FALSE);
  UpdateWindow();
}

SHORT CBitmapButtonBar::SetCheck(int index, BOOL checked, BOOL redraw) {
  ButtonBarItem* item = UsedItem(index);
  if (item == nullptr) return -1;
  if (!(item->flags & BBI_BUTTON)) return BBR_SLOT_USED;
  // Only the value 1 checks the button; any other value, even another nonzero one, clears the
  // check.
  if (ChangeState(index, BBI_CHECKED, checked == 1) && redraw) RepaintItem(index);
  return static_cast<SHORT>(index);
}

SHORT CBitmapButtonBar::Enable(int index, BOOL enable, BOOL redraw) {
  ButtonBarItem* item = UsedItem(index);
  if (item == nullptr) return -1;
  if (!(item->flags & BBI_BUTTON)) return BBR_SLOT_USED;
  // The flag is the reverse of the argument, and only the value 1 enables.
  if (ChangeState(index, BBI_DISABLED, enable != 1) && redraw) RepaintItem(index);
  return static_cast<SHORT>(index);
}

SHORT CBitmapButtonBar::ShowItem(int index, BOOL show, BOOL redraw) {
  if (UsedItem(index) == nullptr) return -1;
  // The whole bar is repainted because the items behind this one move up or back.
  if (ChangeState(index, BBI_HIDDEN, show != 1) && redraw) Redraw();
  return static_cast<SHORT>(index);
}

// The lowest slot wins when several items share a command id.
SHORT CBitmapButtonBar::FindById(UINT commandId) const {
  for (int i = 0; i < kMaxItems; ++i) {
    if (m_used[i] && m_items[i]->commandId == commandId) return static_cast<SHORT>(i);
  }
  return -1;
}

SHORT CBitmapButtonBar::SetCheckById(UINT commandId, BOOL checked, BOOL redraw) {
  const SHORT index = FindById(commandId);
  return index < 0 ? SHORT{-1} : SetCheck(index, checked, redraw);
}

SHORT CBitmapButtonBar::EnableById(UINT commandId, BOOL enable, BOOL redraw) {
  const SHORT index = FindById(commandId);
  return index < 0 ? SHORT{-1} : Enable(index, enable, redraw);
}

SHORT CBitmapButtonBar::SetItemBitmap(int index, UINT bitmapId, BOOL redraw) {
  ButtonBarItem* item = UsedItem(index);
  if (item == nullptr) return -1;
  // The old bitmap is released first, since the object holds one handle at a time. The item's size
  // stays as it was, even if the new bitmap differs.
  item->bitmap.DeleteObject();
  item->bitmapId = bitmapId;
  item->bitmap.LoadBitmap(bitmapId & 0xFFFF);
  if (redraw) RepaintItem(index);
  return static_cast<SHORT>(index);
}

// Spacers, separators and disabled buttons are found too, so callers check with IsEnabledButton
// before acting. A hidden item has an empty rectangle and cannot be hit.
SHORT CBitmapButtonBar::ItemFromPoint(int x, int y) const {
  for (int i = 0; i < kMaxItems; ++i) {
    if (m_used[i] && Contains(m_items[i]->rect, CPoint(x, y))) return static_cast<SHORT>(i);
  }
  return -1;
}

void CBitmapButtonBar::ActivateToolTips(BOOL on) {
  if (m_hWnd != 0) m_toolTip.Activate(on);
}

void CBitmapButtonBar::Redraw() {
  if (m_hWnd == 0) return;
  InvalidateRect(nullptr, FALSE);
  UpdateWindow();
}

BOOL CBitmapButtonBar::PreTranslateMessage(MSG* msg) {
  // The tooltip learns of the mouse from the messages relayed here.
  if (m_hWnd != 0) m_toolTip.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

LRESULT CBitmapButtonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Controls the owner placed in the bar notify the bar, their parent; the owner handles them.
  if (message == WM_COMMAND && GetParent() != nullptr) GetParent()->PostMessage(WM_COMMAND, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

void CBitmapButtonBar::OnPaint() {
  CPaintDC dc(this);
  LayOutAndDraw(&dc);
}

// Walks the slots in index order, so the slot number decides the place in the bar. It also
// refreshes each button's tooltip area, which keeps the tips in step with what is drawn.
void CBitmapButtonBar::LayOutAndDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  GD_Draw3DBox(dc, client, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  const bool vertical = IsVertical();
  CRect work = client;
  work.DeflateRect(2, 2);
  // Along the bar and across it, whichever way it runs.
  const int crossNear = vertical ? work.left : work.top;
  const int crossFar = vertical ? work.right : work.bottom;
  const int alongEnd = vertical ? work.bottom : work.right;
  auto place = [vertical](RECT& r, int alongFrom, int alongTo, int crossFrom, int crossTo) {
    r = vertical ? RECT{crossFrom, alongFrom, crossTo, alongTo} : RECT{alongFrom, crossFrom, alongTo, crossTo};
  };
  // Each item starts one pixel past the end of the one before: two buttons 24 wide span 5 to 29
  // and 30 to 54.
  int pos = 4;
  for (int i = 0; i < kMaxItems; ++i) {
    ButtonBarItem* item = UsedItem(i);
    if (item == nullptr) continue;
    if (item->flags & BBI_HIDDEN) {
      // A hidden item takes no length, so pos stays, and its tip is removed with it.
      place(item->rect, pos, pos, crossNear, crossFar);
      if (item->flags & BBI_BUTTON) m_toolTip.DelTool(this, item->commandId);
      continue;
    }
    const int from = pos + 1;
    const int to = from + (vertical ? item->height : item->width);
    pos = to;
    // An item running past the end still gets its rectangle but is left undrawn, never cut in
    // half.
    const bool fits = to <= alongEnd;
    if (item->flags & (BBI_BUTTON | BBI_PICTURE)) {
      const int size = vertical ? item->width : item->height;
      // With an inner span of 2 to 30 and a size of 24, a near item starts at 2, a far one at 6
      // and a centred one at 4.
      const int crossFrom = (item->flags & BBI_NEAR) ? crossNear
                            : (item->flags & BBI_FAR) ? crossFar - size
                                                       : (crossNear + crossFar) / 2 - size / 2;
      place(item->rect, from, to, crossFrom, crossFrom + size);
      if (item->flags & BBI_BUTTON) {
        // The old tool is removed first, because its rectangle may have moved and adding alone
        // would register the same id again at every paint.
        m_toolTip.DelTool(this, item->commandId);
        m_toolTip.AddTool(this, item->commandId, &item->rect, item->commandId);
      }
      if (fits) DrawItem(dc, item);
    } else if (item->flags & (BBI_SPACER | BBI_SEPARATOR)) {
      place(item->rect, from, to, crossNear, crossFar);
      if (fits && (item->flags & BBI_SEPARATOR)) DrawItem(dc, item);
    }
  }
}

void CBitmapButtonBar::DrawItem(CDC* dc, ButtonBarItem* item) {
  const RECT& r = item->rect;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  switch (item->flags & kKindMask) {
    case BBI_BUTTON: {
      // The bitmap is centred: 16 in a width of 24 leaves 4 on each side. The states below then
      // shift it by one pixel to look pushed in or lifted.
      int x = r.left + (item->width - item->bitmapWidth) / 2;
      int y = r.top + (item->height - item->bitmapHeight) / 2;
      const DWORD f = item->flags;
      int mode = 0;
      // The order decides which state shows: disabled hides the rest, and a checked button under
      // the cursor looks pressed.
      if (f & BBI_DISABLED) {
        GD_DrawRect(dc, r, face);
        mode = 1;
      } else if ((f & BBI_PRESSED) || ((f & BBI_HOT) && (f & BBI_CHECKED))) {
        GD_Draw3DBox(dc, r, GD_SUNKEN, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
        ++x, ++y;
      } else if (f & BBI_HOT) {
        GD_Draw3DBox(dc, r, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
        --x, --y;
      } else if (f & BBI_CHECKED) {
        GD_Draw3DBox(dc, r, GD_CHECKED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
        ++x, ++y;
      } else {
        // Filling with the face colour wipes the frame a former state left.
        GD_DrawRect(dc, r, face);
      }
      GD_DrawTransBitmap(dc, &item->bitmap, x, y, mode, kBarTransparentColor, -1, -1);
      break;
    }
    case BBI_PICTURE:
      GD_DrawRect(dc, r, face);
      GD_DrawTransBitmap(dc, &item->bitmap, r.left, r.top, 0, kBarTransparentColor, -1, -1);
      break;
    case BBI_SEPARATOR: {
      // The item still keeps its gap in the bar.
      if (item->flags & BBI_NOLINE) break;
      RECT line = r;
      if (IsVertical()) {
        const int mid = (r.top + r.bottom) / 2;
        line.top = mid - 1;
        line.bottom = mid + 1;
      } else {
        // The line is two pixels thick in the middle of the gap: from 30 to 34 the middle is 32
        // and the line runs from 31 to 33.
        const int mid = (r.left + r.right) / 2;
        line.left = mid - 1;
        line.right = mid + 1;
      }
      GD_Draw3DBox(dc, line, (item->flags & BBI_LINESTYLE2) ? GD_THIN : GD_FLAT, kGdDefault, kGdDefault,
                   kGdDefault, kGdDefault);
      break;
    }
    default:
      break;
  }
}

void CBitmapButtonBar::OnLButtonDown(UINT, CPoint point) {
  const SHORT before = m_pressedIndex;
  // The index is kept even for a spacer or a disabled button; the release or a move off the item
  // clears it.
  m_pressedIndex = ItemFromPoint(point.x, point.y);
  // A press beside the items, or a second one on the item still held, only gives the parent the
  // focus.
  if (m_pressedIndex < 0 || m_pressedIndex == before) {
    if (GetParent() != nullptr) GetParent()->SetFocus();
    return;
  }
  if (!IsEnabledButton(m_pressedIndex)) return;
  ChangeState(m_pressedIndex, BBI_PRESSED, true);
  RepaintItem(m_pressedIndex);
  // The mouse is not captured, so the timer must notice the cursor leaving the bar with the button
  // down.
  SetTimer(kTrackTimer, kTrackMs);
}

void CBitmapButtonBar::OnMouseMove(UINT, CPoint point) {
  // While an item is held, hot tracking rests. Leaving the item cancels the press, and coming back
  // does not restore it.
  if (m_pressedIndex >= 0) {
    const ButtonBarItem* pressed = UsedItem(m_pressedIndex);
    if (pressed != nullptr && Contains(pressed->rect, point)) return;
    KillTimer(kTrackTimer);
    if (ChangeState(m_pressedIndex, BBI_PRESSED, false)) RepaintItem(m_pressedIndex);
    m_pressedIndex = -1;
    return;
  }
  const SHORT hot = ItemFromPoint(point.x, point.y);
  // Most moves stay within one item and end here without a repaint.
  if (hot == m_hotIndex) return;
  KillTimer(kTrackTimer);
  const SHORT old = m_hotIndex;
  m_hotIndex = hot;
  // The old button is restored before the new one lights up, so two buttons are not shown hot
  // together.
  if (IsEnabledButton(old) && ChangeState(old, BBI_HOT, false)) RepaintItem(old);
  if (IsEnabledButton(hot)) {
    ChangeState(hot, BBI_HOT, true);
    RepaintItem(hot);
    SetTimer(kTrackTimer, kTrackMs);
  }
}

void CBitmapButtonBar::OnLButtonUp(UINT, CPoint point) {
  if (m_pressedIndex < 0) return;
  const SHORT index = m_pressedIndex;
  // Cleared before the command is sent, so a handler that brings further mouse messages finds no
  // press pending.
  m_pressedIndex = -1;
  // A hot item still needs the timer to notice the cursor leaving.
  if (m_hotIndex < 0) KillTimer(kTrackTimer);
  // A button disabled while it was held sends no command.
  if (!IsEnabledButton(index)) return;
  ButtonBarItem* item = m_items[index];
  // A release away from the pressed button cancels the press, even when no move came between.
  if (!Contains(item->rect, point)) {
    if (ChangeState(index, BBI_PRESSED, false)) RepaintItem(index);
    return;
  }
  item->flags &= ~BBI_PRESSED;
  // The check flips before the command goes out, so the parent's handler reads the new state.
  if (item->flags & BBI_TOGGLE) item->flags ^= BBI_CHECKED;
  RepaintItem(index);
  // The command reaches the parent's handlers directly, as a menu command with that id would.
  if (GetParent() != nullptr) GetParent()->OnCmdMsg(item->commandId, CN_COMMAND, nullptr, nullptr);
}

void CBitmapButtonBar::OnTimer(UINT_PTR id) {
  if (id != kTrackTimer) {
    CWnd::OnTimer(id);
    return;
  }
  POINT cursor{};
  // The cursor and the window rectangle are both in screen coordinates, so they compare directly.
  GetCursorPos(&cursor);
  CRect window;
  GetWindowRect(&window);
  // Inside the bar the mouse messages do the tracking, and the timer keeps running.
  if (window.PtInRect(cursor)) return;
  ClearTracking();
}

void CBitmapButtonBar::ClearTracking() {
  KillTimer(kTrackTimer);
  const SHORT hot = m_hotIndex;
  const SHORT pressed = m_pressedIndex;
  // Both indexes are reset before the repaints, from copies taken above; an index of -1 changes
  // nothing in ChangeState.
  m_hotIndex = m_pressedIndex = -1;
  if (ChangeState(hot, BBI_HOT, false)) RepaintItem(hot);
  if (ChangeState(pressed, BBI_PRESSED, false)) RepaintItem(pressed);
}
