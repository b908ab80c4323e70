/*
 * Builds three dialog pages that share one layout and differ only in their ids, title and
 * description. A macro writes out the control table from a base number and a text, and is expanded
 * once for each page; the dialog table then gives each result its template number, and the set
 * carries that table to the caller. Since the base and the template number are the same, code can
 * reach a given period on whichever page is open by adding one fixed offset. A change inside the
 * macro therefore moves or renumbers the control on all three pages.
 */
#include "resources/calc_period_resources.h"

#include "platform/afx/control_styles.h"
#include "platform/win/messages.h"
#include "resources/resource_styles.h"

namespace {

// Periods are right-aligned so their digits line up down a column. ES_AUTOHSCROLL lets the text
// run past the 24-unit field; without it typing would stop at the edge.
constexpr DWORD kCalcPeriodEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP;
// For the labels that name a row. Labels in brackets on a line of their own use SS_RIGHT instead,
// which sets them against their edit as a further value of the row above, as with the D line under
// the stochastics. Rows are 15 units apart, and a label lies 2 units below the top of its edit (34
// against 32) so that the texts look level.
constexpr DWORD kLabel = SS_LEFT;

// One page's controls; base is the template number. Two columns of periods under the
// description, the reset button at the bottom right.
#define CALC_PERIOD_CONTROLS(base, description)                                                     \
  {                                                                                                 \
    {ControlKind::Static, (base) + 28, description, {7, 6, 290, 20}, kLabel},                        \
        {ControlKind::Static, -1, "株価移動平均", {7, 34, 78, 8}, kLabel},                           \
        {ControlKind::Edit, (base) + 1, "", {86, 32, 24, 12}, kCalcPeriodEdit},                                \
        {ControlKind::Edit, (base) + 2, "", {112, 32, 24, 12}, kCalcPeriodEdit},                               \
        {ControlKind::Edit, (base) + 3, "", {138, 32, 24, 12}, kCalcPeriodEdit},                               \
        {ControlKind::Static, -1, "出来高移動平均", {7, 49, 78, 8}, kLabel},                         \
        {ControlKind::Edit, (base) + 4, "", {86, 47, 24, 12}, kCalcPeriodEdit},                                \
        {ControlKind::Edit, (base) + 5, "", {112, 47, 24, 12}, kCalcPeriodEdit},                               \
        {ControlKind::Edit, (base) + 6, "", {138, 47, 24, 12}, kCalcPeriodEdit},                               \
        {ControlKind::Static, -1, "ﾎﾞﾘｭｰﾑﾚｼｵ", {7, 64, 78, 8}, kLabel},                              \
        {ControlKind::Edit, (base) + 7, "", {86, 62, 24, 12}, kCalcPeriodEdit},                                \
        {ControlKind::Edit, (base) + 8, "", {112, 62, 24, 12}, kCalcPeriodEdit},                               \
        {ControlKind::Edit, (base) + 9, "", {138, 62, 24, 12}, kCalcPeriodEdit},                               \
        {ControlKind::Static, -1, "ＲＣＩ", {7, 79, 78, 8}, kLabel},                                 \
        {ControlKind::Edit, (base) + 10, "", {86, 77, 24, 12}, kCalcPeriodEdit},                               \
        {ControlKind::Edit, (base) + 11, "", {112, 77, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Edit, (base) + 12, "", {138, 77, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "ｻｲｺﾛｼﾞｶﾙﾗｲﾝ", {7, 94, 78, 8}, kLabel},                            \
        {ControlKind::Edit, (base) + 13, "", {86, 92, 24, 12}, kCalcPeriodEdit},                               \
        {ControlKind::Static, -1, "値動きｻｲｺﾛｼﾞｶﾙﾗｲﾝ", {7, 109, 78, 8}, kLabel},                      \
        {ControlKind::Edit, (base) + 14, "", {86, 107, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "ＲＳＩ", {7, 124, 78, 8}, kLabel},                                \
        {ControlKind::Edit, (base) + 15, "", {86, 122, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "ｽﾄｷｬｽﾃｨｸｽ [Ｋﾗｲﾝ]", {7, 139, 78, 8}, kLabel},                      \
        {ControlKind::Edit, (base) + 16, "", {86, 137, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "[Ｄﾗｲﾝ]", {7, 154, 78, 8}, SS_RIGHT},                             \
        {ControlKind::Edit, (base) + 17, "", {86, 152, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "株価変化率", {172, 34, 100, 8}, kLabel},                          \
        {ControlKind::Edit, (base) + 18, "", {274, 32, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "出来高変化率", {172, 49, 100, 8}, kLabel},                        \
        {ControlKind::Edit, (base) + 19, "", {274, 47, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "新値足", {172, 64, 100, 8}, kLabel},                              \
        {ControlKind::Edit, (base) + 20, "", {274, 62, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "ｶｷﾞ足 [変化率]", {172, 79, 100, 8}, kLabel},                      \
        {ControlKind::Edit, (base) + 21, "", {274, 77, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "一目均衡表 [基準日数]", {172, 94, 100, 8}, kLabel},               \
        {ControlKind::Edit, (base) + 22, "", {274, 92, 24, 12}, kCalcPeriodEdit},                              \
        {ControlKind::Static, -1, "[転換日個数]", {172, 109, 100, 8}, SS_RIGHT},                     \
        {ControlKind::Edit, (base) + 23, "", {274, 107, 24, 12}, kCalcPeriodEdit},                             \
        {ControlKind::Static, -1, "[遅行日数]", {172, 124, 100, 8}, SS_RIGHT},                       \
        {ControlKind::Edit, (base) + 24, "", {274, 122, 24, 12}, kCalcPeriodEdit},                             \
        {ControlKind::Static, -1, "[先行日数]", {172, 139, 100, 8}, SS_RIGHT},                       \
        {ControlKind::Edit, (base) + 25, "", {274, 137, 24, 12}, kCalcPeriodEdit},                             \
        {ControlKind::Static, -1, "逆ｳｫｯﾁ曲線", {172, 154, 100, 8}, kLabel},                         \
        {ControlKind::Edit, (base) + 26, "", {274, 152, 24, 12}, kCalcPeriodEdit},                             \
        {ControlKind::Static, -1, "出来高分布", {172, 169, 100, 8}, kLabel},                         \
        {ControlKind::Edit, (base) + 27, "", {274, 167, 24, 12}, kCalcPeriodEdit},                             \
        {ControlKind::Button, (base) + 29, "初期値に戻す(&R)", {228, 188, 70, 14}, WS_TABSTOP},      \
  }

// With base 7300 the three price averages are 7301 to 7303, the last period is 7327, the
// description 7328 and the reset button 7329. The next base is 50 higher, so the pages' ids cannot
// meet; an added control has to stay below offset 50. The line break in the description gives two
// lines, for which its static is 20 units high.
const DialogControlResource kDayControls[] = CALC_PERIOD_CONTROLS(
    7300, "日足の計算期間(日数)を設定します。\nこの設定は、株価ﾁｬｰﾄ表示や検索・並べ替えの計算期間として利用されます。");
// The same offsets from 7350: the four Ichimoku values, at 22 to 25, become 7372 to 7375 here.
const DialogControlResource kWeekControls[] = CALC_PERIOD_CONTROLS(
    7350, "週足の計算期間(週数)を設定します。\nこの設定は、株価ﾁｬｰﾄ表示や検索・並べ替えの計算期間として利用されます。");
// The last use of the macro, which is undefined right after; a further page must be expanded
// before that point.
const DialogControlResource kMonthControls[] = CALC_PERIOD_CONTROLS(
    7400, "月足の計算期間(月数)を設定します。\nこの設定は、株価ﾁｬｰﾄ表示や検索・並べ替えの計算期間として利用されます。");
#undef CALC_PERIOD_CONTROLS

// The first number in each row must equal the base its controls were expanded with. A mismatch
// would still compile, but lookups by template number plus offset would then miss the fields. All
// pages have one size, taken from the reset button at the bottom right: 228 + 70 + 7 = 305 wide
// and 188 + 14 + 7 = 209 high.
const DialogResource kCalcPeriodDialogs[] = {
    {7300, "日足", nullptr, 0, {0, 0, 305, 209}, kPageStyle, kDayControls},
    {7350, "週足", nullptr, 0, {0, 0, 305, 209}, kPageStyle, kWeekControls},
    {7400, "月足", nullptr, 0, {0, 0, 305, 209}, kPageStyle, kMonthControls},
};

// Only the seventh list, the dialogs, is filled. The set and the tables behind it are constants at
// namespace scope, so they last as long as the program.
const ResourceSet kCalcPeriodResources{{}, {}, {}, {}, {}, {}, kCalcPeriodDialogs};

}  // namespace

// Hands out the address of the one shared set; nothing is allocated, so there is nothing for the
// caller to free.
const ResourceSet* CalcPeriodResources() { return &kCalcPeriodResources; }
