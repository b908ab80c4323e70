/*
 * Lays out a dialog that takes a search text, lists the matching issues and shows their number.
 * The column captions are placed by hand: the sample line has six half-width columns before the
 * code and six more before the name, and the captions step 9, 30, 51, which is 21 units each.
 * Another list font or line format means moving them.
 */
#include "resources/issue_call_resources.h"

#include "platform/afx/controls.h"
#include "platform/win/user.h"

namespace {

// The captions stand over the columns of the fixed-pitch hit lines ("東１  1301  極洋 ...").
const DialogControlResource kCallControls[] = {
    {ControlKind::Static, IDC_CALL_PROMPT, "", {7, 7, 170, 8}},
    {ControlKind::Edit, IDC_CALL_TEXT, "", {7, 18, 120, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "市場", {9, 36, 22, 8}},
    {ControlKind::Static, -1, "コード", {30, 36, 21, 8}},
    {ControlKind::Static, -1, "銘柄名", {51, 36, 44, 8}},
    {ControlKind::Static, -1, "読み仮名", {96, 36, 60, 8}},
    {ControlKind::ListBox, IDC_CALL_LIST, "", {7, 46, 160, 110}, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "該当銘柄数", {7, 162, 42, 8}},
    {ControlKind::Static, IDC_CALL_COUNT, "0", {52, 160, 30, 12}, SS_SUNKEN | SS_RIGHT},
    {ControlKind::Button, IDOK, "OK", {174, 7, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {174, 25, 50, 14}, WS_TABSTOP},
};

const DialogResource kIssueCallDialogs[] = {
    {IDD_ISSUE_CALL, "呼出", nullptr, 0, {0, 0, 231, 178}, DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, kCallControls},
};

}  // namespace

const ResourceSet* IssueCallResources() {
  // Built on the first call and kept until the program ends; later calls return the same object,
  // which the caller does not own.
  static const ResourceSet set{{}, {}, {}, {}, {}, {}, kIssueCallDialogs};
  return &set;
}
