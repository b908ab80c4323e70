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
  if (d.menuBar == nullptr) {
    d.menuBar = new QMenuBar(d.outer);
    if (auto* layout = qobject_cast<QBoxLayout*>(d.outer->layout())) layout->insertWidget(0, d.menuBar);
  }
  DrawMenuBar();
  return TRUE;
}

void CWnd::DrawMenuBar() {
  CWndImpl& d = *impl_;
  if (d.menuBar != nullptr && d.menu != nullptr) FillMenuBar(d.menuBar, *d.menu, this);
}
