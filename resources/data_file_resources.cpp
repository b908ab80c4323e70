/*
 * Builds the bulk-file, viewer, date picker and download dialogs entirely from constant tables.
 * Each control array lists a dialog's children with id, text, position and style; the dialog table
 * joins each array to its id, title and size, and one resource set carries that table out through
 * the accessor. Handlers reach the controls by the ids in the header, so an id changed there moves
 * both sides together. The tables have static storage, so the returned pointer stays good while
 * the program runs.
 */
#include "resources/data_file_resources.h"

#include "platform/afx/controls.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

// LBS_SORT orders the lines by their text, so a line's index need not match the order of adding.
// LBS_EXTENDEDSEL allows several lines to be chosen; the choice must be read with LB_GETSELCOUNT
// and LB_GETSELITEMS, as LB_GETCURSEL does not report it.
constexpr DWORD kSortedMultiList = LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                                   WS_BORDER | WS_TABSTOP;
// Without LBS_SORT, appended lines keep the order in which they were added, and only one can be
// selected.
constexpr DWORD kViewList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kDataFileButton = BS_PUSHBUTTON | WS_TABSTOP;
// Each dialog here has exactly one default button, the one Enter presses. The date picker and the
// progress dialog give theirs an id of its own instead of IDOK, so a press arrives as that command
// and the standard OK handling does not run.
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_TABSTOP;

// The file list: the instruction, the files (name, date, count, errors) and the count of days.
const DialogControlResource kDailySelectControls[] = {
    {ControlKind::Static, IDC_DAILY_SELECT_TEXT, "", {7, 7, 230, 9}, SS_LEFT},
    {ControlKind::Static, -1, "ﾌｧｲﾙ名        日付       銘柄数  ｴﾗｰ数", {9, 20, 228, 9}, SS_LEFT},
    {ControlKind::ListBox, IDC_DAILY_SELECT_LIST, "", {7, 30, 230, 130}, kSortedMultiList},
    {ControlKind::Static, -1, "記録日数", {7, 166, 34, 9}, SS_LEFT},
    {ControlKind::Static, IDC_DAILY_SELECT_COUNT, "0", {43, 166, 30, 9}, SS_RIGHT},
    {ControlKind::Button, IDOK, "表示", {131, 163, 50, 14}, kDefault},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {187, 163, 50, 14}, kDataFileButton},
};

// Same arrangement as the daily list but 10 units wider: the list grows from 230 to 240 and the
// buttons move from x 131 and 187 to 141 and 197. The heading is a single static whose spaces
// place the captions over the columns, so a changed line format needs its spacing changed too.
const DialogControlResource kMarginSelectControls[] = {
    {ControlKind::Static, IDC_MARGIN_SELECT_TEXT, "", {7, 7, 240, 9}, SS_LEFT},
    {ControlKind::Static, -1, "ﾌｧｲﾙ名         日付        銘柄数   ｴﾗｰ数", {9, 20, 238, 9}, SS_LEFT},
    {ControlKind::ListBox, IDC_MARGIN_SELECT_LIST, "", {7, 30, 240, 130}, kSortedMultiList},
    {ControlKind::Static, -1, "記録週数", {7, 166, 34, 9}, SS_LEFT},
    {ControlKind::Static, IDC_MARGIN_SELECT_COUNT, "0", {43, 166, 30, 9}, SS_RIGHT},
    {ControlKind::Button, IDOK, "表示", {141, 163, 50, 14}, kDefault},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {197, 163, 50, 14}, kDataFileButton},
};

