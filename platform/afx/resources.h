// The resource format: menus, accelerator tables, string tables, bitmaps, icons
// and cursors declared as plain data tables, and the look-up the windows use.
//
// A program (or a test) declares a ResourceSet and adds it; look-ups search the
// sets added last first. Texts are CP932, as every narrow literal of the
// program is.
#pragma once

#include <cstddef>
#include <span>

#include "platform/afx/dialog_template.h"
#include "platform/win/types.h"

// Menu item flags (also the flags of CMenu's item calls).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_END = 0x0080;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// One line of a menu declaration. A MF_POPUP item opens a sub-menu whose items
// follow it up to the matching MF_END line, so the table reads like the menu's
// outline.
struct MenuItemResource {
  UINT flags;
  UINT id;
  const char* text;
};

struct MenuResource {
  UINT id;
  std::span<const MenuItemResource> items;
};

// Accelerator flags: key is a virtual key with FVIRTKEY, else a character.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

struct AcceleratorResource {
  UINT id;
  std::span<const ACCEL> entries;
};

struct StringResource {
  UINT id;
  const char* text;
};

// A bitmap drawn as text: each character of pixels is one pixel, looked up in
// the palette; rows follow each other (write one string literal per row).
struct PaletteEntry {
  char key;
  COLORREF color;
};

// An icon is a BitmapResource whose first palette entry is see-through.
struct BitmapResource {
  UINT id;
  int width;
  int height;
  std::span<const PaletteEntry> palette;
  const char* pixels;
};

// A cursor: a bitmap whose transparent key shows what is underneath, and its
// hot spot.
struct CursorResource {
  UINT id;
  BitmapResource image;
  char transparentKey;
  int hotX;
  int hotY;
};

struct ResourceSet {
  std::span<const MenuResource> menus;
  std::span<const AcceleratorResource> accelerators;
  std::span<const StringResource> strings;
  std::span<const BitmapResource> bitmaps;
  std::span<const BitmapResource> icons;
  std::span<const CursorResource> cursors;
  std::span<const DialogResource> dialogs;
};

// Makes a set's resources available (searched before the sets added earlier).
void AfxAddResourceSet(const ResourceSet* set);
// Takes the newest copy of a set away again (tests do so when they end).
void AfxRemoveResourceSet(const ResourceSet* set);

// Look-ups: the resource of that id, or nullptr when no set has one.
const char* FindStringResource(UINT id);
const MenuResource* FindMenuResource(UINT id);
const AcceleratorResource* FindAcceleratorResource(UINT id);
const BitmapResource* FindBitmapResource(UINT id);
const BitmapResource* FindIconResource(UINT id);
const CursorResource* FindCursorResource(UINT id);
