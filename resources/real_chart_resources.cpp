/*
 * Declares the intraday chart window's resources as constant tables and gathers them in one
 * ResourceSet. The accelerators and the button strings refer to the same command ids, so a key and
 * a button can raise the same kind of command. The tool-bar strip and the icon are written as
 * text, one palette key per pixel, and the two dialogs as lists of controls. RealChartResources
 * hands out a pointer to the finished set, which lives as long as the program and is not the
 * caller's to free.
 */
#include "resources/real_chart_resources.h"

#include "platform/afx/controls.h"
#include "platform/afx/tool_bar.h"
#include "platform/win/user.h"
#include "resources/real_chart_commands.h"
#include "resources/resource_styles.h"

namespace {

// The keys without a handler (Down, Page Down, Page Up, Up) are bound all the same.
const ACCEL kRealAccelerators[] = {
    {kKey, VK_DOWN, ID_REAL_CURSOR_DOWN},      {kKey, VK_HOME, ID_REAL_CURSOR_TOGGLE},
    {kKey, VK_LEFT, ID_REAL_CURSOR_LEFT},      {kShift, VK_LEFT, ID_REAL_CURSOR_FIRST},
    {kKey, VK_NEXT, ID_REAL_CURSOR_PAGE_DOWN}, {kKey, VK_PRIOR, ID_REAL_CURSOR_PAGE_UP},
    {kKey, VK_RIGHT, ID_REAL_CURSOR_RIGHT},    {kShift, VK_RIGHT, ID_REAL_CURSOR_LAST},
    {kKey, VK_UP, ID_REAL_CURSOR_UP},
};

// The strings are found by command id, so their order here is free, unlike that of the pictures in
// the strip. ID_REAL_WIDTH2 has a string but no picture, which is why nine strings stand beside
// eight pictures.
const StringResource kRealChartStrings[] = {
    {ID_REAL_SIZE1, "ｻｲｽﾞ1"},             {ID_REAL_SIZE2, "ｻｲｽﾞ2"},             {ID_REAL_SIZE3, "ｻｲｽﾞ3"},
    {ID_REAL_WIDTH, "表示幅変更"},        {ID_REAL_WIDTH2, "幅2"},              {ID_REAL_RATIO_UP, "ﾁｬｰﾄ比率ｱｯﾌﾟ"},
    {ID_REAL_RATIO_DOWN, "ﾁｬｰﾄ比率ﾀﾞｳﾝ"}, {ID_REAL_DUMP, "ﾀﾞﾝﾌﾟﾘｽﾄ"},           {ID_REAL_PRINT, "印刷"},
};

// Eight pictures of 20 x 20 side by side: the three sizes, the width, scale up and down, the dump
// list and the printer.
const PaletteEntry kBarPalette[] = {{'.', kToolBarSeeThrough}, {'k', 0x000000}, {'w', 0xFFFFFF},
                                    {'b', 0x800000}, {'r', 0x0000FF}, {'g', 0x808080}};
// The icon: a yellow curve on navy.
const PaletteEntry kIconPalette[] = {{'.', 0xFF00FF}, {'k', 0x000000}, {'n', 0x800000}, {'y', 0x00FFFF}};

// One literal is one row of 160 keys, and the 20 literals join without a separator into 3200.
// Picture i covers columns 20 * i to 20 * i + 19, so the printer, the last one, starts at column
// 140. A key too many or too few in one row would shift the rows below it. The keys are those of
// kBarPalette, where 'b' is navy, and not those of the pictogram palette.
constexpr const char kBarPixels[] =
    "................................................................................................................................................................"
    "...........................................................................................................................kkkkkkkkkkkkkk........kkkkkkkkkk....."
    "...........................................................................................................................kwwwwwwwwwwwwk........kwwwwwwwwk....."
    "..........................................kkkkkkkkkkkkkkkk.................................................................kwwwwwwwwwwwwk........kwwwwwwwwk....."
    "..........................................kbbbbbbbbbbbbbbk...k................k............................................kwgggkkkkkkkwk........kwwwwwwwwk....."
    "........................kkkkkkkkkkkk......kwwwwwwwwwwwwwwk...k................k..........bb................................kwwwwwwwwwwwwk........kwwwwwwwwk....."
    "........................kbbbbbbbbbbk......kwwwwwwwwwwwwrwk...k....k......k....k.........bbbb...............................kwwwwwwwwwwwwk........kwwwwwwwwk....."
    "......kkkkkkkk..........kwwwwwwwwwwk......kwwwwwwwwwwrrwwk...k...kk......kk...k........bbbbbb.........bbbbbbbbbbbbbbbb.....kwgggkkkkkkkwk....kkkkkkkkkkkkkkkkkk."
    "......kbbbbbbk..........kwwwwwwwwrwk......kwwwwwwwwwrwwwwk...k..kkk......kkk..k.......bbbbbbbb.........bbbbbbbbbbbbbb......kwwwwwwwwwwwwk....kggggggggggggggggk."
    "......kwwwwwwk..........kwwwwwwrrwwk......kwwwwwwwwrwwwwwk...k.kkkkkkkkkkkkkk.k......bbbbbbbbbb.........bbbbbbbbbbbb.......kwwwwwwwwwwwwk....kggggggggggggggrgk."
    "......kwrrrrwk..........kwwwwrrwwwwk......kwwwwwwrrwwwwwwk...k.kkkkkkkkkkkkkk.k.....bbbbbbbbbbbb.........bbbbbbbbbb........kwgggkkkkkkkwk....kggggggggggggggggk."
    "......kwwwwwwk..........kwwrrwwwwwwk......kwwwwwrwwwwwwwwk...k..kkk......kkk..k....bbbbbbbbbbbbbb.........bbbbbbbb.........kwwwwwwwwwwwwk....kggggggggggggggggk."
    "......kkkkkkkk..........kwrwwwwwwwwk......kwwwwrwwwwwwwwwk...k...kk......kk...k...bbbbbbbbbbbbbbbb.........bbbbbb..........kwwwwwwwwwwwwk....kggkkkkkkkkkkkkggk."
    "........................kwwwwwwwwwwk......kwwrrwwwwwwwwwwk...k....k......k....k.............................bbbb...........kwgggkkkkkkkwk....kggkwwwwwwwwwwkggk."
    "........................kkkkkkkkkkkk......kwrwwwwwwwwwwwwk...k................k..............................bb............kwwwwwwwwwwwwk....kkkkwkkkkkkkkwkkkk."
    "..........................................kwwwwwwwwwwwwwwk...k................k............................................kwwwwwwwwwwwwk.......kwwwwwwwwwwk...."
    "..........................................kkkkkkkkkkkkkkkk.................................................................kwgggkkkkkkkwk.......kwkkkkkkkkwk...."
    "...........................................................................................................................kwwwwwwwwwwwwk.......kwwwwwwwwwwk...."
    "...........................................................................................................................kkkkkkkkkkkkkk.......kkkkkkkkkkkk...."
    "................................................................................................................................................................";
// 16 rows of 16 keys. No pixel uses the '.' entry of kIconPalette, so the icon is opaque right up
// to its black border.
constexpr const char kIconPixels[] =
    "kkkkkkkkkkkkkkkk"
    "knnnnnnnnnnnnnnk"
    "knnnnnnnnnnnnnnk"
    "knnnnnnnnnnnnnnk"
    "knnnnnnnnnynnnnk"
    "knnnnnnnnynyynnk"
    "knnnnnnnnynnnynk"
    "knnnnnnnnynnnnnk"
    "knnnnynnynnnnnnk"
    "knnnynyynnnnnnnk"
    "knnnynnynnnnnnnk"
    "knnynnnnnnnnnnnk"
    "knynnnnnnnnnnnnk"
    "knnnnnnnnnnnnnnk"
    "knnnnnnnnnnnnnnk"
    "kkkkkkkkkkkkkkkk";

// The strip, the icon and the accelerator table share the number 1002; they stay apart because
// each kind has its own table in the set. The width 160 must remain the number of pictures times
// 20.
const BitmapResource kRealChartBitmaps[] = {{kRealChartResource, 160, 20, kBarPalette, kBarPixels}};
const BitmapResource kIcons[] = {{kRealChartResource, 16, 16, kIconPalette, kIconPixels}};

// A drop-down list lets the user choose an entry but not type one, so the selection is one of the
// entries filled in at run time or none.
constexpr DWORD kRealChartList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// The rectangles are x, y, width and height in dialog units. The order of the controls is the tab
// order, and the access key of a label goes to the control after it, so each label must stay
// directly before its combo box. A combo box's height includes its opened list: 60 or 80 here,
// although the rows are 17 apart. WS_GROUP on the first radio button and again on the check box
// after the second one confines the choice to those two.
const DialogControlResource kSetControls[] = {
    {ControlKind::Button, IDC_REAL_RECORD, "ザラバデータの記録(&B)", {10, 8, 120, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, -1, "表示設定", {7, 24, 176, 66}, BS_GROUPBOX},
    {ControlKind::Static, -1, "ウィンドウサイズ(&C):", {14, 38, 80, 8}},
    {ControlKind::ComboBox, IDC_REAL_SIZE, "", {100, 36, 74, 60}, kRealChartList},
    {ControlKind::Static, -1, "株価目盛り比率(&D):", {14, 55, 80, 8}},
    {ControlKind::ComboBox, IDC_REAL_RATIO, "", {100, 53, 74, 80}, kRealChartList},
    {ControlKind::Static, -1, "チャート色[背景](&E):", {14, 72, 80, 8}},
    {ControlKind::ComboBox, IDC_REAL_COLOR, "", {100, 70, 74, 60}, kRealChartList},
    {ControlKind::Button, IDC_REAL_COMPRESSED, "チャートの圧縮表示[２日分/画面](&F)", {10, 96, 170, 10},
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, -1, "グラフの種類", {7, 110, 176, 28}, BS_GROUPBOX},
    {ControlKind::Button, IDC_REAL_KAGI, "カギ線(&H)", {16, 122, 60, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, IDC_REAL_LINE, "折れ線(&I)", {96, 122, 60, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Button, IDC_REAL_POINTS, "グラフポイントを付ける(&G)", {10, 144, 150, 10},
     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, IDOK, "OK", {40, 162, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {100, 162, 50, 14}, WS_TABSTOP},
};

// A fixed-pitch face, so that the heading stands over the columns of the lines.
const DialogControlResource kDumpControls[] = {
    {ControlKind::Static, IDC_REAL_DUMP_ISSUE, "", {7, 7, 150, 9}},
    {ControlKind::Static, -1, "  年/月/日　時:分   株　価", {7, 20, 150, 9}},
    {ControlKind::ListBox, IDC_REAL_DUMP_LIST, "", {7, 31, 150, 160},
     LBS_EXTENDEDSEL | LBS_DISABLENOSCROLL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Button, IDC_REAL_DUMP_PRINT, "印刷(&P)", {164, 31, 50, 14}, WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "閉じる", {164, 50, 50, 14}, WS_TABSTOP},
};

// DS_CENTER places the dialogs on the screen, so the zero x and y in their rectangles have no
// effect.
constexpr DWORD kRealChartDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;

// Dialog units scale with the dialog's font, so changing a face or a size also changes the size of
// the whole dialog. The settings dialog names no font; the dump list needs its own for the
// columns. The control ids of both stay distinct, apart from IDCANCEL, which each uses for its
// closing button.
const DialogResource kRealChartDialogs[] = {
    {IDD_REAL_SET, "ザラバチャート設定", nullptr, 0, {0, 0, 190, 184}, kRealChartDialogStyle, kSetControls},
    {IDD_REAL_DUMP, "ザラバデータ表示", "ＭＳ ゴシック", 9, {0, 0, 222, 198}, kRealChartDialogStyle, kDumpControls},
};

const AcceleratorResource kRealChartAccelerators[] = {{kRealChartResource, kRealAccelerators}};
// The members are filled by position: the first and the sixth are empty here, and bitmaps come
// before icons. Those two have the same element type, so swapping them would still compile.
const ResourceSet kRealChartResources{{}, kRealChartAccelerators, kRealChartStrings, kRealChartBitmaps, kIcons, {}, kRealChartDialogs};

}  // namespace

const ResourceSet* RealChartResources() { return &kRealChartResources; }
