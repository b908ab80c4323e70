/*
 * Lays out the dialog in which commission forms are edited. The fields in the upper box read as
 * one sentence about the current bracket: an amount above the lower bound and up to and including
 * the upper one costs a percentage of it plus a fixed sum in yen. With 1 percent and 2,500 yen, an
 * amount of 300,000 would cost 3,000 + 2,500 = 5,500. The form name is a CBS_DROPDOWN combo, so a
 * name can be typed as well as picked. The ids come from the header by name, so a number changed
 * there also changes here.
 */
#include "resources/journal_filter_resources.h"

#include "platform/afx/controls.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

using K = ControlKind;

// The form line, the row's formula as a sentence over the bracket list, the row buttons, the
// limits and the form buttons; 終了 ends the dialog (Enter only moves the focus).
const DialogControlResource kCommissionControls[] = {
    {K::Static, -1, "証券会社名・手数料ﾌｫｰﾑ名(&F)：", {7, 9, 112, 8}},
    {K::ComboBox, IDC_COMM_FORM_NAME, "", {120, 7, 196, 120}, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | kTab},
    {K::Button, -1, "手数料の計算", {7, 24, 309, 44}, BS_GROUPBOX},
    {K::Static, -1, "約定代金が", {13, 37, 40, 8}},
    {K::Edit, IDC_COMM_LOWER, "", {54, 35, 56, 12}, kNumber},
    {K::Static, -1, "円(&E) を超え、", {113, 37, 52, 8}},
    {K::Edit, IDC_COMM_UPPER, "", {166, 35, 56, 12}, kNumber},
    {K::Static, -1, "円(&T) 以下の場合は、", {225, 37, 86, 8}},
    {K::Static, -1, "約定代金の", {13, 53, 40, 8}},
    {K::Edit, IDC_COMM_PERCENT, "", {54, 51, 40, 12}, kNumber},
    {K::Static, -1, "％(&Y) ＋", {97, 53, 32, 8}},
    {K::Edit, IDC_COMM_FIXED, "", {130, 51, 56, 12}, kNumber},
    {K::Static, -1, "円(&U) の手数料とする。", {189, 53, 90, 8}},
    {K::ListBox, IDC_COMM_ROWS, "", {7, 73, 309, 134}, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | kTab},
    {K::Button, IDC_COMM_INSERT_ROW, "ﾘｽﾄ項目の追加(&P)", {7, 211, 80, 14}, kTab},
    {K::Button, IDC_COMM_DELETE_ROW, "ﾘｽﾄ項目の削除(&N)", {91, 211, 80, 14}, kTab},
    {K::Button, IDC_COMM_ARRANGE, "ﾘｽﾄ項目の整理・確認(&N)", {175, 211, 96, 14}, kTab},
    {K::Static, -1, "上限手数料(&H)：", {7, 234, 58, 8}},
    {K::Edit, IDC_COMM_UPPER_LIMIT, "", {66, 232, 56, 12}, kNumber},
    {K::Static, -1, "下限手数料(&L)：", {130, 234, 58, 8}},
    {K::Edit, IDC_COMM_LOWER_LIMIT, "", {189, 232, 56, 12}, kNumber},
    {K::Static, -1, "ＪＱ銘柄の手数料率(&K)：", {7, 251, 88, 8}},
    {K::Edit, IDC_COMM_JQ_PERCENT, "", {96, 249, 40, 12}, kNumber},
    {K::Static, -1, "％", {139, 251, 10, 8}},
    {K::Button, IDC_COMM_ADD_FORM, "新規ﾌｫｰﾑの追加(&D)", {7, 270, 80, 14}, kTab},
    {K::Button, IDC_COMM_DELETE_FORM, "ﾌｫｰﾑの削除(&C)", {91, 270, 70, 14}, kTab},
    {K::Button, IDC_COMM_EXIT, "終了(&X)", {266, 270, 50, 14}, kTab},
};

// The size leaves a margin of 7 around the controls: 7 + 309 + 7 = 323 wide and 270 + 14 + 7 = 291
// high.
const DialogResource kJournalFilterDialogs[] = {
    {IDD_COMMISSION, "株券委託手数料ﾒﾝﾃﾅﾝｽ", nullptr, 0, {0, 0, 323, 291}, kModal, kCommissionControls},
};

// The braces are positional; the dialogs must stay in the seventh place.
const ResourceSet kJournalFilterResources{{}, {}, {}, {}, {}, {}, kJournalFilterDialogs};

}  // namespace

// Hands out a shared, read-only object that the caller must not delete.
const ResourceSet* JournalFilterResources() { return &kJournalFilterResources; }
