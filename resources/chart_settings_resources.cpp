/*
 * Lays out the three pages of the chart settings as constant tables of controls. Small constexpr
 * functions turn an id, a text, a column and a row height into a control at a fixed place, so the
 * tables state only what differs from row to row. The control tables go into three dialog
 * templates of equal size, and these into the ResourceSet that the function at the end returns.
 * Measures are dialog units, so the pages grow with the dialog font.
 */
#include "resources/chart_settings_resources.h"

#include "platform/afx/control_styles.h"
#include "platform/win/messages.h"
#include "resources/resource_styles.h"

// Stands outside the unnamed namespace because other sources use it. A const array would be local
// to this source by default; the extern declaration in the included header is what makes it
// visible to them. With fewer texts than the count, the remaining entries would be null pointers.
const char* const kChartLineWidthItems[kChartLineWidthItemCount] = {"極細", "細", "太", "極太"};

namespace {

// The grid of every page: a row's main check box at the left, then up to three items of a check
// box (or label) and its swatch.
constexpr short kMainX = 14;
// The main check box ends at 14 + 78 = 92, four units before the first column at 96.
constexpr short kMainWidth = 78;
// The columns are 66 units apart: 46 for the item, a gap of 2, 16 for the swatch and 2 to spare.
// The last swatch ends at 228 + 48 + 16 = 292, just inside the group frame, which ends at 6 + 288
// = 294. A fourth column would not fit on the page.
constexpr short kColumnX[] = {96, 162, 228};
constexpr short kItemWidth = 46;
// Counted from the column's left edge, so it has to stay larger than kItemWidth or the swatch
// would cover its text.
constexpr short kSwatchOffset = 48;

// The height is up to the caller and must take in the last row: the first group runs from 4 to
// 124, and its last row from 107 to 117.
constexpr DialogControlResource Group(const char* text, short y, short cy) {
  return {ControlKind::Button, -1, text, {6, y, 288, cy}, BS_GROUPBOX};
}
constexpr DialogControlResource MainCheck(int id, const char* text, short y) {
  return {ControlKind::Button, id, text, {kMainX, y, kMainWidth, 10}, BS_AUTOCHECKBOX | WS_TABSTOP};
}
// The column is an index into kColumnX and must be 0, 1 or 2.
constexpr DialogControlResource ItemCheck(int id, const char* text, int column, short y) {
  return {ControlKind::Button, id, text, {kColumnX[column], y, kItemWidth, 10}, BS_AUTOCHECKBOX | WS_TABSTOP};
}
// One unit lower and two units less high than a check box, so that both are centred on the same
// line: for y = 16 the box covers 16 to 26 and the label 17 to 25. The cast is needed because y +
// 1 is an int, which braces do not narrow to short. The default id -1 is for labels that no code
// has to address.
constexpr DialogControlResource ItemLabel(const char* text, int column, short y, int id = -1) {
  return {ControlKind::Static, id, text, {kColumnX[column], static_cast<short>(y + 1), kItemWidth, 8}, SS_LEFT};
}
// The button has no text and, being BS_OWNERDRAW, paints nothing itself: its parent gets
// WM_DRAWITEM and has to fill in the colour.
constexpr DialogControlResource ColumnSwatch(int id, int column, short y) {
  return {ControlKind::Button, id, "", {static_cast<short>(kColumnX[column] + kSwatchOffset), y, 16, 10},
          BS_OWNERDRAW | WS_TABSTOP};
}
// The place is the same on each page but the id is not, so a handler can tell which page is to be
// reset.
constexpr DialogControlResource ResetButton(int id) {
  return {ControlKind::Button, id, "初期値に戻す(&R)", {226, 192, 68, 14}, WS_TABSTOP};
}

// The order of the rows is also the tab order, as in a Windows dialog template. A check box with a
// swatch of its own has the next id for it, as 7510 and 7511. The row at 107 has no main check box
// because it continues 一目均衡表 from 94. The note 7547 ends at 18 + 204 = 222 to stay clear of the
// reset button, which begins at 226 and overlaps it in height.
const DialogControlResource kPriceControls[] = {
    Group("株価", 4, 120),
    MainCheck(7501, "ﾛｰｿｸ足(&1)", 16),
    ItemLabel("陽線", 0, 16), ColumnSwatch(7502, 0, 16),
    ItemLabel("陰線", 1, 16), ColumnSwatch(7503, 1, 16),
    ItemLabel("同時線", 2, 16), ColumnSwatch(7504, 2, 16),
    MainCheck(7507, "止め足(&2)", 29), ColumnSwatch(7508, 0, 29),
    MainCheck(7509, "株価移動平均(&3)", 42),
    ItemCheck(7510, "長期(&F)", 0, 42), ColumnSwatch(7511, 0, 42),
    ItemCheck(7512, "短期(&G)", 1, 42), ColumnSwatch(7513, 1, 42),
    ItemCheck(7514, "任意(&H)", 2, 42), ColumnSwatch(7515, 2, 42),
    MainCheck(7505, "変化ﾏｰｸ(&D)", 55), ColumnSwatch(7506, 0, 55),
    MainCheck(7516, "新値足(&4)", 68),
    ItemLabel("陽線", 0, 68), ColumnSwatch(7517, 0, 68),
    ItemLabel("陰線", 1, 68), ColumnSwatch(7518, 1, 68),
    MainCheck(7519, "ｶｷﾞ足(&5)", 81),
    ItemLabel("陽線", 0, 81), ColumnSwatch(7520, 0, 81),
    ItemLabel("陰線", 1, 81), ColumnSwatch(7521, 1, 81),
    MainCheck(7522, "一目均衡表(&6)", 94),
    ItemCheck(7523, "基準線(&M)", 0, 94), ColumnSwatch(7524, 0, 94),
    ItemCheck(7525, "転換線(&N)", 1, 94), ColumnSwatch(7526, 1, 94),
    ItemCheck(7527, "遅行線(&O)", 2, 94), ColumnSwatch(7528, 2, 94),
    ItemCheck(7529, "先行１(&P)", 0, 107), ColumnSwatch(7530, 0, 107),
    ItemCheck(7531, "先行２(&Q)", 1, 107), ColumnSwatch(7532, 1, 107),
    Group("出来高", 128, 56),
    MainCheck(7533, "出来高(&7)", 140), ColumnSwatch(7534, 0, 140),
    MainCheck(7537, "出来高移動平均(&8)", 153),
    ItemCheck(7538, "長期(&U)", 0, 153), ColumnSwatch(7539, 0, 153),
    ItemCheck(7540, "短期(&V)", 1, 153), ColumnSwatch(7541, 1, 153),
    ItemCheck(7542, "任意(&W)", 2, 153), ColumnSwatch(7543, 2, 153),
    MainCheck(7535, "変化ﾏｰｸ(&T)", 166), ColumnSwatch(7536, 0, 166),
    {ControlKind::Button, 7546, "権利落ち補正【ご注意】(&9)", {8, 190, 120, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Static, 7547, "※権利落ち前の株価と出来高を落ち後の水準に直します。",
     {18, 202, 204, 8}, SS_LEFT},
    ResetButton(7544),
};

// Eight rows, 18 units apart, the last ending at 154 inside a frame that ends at 160. The access
// letters run on through the items but pass over R, which belongs to the reset button.
const DialogControlResource kAnalysControls[] = {
    Group("ｵｼﾚｰﾀ", 4, 156),
    MainCheck(7571, "ｻｲｺﾛｼﾞｶﾙﾗｲﾝ(&1)", 18),
    ItemCheck(7572, "勝ち数(&B)", 0, 18), ColumnSwatch(7573, 0, 18),
    ItemCheck(7574, "値動き(&C)", 1, 18), ColumnSwatch(7575, 1, 18),
    MainCheck(7576, "株価ｶｲﾘ率(&2)", 36),
    ItemCheck(7577, "長期(&D)", 0, 36), ColumnSwatch(7578, 0, 36),
    ItemCheck(7579, "短期(&E)", 1, 36), ColumnSwatch(7580, 1, 36),
    ItemCheck(7581, "任意(&F)", 2, 36), ColumnSwatch(7582, 2, 36),
    MainCheck(7583, "ﾎﾞﾘｭｰﾑﾚｼｵ(&3)", 54),
    ItemCheck(7584, "長期(&G)", 0, 54), ColumnSwatch(7585, 0, 54),
    ItemCheck(7586, "短期(&H)", 1, 54), ColumnSwatch(7587, 1, 54),
    ItemCheck(7588, "任意(&I)", 2, 54), ColumnSwatch(7589, 2, 54),
    MainCheck(7590, "RSI(&4)", 72), ColumnSwatch(7591, 0, 72),
    MainCheck(7592, "RCI(&5)", 90),
    ItemCheck(7593, "長期(&J)", 0, 90), ColumnSwatch(7594, 0, 90),
    ItemCheck(7595, "短期(&K)", 1, 90), ColumnSwatch(7596, 1, 90),
    ItemCheck(7597, "任意(&L)", 2, 90), ColumnSwatch(7598, 2, 90),
    MainCheck(7599, "ｽﾄｷｬｽﾃｨｸｽ(&6)", 108),
    ItemCheck(7600, "Kﾗｲﾝ(&M)", 0, 108), ColumnSwatch(7601, 0, 108),
    ItemCheck(7602, "Dﾗｲﾝ(&N)", 1, 108), ColumnSwatch(7603, 1, 108),
    ItemCheck(7604, "SDﾗｲﾝ(&O)", 2, 108), ColumnSwatch(7605, 2, 108),
    MainCheck(7606, "出来高ｶｲﾘ率(&7)", 126),
    ItemCheck(7607, "長期(&P)", 0, 126), ColumnSwatch(7608, 0, 126),
    ItemCheck(7609, "短期(&Q)", 1, 126), ColumnSwatch(7610, 1, 126),
    ItemCheck(7611, "任意(&S)", 2, 126), ColumnSwatch(7612, 2, 126),
    MainCheck(7613, "信用残(&8)", 144),
    ItemCheck(7614, "売り残(&T)", 0, 144), ColumnSwatch(7615, 0, 144),
    ItemCheck(7616, "買い残(&U)", 1, 144), ColumnSwatch(7617, 1, 144),
    ResetButton(7618),
};

// Four base colours in a row of their own, wider than the grid's items.
constexpr DialogControlResource BaseLabel(const char* text, int slot, int id = -1) {
  // Slots count from 0 to 3 and are 70 units apart.
  return {ControlKind::Static, id, text, {static_cast<short>(14 + 70 * slot), 17, 50, 8}, SS_LEFT};
}
constexpr DialogControlResource BaseSwatch(int id, int slot) {
  // Two units right of the label's end. Slot 3 gives 66 + 210 = 276, so the swatch ends at 292,
  // level with the last column of the grid.
  return {ControlKind::Button, id, "", {static_cast<short>(66 + 70 * slot), 16, 16, 10}, BS_OWNERDRAW | WS_TABSTOP};
}

// The group 7655 and the timer controls 7669 and 7658 overlap, so one of the two sets has to be
// hidden before the page is shown. WS_GROUP on 7656 starts the radio group in which choosing one
// button clears the other. The label 7669 must stay directly before 7658, because its access key
// moves the focus to the control that follows. The height of a combo box includes its opened list.
const DialogControlResource kGroundControls[] = {
    Group("基本色", 4, 30),
    BaseLabel("背景", 0, kChartBaseColorLabel), BaseSwatch(7651, 0),
    BaseLabel("項目文字", 1), BaseSwatch(7653, 1),
    BaseLabel("罫線", 2), BaseSwatch(7652, 2),
    BaseLabel("日付・株価数値", 3), BaseSwatch(7654, 3),
    Group("逆ｳｫｯﾁ曲線・出来高分布", 38, 58),
    MainCheck(7659, "逆ｳｫｯﾁ曲線(&1)", 50),
    ItemLabel("ﾗｲﾝ", 0, 50), ColumnSwatch(7660, 0, 50),
    ItemCheck(7661, "ﾎﾟｲﾝﾄ(&3)", 1, 50), ColumnSwatch(7662, 1, 50),
    MainCheck(7663, "出来高分布(&2)", 66),
    ItemLabel("値上がり", 0, 66), ColumnSwatch(7664, 0, 66),
    ItemLabel("値下がり", 1, 66), ColumnSwatch(7665, 1, 66),
    ItemLabel("合計", 0, 79), ColumnSwatch(7666, 0, 79),
    ItemLabel("直近株価", 1, 79), ColumnSwatch(7667, 1, 79),
    Group("ﾄﾚﾝﾄﾞﾗｲﾝ・日付", 100, 64),
    MainCheck(7671, "ﾄﾚﾝﾄﾞﾗｲﾝ(&3)", 113),
    ItemLabel("ﾗｲﾝ", 0, 113), ColumnSwatch(7673, 0, 113),
    ItemLabel("太さ", 1, 113),
    {ControlKind::ComboBox, 7672, "", {196, 111, 40, 60}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    MainCheck(7676, "日付表示(&4)", 130),
    ItemLabel("文字", 0, 130), ColumnSwatch(7677, 0, 130),
    ItemLabel("最高値・最安値", 1, 130), ColumnSwatch(7678, 1, 130),
    {ControlKind::Button, 7674, "ﾌｫﾝﾄ(&F)", {244, 128, 44, 14}, WS_TABSTOP},
    ItemLabel("変化率", 0, 147),
    {ControlKind::Edit, 7675, "", {144, 146, 22, 12}, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP},
    {ControlKind::Static, -1, "%", {169, 148, 10, 8}, SS_LEFT},
    // The print sheet shows the print-mode group, the screen sheet the timer in the same place.
    {ControlKind::Button, 7655, "印刷モード", {6, 168, 136, 26}, BS_GROUPBOX},
    {ControlKind::Button, 7656, "カラー(&C)", {14, 180, 50, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, 7657, "モノクロ(&M)", {72, 180, 60, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Static, 7669, "自動銘柄送り時間(&T):", {8, 174, 82, 8}, SS_LEFT},
    {ControlKind::ComboBox, 7658, "", {92, 172, 48, 100}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Button, 7670, "ﾘｱﾙﾀｲﾑﾃﾞｰﾀの表示(&D)", {154, 174, 110, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    ResetButton(7668),
};

// The pages share one size because they take turns in the same sheet, whose tabs show the
// captions.
const DialogResource kChartSettingsDialogs[] = {
    {7500, "株価・出来高", nullptr, 0, {0, 0, 300, 214}, kPageStyle, kPriceControls},
    {7570, "ｵｼﾚｰﾀ", nullptr, 0, {0, 0, 300, 214}, kPageStyle, kAnalysControls},
    {7650, "その他", nullptr, 0, {0, 0, 300, 214}, kPageStyle, kGroundControls},
};

// Only the seventh member, the dialogs, is filled.
const ResourceSet kChartSettingsResources{{}, {}, {}, {}, {}, {}, kChartSettingsDialogs};

}  // namespace

// Gives out the address of a constant with static storage; the caller does not own it.
const ResourceSet* ChartSettingsResources() { return &kChartSettingsResources; }
