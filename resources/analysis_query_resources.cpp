/*
 * Describes the dialogs of the analysis query and builds its string table. Control tables come
 * first, and the dialog table ties them to their ids, titles and sizes. The strings are computed
 * at compile time from the item names here and the default areas in the settings header, with ids
 * derived from the item number. One set joins strings and dialogs, and the last function returns
 * its address. Controls with empty text get their content at run time.
 */
#include "resources/analysis_query_resources.h"

#include <array>

#include "settings/analysis_default_areas.h"
#include "platform/afx/common_control_styles.h"
#include "platform/afx/control_styles.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "resources/resource_styles.h"

namespace {

// DS_CENTER places the dialog, so the zero origin in the dialog table does not put it in the
// screen's corner.
constexpr DWORD kAnalysisQueryDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
// There is no ES_NUMBER here, so a minus sign, a decimal point or other text can be typed. Code
// that reads these fields has to cope with input that is not a number.
constexpr DWORD kNumberEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP;
// LVS_SHOWSELALWAYS keeps the chosen row marked while the focus is in the edits or sliders beside
// the list.
constexpr DWORD kReport = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// Two sets of controls share one area. Radio button 2978 spans x 116 to 181 and y 41 to 63, over
// edit 2126 at x 104 to 139 and y 43 to 55, so just one set can be shown at a time. WS_GROUP on
// 2978 starts the radio group, and 2979 joins it by following directly without that style.
const DialogControlResource kSearchControls[] = {
    {ControlKind::Static, -1, "検索したい項目を選択：", {7, 6, 100, 8}, SS_LEFT},
    {ControlKind::ListBox, 2122, "", {7, 17, 90, 106}, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | kTab},
    {ControlKind::Static, 2121, "", {104, 19, 190, 10}, SS_LEFT},
    {ControlKind::Edit, 2126, "", {104, 43, 35, 12}, kNumberEdit},
    {ControlKind::Static, 2128, "", {141, 45, 40, 8}, SS_LEFT},
    {ControlKind::Edit, 2127, "", {183, 43, 35, 12}, kNumberEdit},
    {ControlKind::Static, 2129, "", {220, 45, 40, 8}, SS_LEFT},
    {ControlKind::Button, 2978, "上昇クロス", {116, 41, 65, 22}, BS_AUTORADIOBUTTON | WS_GROUP | kTab},
    {ControlKind::Button, 2979, "下降クロス", {116, 68, 65, 22}, BS_AUTORADIOBUTTON},
    {ControlKind::RangeSlider, 2984, "", {104, 94, 190, 14}, kTab},
    {ControlKind::Static, 2976, "", {104, 111, 190, 8}, SS_LEFT},
    {ControlKind::Button, 2124, "追加", {194, 124, 48, 14}, kTab},
    {ControlKind::Button, 2125, "削除", {246, 124, 48, 14}, kTab},
    {ControlKind::ListView, 2123, "", {7, 142, 287, 52}, kReport},
    {ControlKind::Static, -1,
     "注意：上記の項目は、現在画面で表示されている項目です。表示する項目の設定は、「ﾘｽﾄ項目」で行ないます。",
     {7, 198, 287, 16}, SS_LEFT},
};

// Ids 2978 and 2979 mean ascending and descending here but rising and falling cross on the search
// page; they need to be unique only within one dialog. The combo box height of 150 includes its
// dropped list, which is why it may reach over the controls below.
const DialogControlResource kRankControls[] = {
    {ControlKind::Static, -1, "ランキング項目：", {12, 12, 80, 8}, SS_LEFT},
    {ControlKind::ComboBox, 2991, "", {12, 24, 150, 150}, CBS_DROPDOWNLIST | WS_VSCROLL | kTab},
    {ControlKind::Static, -1, "ランキング順序：", {12, 52, 80, 8}, SS_LEFT},
    {ControlKind::Button, 2978, "昇順(&T)", {20, 65, 60, 10}, BS_AUTORADIOBUTTON | WS_GROUP | kTab},
    {ControlKind::Button, 2979, "降順(&U)", {20, 79, 60, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Static, -1,
     "注意：ランキングの対象となる項目は、現在表示されている項目です。表示する項目の設定は、「ﾘｽﾄ項目」で行ないます。",
     {12, 190, 280, 16}, SS_LEFT},
};

// The low group repeats the high group 57 units further down, for example edit 2972 at y 34 and
// 2973 at y 91. Move both together. The two owner-drawn buttons have no caption, so their parent
// has to paint them.
const DialogControlResource kHighLowControls[] = {
    {ControlKind::ListView, 2143, "", {7, 7, 150, 172}, kReport},
    {ControlKind::Static, 2121, "", {164, 8, 130, 10}, SS_LEFT},
    {ControlKind::Button, -1, "ﾊｲﾎﾟｲﾝﾄ", {164, 21, 130, 52}, BS_GROUPBOX},
    {ControlKind::Edit, 2972, "", {172, 34, 50, 12}, kNumberEdit},
    {ControlKind::Button, 2141, "", {232, 34, 24, 12}, BS_OWNERDRAW | kTab},
    {ControlKind::RangeSlider, 2984, "", {172, 53, 114, 14}, kTab},
    {ControlKind::Button, -1, "ﾛｰﾎﾟｲﾝﾄ", {164, 78, 130, 52}, BS_GROUPBOX},
    {ControlKind::Edit, 2973, "", {172, 91, 50, 12}, kNumberEdit},
    {ControlKind::Button, 2142, "", {232, 91, 24, 12}, BS_OWNERDRAW | kTab},
    {ControlKind::RangeSlider, 2985, "", {172, 110, 114, 14}, kTab},
    {ControlKind::Button, 2986, "クリア(&C)", {164, 136, 62, 14}, kTab},
    {ControlKind::Button, 2144, "すべての色に設定(&A)", {164, 154, 92, 14}, kTab},
    {ControlKind::Static, -1,
     "ハイ＆ローでは、一定の範囲以上･以下にある数値を指定した色で塗りつぶします。（各項目の設定は、すべての足の種類で同じ設定になります。）",
     {7, 184, 287, 24}, SS_LEFT},
};

// List box 2151 has no LBS_SORT: its rows stay in the order they were inserted, which the
// reordering by drag depends on.
const DialogControlResource kAnalysisQueryListControls[] = {
    {ControlKind::Static, -1, "選択可能な項目(&D)：", {12, 8, 110, 8}, SS_LEFT},
    {ControlKind::ComboBox, 2152, "", {12, 19, 110, 150}, CBS_DROPDOWNLIST | WS_VSCROLL | kTab},
    {ControlKind::Button, 2986, "選択(&S)", {130, 18, 60, 14}, kTab},
    {ControlKind::Static, -1, "表示する項目(&T)：", {12, 40, 110, 8}, SS_LEFT},
    {ControlKind::ListBox, 2151, "", {12, 51, 110, 132}, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | kTab},
    {ControlKind::Button, 2987, "解除(&O)", {130, 51, 60, 14}, kTab},
    {ControlKind::Button, 2990, "初期値に戻す(&R)", {130, 70, 60, 14}, kTab},
    {ControlKind::Static, -1, "項目の並び順を変更する際は、項目名をリスト内の任意の位置へドラッグしてください。",
     {12, 190, 280, 16}, SS_LEFT},
};

// ES_WANTRETURN lets Enter start a new line instead of pressing the sheet's default button.
// Without ES_AUTOHSCROLL, long lines wrap at the edge.
const DialogControlResource kAnalysisQueryAboutControls[] = {
    {ControlKind::Static, -1, "説明：", {12, 10, 40, 8}, SS_LEFT},
    {ControlKind::Edit, 2161, "", {12, 22, 280, 180}, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | kTab},
};

// Tab order follows the table, so the run button comes before the edit button although it sits
// lower. Combo 2991 holds the bar kind here and the ranking item on the ranking page.
const DialogControlResource kRunControls[] = {
    {ControlKind::Static, -1, "クエリー名：", {10, 10, 46, 8}, SS_LEFT},
    {ControlKind::Static, 2209, "", {58, 10, 190, 8}, SS_LEFT},
    {ControlKind::Static, -1, "説明：", {10, 24, 46, 8}, SS_LEFT},
    {ControlKind::Static, 2210, "", {58, 24, 190, 34}, SS_LEFT | SS_SUNKEN},
    {ControlKind::Static, -1, "足の種類：", {10, 68, 46, 8}, SS_LEFT},
    {ControlKind::ComboBox, 2991, "", {58, 66, 60, 60}, CBS_DROPDOWNLIST | kTab},
    {ControlKind::Button, 2201, "計算を実行する", {10, 86, 100, 10}, BS_AUTOCHECKBOX | kTab},
    {ControlKind::ComboBox, 2993, "", {120, 84, 70, 120}, CBS_DROPDOWNLIST | WS_VSCROLL | kTab},
    {ControlKind::Button, 2202, "検索を実行する", {10, 100, 100, 10}, BS_AUTOCHECKBOX | kTab},
    {ControlKind::Button, 2203, "ハイ＆ローを実行する", {10, 114, 100, 10}, BS_AUTOCHECKBOX | kTab},
    {ControlKind::Button, 2204, "ランキングを実行する", {10, 128, 100, 10}, BS_AUTOCHECKBOX | kTab},
    {ControlKind::Button, IDOK, "実行", {204, 100, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {ControlKind::Button, 2206, "編集", {204, 66, 50, 14}, kTab},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {204, 118, 50, 14}, kTab},
};

// Edit 2972 takes a name here, so it has plain left-aligned text, unlike the number fields with
// the same id elsewhere. The location is a static text and cannot be typed into.
const DialogControlResource kNewControls[] = {
    {ControlKind::Static, -1,
     "分析クエリーでは、分析の目的ごとに、分析に必要な条件（計算条件、検索条件など）をまとめて管理することができます。",
     {10, 8, 250, 16}, SS_LEFT},
    {ControlKind::Static, -1, "分析クエリー名：", {10, 32, 70, 8}, SS_LEFT},
    {ControlKind::Edit, 2972, "", {82, 30, 178, 12}, ES_AUTOHSCROLL | kTab},
    {ControlKind::Static, -1, "※分析の目的に応じて名前をつけます。（例：底値圏検索クエリー）", {82, 45, 178, 8}, SS_LEFT},
    {ControlKind::Static, -1, "クエリーの場所：", {10, 62, 70, 8}, SS_LEFT},
    {ControlKind::Static, 2213, "", {82, 62, 128, 8}, SS_LEFT | SS_SUNKEN},
    {ControlKind::Button, 2986, "参照(&S)", {214, 59, 46, 14}, kTab},
    {ControlKind::Static, -1, "※クエリーの場所を変更したい場合のみ指定してください。", {82, 76, 178, 8}, SS_LEFT},
    {ControlKind::Static, -1, "クエリーでは日足・週足・月足の条件を一括して管理します。", {10, 94, 200, 8}, SS_LEFT},
    {ControlKind::ComboBox, 2991, "", {10, 106, 60, 60}, CBS_DROPDOWNLIST | kTab},
    {ControlKind::Button, 2206, "編集(&E)", {76, 105, 50, 14}, kTab},
    {ControlKind::Button, IDOK, "OK", {154, 130, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {210, 130, 50, 14}, kTab},
};

const DialogControlResource kFilePanelControls[] = {
    {ControlKind::Button, -1, "説明", {4, 2, 120, 150}, BS_GROUPBOX},
    {ControlKind::Static, 2301, "", {10, 14, 108, 132}, SS_LEFT},
};

// Edits 2972 and 2973 are the first and last page across, 2974 and 2975 the same down. The
// template enforces neither digits nor order.
const DialogControlResource kPageRangeControls[] = {
    {ControlKind::Static, 2976, "", {10, 8, 200, 8}, SS_LEFT},
    {ControlKind::Static, 2977, "", {10, 20, 200, 8}, SS_LEFT},
    {ControlKind::Button, -1, "横方向", {10, 34, 96, 34}, BS_GROUPBOX},
    {ControlKind::Edit, 2972, "", {16, 48, 24, 12}, kNumberEdit},
    {ControlKind::Static, -1, "から", {42, 50, 16, 8}, SS_LEFT},
    {ControlKind::Edit, 2973, "", {60, 48, 24, 12}, kNumberEdit},
    {ControlKind::Static, -1, "まで", {86, 50, 16, 8}, SS_LEFT},
    {ControlKind::Button, -1, "縦方向", {114, 34, 96, 34}, BS_GROUPBOX},
    {ControlKind::Edit, 2974, "", {120, 48, 24, 12}, kNumberEdit},
    {ControlKind::Static, -1, "から", {146, 50, 16, 8}, SS_LEFT},
    {ControlKind::Edit, 2975, "", {164, 48, 24, 12}, kNumberEdit},
    {ControlKind::Static, -1, "まで", {190, 50, 16, 8}, SS_LEFT},
    {ControlKind::Button, IDOK, "OK", {104, 76, 50, 14}, BS_DEFPUSHBUTTON | kTab},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {160, 76, 50, 14}, kTab},
};

// The five sheet pages share the size 300 x 216. Panel 2300 is a WS_CHILD window without a title
// because it sits inside another dialog.
const DialogResource kAnalysisQueryDialogs[] = {
    {2120, "検索", nullptr, 0, {0, 0, 300, 216}, kPageStyle, kSearchControls},
    {2130, "ﾗﾝｷﾝｸﾞ", nullptr, 0, {0, 0, 300, 216}, kPageStyle, kRankControls},
    {2140, "ﾊｲ＆ﾛｰ", nullptr, 0, {0, 0, 300, 216}, kPageStyle, kHighLowControls},
    {2150, "リスト項目", nullptr, 0, {0, 0, 300, 216}, kPageStyle, kAnalysisQueryListControls},
    {2160, "その他", nullptr, 0, {0, 0, 300, 216}, kPageStyle, kAnalysisQueryAboutControls},
    {2200, "分析クエリー実行", nullptr, 0, {0, 0, 264, 144}, kAnalysisQueryDialogStyle, kRunControls},
    {2212, "分析クエリー新規作成", nullptr, 0, {0, 0, 270, 152}, kAnalysisQueryDialogStyle, kNewControls},
    {2300, "", nullptr, 0, {0, 0, 128, 156}, WS_CHILD | DS_SETFONT, kFilePanelControls},
    {2403, "印刷ページ確認", nullptr, 0, {0, 0, 220, 98}, kAnalysisQueryDialogStyle, kPageRangeControls},
};

// The position fixes the item number: item k is entry k - 1. Reordering the names would part them
// from their default areas, and a name too few would leave a null pointer at the end.
constexpr const char* kItemNames[26] = {
    "株価",           "出来高",         "株価ｶｲﾘ率(長期)", "株価ｶｲﾘ率(短期)", "株価ｶｲﾘ率(任意)",
    "出来高ｶｲﾘ率(長期)", "出来高ｶｲﾘ率(短期)", "出来高ｶｲﾘ率(任意)", "ｻｲｺﾛｼﾞｶﾙﾗｲﾝ",  "値動きｻｲｺﾛｼﾞｶﾙﾗｲﾝ",
    "ﾎﾞﾘｭｰﾑﾚｼｵ(長期)", "ﾎﾞﾘｭｰﾑﾚｼｵ(短期)", "ﾎﾞﾘｭｰﾑﾚｼｵ(任意)", "RSI",            "RCI(長期)",
    "RCI(短期)",      "RCI(任意)",      "ｽﾄｷｬｽﾃｨｸｽ(%K)",  "ｽﾄｷｬｽﾃｨｸｽ(%D)",  "ｽﾄｷｬｽﾃｨｸｽ(ｽﾛｰ%D)",
    "株価変化率",     "出来高変化率",   "株価移動平均ｸﾛｽ", "ﾎﾞﾘｭｰﾑﾚｼｵｸﾛｽ",  "RCIｸﾛｽ",
    "ｽﾄｷｬｽﾃｨｸｽｸﾛｽ",
};

// 2001..2026 the names, then 2901..2924 and 2931..2954 the default areas of items 3..26.
constexpr std::array<StringResource, 26 + 2 * 24> MakeStrings() {
  // The loops write 26 + 24 + 24 = 74 entries, exactly the array's size. A further entry would
  // fail to compile, but a shorter loop would leave empty entries unnoticed.
  std::array<StringResource, 26 + 2 * 24> strings{};
  std::size_t n = 0;
  for (UINT k = 1; k <= 26; ++k) strings[n++] = {2000 + k, kItemNames[k - 1]};
  // The areas are indexed by k itself, not k - 1 as the names are, so that table must reach index
  // 26. Items 1 and 2 have no area text here.
  for (UINT k = 3; k <= 26; ++k) strings[n++] = {2898 + k, kBDADefaultAreas[k].high};
  // Item 14 (RSI) thus has its name at 2014, its high text at 2912 and its low text at 2942. The
  // high ids end at 2924, below the first low id 2931.
  for (UINT k = 3; k <= 26; ++k) strings[n++] = {2928 + k, kBDADefaultAreas[k].low};
  return strings;
}
constexpr auto kAnalysisQueryStrings = MakeStrings();

// Strings are the third member and dialogs the seventh; the order must match ResourceSet.
const ResourceSet kAnalysisQueryResources{{}, {}, kAnalysisQueryStrings, {}, {}, {}, kAnalysisQueryDialogs};

}  // namespace

const ResourceSet* AnalysisQueryResources() { return &kAnalysisQueryResources; }
