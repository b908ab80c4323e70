// Menus: menu bars and popup menus, loaded from resources or built item by item.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/afx/resources.h"

class CWnd;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Returned by the state calls for an item that does not exist.
constexpr UINT kNoMenuItem = 0xFFFFFFFF;

class CMenu {
 public:
  CMenu();
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // The menu resource of that id; FALSE when there is none.
  BOOL LoadMenu(UINT id);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();

  // Appends an item: a command (id, text), a separator (MF_SEPARATOR) or, with MF_POPUP, a sub-menu
  // whose CMenu* is passed as idOrPopup (this menu takes its items over).
  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL RemoveMenu(UINT position, UINT flags) { return DeleteMenu(position, flags); }
  // Set MF_CHECKED/MF_UNCHECKED or MF_GRAYED/MF_ENABLED of an item (by command, searching
  // sub-menus, or MF_BYPOSITION); returns the previous state, kNoMenuItem when there is no such item.
  UINT CheckMenuItem(UINT item, UINT flags);
  UINT EnableMenuItem(UINT item, UINT flags);
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuItemCount() const;
  // The command id at a position; -1 (as UINT) for a sub-menu, 0 for a separator.
  UINT GetMenuItemID(int position) const;
  CMenu* GetSubMenu(int position) const;
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  // Shows the menu at a screen point and waits for a choice (a nested loop). The chosen command
  // goes to owner as WM_COMMAND; with TPM_RETURNCMD it is returned instead. 0 when none was chosen.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* ignored = nullptr);

  struct Item {
    UINT flags = 0;
    UINT id = 0;
    CString text;
    std::unique_ptr<CMenu> popup;
  };
  const std::vector<Item>& items() const { return items_; }
  // Chooses an item as the user would: its command goes to the owner. For tests and accelerators.
  BOOL ChooseCommand(UINT id, CWnd* owner) const;

 private:
  Item* Find(UINT item, UINT flags);
  std::vector<Item> items_;
  bool created_ = false;
};
