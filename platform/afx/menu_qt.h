// Qt menus of CMenus (inside platform/ only).
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "platform/afx/menu.h"

// The text Qt shows for a menu text: '&' marks the mnemonic as in Win32; the 0x1E byte that some
// menus put before their letter marks nothing and is left out; a tab separates the key's name.
QString MenuItemText(const CString& text);
// Fills a menu bar with the popups of menu; a chosen item posts WM_COMMAND to owner, and each popup
// sends owner WM_INITMENUPOPUP before it opens.
void FillMenuBar(QMenuBar* bar, CMenu& menu, CWnd* owner);
// Runs a popup menu at a screen point; the chosen command id, 0 for none.
UINT RunPopupMenu(CMenu& menu, CWnd* owner, int x, int y);
