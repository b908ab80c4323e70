/*
 * Declares two modeless dialogs, the alarm log and the issue information, and draws two icons in
 * code. The dialogs are constant tables, while the icons are painted on Pictogram canvases and
 * kept as strings of palette keys. RealtimeDialogResources does that painting on its first call,
 * then returns the same set on later calls. The set points into those strings, so they are static
 * and are built before it.
 */
#include "resources/realtime_dialog_resources.h"

#include <string>

#include "platform/afx/controls.h"
#include "platform/win/user.h"
#include "resources/pictogram.h"
#include "resources/resource_styles.h"

namespace {

// Read-only edits rather than labels, so the user can tab to a count and copy it; the program can
// still set the text.
constexpr DWORD kCount = ES_READONLY | ES_RIGHT | WS_TABSTOP;

// The captions stand over the columns of the log's fixed-pitch lines ("東１, 1234, ...").
const DialogControlResource kAlarmLogControls[] = {
    {ControlKind::Static, -1, "市場", {9, 7, 20, 8}},
    {ControlKind::Static, -1, "ｺｰﾄﾞ", {30, 7, 20, 8}},
    {ControlKind::Static, -1, "銘柄名", {50, 7, 40, 8}},
    {ControlKind::Static, -1, "時刻", {98, 7, 20, 8}},
    {ControlKind::Static, -1, "設定値", {122, 7, 28, 8}},
    {ControlKind::Static, -1, "更新値", {150, 7, 28, 8}},
    {ControlKind::Static, -1, "上下", {177, 7, 20, 8}},
    {ControlKind::ListBox, IDC_ALARM_LIST, "", {7, 18, 205, 150}, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "データ数", {7, 176, 34, 8}},
    {ControlKind::Edit, IDC_ALARM_TOTAL, "0", {41, 174, 26, 12}, kCount},
    {ControlKind::Static, -1, "上昇データ数", {72, 176, 42, 8}},
    {ControlKind::Edit, IDC_ALARM_RISES, "0", {114, 174, 26, 12}, kCount},
    {ControlKind::Static, -1, "下降データ数", {145, 176, 42, 8}},
    {ControlKind::Edit, IDC_ALARM_FALLS, "0", {187, 174, 25, 12}, kCount},
    {ControlKind::Button, IDC_ALARM_DELETE, "履歴削除(&D)", {219, 18, 56, 14}, WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "終了", {219, 36, 56, 14}, WS_TABSTOP},
};

// The alarm box and its two levels are the only tab stops before the one push button, "OK",
// which closes (hides) the dialog.
const DialogControlResource kIssueInfoControls[] = {
    {ControlKind::Static, -1, "市場", {7, 9, 36, 8}},
    {ControlKind::Static, IDC_INFO_MARKET, "", {46, 7, 50, 12}, SS_SUNKEN},
    {ControlKind::Static, -1, "コード", {104, 9, 30, 8}},
    {ControlKind::Static, IDC_INFO_CODE, "", {136, 7, 40, 12}, SS_SUNKEN},
    {ControlKind::Static, -1, "銘柄名", {7, 24, 36, 8}},
    {ControlKind::Static, IDC_INFO_NAME, "", {46, 22, 130, 12}, SS_SUNKEN},
    {ControlKind::Static, -1, "読みがな", {7, 39, 36, 8}},
    {ControlKind::Static, IDC_INFO_READING, "", {46, 37, 130, 12}, SS_SUNKEN},
    {ControlKind::Button, -1, "株価", {4, 54, 176, 118}, BS_GROUPBOX},
    {ControlKind::Static, -1, "始値", {10, 67, 44, 8}},
    {ControlKind::Static, IDC_INFO_OPEN, "", {58, 65, 60, 12}, kValue},
    {ControlKind::Static, -1, "高値", {10, 81, 44, 8}},
    {ControlKind::Static, IDC_INFO_HIGH, "", {58, 79, 60, 12}, kValue},
    {ControlKind::Static, -1, "安値", {10, 95, 44, 8}},
    {ControlKind::Static, IDC_INFO_LOW, "", {58, 93, 60, 12}, kValue},
    {ControlKind::Static, -1, "現在値", {10, 109, 44, 8}},
    {ControlKind::Static, IDC_INFO_CURRENT, "", {58, 107, 60, 12}, kValue},
    {ControlKind::Static, IDC_INFO_STATE, "", {122, 107, 54, 12}, SS_SUNKEN},
    {ControlKind::Static, -1, "出来高", {10, 123, 44, 8}},
    {ControlKind::Static, IDC_INFO_VOLUME, "", {58, 121, 60, 12}, kValue},
    {ControlKind::Static, -1, "前日比率 (%)", {10, 137, 48, 8}},
    {ControlKind::Static, IDC_INFO_CHANGE_CLOSE, "", {58, 135, 36, 12}, kValue},
    {ControlKind::Static, -1, "当日比率 (%)", {98, 137, 48, 8}},
    {ControlKind::Static, IDC_INFO_CHANGE_OPEN, "", {140, 135, 36, 12}, kValue},
    {ControlKind::Static, -1, "更新時刻", {10, 153, 34, 8}},
    {ControlKind::Static, IDC_INFO_TIME, "", {46, 151, 42, 12}, SS_SUNKEN | SS_CENTER},
    {ControlKind::Static, -1, "受信日付", {96, 153, 34, 8}},
    {ControlKind::Static, IDC_INFO_DAY, "", {134, 151, 42, 12}, SS_SUNKEN | SS_CENTER},
    {ControlKind::Static, -1, "出来高単位", {7, 180, 42, 8}},
    {ControlKind::Static, IDC_INFO_VOLUME_UNIT, "", {52, 178, 36, 12}, kValue},
    {ControlKind::Static, -1, "株価単位", {96, 180, 36, 8}},
    {ControlKind::Static, IDC_INFO_PRICE_UNIT, "", {140, 178, 36, 12}, kValue},
    {ControlKind::Static, -1, "URL", {7, 195, 36, 8}},
    {ControlKind::Static, IDC_INFO_URL, "", {46, 193, 186, 12}, SS_SUNKEN},
    {ControlKind::Button, -1, "監視アラーム", {184, 54, 100, 84}, BS_GROUPBOX},
    {ControlKind::Button, IDC_INFO_ALARM, "アラーム(&A)", {190, 67, 80, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Static, IDC_INFO_RISE_LABEL, "上昇ｱﾗｰﾑ", {190, 86, 40, 8}},
    {ControlKind::Edit, IDC_INFO_RISE, "", {190, 96, 70, 12}, ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Static, IDC_INFO_RISE_YEN, "円", {264, 98, 12, 8}},
    {ControlKind::Static, IDC_INFO_FALL_LABEL, "下降ｱﾗｰﾑ", {190, 112, 40, 8}},
    {ControlKind::Edit, IDC_INFO_FALL, "", {190, 122, 70, 12}, ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Static, IDC_INFO_FALL_YEN, "円", {264, 124, 12, 8}},
    {ControlKind::Button, IDCANCEL, "OK", {234, 190, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// Without DS_CENTER the x and y of the rectangles count, and without DS_MODALFRAME the frame is
// the plain one. The offsets 40 and 60 keep the two dialogs from opening exactly on top of each
// other.
constexpr DWORD kModeless = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Both widths leave 7 units to the right of the push buttons: 219 + 56 + 7 = 282 in the log and
// 234 + 50 + 7 = 291 in the issue information. The closing button of each carries IDCANCEL, also
// the one labelled "OK", so it arrives as the same command as Esc.
const DialogResource kRealtimeDialogDialogs[] = {
    {IDD_ALARM_LOG, "監視アラームログ", nullptr, 0, {40, 40, 282, 194}, kModeless, kAlarmLogControls},
    {IDD_ISSUE_INFO, "銘柄情報", nullptr, 0, {60, 60, 291, 212}, kModeless, kIssueInfoControls},
};

// A blue disc with a white "i": information about one issue.
std::string IssueInfoIcon() {
  // The size must agree with the 32, 32 given for this icon in RealtimeDialogResources, since the
  // string itself carries no row length.
  Pictogram icon(32, 32);
  icon.Disc(15, 15, 14, 'b');
  // The same centre and radius as the disc, so the ring recolours the outermost blue pixels and
  // adds none outside.
  icon.Ring(15, 15, 14, 'n');
  icon.Fill(13, 6, 18, 10, 'w');
  icon.Fill(13, 12, 18, 24, 'w');
  // The foot begins at row 23, the last row of the stem, which ends before 24; the overlap joins
  // them without a gap.
  icon.Fill(11, 23, 20, 26, 'w');
  return icon.Rows();
}

// A navy disk with its white label and a yellow arrow into it: the day's quotes being saved.
std::string RcvSaveIcon() {
  Pictogram icon(32, 32);
  icon.Fill(4, 6, 28, 30, 'n');
  icon.Frame(4, 6, 28, 30, 'k');
  // Painted after the frame and from the same top row 6, so the grey shutter interrupts the black
  // edge there.
  icon.Fill(9, 6, 23, 14, 'g');
  icon.Fill(18, 7, 21, 13, 'n');
  // Reaches down to row 29, the frame's bottom row, and covers the black edge between columns 8
  // and 23.
  icon.Fill(8, 19, 24, 30, 'w');
  icon.Line(10, 22, 21, 22, 'd');
  icon.Line(10, 25, 21, 25, 'd');
  // The shaft fills rows 0 to 7 and the arrow head starts at row 8, so they meet exactly. Both
  // come last, because the arrow has to lie over the shutter.
  icon.Fill(13, 0, 19, 8, 'y');
  icon.Triangle(9, 8, 22, 8, 15, 15, 'y');
  return icon.Rows();
}

}  // namespace

const ResourceSet* RealtimeDialogResources() {
  // Static, because the icon table keeps the pointer from c_str(): the strings must outlive the
  // set and must not be changed after this. The order of the four statics matters, as each later
  // table uses what stands above it.
  static const std::string pixels = IssueInfoIcon();
  static const std::string savePixels = RcvSaveIcon();
  // The palette has to be the one Pictogram paints with, or the keys in the strings would have no
  // colours or wrong ones.
  static const BitmapResource icons[] = {{IDI_ISSUE_INFO, 32, 32, PictogramPalette(), pixels.c_str()},
                                         {IDI_RCV_SAVE, 32, 32, PictogramPalette(), savePixels.c_str()}};
  // Filled by position: the fifth member takes the icons, the seventh the dialogs, and the rest
  // stay empty.
  static const ResourceSet set{{}, {}, {}, {}, icons, {}, kRealtimeDialogDialogs};
  return &set;
}
