/*
 * Lays out three modal dialogs: the entry form of one trade, the choice of purchases for a
 * settlement, and the splitting of a share count. BOOK_SIDE writes the purchase and settlement
 * blocks from one pattern, so a change to it moves both. With x = 4 the fields start at 62, with x
 * = 166 at 224, and the payment and receipt fields below use the same two positions to stay in
 * line. The control tables feed the dialog table, which feeds the resource set handed out at the
 * end.
 */
#include "resources/journal_book_resources.h"

#include "platform/afx/controls.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

using K = ControlKind;
// WS_GROUP is left out because only the first radio of a set may carry it. 5401 and 5424 add it to
// open their sets, and 5404 and 5426, the first edit or combo after each set, add it again to
// close them. Without these marks, checking a tax kind could clear the chosen order kind, since an
// automatic radio button unchecks the others in its group.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
// A plain push button, as BS_PUSHBUTTON is zero. Every push button of the bookkeeping dialog uses
// this style, cancel included, so none of them is marked as the default for Enter.
constexpr DWORD kJournalBookButton = WS_TABSTOP;
// The user can pick a commission form but not type one. The height of 120 given with it in
// BOOK_SIDE covers the opened list, not just the closed field.
constexpr DWORD kFormCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// One side of a trade: its form, then date, unit price, amount, commission and consumption tax.
#define BOOK_SIDE(title, x, form, date)                                                  \
  {K::Button, -1, title, {x, 54, 156, 100}, BS_GROUPBOX},                                \
      {K::Static, -1, "手数料ﾌｫｰﾑ", {x + 6, 67, 50, 8}},                                 \
      {K::ComboBox, form, "", {x + 58, 65, 92, 120}, kFormCombo},                        \
      {K::Static, -1, "日付", {x + 6, 83, 50, 8}},                                       \
      {K::Edit, date, "", {x + 58, 81, 92, 12}, kNumber},                                \
      {K::Static, -1, "単価", {x + 6, 97, 50, 8}},                                       \
      {K::Edit, date + 1, "", {x + 58, 95, 92, 12}, kNumber},                            \
      {K::Static, -1, "約定代金", {x + 6, 111, 50, 8}},                                  \
      {K::Edit, date + 2, "", {x + 58, 109, 92, 12}, kNumber},                           \
      {K::Static, -1, "手数料", {x + 6, 125, 50, 8}},                                    \
      {K::Edit, date + 3, "", {x + 58, 123, 92, 12}, kNumber},                           \
      {K::Static, -1, "消費税", {x + 6, 139, 50, 8}},                                    \
      {K::Edit, date + 4, "", {x + 58, 137, 92, 12}, kNumber}

// The order, the issue and the shares on top; the purchase and the settlement side by side;
// payment, receipt and the taxes under them; the profit at the bottom; the actions on the right.
const DialogControlResource kBookkeepControls[] = {
    {K::Button, 5401, "現物(&1)", {8, 7, 50, 10}, kRadio | WS_GROUP},
    {K::Button, 5402, "信用買い(&2)", {64, 7, 60, 10}, kRadio},
    {K::Button, 5403, "信用売り(&3)", {130, 7, 60, 10}, kRadio},
    {K::Static, -1, "銘柄", {8, 24, 30, 8}},
    {K::ComboBox, 5404, "", {40, 22, 180, 160}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {K::Static, 5405, "", {40, 22, 180, 12}, SS_SUNKEN},
    {K::Button, 5406, "ｺｰﾄﾞ(&/)...", {226, 21, 46, 14}, kJournalBookButton},
    {K::Button, 5407, "読み(&*)...", {276, 21, 46, 14}, kJournalBookButton},
    {K::Static, -1, "株数", {8, 40, 30, 8}},
    {K::Edit, 5408, "", {40, 38, 70, 12}, kNumber},
    {K::Static, 5409, "", {40, 38, 70, 12}, kValue},
    BOOK_SIDE("仕込", 4, 5410, 5411),
    BOOK_SIDE("決済", 166, 5416, 5417),
    {K::Static, -1, "支払金額", {10, 162, 50, 8}},
    {K::Edit, 5422, "", {62, 160, 92, 12}, kNumber},
    {K::Static, -1, "受取金額", {172, 162, 50, 8}},
    {K::Edit, 5423, "", {224, 160, 92, 12}, kNumber},
    {K::Button, -1, "税", {4, 178, 318, 58}, BS_GROUPBOX},
    {K::Button, 5424, "源泉", {10, 190, 40, 10}, kRadio | WS_GROUP},
    {K::Button, 5425, "申告", {54, 190, 40, 10}, kRadio},
    {K::Static, -1, "取引税", {100, 191, 40, 8}},
    {K::Edit, 5426, "", {142, 189, 60, 12}, kNumber | WS_GROUP},
    {K::Static, -1, "経費", {212, 191, 40, 8}},
    {K::Edit, 5427, "", {254, 189, 60, 12}, kNumber},
    {K::Static, -1, "源泉課税", {10, 209, 40, 8}},
    {K::Edit, 5428, "", {52, 207, 56, 12}, kNumber},
    {K::Static, -1, "申告課税", {114, 209, 40, 8}},
    {K::Edit, 5429, "", {156, 207, 56, 12}, kNumber},
    {K::Static, -1, "住民税", {218, 209, 34, 8}},
    {K::Edit, 5430, "", {254, 207, 60, 12}, kNumber},
    {K::Static, -1, "損益額", {10, 244, 40, 8}},
    {K::Static, 5433, "", {52, 242, 92, 12}, kValue},
    {K::Static, -1, "損益率(%)", {166, 244, 50, 8}},
    {K::Static, 5434, "", {224, 242, 92, 12}, kValue},
    {K::Button, 5435, "新規(&N)", {330, 7, 60, 14}, kJournalBookButton},
    {K::Button, 5436, "修正(&J)", {330, 24, 60, 14}, kJournalBookButton},
    {K::Button, 5437, "保有に戻す(&T)", {330, 41, 60, 14}, kJournalBookButton},
    {K::Button, 5438, "分割(&D)", {330, 66, 60, 14}, kJournalBookButton},
    {K::Button, 5439, "合算(&F)", {330, 83, 60, 14}, kJournalBookButton},
    {K::Button, 5440, "現引き(&H)", {330, 100, 60, 14}, kJournalBookButton},
    {K::Button, 5441, "現渡し(&W)", {330, 117, 60, 14}, kJournalBookButton},
    {K::Button, 5442, "決済(&S)", {330, 142, 60, 14}, kJournalBookButton},
    {K::Button, 5443, "登録(&X)", {330, 204, 60, 14}, kJournalBookButton},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {330, 221, 60, 14}, kJournalBookButton},
};
#undef BOOK_SIDE

