/*
 * Lays out one dialog in which the user names two data folders, each an edit field with a browse
 * button beside it. The control table feeds the dialog table, which fills the last of the seven
 * lists in the resource set; the other six stay empty.
 */
#include "resources/init_set_resources.h"

#include "platform/afx/control_styles.h"
#include "platform/win/user.h"

namespace {

const DialogControlResource kInitSetControls[] = {
    {ControlKind::Static, -1,
     "　この度は「Tesvane」Brenlowバージョンをご利用いただきありがとうございます。\n"
     " 「Tesvane」Brenlowバージョンを使用するための初期設定を行ってください。",
     {10, 8, 270, 20}},
    {ControlKind::Button, -1, "データフォルダ", {10, 34, 270, 58}, BS_GROUPBOX},
    {ControlKind::Static, -1, "株価データ(&M)", {18, 50, 56, 8}},
    {ControlKind::Edit, 3952, "", {76, 48, 150, 12}, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
    {ControlKind::Button, 3953, "参照(&A)", {230, 47, 42, 14}, BS_PUSHBUTTON | WS_TABSTOP},
    {ControlKind::Static, -1, "信用残データ(&Y)", {18, 72, 56, 8}},
    {ControlKind::Edit, 3954, "", {76, 70, 150, 12}, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
    {ControlKind::Button, 3955, "参照(&B)", {230, 69, 42, 14}, BS_PUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDOK, "終了", {230, 100, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// There is no cancel button, but WS_SYSMENU gives the dialog a close box, and a dialog by default
// turns that into IDCANCEL, so IDOK is not the only way out.
const DialogResource kInitSetDialogs[] = {
    {3950, "初期設定", nullptr, 0, {0, 0, 290, 122}, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     kInitSetControls},
};

}  // namespace

const ResourceSet* InitSetResources() {
  static const ResourceSet set{{}, {}, {}, {}, {}, {}, kInitSetDialogs};
  return &set;
}
