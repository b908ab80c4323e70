#include <QBoxLayout>
#include <QMenuBar>

#include "platform/afx/menu.h"
#include "platform/afx/menu_qt.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"

CMenu* CWnd::GetMenu() const { return impl_->menu; }

BOOL CWnd::SetMenu(CMenu* menu) {
  CWndImpl& d = *impl_;
  if (!d.IsTopLevel() || d.outer == nullptr) return FALSE;
  d.menu = menu;
  if (menu == nullptr) {
    delete d.menuBar;
    d.menuBar = nullptr;
    return TRUE;
  }
  if (d.menuBar != nullptr) {
    DrawMenuBar();
    return TRUE;
  }
  d.menuBar = new QMenuBar(d.outer);
  auto* layout = qobject_cast<QBoxLayout*>(d.outer->layout());
  if (layout != nullptr) layout->insertWidget(0, d.menuBar);
  DrawMenuBar();
  // Set on a shown window, the menu bar shows at once and the client area below it shrinks, as
  // in Win32 (Qt would show it in a later turn of the event loop).
  if (d.outer->isVisible()) {
    d.menuBar->show();
    if (layout != nullptr) layout->activate();
  }
  return TRUE;
}

void CWnd::DrawMenuBar() {
  CWndImpl& d = *impl_;
  if (d.menuBar != nullptr && d.menu != nullptr) FillMenuBar(d.menuBar, *d.menu, this);
}
