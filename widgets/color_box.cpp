/*
 * Paints a button as a plain block of one colour, handling WM_PAINT itself and leaving other
 * messages to the base class.
 */
#include "widgets/color_box.h"

#include "platform/afx/dc.h"

BEGIN_MESSAGE_MAP(CColorBox, CButton)
END_MESSAGE_MAP()

CColorBox::CColorBox() = default;

CColorBox::~CColorBox() = default;

void CColorBox::PaintSwatch() {
  if (m_hWnd == 0) return;
  CClientDC dc(this);
  RECT rect;
  GetClientRect(&rect);
  dc.FillSolidRect(&rect, m_color);
}

void CColorBox::DrawItem(DRAWITEMSTRUCT*) { PaintSwatch(); }

LRESULT CColorBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    // PaintSwatch draws through a client DC, which does not clear the update region; without this
    // call WM_PAINT would keep coming.
    ValidateRect(nullptr);
    DRAWITEMSTRUCT drawItem{};
    drawItem.CtlType = ODT_BUTTON;
    drawItem.CtlID = static_cast<UINT>(GetDlgCtrlID());
    drawItem.itemAction = ODA_DRAWENTIRE;
    drawItem.hwndItem = m_hWnd;
    GetClientRect(&drawItem.rcItem);
    DrawItem(&drawItem);
    return 0;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
