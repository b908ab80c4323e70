/*
 * Declares four modal dialogs as constant tables and hands them out as one resource set. A control
 * table gives each control's kind, id, text, rectangle and, where needed, styles; the dialog table
 * joins it to a template number, title and size, and the function at the end returns the set that
 * holds the dialog table. Controls with id -1 are fixed texts and a frame that need no lookup,
 * while the others can be reached by id. The order within a control table matters, as Tab and the
 * label mnemonics follow it.
 */
#include "resources/brand_maint_resources.h"

#include "platform/afx/controls.h"
#include "platform/win/user.h"

namespace {

// Used alone it gives a plain push button, since BS_PUSHBUTTON is zero; the OK and exit buttons
// add BS_DEFPUSHBUTTON so that Enter presses them.
constexpr DWORD kBrandMaintButton = WS_TABSTOP;
// The user can only pick from the list, not type. The height given for such a control includes the
// opened list: the market's 80 units are mostly drop-down, not the closed field.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Without LBS_NOTIFY the dialog would hear of no selection change or double click.
// LBS_NOINTEGRALHEIGHT keeps the exact height given instead of cutting it to whole rows.
constexpr DWORD kBrandMaintList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;

// The captions' places over the list are set from the list font's columns when the dialog opens.
const DialogControlResource kMaintControls[] = {
    {ControlKind::Static, -1, "銘柄数", {7, 7, 28, 8}},
    {ControlKind::Static, IDC_MAINT_COUNT, "0", {36, 6, 34, 10}, SS_SUNKEN | SS_RIGHT},
    {ControlKind::Static, IDC_MAINT_HEAD_UNIT, "単位", {200, 7, 40, 8}},
    {ControlKind::Static, IDC_MAINT_HEAD_CODE, "ｺｰﾄﾞ", {7, 18, 20, 8}},
    {ControlKind::Static, IDC_MAINT_HEAD_NAME, "銘柄名", {30, 18, 40, 8}},
    {ControlKind::Static, IDC_MAINT_HEAD_READING, "読み仮名", {80, 18, 40, 8}},
    {ControlKind::Static, IDC_MAINT_HEAD_MARKET, "市場", {140, 18, 20, 8}},
    {ControlKind::Static, IDC_MAINT_HEAD_VOLUME, "出来高", {165, 18, 28, 8}},
    {ControlKind::Static, IDC_MAINT_HEAD_PRICE, "株価単位", {200, 18, 36, 8}},
    {ControlKind::ListBox, IDC_MAINT_LIST, "", {7, 28, 242, 212}, kBrandMaintList},
    {ControlKind::Button, IDC_MAINT_JUMP_T1, "東証１部(&T)", {256, 7, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_JUMP_T2, "東証２部(&R)", {256, 22, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_JUMP_OSE, "大証(&O)", {256, 37, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_JUMP_TM, "東Ｍ(&M)", {256, 52, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_JUMP_JQ, "ＪＱ(&J)", {256, 67, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_CODE_CALL, "コード(&/)", {256, 88, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_NAME_CALL, "銘柄名(&*)", {256, 103, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_ADD, "追加(&A)", {256, 124, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_MODIFY, "修正(&C)", {256, 139, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_DELETE, "削除(&D)", {256, 154, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_ERRORS, "ｴﾗｰ表示(&Z)", {256, 175, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDC_MAINT_HISTORY, "ｴﾗｰ履歴(&H)", {256, 190, 60, 13}, kBrandMaintButton},
    {ControlKind::Button, IDOK, "終了(&X)", {256, 227, 60, 13}, BS_DEFPUSHBUTTON | kBrandMaintButton},
};

// A label's mnemonic moves the focus to the next control that takes it, so each label must stay
// directly before its field: Alt+M reaches the market list only because that list follows its
// label.
const DialogControlResource kEditControls[] = {
    {ControlKind::Static, -1, "コード(&C)", {7, 9, 44, 8}},
    {ControlKind::Edit, IDC_EDIT_CODE, "", {54, 7, 40, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "市場(&M)", {104, 9, 30, 8}},
    {ControlKind::ComboBox, IDC_EDIT_MARKET, "", {136, 7, 50, 80}, kDropList},
    {ControlKind::Static, -1, "銘柄名(&N)", {7, 26, 44, 8}},
    {ControlKind::Edit, IDC_EDIT_NAME, "", {54, 24, 132, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "読みがな(&R)", {7, 43, 44, 8}},
    {ControlKind::Edit, IDC_EDIT_READING, "", {54, 41, 132, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "出来高単位(&D)", {7, 60, 50, 8}},
    {ControlKind::ComboBox, IDC_EDIT_VOLUME_UNIT, "", {58, 58, 40, 60}, kDropList},
    {ControlKind::Static, -1, "株価単位(&U)", {104, 60, 44, 8}},
    {ControlKind::ComboBox, IDC_EDIT_PRICE_UNIT, "", {150, 58, 36, 60}, kDropList},
    {ControlKind::Static, -1, "URL(&H)", {7, 77, 44, 8}},
    {ControlKind::Edit, IDC_EDIT_URL, "", {54, 75, 132, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Button, IDOK, "OK", {80, 96, 50, 14}, BS_DEFPUSHBUTTON | kBrandMaintButton},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {136, 96, 50, 14}, kBrandMaintButton},
};

// The market and name at the top are sunken statics, which take no focus, so the code edit is the
// first tab stop.
const DialogControlResource kCodeInputControls[] = {
    {ControlKind::Static, IDC_INPUT_MARKET, "", {7, 7, 30, 12}, SS_SUNKEN | SS_CENTER},
    {ControlKind::Static, IDC_INPUT_NAME, "", {40, 7, 90, 12}, SS_SUNKEN},
    {ControlKind::Static, -1, "銘柄ｺｰﾄﾞを入力してください", {7, 26, 120, 8}},
    {ControlKind::Edit, IDC_INPUT_CODE, "", {7, 37, 60, 18}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "ＨＣの同一名銘柄", {7, 61, 80, 8}},
    {ControlKind::ListBox, IDC_INPUT_LIST, "", {7, 71, 123, 50}, kBrandMaintList},
    {ControlKind::Button, IDOK, "OK", {138, 7, 50, 14}, BS_DEFPUSHBUTTON | kBrandMaintButton},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {138, 25, 50, 14}, kBrandMaintButton},
};

// The four action buttons start without text, so their captions have to be set at run time. They
// stand 18 units apart inside the frame: the last ends at 135 + 14 = 149, and the frame at 68 + 90
// = 158.
const DialogControlResource kUpdateControls[] = {
    {ControlKind::Static, IDC_UPDATE_CODE, "", {7, 7, 30, 10}},
    {ControlKind::Static, -1, "は下記の市場に存在します。", {38, 7, 120, 10}},
    {ControlKind::ListBox, IDC_UPDATE_LIST, "", {7, 19, 180, 44}, kBrandMaintList},
    {ControlKind::Button, -1, "アドバイス", {4, 68, 186, 90}, BS_GROUPBOX},
    {ControlKind::Button, IDC_UPDATE_NEW, "", {12, 81, 170, 14}, kBrandMaintButton},
    {ControlKind::Button, IDC_UPDATE_MOVE1, "", {12, 99, 170, 14}, kBrandMaintButton},
    {ControlKind::Button, IDC_UPDATE_MOVE2, "", {12, 117, 170, 14}, kBrandMaintButton},
    {ControlKind::Button, IDC_UPDATE_MOVE3, "", {12, 135, 170, 14}, kBrandMaintButton},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {140, 164, 50, 14}, kBrandMaintButton},
};

// DS_CENTER places the dialog, which is why the rectangles below start at 0, 0.
constexpr DWORD kBrandMaintModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;

// Sizes follow from the outermost controls plus a margin, so moving one of those means changing
// the size here. In the first dialog the exit button ends at 256 + 60 = 316 and 227 + 13 = 240; 7
// more units each way give 323 by 247.
const DialogResource kBrandMaintDialogs[] = {
    {IDD_BRAND_MAINT, "銘柄メンテナンス", nullptr, 0, {0, 0, 323, 247}, kBrandMaintModal, kMaintControls},
    {IDD_BRAND_EDIT, "銘柄修正", nullptr, 0, {0, 0, 194, 117}, kBrandMaintModal, kEditControls},
    {IDD_CODE_INPUT, "コード番号入力", nullptr, 0, {0, 0, 196, 128}, kBrandMaintModal, kCodeInputControls},
    {IDD_BRAND_UPDATE, "銘柄更新", nullptr, 0, {0, 0, 194, 185}, kBrandMaintModal, kUpdateControls},
};

}  // namespace

// Every call returns the same set, built on the first call and kept until the program ends, so the
// caller must not delete it.
const ResourceSet* BrandMaintResources() {
  // The lists are told apart by position alone: dialogs are the seventh, and the six before them
  // stay empty.
  static const ResourceSet set{{}, {}, {}, {}, {}, {}, kBrandMaintDialogs};
  return &set;
}
