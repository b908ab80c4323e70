/*
 * Lays out the journal's four option pages and its print, page-layout and CSV dialogs. Small
 * constexpr functions build the rows and lists that repeat, so position and style are set in one
 * place, and their results stand among the hand-written entries of the control tables. The dialog
 * table joins each control table with an id, a size and either the page or the modal style. Ids
 * are mostly written as numbers that must agree with the names in the header.
 */
#include "resources/journal_option_resources.h"

#include <array>

#include "platform/afx/control_styles.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

// An owner-drawn button paints nothing itself: Windows sends its parent WM_DRAWITEM, and the
// dialog has to fill in the colour.
constexpr DWORD kSwatch = BS_OWNERDRAW | WS_TABSTOP;

// The label is 8 high and the swatch beside it 10, so one unit down centres it: for y = 30 it
// covers 31 to 39 within 30 to 40. The cast is needed because y + 1 is an int, and braces do not
// allow narrowing it to short.
constexpr DialogControlResource RowLabel(const char* text, short y) {
  return {ControlKind::Static, -1, text, {14, static_cast<short>(y + 1), 50, 8}, SS_LEFT};
}
// Takes the same y as RowLabel; the caller gives x, 66 for the text colour and 98 for the
// background.
constexpr DialogControlResource OptionSwatch(int id, short x, short y) {
  return {ControlKind::Button, id, "", {x, y, 30, 10}, kSwatch};
}

// In the first three rows the odd id is the text colour and the next even one the background. Grid
// lines have a single colour, so 5657 stands alone. 5661 and 5662 are empty statics for the name
// and size of the chosen font.
const DialogControlResource kFontControls[] = {
    {ControlKind::Button, -1, "色", {6, 6, 126, 96}, BS_GROUPBOX},
    {ControlKind::Static, -1, "文字", {66, 18, 30, 8}, SS_CENTER},
    {ControlKind::Static, -1, "背景", {98, 18, 30, 8}, SS_CENTER},
    RowLabel("保有(&S)：", 30), OptionSwatch(5651, 66, 30), OptionSwatch(5652, 98, 30),
    RowLabel("決済(&D)：", 46), OptionSwatch(5653, 66, 46), OptionSwatch(5654, 98, 46),
    RowLabel("その他(&E)：", 62), OptionSwatch(5655, 66, 62), OptionSwatch(5656, 98, 62),
    RowLabel("罫線(&K)：", 80), OptionSwatch(5657, 66, 80),
    {ControlKind::Button, -1, "ﾘｽﾄﾌｫﾝﾄ", {140, 6, 110, 66}, BS_GROUPBOX},
    {ControlKind::Static, 5661, "", {148, 20, 96, 8}, SS_LEFT},
    {ControlKind::Static, 5662, "", {148, 32, 40, 8}, SS_LEFT},
    {ControlKind::Button, 5660, "ﾌｫﾝﾄ変更(&F)...", {172, 50, 70, 14}, WS_TABSTOP},
};

