// TMainMenu and TMenuItem: the form's menu bar as a tree of items with captions, shortcuts and
// click handlers. Hidden items are left out of the bar; a disabled one is grayed and neither its
// click nor its shortcut does anything.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/win/types.h"

class CMenu;
class TForm;
class TMainMenu;

// A shortcut: a virtual key with modifier bits, 0 for none.
using TShortCut = WORD;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut ShortCut(WORD virtualKey, TShortCut modifiers) {
  return static_cast<TShortCut>(virtualKey | modifiers);
}
// The shortcut of a key going down with the modifier keys held now.
TShortCut ShortCutOfKey(WORD virtualKey);

class TMenuItem {
 public:
  // Items are made by Add on their parent (or the menu's Items()), which owns them.
  TMenuItem(TMainMenu* menu, TMenuItem* parent, const std::string& caption, TShortCut shortCut);
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // A new last child; the caption "-" makes a separator.
  TMenuItem* Add(const std::string& caption, TShortCut shortCut = 0);
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  TMenuItem* Parent() const { return parent_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut) { shortCut_ = shortCut; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // The command id the item's WM_COMMAND carries.
  UINT Command() const { return command_; }

  // Runs OnClick when the item and every parent are enabled; false when it did not.
  bool Click();

  std::function<void()> OnClick;

 private:
  friend class TMainMenu;
  bool Usable() const;
  void AppendTo(CMenu& menu) const;
  TMenuItem* FindCommand(UINT command);
  TMenuItem* FindShortCut(TShortCut shortCut);

  TMainMenu* menu_;
  TMenuItem* parent_;
  std::string caption_;
  TShortCut shortCut_;
  bool enabled_ = true;
  bool visible_ = true;
  UINT command_;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu : public TComponent {
 public:
  // A menu owned by the form; it shows once the form's SetMenu is given it.
  explicit TMainMenu(TForm* form);
  ~TMainMenu() override;

  // The root item, whose children are the menus of the bar.
  TMenuItem& Items() { return root_; }

  // For the form: fills the bar from the visible items; false when nothing is visible.
  bool BuildMenuBar(CMenu& bar) const;
  // For the form: the click of a command or a shortcut; false when no usable item has it.
  bool ClickCommand(UINT command);
  bool ClickShortCut(TShortCut shortCut);
  // For the items: the bar is to be built again.
  void Changed();

 private:
  TForm* form_;
  TMenuItem root_;
};
