/*
 * Keeps a menu as a list of items in which a sub-menu item owns another CMenu, so a whole menu is
 * a tree. Loading turns a flat resource outline into that tree by recursion, and appending goes
 * through InsertMenu. The state calls locate their item through Find, which takes a position in
 * this menu alone or a command id anywhere in the tree. Tracking hands the tree to RunPopupMenu
 * and returns or posts the id that comes back.
 */
#include "platform/afx/menu.h"

#include "platform/afx/menu_qt.h"
#include "platform/afx/wnd.h"

namespace {

// Fills a menu from a resource outline starting at items[i]; returns the index after its MF_END.
std::size_t FillFrom(CMenu& menu, std::span<const MenuItemResource> items, std::size_t i) {
  // For the outline popup A, command 1, MF_END, command 2, the outer call reads A and recurses
  // from index 1; the inner call adds command 1, meets the end mark at index 2 and returns 3,
  // where the outer call goes on with command 2.
  while (i < items.size()) {
    const MenuItemResource& r = items[i++];
    if (r.flags & MF_END) return i;
    if (r.flags & MF_POPUP) {
      CMenu sub;
      sub.CreatePopupMenu();
      i = FillFrom(sub, items, i);
      // The sub-menu must be filled before this call, which moves its items out; the local CMenu
      // is then empty and can go out of scope.
      menu.AppendMenu(r.flags & ~MF_END, reinterpret_cast<UINT_PTR>(&sub), r.text);
    } else {
      menu.AppendMenu(r.flags, r.id, r.text);
    }
  }
  return i;
}

}  // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT id) {
  const MenuResource* r = FindMenuResource(id);
  if (r == nullptr) return FALSE;
  // Reached only once the resource is found, so a failed load leaves the present items alone,
  // while a successful one replaces them.
  CreateMenu();
  FillFrom(*this, r->items, 0);
  return TRUE;
}

BOOL CMenu::CreateMenu() {
  items_.clear();
  created_ = true;
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::DestroyMenu() {
  BOOL had = created_ ? TRUE : FALSE;
  items_.clear();
  created_ = false;
  return had;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const char* text) {
  return InsertMenu(static_cast<UINT>(items_.size()), flags | MF_BYPOSITION, idOrPopup, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
  Item item;
  item.flags = flags & ~(MF_BYPOSITION | MF_END);
  if (flags & MF_POPUP) {
    auto* sub = reinterpret_cast<CMenu*>(idOrPopup);
    if (sub == nullptr) return FALSE;
    // The sub-menu's items move into this menu, as a Win32 menu owns its sub-menus.
    item.popup = std::make_unique<CMenu>();
    // The caller's CMenu is left empty, and later changes to it don't reach this menu. Deeper
    // sub-menus keep their addresses, since only the pointers to them move.
    item.popup->items_ = std::move(sub->items_);
    item.popup->created_ = true;
    sub->items_.clear();
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  item.text = text ? text : "";
  std::size_t at = items_.size();
  if (flags & MF_BYPOSITION) {
    // A position past the end appends: 9 in a menu of three items becomes 3.
    at = std::min<std::size_t>(position, items_.size());
  } else {
    // Here position is a command id, looked for in this menu only. With ids 10 and 20, position 20
    // inserts between them; an unknown id appends, and of duplicates the last one counts.
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i].popup && items_[i].id == position) at = i;
    }
  }
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return TRUE;
}

// By command the search is depth-first and the first match wins; sub-menu items and separators
// never match by id. The result points into items_, so it holds only until items are inserted or
// erased.
CMenu::Item* CMenu::Find(UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) return item < items_.size() ? &items_[item] : nullptr;
  for (Item& i : items_) {
    if (i.popup) {
      if (Item* found = i.popup->Find(item, flags)) return found;
    } else if (!(i.flags & MF_SEPARATOR) && i.id == item) {
      return &i;
    }
  }
  return nullptr;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
  Item* item = Find(position, flags);
  if (item == nullptr) return FALSE;
  item->flags = flags & ~(MF_BYPOSITION | MF_POPUP | MF_END);
  item->id = static_cast<UINT>(idOrPopup);
  if (text != nullptr) item->text = text;
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
  if (flags & MF_BYPOSITION) {
    if (position >= items_.size()) return FALSE;
    // Erasing a sub-menu item destroys the CMenu it owns, so pointers got from GetSubMenu for it
    // become invalid.
    items_.erase(items_.begin() + position);
    return TRUE;
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].popup && items_[i].id == position) {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      return TRUE;
    }
    if (items_[i].popup && items_[i].popup->DeleteMenu(position, flags)) return TRUE;
  }
  return FALSE;
}

UINT CMenu::CheckMenuItem(UINT id, UINT flags) {
  Item* item = Find(id, flags);
  if (item == nullptr) return kNoMenuItem;
  UINT old = item->flags & MF_CHECKED;
  // Only the check bit is replaced; flags without MF_CHECKED clear it, and a grayed item stays
  // grayed.
  item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

UINT CMenu::EnableMenuItem(UINT id, UINT flags) {
  Item* item = Find(id, flags);
  if (item == nullptr) return kNoMenuItem;
  UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT CMenu::GetMenuState(UINT id, UINT flags) const {
  const Item* item = const_cast<CMenu*>(this)->Find(id, flags);
  return item == nullptr ? kNoMenuItem : item->flags;
}

int CMenu::GetMenuItemCount() const { return static_cast<int>(items_.size()); }

UINT CMenu::GetMenuItemID(int position) const {
  if (position < 0 || position >= GetMenuItemCount()) return 0;
  const Item& item = items_[static_cast<std::size_t>(position)];
  if (item.popup) return static_cast<UINT>(-1);
  return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

CMenu* CMenu::GetSubMenu(int position) const {
  if (position < 0 || position >= GetMenuItemCount()) return nullptr;
  // The menu keeps ownership of the result, which is null for a command or separator.
  return items_[static_cast<std::size_t>(position)].popup.get();
}

int CMenu::GetMenuString(UINT id, CString& text, UINT flags) const {
  const Item* item = const_cast<CMenu*>(this)->Find(id, flags);
  text = item ? item->text : CString();
  return text.GetLength();
}

BOOL CMenu::ChooseCommand(UINT id, CWnd* owner) const {
  if (owner == nullptr || owner->m_hWnd == 0) return FALSE;
  return owner->PostMessage(WM_COMMAND, id, 0);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*) {
  UINT chosen = RunPopupMenu(*this, owner, x, y);
  if (chosen == 0) return 0;
  // TPM_RETURNCMD is tested first, so with it nothing is posted, whether or not TPM_NONOTIFY is
  // set. TPM_NONOTIFY alone still returns TRUE for a choice but drops the id.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (!(flags & TPM_NONOTIFY)) ChooseCommand(chosen, owner);
  return TRUE;
}
