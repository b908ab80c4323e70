/*
 * Lays out two pages of an options sheet as constant tables: controls first, then the dialogs that
 * hold them, then one resource set whose address the last function hands out. Both pages take
 * their font group from one macro, so an edit there moves or changes it on both.
 */
#include "resources/analysis_list_resources.h"

#include "platform/afx/control_styles.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

// ES_NUMBER limits typing to digits, so a width cannot be typed with a minus sign or a decimal
// point.
constexpr DWORD kWidthEdit = ES_AUTOHSCROLL | ES_RIGHT | ES_NUMBER | WS_TABSTOP;

// The font group both pages share, placed at the group's top-left corner.
#define BDA_FONT_GROUP(x, y)                                                                      \
  {ControlKind::Button, -1, "フォント", {x, y, 236, 40}, BS_GROUPBOX},                            \
      {ControlKind::Static, IDC_BDA_OPT_FONT_SIZE, "", {x + 8, y + 18, 30, 9}, SS_LEFT},          \
      {ControlKind::Static, IDC_BDA_OPT_FONT_FACE, "", {x + 42, y + 18, 110, 9}, SS_LEFT},        \
  {                                                                                               \
    ControlKind::Button, IDC_BDA_OPT_FONT, "ﾌｫﾝﾄ変更(&F)...", {x + 160, y + 15, 68, 14}, kTab \
  }

// The order of entries is also the tab order. The font group at (7, 126) ends at y 166, inside the
// page height of 174.
const DialogControlResource kDisplayControls[] = {
    {ControlKind::Button, -1, "画面の色", {7, 6, 116, 68}, BS_GROUPBOX},
    {ControlKind::Static, -1, "文字", {15, 21, 40, 9}, SS_LEFT},
    {ControlKind::Button, IDC_BDA_OPT_TEXT_COLOR, "", {60, 19, 40, 12}, BS_OWNERDRAW | kTab},
    {ControlKind::Static, -1, "罫線", {15, 38, 40, 9}, SS_LEFT},
    {ControlKind::Button, IDC_BDA_OPT_LINE_COLOR, "", {60, 36, 40, 12}, BS_OWNERDRAW | kTab},
    {ControlKind::Static, -1, "背景", {15, 55, 40, 9}, SS_LEFT},
    {ControlKind::Button, IDC_BDA_OPT_BACK_COLOR, "", {60, 53, 40, 12}, BS_OWNERDRAW | kTab},
    {ControlKind::Button, -1, "列の幅", {129, 6, 114, 68}, BS_GROUPBOX},
    {ControlKind::Static, -1, "通常", {137, 21, 60, 9}, SS_LEFT},
    {ControlKind::Edit, IDC_BDA_OPT_WIDTH_NORMAL, "", {137, 31, 40, 12}, kWidthEdit},
    {ControlKind::Static, -1, "ﾍﾟｲﾝﾄﾋﾞｭｰ実行時", {137, 47, 100, 9}, SS_LEFT},
    {ControlKind::Edit, IDC_BDA_OPT_WIDTH_PAINT, "", {137, 57, 40, 12}, kWidthEdit},
    {ControlKind::Button, -1, "ｳｨﾝﾄﾞｳの表示", {7, 80, 236, 40}, BS_GROUPBOX},
    {ControlKind::Button, IDC_BDA_OPT_SHOW_INFO, "分析情報ｳｨﾝﾄﾞｳ", {15, 96, 100, 12}, BS_AUTOCHECKBOX | kTab},
    {ControlKind::Button, IDC_BDA_OPT_SHOW_COND, "分析条件ｳｨﾝﾄﾞｳ", {125, 96, 100, 12}, BS_AUTOCHECKBOX | kTab},
    BDA_FONT_GROUP(7, 126),
};

// The font controls have the same ids as on the display page, so look them up through the page
// that owns them. Here the button lands at (167, 21), there at (167, 141).
const DialogControlResource kAnalysisListPrintControls[] = {
    BDA_FONT_GROUP(7, 6),
};

#undef BDA_FONT_GROUP

const DialogResource kAnalysisListDialogs[] = {
    {IDD_BDA_OPT_DISP, "表示", nullptr, 0, {0, 0, 250, 174}, kPageStyle, kDisplayControls},
    {IDD_BDA_OPT_PRINT, "印刷", nullptr, 0, {0, 0, 250, 174}, kPageStyle, kAnalysisListPrintControls},
};

// The members are filled by position, and the dialogs are the seventh.
const ResourceSet kAnalysisListResources{{}, {}, {}, {}, {}, {}, kAnalysisListDialogs};

}  // namespace

const ResourceSet* AnalysisListResources() { return &kAnalysisListResources; }
