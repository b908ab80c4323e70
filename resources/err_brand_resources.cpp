/*
 * Describes the error issue list and the error history as constant tables of controls, joined in a
 * dialog table and handed out as one resource set. The dialogs' code fills the lists, counts and
 * date at run time through the control ids.
 */
#include "resources/err_brand_resources.h"

#include "platform/afx/common_control_styles.h"
#include "platform/afx/controls.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

// LVS_SHOWSELALWAYS keeps the chosen issue marked when the focus moves to a button beside the
// list. A report view shows no rows until it has columns, and the template defines none, so code
// must insert them first.
const DialogControlResource kErrBrandListControls[] = {
    {ControlKind::ListView, IDC_ERR_LIST, "", {7, 7, 150, 150},
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {ControlKind::Static, -1, "ｴﾗｰ銘柄数", {7, 164, 40, 8}},
    {ControlKind::Static, IDC_ERR_COUNT, "0", {48, 162, 30, 12}, kValue},
    {ControlKind::Static, -1, "日付", {86, 164, 18, 8}},
    {ControlKind::Static, IDC_ERR_DATE, "", {104, 162, 53, 12}, SS_SUNKEN | SS_CENTER},
    {ControlKind::Button, IDC_ERR_HISTORY, "ｴﾗｰ履歴(&E)", {165, 7, 60, 14}, WS_TABSTOP},
    {ControlKind::Button, IDC_ERR_DELETE, "削除(&D)", {165, 27, 60, 14}, WS_TABSTOP},
    {ControlKind::Button, IDC_ERR_PRINT, "印刷(&P)", {165, 47, 60, 14}, WS_TABSTOP},
    {ControlKind::Button, IDC_ERR_AUTO, "自動(&A)", {165, 67, 60, 14}, WS_TABSTOP},
    {ControlKind::Button, IDOK, "OK", {165, 160, 60, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// The captions stand over the fields of the fixed-pitch record lines (" 20040106, 東１, 1301, ...").
const DialogControlResource kHistoryControls[] = {
    {ControlKind::Static, -1, "日付", {14, 7, 30, 8}},
    {ControlKind::Static, -1, "市場", {48, 7, 20, 8}},
    {ControlKind::Static, -1, "コード", {69, 7, 20, 8}},
    {ControlKind::Static, -1, "銘柄名", {89, 7, 40, 8}},
    {ControlKind::ListBox, IDC_HIST_LIST, "", {7, 17, 140, 150}, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "記録日数", {7, 174, 34, 8}},
    {ControlKind::Static, IDC_HIST_DATES, "0", {42, 172, 30, 12}, kValue},
    {ControlKind::Button, IDC_HIST_DELETE, "履歴削除(&D)", {154, 17, 60, 14}, WS_TABSTOP},
    {ControlKind::Button, IDC_HIST_PRINT, "印刷(&P)", {154, 37, 60, 14}, WS_TABSTOP},
    {ControlKind::Button, IDOK, "OK", {154, 170, 60, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// DS_CENTER centres the issue list, so its 0, 0 origin does not matter. The history lacks that
// style and opens at 30, 30, measured from its owner window.
const DialogResource kErrBrandDialogs[] = {
    {IDD_ERR_BRAND_LIST, "ｴﾗｰ銘柄一覧", nullptr, 0, {0, 0, 232, 181}, DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     kErrBrandListControls},
    {IDD_ERR_BRAND_HISTORY, "エラー履歴", nullptr, 0, {30, 30, 221, 191}, WS_POPUP | WS_CAPTION | WS_SYSMENU,
     kHistoryControls},
};

}  // namespace

// The set is built on the first call and then shared, so it is ready even if asked for during
// static initialisation.
const ResourceSet* ErrBrandResources() {
  static const ResourceSet set{{}, {}, {}, {}, {}, {}, kErrBrandDialogs};
  return &set;
}
