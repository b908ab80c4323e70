// Dialog templates as resources: the dialog's id, caption, font and size in dialog units, and its
// controls with kind, id, text, position and styles, declared as data like the other resources.
//
//   const DialogControlResource kFindControls[] = {
//       {ControlKind::Static, -1, "名前:", {7, 9, 30, 8}},
//       {ControlKind::Edit, 1001, "", {40, 7, 100, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
//       {ControlKind::Button, IDOK, "OK", {40, 26, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
//   };
//   const DialogResource kDialogs[] = {{120, "検索", nullptr, 0, {0, 0, 150, 47}, 0, kFindControls}};
#pragma once

#include <span>

#include "platform/win/types.h"

// What a control is; its styles (BS_, ES_, CBS_, LBS_, LVS_, ...) refine it as in Win32.
enum class ControlKind {
  Static,       // text (SS_LEFT, SS_CENTER, SS_RIGHT)
  Picture,      // a bitmap resource, its id in the text as "#<id>", or a frame (SS_ETCHEDFRAME)
  Edit,
  Button,       // push, check, radio, group box and owner-draw by BS_ style
  ComboBox,
  ListBox,
  ListView,
  ScrollBar,    // SBS_VERT for a vertical one
  Spin,
  Progress,
  Tab,
  Slider,
  RangeSlider,  // two thumbs over one range
};

// A rectangle in dialog units: left, top, width, height.
struct DialogUnitRect {
  short x;
  short y;
  short cx;
  short cy;
};

struct DialogControlResource {
  ControlKind kind;
  int id;  // -1 for a static that nobody addresses
  const char* text;
  DialogUnitRect rect;
  DWORD style = 0;  // WS_CHILD and WS_VISIBLE are implied; WS_DISABLED, WS_TABSTOP, WS_GROUP apply
  DWORD exStyle = 0;
};

struct DialogResource {
  UINT id;
  const char* caption;
  const char* fontFace;  // nullptr: "ＭＳ Ｐゴシック"
  int pointSize;         // 0: 9 pt
  DialogUnitRect rect;   // x, y are the position on the owner (DS_CENTER centres it instead)
  DWORD style;           // 0: WS_POPUP | WS_CAPTION | WS_SYSMENU
  std::span<const DialogControlResource> controls;
};

// The template of that id, nullptr when no resource set has one.
const DialogResource* FindDialogResource(UINT id);
