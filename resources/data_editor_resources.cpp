/*
 * Describes the dialogs for editing, adding and deleting price and margin records, and the three
 * cursors shown while issues are dragged in the selection dialog. Macros write the repeated groups
 * of controls, such as a labelled field or a date with its step buttons, into the control tables;
 * they are macros because one use has to yield several initialisers, which a function cannot
 * return. Several groups take their ids by counting up from a first one, so the ids that follow it
 * must stay reserved for them. The tables are collected in one list of templates, which goes with
 * the cursors into the set returned at the end.
 */
#include "resources/data_editor_resources.h"

#include "platform/afx/common_control_styles.h"
#include "platform/afx/controls.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

using K = ControlKind;
// DS_CENTER places the box, so the templates can leave their position at 0, 0. There is no sizing
// border, which lets the controls keep fixed places.
constexpr DWORD kDialog = DS_CENTER | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A labelled number field, the label 33 units left of the field.
#define FIELD_ROW(label, id, x, top, width) \
  {K::Static, -1, label, {x - 33, top + 2, 32, 8}}, {K::Edit, id, "", {x, top, width, 12}, kNumber}

// Year, month and day fields (yearId, yearId + 1, yearId + 2) from x on.
#define DATE_ROW(yearId, x, top)                                                                          \
  {K::Edit, yearId, "", {x, top, 28, 12}, kNumber}, {K::Static, -1, "年", {x + 30, top + 2, 10, 8}},        \
      {K::Edit, yearId + 1, "", {x + 42, top, 18, 12}, kNumber}, {K::Static, -1, "月", {x + 62, top + 2, 10, 8}}, \
      {K::Edit, yearId + 2, "", {x + 74, top, 18, 12}, kNumber}, {K::Static, -1, "日", {x + 94, top + 2, 10, 8}}

// The date of a record dialog with its step buttons under it.
#define ADD_DATE(yearId, upId)                                                            \
  DATE_ROW(yearId, 7, 7), {K::Button, upId, "▲(&+)", {7, 23, 40, 13}, kTab},               \
      {K::Button, upId + 1, "▼(&-)", {51, 23, 40, 13}, kTab}

