/*
 * Lays out three small modal dialogs: six tax rates, the name of a commission form, and the
 * password of a trade data file. Each control table is tied to its dialog id and size in the
 * dialog table, and that table is the only filled list of the resource set. The order within a
 * control table matters, as it gives the tab order and links a label's access key to the field
 * that follows: Alt+C on the consumption tax label moves to 5602, the next control that can take
 * the focus.
 */
#include "resources/journal_dialog_resources.h"

#include "platform/afx/controls.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

// Right-aligned so that the digits end next to the percent sign. ES_NUMBER is absent because it
// would refuse a decimal point; the style therefore lets other characters through as well.
constexpr DWORD kRateEdit = ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP;

// Each rate with its label and "％"; the income taxes in their two groups; the note under them.
const DialogControlResource kTaxRateControls[] = {
    {ControlKind::Static, -1, "消費税(&C)：", {7, 9, 92, 8}},
    {ControlKind::Edit, 5602, "", {100, 7, 50, 12}, kRateEdit},
    {ControlKind::Static, -1, "％", {153, 9, 10, 8}},
    {ControlKind::Static, -1, "有価証券取引税(&D)：", {7, 25, 92, 8}},
    {ControlKind::Edit, 5603, "", {100, 23, 50, 12}, kRateEdit},
    {ControlKind::Static, -1, "％", {153, 25, 10, 8}},
    {ControlKind::Button, -1, "源泉分離課税", {4, 40, 164, 40}, BS_GROUPBOX},
    {ControlKind::Static, -1, "みなし所得税(&P)：", {10, 53, 89, 8}},
    {ControlKind::Edit, 5604, "", {100, 51, 50, 12}, kRateEdit},
    {ControlKind::Static, -1, "％", {153, 53, 10, 8}},
    {ControlKind::Static, -1, "信用取引所得税(&G)：", {10, 66, 89, 8}},
    {ControlKind::Edit, 5605, "", {100, 64, 50, 12}, kRateEdit},
    {ControlKind::Static, -1, "％", {153, 66, 10, 8}},
    {ControlKind::Button, -1, "申告分離課税", {4, 84, 164, 40}, BS_GROUPBOX},
    {ControlKind::Static, -1, "所得税(&I)：", {10, 97, 89, 8}},
    {ControlKind::Edit, 5606, "", {100, 95, 50, 12}, kRateEdit},
    {ControlKind::Static, -1, "％", {153, 97, 10, 8}},
    {ControlKind::Static, -1, "住民税(&L)：", {10, 110, 89, 8}},
    {ControlKind::Edit, 5607, "", {100, 108, 50, 12}, kRateEdit},
    {ControlKind::Static, -1, "％", {153, 110, 10, 8}},
    {ControlKind::Static, -1,
     "税率の変更に応じて、最新の情報を入力してください。　この税率は、未決済の情報に反映されます。",
     {7, 130, 216, 18}},
    {ControlKind::Button, IDOK, "OK", {176, 7, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {176, 24, 50, 14}, WS_TABSTOP},
};

// The buttons are set flush with the right edge of the field: 143 + 50 equals 7 + 186, that is
// 193. Keep this in mind when widening the field.
const DialogControlResource kFormNameControls[] = {
    {ControlKind::Static, -1, "手数料ﾌｫｰﾑ名を入力してください。", {7, 7, 186, 8}},
    {ControlKind::Edit, 5631, "", {7, 19, 186, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Button, IDOK, "OK", {88, 38, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {143, 38, 50, 14}, WS_TABSTOP},
};

// The prompt has its own id, 5862, instead of the -1 of fixed labels, so code can find it and put
// another text in its place. It is 24 units high to hold the two lines split by the line break.
// ES_PASSWORD shows a mask character for each one typed.
const DialogControlResource kPasswordControls[] = {
    {ControlKind::Static, 5862,
     "選択した売買データファイルには、パスワードが設定されています。\nパスワードを入力してください。",
     {7, 7, 226, 24}},
    {ControlKind::Static, -1, "パスワード(&H)：", {7, 38, 62, 8}},
    {ControlKind::Edit, 5861, "", {70, 36, 80, 12}, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Button, IDOK, "OK", {128, 56, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {183, 56, 50, 14}, WS_TABSTOP},
};

// Each width leaves 7 units to the right of the last button, for example 176 + 50 + 7 = 233 for
// the tax rates, so moving a button means changing the width here.
const DialogResource kJournalDialogDialogs[] = {
    {5600, "税率ﾒﾝﾃﾅﾝｽ", nullptr, 0, {0, 0, 233, 154}, kModal, kTaxRateControls},
    {5630, "手数料ﾌｫｰﾑ名入力", nullptr, 0, {0, 0, 200, 58}, kModal, kFormNameControls},
    {5860, "パスワードの確認", nullptr, 0, {0, 0, 240, 76}, kModal, kPasswordControls},
};

// Only the seventh list, the dialogs, is filled.
const ResourceSet kJournalDialogResources{{}, {}, {}, {}, {}, {}, kJournalDialogDialogs};

}  // namespace

// Returns the same object on every call; it stays valid until the program ends.
const ResourceSet* JournalDialogResources() { return &kJournalDialogResources; }
