// CBitmapButtonBar: a tool bar of up to 50 items in a row or a column (bitmap buttons, pictures,
// separators, spacers), drawn with Paintkit. A click on a button routes its command id to the
// parent's command handling, as a menu command would; child controls that an owner places in
// the bar have their WM_COMMAND notifications passed on to the parent.
#pragma once

#include "platform/afx/gdi.h"
#include "platform/afx/tooltip.h"
#include "platform/afx/wnd.h"

// Bar styles.
constexpr DWORD BBS_VERTICAL = 0x1;   // items run top to bottom
constexpr DWORD BBS_NOTIPS = 0x4;     // SetLayout deactivates the tooltips

// Item flags: sizing, placement, kind and state.
constexpr DWORD BBI_BARSIZE = 0x2;          // sizes come from the bar's layout
constexpr DWORD BBI_NEAR = 0x10;            // against the top (left in a vertical bar)
constexpr DWORD BBI_FAR = 0x20;             // against the bottom (right in a vertical bar)
constexpr DWORD BBI_SPACER = 0x100;         // an empty gap
constexpr DWORD BBI_SEPARATOR = 0x200;      // a short etched line, 4 x 4
constexpr DWORD BBI_BUTTON = 0x400;         // a bitmap button
constexpr DWORD BBI_PICTURE = 0x800;        // a bitmap drawn flat
constexpr DWORD BBI_TOGGLE = 0x1000;        // a click toggles the checked state
constexpr DWORD BBI_NOLINE = 0x10000;       // a separator that is not drawn
constexpr DWORD BBI_LINESTYLE2 = 0x20000;   // a separator in the second line style
constexpr DWORD BBI_DISABLED = 0x100000;
constexpr DWORD BBI_CHECKED = 0x200000;
constexpr DWORD BBI_PRESSED = 0x400000;
constexpr DWORD BBI_HOT = 0x800000;
constexpr DWORD BBI_HIDDEN = 0x1000000;

// The colour of a bitmap's pixels that are left out when it is drawn.
constexpr COLORREF kBarTransparentColor = 0x808000;

// AddItem's refusals (besides -1 when no slot is free).
constexpr SHORT BBR_SLOT_USED = -50;   // the slot is taken, or a far-placed item lacks its ids
constexpr SHORT BBR_BAD_SIZE = -51;    // a far-placed item's sizes do not fit its bitmap

struct ButtonBarItem {
  DWORD flags = 0;
  UINT commandId = 0;
  UINT bitmapId = 0;
  int width = 0;
  int height = 0;
  int bitmapWidth = 0;
  int bitmapHeight = 0;
  CBitmap bitmap;
  RECT rect{};  // where the last layout placed it, in client coordinates
};

class CBitmapButtonBar : public CWnd {
 public:
  static constexpr int kMaxItems = 50;

  // Creates the bar as a visible child of parent with an empty rectangle and an active tooltip
  // control (300 ms delay).
  explicit CBitmapButtonBar(CWnd* parent);
  ~CBitmapButtonBar() override;

  // Stores the bar's layout; BBS_NOTIPS in barStyle deactivates the tooltips, else they are
  // activated.
  void SetLayout(DWORD barStyle, WORD thickness, int itemWidth, int itemHeight, int bitmapWidth,
                 int bitmapHeight, WORD spacerSize);
  // Adds an item in slot index (outside 0-49: the first free slot): the slot, or -1 (no free
  // slot), BBR_SLOT_USED or BBR_BAD_SIZE. Nothing is repainted.
  SHORT AddItem(int index, DWORD flags, UINT commandId, UINT bitmapId, int width, int height,
                int bitmapWidth, int bitmapHeight);
  // Check, enable and show by slot: the slot, -1 for a bad or empty slot; SetCheck and Enable
  // give BBR_SLOT_USED for an item that is not a button. With redraw a change shows at once.
  SHORT SetCheck(int index, BOOL checked, BOOL redraw);
  SHORT Enable(int index, BOOL enable, BOOL redraw);
  SHORT ShowItem(int index, BOOL show, BOOL redraw);
  // The first slot with that command id, or -1.
  SHORT FindById(UINT commandId) const;
  // Check and enable by command id; -1 when no item has it.
  SHORT SetCheckById(UINT commandId, BOOL checked, BOOL redraw);
  SHORT EnableById(UINT commandId, BOOL enable, BOOL redraw);
  // Replaces a slot's bitmap with resource bitmapId: the slot, or -1 for a bad or empty slot.
  SHORT SetItemBitmap(int index, UINT bitmapId, BOOL redraw);
  // The first used slot whose last placed rectangle holds the point, or -1.
  SHORT ItemFromPoint(int x, int y) const;
  void ActivateToolTips(BOOL on);
  // Repaints the whole bar at once, without erasing.
  void Redraw();

  // The item of a slot, nullptr for an empty one (for owners and tests that read its state).
  const ButtonBarItem* Item(int index) const;
  CToolTipCtrl* ToolTip() { return &m_toolTip; }

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DWORD m_barStyle = 0x400;
  WORD m_thickness = 30;  // kept for the owner's layout
  int m_itemWidth = 26;
  int m_itemHeight = 26;
  int m_bitmapWidth = 20;
  int m_bitmapHeight = 20;
  WORD m_spacerSize = 20;
  ButtonBarItem* m_items[kMaxItems] = {};
  BYTE m_used[kMaxItems] = {};
  CToolTipCtrl m_toolTip;
  SHORT m_hotIndex = -1;
  SHORT m_pressedIndex = -1;

 protected:
  DECLARE_MESSAGE_MAP()

  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);

 private:
  bool IsVertical() const { return (m_barStyle & BBS_VERTICAL) != 0; }
  ButtonBarItem* UsedItem(int index) const;
  bool IsEnabledButton(int index) const;
  // Sets or clears state bits of a slot's item; true when they changed.
  bool ChangeState(int index, DWORD bits, bool set);
  // Repaints one item's rectangle at once.
  void RepaintItem(int index);
  // Places every item from the leading edge (renewing the buttons' tooltips) and draws those
  // that fit.
  void LayOutAndDraw(CDC* dc);
  void DrawItem(CDC* dc, ButtonBarItem* item);
  // Ends hover and press tracking: both items lose their state and the timer stops.
  void ClearTracking();
};
