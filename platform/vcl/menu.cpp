/*
 * Keeps a form's menu as a tree of items and turns commands and shortcuts into clicks. Adding a
 * child or changing an item's caption, enabled or visible state reaches the form through
 * TMainMenu::Changed, but only while this menu is the one set on the form. Clicks come back by
 * searching the tree from the root for a command id or shortcut, then checking that the item and
 * its ancestors are enabled.
 */
#include "platform/vcl/menu.h"

#include <atomic>

#include "platform/afx/menu.h"
#include "platform/afx/wnd.h"
#include "platform/vcl/form.h"

namespace {

// Command ids of menu items, unique in the process.
UINT NextCommand() {
  static std::atomic<UINT> next{0x7000};
  return next++;
}

}  // namespace

TShortCut ShortCutOfKey(WORD virtualKey) {
  TShortCut shortCut = virtualKey;
  // A negative GetKeyState means the key is down. Ctrl held with key 0x53 gives 0x4000 | 0x53 =
  // 0x4053.
  if (GetKeyState(VK_SHIFT) < 0) shortCut |= scShift;
  if (GetKeyState(VK_CONTROL) < 0) shortCut |= scCtrl;
  if (GetKeyState(VK_MENU) < 0) shortCut |= scAlt;
  return shortCut;
}

TMenuItem::TMenuItem(TMainMenu* menu, TMenuItem* parent, const std::string& caption, TShortCut shortCut)
    : menu_(menu), parent_(parent), caption_(caption), shortCut_(shortCut), command_(NextCommand()) {}

TMenuItem* TMenuItem::Add(const std::string& caption, TShortCut shortCut) {
  items_.push_back(std::make_unique<TMenuItem>(menu_, this, caption, shortCut));
  menu_->Changed();
  return items_.back().get();
}

TMenuItem* TMenuItem::Items(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

void TMenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  menu_->Changed();
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  menu_->Changed();
}

void TMenuItem::SetVisible(bool visible) {
  visible_ = visible;
  menu_->Changed();
}

bool TMenuItem::Usable() const {
  // One disabled ancestor is enough to block the item; visible_ is not consulted.
  for (const TMenuItem* item = this; item != nullptr; item = item->parent_) {
    if (!item->enabled_) return false;
  }
  return true;
}

bool TMenuItem::Click() {
  if (!Usable()) return false;
  if (OnClick) OnClick();
  return true;
}

void TMenuItem::AppendTo(CMenu& menu) const {
  if (!visible_) return;
  if (caption_ == "-") {
    menu.AppendMenu(MF_SEPARATOR);
    return;
  }
  const UINT state = (enabled_ ? MF_ENABLED : MF_GRAYED) | MF_UNCHECKED;
  // An item whose children are all hidden is appended as a plain command, not as an empty popup.
  bool hasVisibleChild = false;
  for (const auto& child : items_) hasVisibleChild = hasVisibleChild || child->visible_;
  if (!hasVisibleChild) {
    menu.AppendMenu(MF_STRING | state, command_, caption_.c_str());
    return;
  }
  CMenu popup;
  popup.CreatePopupMenu();
  for (const auto& child : items_) child->AppendTo(popup);
  menu.AppendMenu(MF_POPUP | state, reinterpret_cast<UINT_PTR>(&popup), caption_.c_str());
}

TMenuItem* TMenuItem::FindCommand(UINT command) {
  if (command_ == command) return this;
  for (auto& child : items_) {
    if (TMenuItem* found = child->FindCommand(command)) return found;
  }
  return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
  // Zero means no shortcut, so it never matches. With duplicates the first in depth-first order
  // wins, even when it is disabled.
  if (shortCut_ != 0 && shortCut_ == shortCut) return this;
  for (auto& child : items_) {
    if (TMenuItem* found = child->FindShortCut(shortCut)) return found;
  }
  return nullptr;
}

TMainMenu::TMainMenu(TForm* form) : TComponent(form), form_(form), root_(this, nullptr, "", 0) {}

TMainMenu::~TMainMenu() {
  // The form must not keep a pointer to a destroyed menu.
  if (form_ != nullptr && form_->Menu() == this) form_->SetMenu(nullptr);
}

bool TMainMenu::BuildMenuBar(CMenu& bar) const {
  bar.CreateMenu();
  for (const auto& item : root_.items_) item->AppendTo(bar);
  return bar.GetMenuItemCount() > 0;
}

bool TMainMenu::ClickCommand(UINT command) {
  TMenuItem* item = root_.FindCommand(command);
  // The root takes a command id too, but is no clickable item.
  return item != nullptr && item != &root_ && item->Click();
}

bool TMainMenu::ClickShortCut(TShortCut shortCut) {
  TMenuItem* item = root_.FindShortCut(shortCut);
  return item != nullptr && item->Click();
}

void TMainMenu::Changed() {
  if (form_ != nullptr && form_->Menu() == this) form_->MenuChanged();
}