// The editor's list shows the bars in the fixed-pitch face; the heading stands over its columns.
const DialogControlResource kPriceEdit[] = {
    {K::Static, IDC_PE_MARKET, "", {7, 8, 28, 11}, SS_SUNKEN | SS_CENTER},
    {K::Static, IDC_PE_CODE, "", {39, 8, 28, 11}, SS_SUNKEN | SS_CENTER},
    {K::Static, IDC_PE_NAME, "", {71, 8, 100, 11}, SS_SUNKEN},
    {K::ComboBox, IDC_PE_KIND, "", {190, 6, 70, 60}, CBS_DROPDOWNLIST | kTab},
    {K::Static, IDC_PE_HEADING, "  日付        始値    高値    安値    終値     出来高  係数", {9, 25, 258, 9}},
    {K::ListBox, IDC_PE_LIST, "", {7, 35, 262, 150}, LBS_NOTIFY | WS_VSCROLL | kTab},
    {K::Button, IDC_PE_MODIFY, "修正(&C)", {276, 35, 54, 14}, kTab},
    {K::Button, IDC_PE_ADD, "追加(&A)", {276, 53, 54, 14}, kTab},
    {K::Button, IDC_PE_DELETE, "削除(&D)", {276, 71, 54, 14}, kTab},
    {K::Button, IDC_PE_CSV, "CSV変換(&V)", {276, 95, 54, 14}, kTab},
    {K::Button, IDOK, "OK", {276, 153, 54, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {276, 171, 54, 14}, kTab},
};

// FIELD_ROW puts the label at x - 33: with x = 46 it covers 13 to 45, and the field runs from 46
// to 116. The four prices use IDC_PM_OPEN to IDC_PM_OPEN + 3 in the order open, high, low, close,
// while volume and factor have ids of their own. The date is a static control, so a record's
// values can be changed here but not its day.
const DialogControlResource kPriceModify[] = {
    {K::Static, -1, "日付", {7, 9, 36, 8}},
    {K::Static, IDC_PM_DATE, "", {46, 7, 70, 11}, SS_SUNKEN},
    FIELD_ROW("始値", IDC_PM_OPEN, 46, 25, 70),
    FIELD_ROW("高値", IDC_PM_OPEN + 1, 46, 41, 70),
    FIELD_ROW("安値", IDC_PM_OPEN + 2, 46, 57, 70),
    FIELD_ROW("終値", IDC_PM_OPEN + 3, 46, 73, 70),
    FIELD_ROW("出来高", IDC_PM_VOLUME, 46, 89, 70),
    FIELD_ROW("係数", IDC_PM_FACTOR, 46, 105, 70),
    {K::Button, IDC_PM_RIGHTS_OFF, "権利落ち(&K)", {124, 104, 56, 14}, kTab},
    {K::Button, IDOK, "OK", {124, 7, 56, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {124, 25, 56, 14}, kTab},
};

// ADD_DATE takes IDC_PA_YEAR and the next two ids for year, month and day, and IDC_PA_UP and the
// next one for the step buttons. The volume is IDC_PA_OPEN + 4 here, unlike in kPriceModify, so
// five ids in a row belong to the fields. The factor is a list box one line high with LBS_NOSEL:
// it can show a value but not take one from the user. Its label follows the measures of FIELD_ROW,
// 46 - 33 = 13 and 123 + 2 = 125.
const DialogControlResource kPriceAdd[] = {
    ADD_DATE(IDC_PA_YEAR, IDC_PA_UP),
    FIELD_ROW("始値", IDC_PA_OPEN, 46, 43, 70),
    FIELD_ROW("高値", IDC_PA_OPEN + 1, 46, 59, 70),
    FIELD_ROW("安値", IDC_PA_OPEN + 2, 46, 75, 70),
    FIELD_ROW("終値", IDC_PA_OPEN + 3, 46, 91, 70),
    FIELD_ROW("出来高", IDC_PA_OPEN + 4, 46, 107, 70),
    {K::Static, -1, "係数", {13, 125, 32, 8}},
    {K::ListBox, IDC_PA_FACTOR, "", {46, 123, 70, 12}, LBS_NOSEL},
    {K::Button, IDOK, "OK", {124, 7, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {124, 25, 50, 14}, kTab},
};

// The message, the list and the caption are empty in the template and have to be filled when the
// dialog opens. LBS_NOSEL lets the user scroll through the entries but not mark some of them, so
// OK and cancel are the only choices.
const DialogControlResource kDataDelete[] = {
    {K::Static, IDC_DD_TEXT, "", {7, 7, 190, 18}},
    {K::ListBox, IDC_DD_LIST, "", {7, 28, 190, 110}, LBS_NOSEL | WS_VSCROLL | kTab},
    {K::Button, IDOK, "OK", {91, 144, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {147, 144, 50, 14}, kTab},
};

// The first four fields are IDC_RO_FREE to IDC_RO_FREE + 3: free allotment, paid allotment,
// payment and the first number of the split. The split's second number has its own id, IDC_RO_TO,
// and the row reads as a sentence: for so many shares, so many shares. The resulting factor is a
// static control, so it can only be set by the program.
const DialogControlResource kRightsOff[] = {
    {K::Static, -1, "無償割当率", {7, 9, 50, 8}},
    {K::Edit, IDC_RO_FREE, "", {60, 7, 44, 12}, kNumber},
    {K::Static, -1, "%", {107, 9, 10, 8}},
    {K::Static, -1, "有償割当率", {7, 25, 50, 8}},
    {K::Edit, IDC_RO_FREE + 1, "", {60, 23, 44, 12}, kNumber},
    {K::Static, -1, "%", {107, 25, 10, 8}},
    {K::Static, -1, "払込金", {7, 41, 50, 8}},
    {K::Edit, IDC_RO_FREE + 2, "", {60, 39, 44, 12}, kNumber},
    {K::Static, -1, "円", {107, 41, 10, 8}},
    {K::Static, -1, "株式分割", {7, 57, 50, 8}},
    {K::Edit, IDC_RO_FREE + 3, "", {60, 55, 30, 12}, kNumber},
    {K::Static, -1, "株に対して", {93, 57, 40, 8}},
    {K::Edit, IDC_RO_TO, "", {136, 55, 30, 12}, kNumber},
    {K::Static, -1, "株", {169, 57, 10, 8}},
    {K::Static, -1, "調整係数", {7, 77, 50, 8}},
    {K::Static, IDC_RO_FACTOR, "", {60, 75, 70, 11}, kValue},
    {K::Button, IDC_RO_RESET, "初期化(&R)", {136, 74, 50, 14}, kTab},
    {K::Button, IDOK, "OK", {80, 96, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {136, 96, 50, 14}, kTab},
};

// There is no IDOK button. Enter presses the default button, so the dialog's code receives
// IDC_DS_ALL, while Escape still gives IDCANCEL. The two size lines are sentences cut into label,
// value and label, which is why the values stand between texts at the same height. The label ids
// pass over IDC_DS_SIZE_FIRST + 1 and + 4, the places of the two values in reading order.
const DialogControlResource kDataScope[] = {
    {K::Static, IDC_DS_TEXT, "", {7, 7, 270, 34}},
    {K::Static, IDC_DS_SIZE_FIRST, "全銘柄のﾃﾞｰﾀ容量は", {7, 46, 80, 8}},
    {K::Static, IDC_DS_KBYTES, "", {88, 45, 40, 10}, kValue},
    {K::Static, IDC_DS_SIZE_FIRST + 2, "KByteです。", {131, 46, 50, 8}},
    {K::Static, IDC_DS_SIZE_FIRST + 3, "(1.44MBﾌﾛｯﾋﾟｰﾃﾞｨｽｸ約", {7, 60, 80, 8}},
    {K::Static, IDC_DS_DISKS, "", {88, 59, 40, 10}, kValue},
    {K::Static, IDC_DS_SIZE_FIRST + 5, "枚分です)", {131, 60, 50, 8}},
    {K::Button, IDC_DS_ALL, "全銘柄(&A)", {37, 78, 60, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDC_DS_SELECT, "銘柄選択(&S)", {109, 78, 60, 14}, kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {181, 78, 60, 14}, kTab},
};

// Left the issues, right the chosen ones; the market buttons under the left list move to a market
// (upper row) or select all of it (lower row).
const DialogControlResource kIssueSelect[] = {
    {K::Static, IDC_IS_HINT, "", {7, 5, 320, 18}},
    {K::Static, -1, "銘柄数", {7, 27, 28, 8}},
    {K::Static, IDC_IS_ISSUES, "0", {37, 26, 30, 10}, kValue},
    {K::ListView, IDC_IS_LEFT, "", {7, 39, 124, 170}, LVS_REPORT | LVS_SHOWSELALWAYS | kTab},
    {K::Static, -1, "選択数", {203, 27, 28, 8}},
    {K::Static, IDC_IS_SELECTED, "0", {233, 26, 30, 10}, kValue},
    {K::ListView, IDC_IS_RIGHT, "", {203, 39, 124, 170}, LVS_REPORT | LVS_SHOWSELALWAYS | kTab},
    {K::Button, IDC_IS_ADD, "銘柄選択(&S)", {137, 60, 60, 14}, kTab},
    {K::Button, IDC_IS_REMOVE, "選択解除(&R)", {137, 78, 60, 14}, kTab},
    {K::Button, IDC_IS_CLEAR, "全解除(&A)", {137, 96, 60, 14}, kTab},
    {K::Button, IDC_IS_BY_READING, "読み(&*)", {137, 124, 60, 14}, kTab},
    {K::Button, IDC_IS_BY_CODE, "ｺｰﾄﾞ(&/)", {137, 142, 60, 14}, kTab},
    {K::Static, -1, "移動", {7, 216, 18, 8}},
    {K::Button, 3083, "１(&1)", {27, 214, 20, 12}, kTab},
    {K::Button, 3080, "２(&2)", {48, 214, 20, 12}, kTab},
    {K::Button, 3081, "大(&3)", {69, 214, 20, 12}, kTab},
    {K::Button, 3082, "Ｍ(&4)", {90, 214, 20, 12}, kTab},
    {K::Button, 3084, "JQ(&6)", {111, 214, 20, 12}, kTab},
    {K::Static, -1, "選択", {7, 230, 18, 8}},
    {K::Button, 3090, "１(&T)", {27, 228, 20, 12}, kTab},
    {K::Button, 3087, "２(&R)", {48, 228, 20, 12}, kTab},
    {K::Button, 3088, "大(&D)", {69, 228, 20, 12}, kTab},
    {K::Button, 3089, "Ｍ(&M)", {90, 228, 20, 12}, kTab},
    {K::Button, 3091, "JQ(&J)", {111, 228, 20, 12}, kTab},
    {K::Static, 3094, "必要容量", {203, 216, 34, 8}},
    {K::Static, IDC_IS_KBYTES, "0", {239, 215, 40, 10}, kValue},
    {K::Static, 3096, "KByte", {282, 216, 30, 8}},
    {K::Static, 3097, "ﾌﾛｯﾋﾟｰ", {203, 230, 34, 8}},
    {K::Static, IDC_IS_DISKS, "0", {239, 229, 40, 10}, kValue},
    {K::Static, 3098, "枚", {282, 230, 30, 8}},
    {K::Button, IDOK, "選択終了", {211, 246, 56, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {271, 246, 56, 14}, kTab},
};

// The two dates of a period delete, each with its step buttons: the ids of the year fields and of
// the first step button come from the dialog.
#define PERIOD_DATES(startYear, endYear, startUp, top)                                      \
  {K::Static, -1, "開始日", {7, top + 2, 30, 8}}, DATE_ROW(startYear, 40, top),                   \
      {K::Button, startUp, "▲(&*)", {148, top, 34, 12}, kTab},                            \
      {K::Button, startUp + 1, "▼(&/)", {186, top, 34, 12}, kTab},                        \
      {K::Static, -1, "終了日", {7, top + 20, 30, 8}}, DATE_ROW(endYear, 40, top + 18),            \
      {K::Button, startUp + 2, "▲(&+)", {148, top + 18, 34, 12}, kTab},                   \
      {K::Button, startUp + 3, "▼(&-)", {186, top + 18, 34, 12}, kTab}

// The bar kinds are check boxes and not radio buttons, so one delete can cover several of them,
// and the user can also leave all three clear. PERIOD_DATES puts the start date at 24 and the end
// date 18 units lower at 42. Its step buttons take four ids from IDC_PP_START_UP: the first two
// move the start date, the last two the end date. Each pair has its own access keys, * and /
// against + and -, so a key is never shared by both dates.
const DialogControlResource kPricePeriodDelete[] = {
    {K::Button, IDC_PP_DAILY, "日足", {7, 7, 40, 10}, BS_AUTOCHECKBOX | kTab},
    {K::Button, IDC_PP_DAILY + 1, "週足", {51, 7, 40, 10}, BS_AUTOCHECKBOX | kTab},
    {K::Button, IDC_PP_DAILY + 2, "月足", {95, 7, 40, 10}, BS_AUTOCHECKBOX | kTab},
    PERIOD_DATES(IDC_PP_START_YEAR, IDC_PP_END_YEAR, IDC_PP_START_UP, 24),
    {K::Button, IDOK, "OK", {114, 66, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {170, 66, 50, 14}, kTab},
};

// The same date block without the check boxes. It begins at 7 and the closing buttons stand 18
// units higher than in kPricePeriodDelete, which is also the difference between the two dialog
// heights, 69 and 87.
const DialogControlResource kMarginPeriodDelete[] = {
    PERIOD_DATES(IDC_MP_START_YEAR, IDC_MP_END_YEAR, IDC_MP_START_UP, 7),
    {K::Button, IDOK, "OK", {114, 48, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {170, 48, 50, 14}, kTab},
};

#undef PERIOD_DATES

// LBS_SORT orders the rows by their text, not by when they were added. The heading has the date in
// front, so the dates must be written in a form that sorts correctly as text, with years first and
// figures of equal width. A row's index can change with each insertion. The price list in
// kPriceEdit has no such style and keeps the order in which it is filled.
const DialogControlResource kMarginEdit[] = {
    {K::Static, IDC_ME_MARKET, "", {7, 8, 28, 11}, SS_SUNKEN | SS_CENTER},
    {K::Static, IDC_ME_CODE, "", {39, 8, 28, 11}, SS_SUNKEN | SS_CENTER},
    {K::Static, IDC_ME_NAME, "", {71, 8, 90, 11}, SS_SUNKEN},
    {K::Static, -1, "出来高単位", {7, 24, 44, 8}},
    {K::Static, IDC_ME_UNIT, "", {54, 23, 30, 10}, kValue},
    {K::Static, IDC_ME_HEADING, "  日付     売残       買残", {9, 38, 150, 9}},
    {K::ListBox, IDC_ME_LIST, "", {7, 48, 154, 130}, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | kTab},
    {K::Button, IDC_ME_MODIFY, "修正(&C)", {168, 48, 50, 14}, kTab},
    {K::Button, IDC_ME_ADD, "追加(&A)", {168, 66, 50, 14}, kTab},
    {K::Button, IDC_ME_DELETE, "削除(&D)", {168, 84, 50, 14}, kTab},
    {K::Button, IDOK, "OK", {168, 146, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {168, 164, 50, 14}, kTab},
};

// With x = 40 the labels of FIELD_ROW begin at 7, in line with the date above them. The two
// balances have separate ids and are not counted up from one another. The unit is a static
// control, shown beside the figures to be typed but not open to change.
const DialogControlResource kMarginAdd[] = {
    ADD_DATE(IDC_MA_YEAR, IDC_MA_UP),
    FIELD_ROW("売残", IDC_MA_SELL, 40, 43, 70),
    FIELD_ROW("買残", IDC_MA_BUY, 40, 59, 70),
    {K::Static, -1, "単位", {7, 77, 30, 8}},
    {K::Static, IDC_MA_UNIT, "", {40, 76, 40, 10}, kValue},
    {K::Button, IDOK, "OK", {118, 7, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {118, 25, 50, 14}, kTab},
};

// The fields sit at the same x as in kMarginAdd but under a fixed date, so the rows start at 25
// instead of 43. To give a record another date, it has to be deleted and added again.
const DialogControlResource kMarginModify[] = {
    {K::Static, -1, "日付", {7, 9, 30, 8}},
    {K::Static, IDC_MM_DATE, "", {40, 7, 70, 11}, SS_SUNKEN},
    FIELD_ROW("売残", IDC_MM_SELL, 40, 25, 70),
    FIELD_ROW("買残", IDC_MM_BUY, 40, 41, 70),
    {K::Static, -1, "単位", {7, 59, 30, 8}},
    {K::Static, IDC_MM_UNIT, "", {40, 58, 40, 10}, kValue},
    {K::Button, IDOK, "OK", {118, 7, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {K::Button, IDCANCEL, "ｷｬﾝｾﾙ", {118, 25, 50, 14}, kTab},
};

#undef ADD_DATE
#undef DATE_ROW
#undef FIELD_ROW

// Each width is the right edge of the outermost control plus a margin of 7: in kPriceEdit the
// buttons end at 276 + 54 = 330, which gives 337. The heights leave 7 to 9 units below the last
// control. Moving a control outwards therefore means changing the size here too. The captions 追加
// and 修正 occur twice, for prices and for margin balances, so a template is told apart by its id
// and not by its title.
const DialogResource kDataEditorDialogs[] = {
    {IDD_PRICE_EDIT, "株価データ編集", nullptr, 0, {0, 0, 337, 192}, kDialog, kPriceEdit},
    {IDD_PRICE_MODIFY, "修正", nullptr, 0, {0, 0, 187, 125}, kDialog, kPriceModify},
    {IDD_PRICE_ADD, "追加", nullptr, 0, {0, 0, 181, 143}, kDialog, kPriceAdd},
    {IDD_DATA_DELETE, "", nullptr, 0, {0, 0, 204, 165}, kDialog, kDataDelete},
    {IDD_RIGHTS_OFF, "権利落ち", nullptr, 0, {0, 0, 193, 117}, kDialog, kRightsOff},
    {IDD_DATA_SCOPE, "株価ﾃﾞｰﾀ", nullptr, 0, {0, 0, 284, 99}, kDialog, kDataScope},
    {IDD_ISSUE_SELECT, "銘柄選択", nullptr, 0, {0, 0, 334, 267}, kDialog, kIssueSelect},
    {IDD_PRICE_PERIOD_DELETE, "株価データ期間指定削除", nullptr, 0, {0, 0, 227, 87}, kDialog, kPricePeriodDelete},
    {IDD_MARGIN_EDIT, "信用残データ編集", nullptr, 0, {0, 0, 225, 185}, kDialog, kMarginEdit},
    {IDD_MARGIN_ADD, "追加", nullptr, 0, {0, 0, 175, 95}, kDialog, kMarginAdd},
    {IDD_MARGIN_MODIFY, "修正", nullptr, 0, {0, 0, 175, 76}, kDialog, kMarginModify},
    {IDD_MARGIN_PERIOD_DELETE, "信用残データ期間指定削除", nullptr, 0, {0, 0, 227, 69}, kDialog, kMarginPeriodDelete},
};

// Each character of the pixel texts must have an entry here. Only kOutsidePixels uses 'r', for the
// barred circle. The ground character '.' is named again in each row of kCursors, so another
// character would have to be changed in the texts, here and there together.
const PaletteEntry kDataEditorCursorPalette[] = {{'.', 0x00808000}, {'b', 0x00000000}, {'w', 0x00FFFFFF}, {'r', 0x000000C0}};

// An arrow with what a drop does beside it: nothing (a barred circle), insert (+) or remove (x).
constexpr const char* kOutsidePixels =
    "bb.............."
    "bwb............."
    "bwwb............"
    "bwwwb..........."
    "bwwwwb.........."
    "bwwwwwb........."
    "bwwbbbb........."
    "bwb..rrrrr......"
    "bb..rr...rr....."
    "...rr...rrrr...."
    "...rr..rr.rr...."
    "...rr.rr..rr...."
    "...rrrr...rr...."
    "....rr...rr....."
    ".....rrrrr......"
    "................";
// The sixteen pieces join into one text of 256 characters with no line breaks, so pixel x, y is
// character y * 16 + x. The centre of the plus sign, column 10 in row 10, is character 170. A row
// that is one character short would shift everything after it.
constexpr const char* kInsertPixels =
    "bb.............."
    "bwb............."
    "bwwb............"
    "bwwwb..........."
    "bwwwwb.........."
    "bwwwwwb........."
    "bwwbbbb........."
    "bwb....bbbbbbb.."
    "bb.....bwwwwwb.."
    ".......bwwbwwb.."
    ".......bwbbbwb.."
    ".......bwwbwwb.."
    ".......bwwwwwb.."
    ".......bbbbbbb.."
    "................"
    "................";
// Differs from kInsertPixels only in rows 9 to 11, where the plus becomes a cross. The arrow is
// the same in all three pictures, so it stays still under the hand when the cursor changes during
// a drag.
constexpr const char* kRemovePixels =
    "bb.............."
    "bwb............."
    "bwwb............"
    "bwwwb..........."
    "bwwwwb.........."
    "bwwwwwb........."
    "bwwbbbb........."
    "bwb....bbbbbbb.."
    "bb.....bwwwwwb.."
    ".......bwbwbwb.."
    ".......bwwbwwb.."
    ".......bwbwbwb.."
    ".......bwwwwwb.."
    ".......bbbbbbb.."
    "................"
    "................";

// Each id stands twice, for the cursor and for its picture, and both must agree. The size 16 by 16
// has to match the length of the pixel text. Position 0, 0 is the corner where the tip of the
// arrow is drawn.
const CursorResource kCursors[] = {
    {IDC_DRAG_OUTSIDE, {IDC_DRAG_OUTSIDE, 16, 16, kDataEditorCursorPalette, kOutsidePixels}, '.', 0, 0},
    {IDC_DRAG_INSERT, {IDC_DRAG_INSERT, 16, 16, kDataEditorCursorPalette, kInsertPixels}, '.', 0, 0},
    {IDC_DRAG_REMOVE, {IDC_DRAG_REMOVE, 16, 16, kDataEditorCursorPalette, kRemovePixels}, '.', 0, 0},
};

}  // namespace

// The caller gets a pointer to the one set there is, the same on each call, and does not own it.
const ResourceSet* DataEditorResources() {
  // Being static, the set outlives the call; an ordinary local would leave the returned pointer
  // dangling. Five empty members come first, so that the cursors land in the sixth place and the
  // dialogs in the seventh.
  static const ResourceSet set{{}, {}, {}, {}, {}, kCursors, kDataEditorDialogs};
  return &set;
}
