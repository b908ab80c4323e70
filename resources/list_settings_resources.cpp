/*
 * Lays out a settings page for a list: three colours, the font, the shown items, which can be
 * dragged into order, and the column widths. Two helpers build the colour rows, and the finished
 * table goes through the dialog table into the resource set.
 */
#include "resources/list_settings_resources.h"

#include "platform/afx/control_styles.h"
#include "platform/win/messages.h"

namespace {

// Sits one unit below the row's y to centre its 8 units on the 10 of the box: for y = 58 it covers
// 59 to 67. The id is -1 where the label is fixed.
constexpr DialogControlResource ColorLabel(int id, const char* text, short y) {
  return {ControlKind::Static, id, text, {14, static_cast<short>(y + 1), 40, 8}, SS_LEFT};
}
// Owner-drawn, so the colour appears only when the parent dialog paints it on WM_DRAWITEM.
constexpr DialogControlResource ColorBox(int id, short y) {
  return {ControlKind::Button, id, "", {58, y, 24, 10}, BS_OWNERDRAW | WS_TABSTOP};
}

// The ids do not follow the screen: from top to bottom the boxes are 4022, 4023 and 4021. The
// width in 4052 goes with the radios below it, one column or all; WS_GROUP on 4053 starts that
// pair.
const DialogControlResource kControls[] = {
    {ControlKind::Static, -1,
     "リストに表示させる色やフォントを選択してください。\n色の変更はカラーBOXをクリックしてください。\n"
     "項目の並び順を変更する際は、項目名をリスト\n内の任意の位置へドラッグしてください。",
     {8, 6, 210, 36}, SS_LEFT},
    {ControlKind::Button, -1, "色", {6, 46, 96, 56}, BS_GROUPBOX},
    ColorLabel(4025, "項目文字", 58), ColorBox(4022, 58),
    ColorLabel(4026, "背景", 72), ColorBox(4023, 72),
    ColorLabel(-1, "罫線", 86), ColorBox(4021, 86),
    {ControlKind::Button, -1, "フォント", {6, 108, 96, 50}, BS_GROUPBOX},
    {ControlKind::Static, 4030, "", {14, 120, 82, 8}, SS_LEFT},
    {ControlKind::Static, 4031, "", {14, 132, 40, 8}, SS_LEFT},
    {ControlKind::Button, 4032, "変更(&F)", {56, 139, 40, 14}, WS_TABSTOP},
    {ControlKind::Button, 4058, "ハイ＆ローカラー(&C)", {8, 166, 94, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Static, -1, "表示する項目(&T)", {112, 46, 80, 8}, SS_LEFT},
    {ControlKind::ListBox, 4055, "", {112, 56, 80, 128}, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, 4051, "列の幅(&W)　：", {200, 58, 52, 8}, SS_LEFT},
    {ControlKind::Edit, 4052, "", {254, 56, 30, 12}, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP},
    {ControlKind::Button, 4053, "この列のみ(&O)", {204, 74, 80, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, 4054, "すべての列(&A)", {204, 88, 80, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Button, 4024, "初期値に戻す(&R)", {226, 192, 68, 14}, WS_TABSTOP},
};

// WS_CHILD makes this a page inside another window, not a window of its own.
const DialogResource kListSettingsDialogs[] = {
    {4020, "その他", nullptr, 0, {0, 0, 300, 214}, WS_CHILD | WS_CAPTION | DS_SETFONT, kControls},
};

const ResourceSet kListSettingsResources{{}, {}, {}, {}, {}, {}, kListSettingsDialogs};

}  // namespace

const ResourceSet* ListSettingsResources() { return &kListSettingsResources; }