// The two list pages differ only in their ids (5721-5725, 5731-5735).
constexpr std::array<DialogControlResource, 8> ListControls(int base) {
  // The ids are the base plus the offsets from the header: with 5720 the combo is 5721 and the
  // reset button 5725. The entries follow the tab order, not the id order, so the choose button
  // (+3) comes before the list box (+2). The array type states the size 8, and a ninth entry does
  // not compile until it is raised.
  return {{
      {ControlKind::Static, -1, "選択可能な項目(&D)：", {8, 8, 100, 8}, SS_LEFT},
      {ControlKind::ComboBox, base + kDealListCombo, "", {8, 19, 100, 150}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {ControlKind::Button, base + kDealListChoose, "選択(&S)", {114, 18, 50, 14}, WS_TABSTOP},
      {ControlKind::Static, -1, "表示する項目(&T)：", {8, 40, 100, 8}, SS_LEFT},
      {ControlKind::ListBox, base + kDealListBox, "", {8, 51, 100, 120}, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
      {ControlKind::Button, base + kDealListRemove, "解除(&O)", {114, 51, 50, 14}, WS_TABSTOP},
      {ControlKind::Button, base + kDealListDefaults, "初期値に戻す(&R)", {114, 157, 70, 14}, WS_TABSTOP},
      {ControlKind::Static, -1, "項目の並び順を変更する際は、項目名をリスト内の任意の位置へドラッグしてください",
       {8, 176, 240, 18}, SS_LEFT},
  }};
}

// The page's dialog id serves as the base, so changing IDD_DEAL_ENV_LIST_M moves these five
// control ids, while the dialog table below keeps its literal 5720. The same holds for the second
// list and 5730.
constexpr auto kListMControls = ListControls(static_cast<int>(IDD_DEAL_ENV_LIST_M));
constexpr auto kListSControls = ListControls(static_cast<int>(IDD_DEAL_ENV_LIST_S));

const DialogControlResource kEtcControls[] = {
    {ControlKind::Button, 5741, "Enterｷｰ、ﾀﾞﾌﾞﾙｸﾘｯｸで「記帳」を実行する。(&E)", {10, 12, 230, 10},
     BS_AUTOCHECKBOX | WS_TABSTOP},
};

// The range radios form one group from 5825 to the next WS_GROUP, on the edit 5828. Only the first
// is a tab stop, and the arrow keys reach the others. The two edits belong to the last choice, the
// given range, and stand right under it.
const DialogControlResource kJournalOptionPrintControls[] = {
    {ControlKind::Button, -1, "印刷する項目", {6, 6, 100, 70}, BS_GROUPBOX},
    {ControlKind::Button, 5821, "合計リスト(&G)", {14, 20, 86, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, 5822, "記帳リスト(&R)", {14, 33, 86, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, 5823, "絞り込み情報(&S)", {14, 46, 86, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, 5824, "罫線を引く(&K)", {14, 59, 86, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, -1, "印刷する範囲", {112, 6, 120, 70}, BS_GROUPBOX},
    {ControlKind::Button, 5825, "全てのリスト範囲(&T)", {120, 20, 106, 10},
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, 5826, "表示されている範囲(&H)", {120, 33, 106, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Button, 5827, "指定範囲(&D)", {120, 46, 106, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Edit, 5828, "", {132, 58, 36, 12}, ES_RIGHT | ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP},
    {ControlKind::Static, -1, "～", {172, 60, 10, 8}, SS_CENTER},
    {ControlKind::Edit, 5829, "", {186, 58, 36, 12}, ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Button, -1, "印刷ﾌｫﾝﾄ", {6, 80, 226, 34}, BS_GROUPBOX},
    {ControlKind::Static, 5831, "", {14, 96, 100, 8}, SS_LEFT},
    {ControlKind::Static, 5832, "", {118, 96, 34, 8}, SS_LEFT},
    {ControlKind::Button, 5830, "ﾌｫﾝﾄ変更(&F)", {160, 93, 64, 14}, WS_TABSTOP},
    {ControlKind::Button, IDOK, "印刷", {240, 10, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {240, 28, 50, 14}, WS_TABSTOP},
};

// Unlike RowLabel it needs no shift, since label and value are both 8 high and share one y. It
// ends at 90, just before the value at 92.
constexpr DialogControlResource PageLabel(const char* text, short y) {
  return {ControlKind::Static, -1, text, {10, y, 80, 8}, SS_LEFT};
}
constexpr DialogControlResource PageValue(int id, short y) {
  return {ControlKind::Static, id, "", {92, y, 40, 8}, SS_LEFT};
}

// Rows are 14 units apart, and each value is an empty static to be filled at run time. 5855 is 26
// high, room for a note of several lines.
const DialogControlResource kPageControls[] = {
    PageLabel("用紙の方向：", 10), PageValue(5851, 10),
    PageLabel("横方向のﾍﾟｰｼﾞ数：", 24), PageValue(5852, 24),
    PageLabel("縦方向のﾍﾟｰｼﾞ数：", 38), PageValue(5853, 38),
    PageLabel("総ﾍﾟｰｼﾞ数：", 52), PageValue(5854, 52),
    {ControlKind::Static, 5855, "", {10, 70, 220, 26}, SS_LEFT},
    {ControlKind::Button, IDOK, "OK", {126, 102, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {182, 102, 50, 14}, WS_TABSTOP},
};

// WS_GROUP on 5872 opens the choice between file and clipboard, and the one on OK closes it.
const DialogControlResource kCsvControls[] = {
    {ControlKind::Button, 5871, "合計ﾘｽﾄも含める(&T)", {10, 10, 120, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, -1, "変換方法", {6, 26, 134, 42}, BS_GROUPBOX},
    {ControlKind::Button, 5872, "ﾌｧｲﾙに変換する(&F)", {14, 38, 120, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, 5873, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰする(&C)", {14, 52, 120, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Button, IDOK, "OK", {148, 8, 50, 14}, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {148, 26, 50, 14}, WS_TABSTOP},
};

// The four pages share one size, 258 by 200, so they fit the same sheet, even the one that holds a
// single check box. In a property sheet the caption of a page serves as the text of its tab.
const DialogResource kJournalOptionDialogs[] = {
    {5650, "表示", nullptr, 0, {0, 0, 258, 200}, kPageStyle, kFontControls},
    {5720, "総合リスト", nullptr, 0, {0, 0, 258, 200}, kPageStyle, kListMControls},
    {5730, "個別リスト", nullptr, 0, {0, 0, 258, 200}, kPageStyle, kListSControls},
    {5740, "その他", nullptr, 0, {0, 0, 258, 200}, kPageStyle, kEtcControls},
    {5820, "売買ﾃﾞｰﾀ印刷", nullptr, 0, {0, 0, 298, 120}, kModal, kJournalOptionPrintControls},
    {5850, "印刷ﾍﾟｰｼﾞ構成", nullptr, 0, {0, 0, 240, 122}, kModal, kPageControls},
    {5870, "売買ﾃﾞｰﾀCSV変換", nullptr, 0, {0, 0, 206, 76}, kModal, kCsvControls},
};

const ResourceSet kJournalOptionResources{{}, {}, {}, {}, {}, {}, kJournalOptionDialogs};

}  // namespace

const ResourceSet* JournalOptionResources() { return &kJournalOptionResources; }