// 5481 shows the shares that can be split and is a static, so only 5482 takes input. Both are 70
// wide at the same x, which keeps the two counts under each other for comparison.
const DialogControlResource kSplitControls[] = {
    {K::Static, -1, "分割する株数を設定してください。", {7, 7, 150, 8}},
    {K::Static, -1, "対象株数", {7, 24, 40, 8}},
    {K::Static, 5481, "", {50, 22, 70, 12}, kValue},
    {K::Static, -1, "分割株数", {7, 40, 40, 8}},
    {K::Edit, 5482, "", {50, 38, 70, 12}, kNumber},
    {K::Button, IDOK, "OK", {130, 21, 46, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {130, 38, 46, 14}, kJournalBookButton},
};

// LBS_MULTIPLESEL lets each click switch one row on or off without Ctrl or Shift, and LBS_NOTIFY
// reports the change to the dialog, which the totals below need to follow the selection.
// LBS_NOINTEGRALHEIGHT keeps the list exactly 100 units high, so its last row may be cut. 5573 has
// the left edge and width of the list and is empty here; its text has to come at run time, as does
// that of the other value fields.
const DialogControlResource kPurchaseListControls[] = {
    {K::Static, -1, "銘柄名", {7, 9, 40, 8}},
    {K::Static, 5571, "", {50, 7, 150, 12}, SS_SUNKEN},
    {K::Static, -1, "必要株数", {7, 25, 40, 8}},
    {K::Static, 5572, "", {50, 23, 70, 12}, kValue},
    {K::Static, 5573, "", {7, 42, 246, 8}},
    {K::ListBox, 5574, "", {7, 52, 246, 100},
     LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP},
    {K::Static, -1, "仕込合計株数", {7, 160, 56, 8}},
    {K::Static, 5575, "", {64, 158, 60, 12}, kValue},
    {K::Static, -1, "仕込平均単価", {132, 160, 56, 8}},
    {K::Static, 5576, "", {190, 158, 63, 12}, kValue},
    {K::Static, -1, "決済対象株数", {7, 176, 56, 8}},
    {K::Static, 5577, "", {64, 174, 60, 12}, kValue},
    {K::Static, -1, "決済対象単価", {132, 176, 56, 8}},
    {K::Static, 5578, "", {190, 174, 63, 12}, kValue},
    {K::Button, IDOK, "OK", {148, 194, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {203, 194, 50, 14}, kJournalBookButton},
};

// The ids are written as numbers here and in the control tables, while other code can use the
// names in the header. The compiler does not compare the two, so renumber both together.
const DialogResource kJournalBookDialogs[] = {
    {5400, "記帳", nullptr, 0, {0, 0, 396, 262}, kModal, kBookkeepControls},
    {5480, "分割", nullptr, 0, {0, 0, 184, 60}, kModal, kSplitControls},
    {5570, "仕込リスト", nullptr, 0, {0, 0, 260, 214}, kModal, kPurchaseListControls},
};

// The position decides the meaning: the dialogs are the seventh list, and the six empty braces
// hold the places before it.
const ResourceSet kJournalBookResources{{}, {}, {}, {}, {}, {}, kJournalBookDialogs};

}  // namespace

// The set lives as long as the program, so the pointer can be kept and must not be deleted.
const ResourceSet* JournalBookResources() { return &kJournalBookResources; }
