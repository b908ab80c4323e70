/*
 * Mirrors a CMenu tree in Qt menus and turns a triggered action back into a command id. Fill
 * builds one QMenu per sub-menu, and each rebuilds itself when about to show, after its owner has
 * had the chance to update the items. A choice is written to the chosen pointer for a popup run by
 * RunPopupMenu, or posted through ChooseCommand when that pointer is null, as for a menu bar. The
 * Qt connections refer to the CMenus directly, so these must outlive the Qt menus.
 */
#include "platform/afx/menu_qt.h"

#include <QAction>
#include <QPointer>

#include "platform/afx/popup_menu.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/wnd.h"
#include "platform/win/test_hooks.h"

namespace {

std::function<UINT(const CMenu&)> g_chooser;

// Declared ahead because Fill and Refresh call each other.
void Fill(QMenu* qmenu, CMenu& menu, CWnd* owner, UINT* chosen);

// Brings the actions in line with the items after the owner updated them.
void Refresh(QMenu* qmenu, CMenu& menu, CWnd* owner, UINT* chosen) {
  qmenu->clear();
  Fill(qmenu, menu, owner, chosen);
}

void Fill(QMenu* qmenu, CMenu& menu, CWnd* owner, UINT* chosen) {
  const auto& items = menu.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CMenu::Item& item = items[i];
    if (item.flags & MF_SEPARATOR) {
      qmenu->addSeparator();
    } else if (item.popup) {
      QMenu* sub = qmenu->addMenu(MenuItemText(item.text));
      sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      CMenu* subMenu = item.popup.get();
      // The message goes out before the refresh, so checks and graying set by its handler show in
      // this opening. The sub-menu's address is captured rather than the item's, which may move
      // when the parent's list changes.
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subMenu, owner, chosen, i] {
        if (owner != nullptr && owner->m_hWnd != 0) {
          owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(subMenu), static_cast<LPARAM>(i));
        }
        Refresh(sub, *subMenu, owner, chosen);
      });
      Fill(sub, *subMenu, owner, chosen);
    } else {
      QAction* action = qmenu->addAction(MenuItemText(item.text));
      action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      // Qt toggles a checkable action when it is triggered; the mark still follows the item's
      // flags, as the next refresh builds the action anew.
      action->setCheckable((item.flags & MF_CHECKED) != 0);
      action->setChecked((item.flags & MF_CHECKED) != 0);
      UINT id = item.id;
      QObject::connect(action, &QAction::triggered, action, [id, owner, chosen, &menu] {
        if (chosen != nullptr) {
          *chosen = id;
        } else {
          menu.ChooseCommand(id, owner);
        }
      });
    }
  }
}

}  // namespace

QString MenuItemText(const CString& text) {
  QString t = QStringFromCp932(text.str());
  t.remove(QChar(0x1E));
  return t;
}

void FillMenuBar(QMenuBar* bar, CMenu& menu, CWnd* owner) {
  bar->clear();
  const auto& items = menu.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CMenu::Item& item = items[i];
    // A bar item without a sub-menu acts as a command itself. Opening a popup refreshes only that
    // popup's contents, so changes to the bar's own items need another FillMenuBar.
    if (!item.popup) {
      QAction* action = bar->addAction(MenuItemText(item.text));
      UINT id = item.id;
      QObject::connect(action, &QAction::triggered, action,
                       [id, owner, &menu] { menu.ChooseCommand(id, owner); });
      continue;
    }
    QMenu* sub = bar->addMenu(MenuItemText(item.text));
    CMenu* subMenu = item.popup.get();
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subMenu, owner, i] {
      if (owner != nullptr && owner->m_hWnd != 0) {
        owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(subMenu), static_cast<LPARAM>(i));
      }
      Refresh(sub, *subMenu, owner, nullptr);
    });
    Fill(sub, *subMenu, owner, nullptr);
  }
}

UINT RunPopupMenu(CMenu& menu, CWnd* owner, int x, int y) {
  if (owner != nullptr && owner->m_hWnd != 0)
    owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), 0);
  // A test chooses through its chooser; no test waits in a real menu.
  if (g_chooser) return g_chooser(menu);
  if (testhooks::Active()) return 0;
  // Stays 0 if the menu closes without a choice. Declared before qmenu, it outlives the actions
  // that hold its address.
  UINT chosen = 0;
  QMenu qmenu;
  Fill(&qmenu, menu, owner, &chosen);
  qmenu.exec(QPoint(x, y));
  return chosen;
}

void AfxSetPopupMenuChooser(std::function<UINT(const CMenu&)> chooser) { g_chooser = std::move(chooser); }