// The viewer: date and count above the lines, the market buttons and the code search beside them.
const DialogControlResource kDailyViewControls[] = {
    {ControlKind::Static, -1, "日付", {7, 7, 20, 9}, SS_LEFT},
    {ControlKind::Static, IDC_DAILY_VIEW_DATE, "", {29, 7, 50, 9}, SS_LEFT},
    {ControlKind::Static, -1, "銘柄数", {87, 7, 28, 9}, SS_LEFT},
    {ControlKind::Static, IDC_DAILY_VIEW_COUNT, "", {117, 7, 30, 9}, SS_LEFT},
    {ControlKind::ListBox, IDC_DAILY_VIEW_LIST, "", {7, 20, 250, 180}, kViewList},
    {ControlKind::Button, IDC_DAILY_VIEW_MARKET0, "東証１部(&T)", {265, 20, 60, 14}, kDataFileButton},
    {ControlKind::Button, IDC_DAILY_VIEW_MARKET0 + 1, "東証２部(&R)", {265, 37, 60, 14}, kDataFileButton},
    {ControlKind::Button, IDC_DAILY_VIEW_MARKET0 + 2, "大証(&D)", {265, 54, 60, 14}, kDataFileButton},
    {ControlKind::Button, IDC_DAILY_VIEW_MARKET0 + 3, "東Ｍ(&M)", {265, 71, 60, 14}, kDataFileButton},
    {ControlKind::Button, IDC_DAILY_VIEW_MARKET0 + 4, "ＪＱ(&J)", {265, 88, 60, 14}, kDataFileButton},
    {ControlKind::Static, -1, "コード", {265, 112, 60, 9}, SS_LEFT},
    {ControlKind::Edit, IDC_DAILY_VIEW_CODE, "", {265, 123, 60, 13}, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {ControlKind::Button, IDC_DAILY_VIEW_SEARCH, "コード(&/)", {265, 140, 60, 14}, kDataFileButton},
    {ControlKind::Button, IDOK, "閉じる", {265, 186, 60, 14}, kDefault},
};

// Keeps the daily viewer's frame, but an error count joins the top row and, with no market
// buttons, the code search starts level with the list at y 20. List and close button both end at y
// 200 (20 + 180 and 186 + 14).
const DialogControlResource kMarginViewControls[] = {
    {ControlKind::Static, -1, "日付", {7, 7, 20, 9}, SS_LEFT},
    {ControlKind::Static, IDC_MARGIN_VIEW_DATE, "", {29, 7, 50, 9}, SS_LEFT},
    {ControlKind::Static, -1, "銘柄数", {87, 7, 28, 9}, SS_LEFT},
    {ControlKind::Static, IDC_MARGIN_VIEW_COUNT, "", {117, 7, 30, 9}, SS_LEFT},
    {ControlKind::Static, -1, "ｴﾗｰ数", {155, 7, 24, 9}, SS_LEFT},
    {ControlKind::Static, IDC_MARGIN_VIEW_ERRORS, "", {181, 7, 30, 9}, SS_LEFT},
    {ControlKind::ListBox, IDC_MARGIN_VIEW_LIST, "", {7, 20, 250, 180}, kViewList},
    {ControlKind::Static, -1, "ｺｰﾄﾞ", {265, 20, 60, 9}, SS_LEFT},
    {ControlKind::Edit, IDC_MARGIN_VIEW_CODE, "", {265, 31, 60, 13}, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {ControlKind::Button, IDC_MARGIN_VIEW_SEARCH, "ｺｰﾄﾞ(&/)", {265, 48, 60, 14}, kDataFileButton},
    {ControlKind::Button, IDOK, "閉じる", {265, 186, 60, 14}, kDefault},
};

// The days (or Fridays) of the last three months, each marked with whether the data are there.
const DialogControlResource kDaySelectControls[] = {
    {ControlKind::Static, IDC_DAY_SELECT_HINT, "", {7, 7, 130, 18}, SS_LEFT},
    {ControlKind::ListBox, IDC_DAY_SELECT_LIST, "", {7, 28, 130, 150}, kSortedMultiList},
    {ControlKind::Static, -1, "○:ﾃﾞｰﾀ有", {145, 28, 60, 9}, SS_LEFT},
    {ControlKind::Static, -1, "×:ﾃﾞｰﾀ無", {145, 40, 60, 9}, SS_LEFT},
    {ControlKind::Static, -1, "祝日はユーザ様", {145, 58, 60, 9}, SS_LEFT},
    {ControlKind::Static, -1, "にてご確認願い", {145, 68, 60, 9}, SS_LEFT},
    {ControlKind::Static, -1, "ます。", {145, 78, 60, 9}, SS_LEFT},
    {ControlKind::Button, IDC_DAY_SELECT_OK, "OK", {145, 146, 60, 14}, kDefault},
    {ControlKind::Button, IDCANCEL, "終了", {145, 164, 60, 14}, kDataFileButton},
};

// Stop is the only button, and no control carries IDCANCEL; Escape still sends that command, so
// the dialog's code decides what it does.
const DialogControlResource kDataFileProgressControls[] = {
    {ControlKind::Static, IDC_FETCH_VERB, "取得中", {7, 7, 206, 9}, SS_LEFT},
    {ControlKind::Progress, IDC_FETCH_PROGRESS, "", {7, 19, 206, 10}, PBS_SMOOTH},
    {ControlKind::Static, IDC_FETCH_STATUS, "", {7, 33, 206, 9}, SS_LEFT},
    {ControlKind::Button, IDC_FETCH_STOP, "中止(&S)", {85, 48, 50, 14}, kDefault},
};

// Sizes are in dialog units and leave 7 to the right of the outermost control: the daily list's
// cancel button ends at 187 + 50 = 237, giving 244. Widen a dialog here whenever its controls
// grow, or they are clipped.
const DialogResource kDataFileDialogs[] = {
    {IDD_DAILY_FILE_SELECT, "株価日々ﾃﾞｰﾀ選択", nullptr, 0, {0, 0, 244, 184}, kModal, kDailySelectControls},
    {IDD_MARGIN_FILE_SELECT, "信用残週データ選択", nullptr, 0, {0, 0, 254, 184}, kModal, kMarginSelectControls},
    {IDD_DAILY_FILE_VIEW, "株価日々データ表示", nullptr, 0, {0, 0, 332, 207}, kModal, kDailyViewControls},
    {IDD_MARGIN_FILE_VIEW, "信用残週データ表示", nullptr, 0, {0, 0, 332, 207}, kModal, kMarginViewControls},
    {IDD_DAY_DATA_SELECT, "欠落データ補充", nullptr, 0, {0, 0, 212, 185}, kModal, kDaySelectControls},
    {IDD_PAST_DATA_PROGRESS, "取得中", nullptr, 0, {0, 0, 220, 68}, kModal, kDataFileProgressControls},
};

// The members are filled by position, and the dialogs are the seventh; dropping or adding an empty
// pair of braces would hand the table to another kind of resource.
const ResourceSet kDataFileResources{{}, {}, {}, {}, {}, {}, kDataFileDialogs};

}  // namespace

// Every call returns the same object, which the caller must not delete.
const ResourceSet* DataFileResources() { return &kDataFileResources; }
