/*
 * Holds the chart window's menu, keyboard shortcuts and tooltips as constant tables and hands them
 * out as one set. Command ids tie the tables together: 1251, for example, is the print entry in
 * the menu, Ctrl+P among the accelerators and 印刷 among the tooltips, so a changed id has to change
 * in each table that has it. The menu is a flat list in which an MF_POPUP row opens a level and an
 * MF_END row closes it. The tables are wrapped under their resource number, gathered in a
 * ResourceSet and reached through one function that returns its address.
 */
#include "resources/chart_frame_resources.h"

#include "platform/win/messages.h"
#include "resources/resource_styles.h"

namespace {

// Two captions carry the control character 0x1E before their access letter, as the chart's popup
// menu does; the string is split where the letter would run on as a hex digit.
const MenuItemResource kChartMenu[] = {
    {MF_POPUP, 0, "ﾌｧｲﾙ(&F)"},
        {0, 1250, "印刷色設定(&I)..."},
        {0, 1251, "印刷(&P)...\tCtrl+P"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1252, "株価ﾁｬｰﾄの終了(&X)"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "ﾃﾞｰﾀ(&D)"},
        {0, 1260, "日足(&D)\tCtrl+F1"},
        {0, 1261, "週足(&W)\tCtrl+F2"},
        {0, 1262, "月足(&M)\tCtrl+F3"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1263, "次の銘柄(&T)\tPage Down"},
        {0, 1264, "前の銘柄(&L)\tPage Up"},
        {0, 1265, "ｺｰﾄﾞ番号呼出(&N)...\t/"},
        {0, 1266, "読みがな呼出(&Y)...\t*"},
        {0, 1267, "自動銘柄送り(&A)\t+"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1314, "ﾘｱﾙﾀｲﾑﾃﾞｰﾀの表示(&D)\tCtrl+R"},
        {0, 4012, "ﾃﾞｰﾀ表示(&L)"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "ｳｨﾝﾄﾞｳ(&W)"},
        {0, 1280, "600×450(&1)\tCtrl+F5"},
        {0, 1281, "800×600(&2)\tCtrl+F6"},
        {0, 1282, "1000×750(&3)\tCtrl+F7"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1283, "拡大(&E)\tCtrl+→"},
        {0, 1284, "縮小(&N)\tCtrl+←"},
        {MF_POPUP, 0, "ﾁｬｰﾄ幅(&S)"},
            {0, 1285, "Size:1(&1)"},
            {0, 1286, "Size:2(&2)"},
            {0, 1287, "Size:3(&3)"},
            {0, 1288, "Size:4(&4)"},
            {0, 1289, "Size:5(&5)"},
            {0, 1290, "Size:6(&6)"},
            {0, 1291, "Size:7(&7)"},
        {MF_END, 0, nullptr},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "目盛り(&G)"},
        {0, 1300, "変動(&F)\tIns"},
        {0, 1301, "固定(&P)\tDel"},
        {0, 1302, "全体固定(&A)\tBS"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1310, "日付ｶｰｿﾙ(&H)\tHome"},
        {0, 1311, "株価ｶｰｿﾙ(&V)\tEnd"},
        {0, 1312, "日付ｶｰｿﾙ先頭へ(&F)\tShift+Home"},
        {0, 1313, "日付ｶｰｿﾙ最新へ(&N)\tShift+End"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "表示(&V)"},
        {0, 1320, "ﾛｰｿｸ足(&1)\tF1"},
        {0, 1321, "止め足(&2)\tF2"},
        {0, 1322, "株価移動平均(&3)\tF3"},
        {0, 1323, "新値足(&4)\tF4"},
        {0, 1324, "ｶｷﾞ足(&5)\tF5"},
        {0, 1325, "一目均衡表(&6)\tF6"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1330, "出来高(&1)\tF7"},
        {0, 1331, "出来高移動平均(&2)\tF8"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1340, "ｻｲｺﾛｼﾞｶﾙﾗｲﾝ(&1)\t1"},
        {0, 1341, "株価ｶｲﾘ率(&2)\t2"},
        {0, 1342, "ﾎﾞﾘｭｰﾑﾚｼｵ(&3)\t3"},
        {0, 1343, "RSI(&4)\t4"},
        {0, 1344, "RCI(&5)\t5"},
        {0, 1345, "ｽﾄｷｬｽﾃｨｸｽ(&6)\t6"},
        {0, 1346, "出来高ｶｲﾘ率(&7)\t7"},
        {0, 1347, "信用残(&8)\t8"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1360, "逆ｳｫｯﾁ曲線(&1)"},
        {0, 1361, "出来高分布(&2)"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1370, "表示設定(\x1EI)..."},
        {0, 1371, "計算条件設定(\x1E" "C)..."},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "ﾄﾚﾝﾄﾞﾗｲﾝ(&T)"},
        {0, 1380, "描画(&V)"},
        {0, 1383, "選択(&E)"},
        {MF_SEPARATOR, 0, nullptr},
        {0, 1384, "元に戻す(&Z)"},
        {0, 1381, "ｺﾋﾟｰ(&C)"},
        {0, 1382, "ﾍﾟｰｽﾄ(&V)"},
        {0, 1385, "削除(&D)"},
    {MF_END, 0, nullptr},
};

// "/" and "*" are characters, so the main keys and the keypad's give them alike. The advance is
// the keypad's plus key: it is the one key that does not stop a running advance.
const ACCEL kChartAccelerators[] = {
    {0, '/', 1265},           {0, '*', 1266},           {kKey, VK_ADD, 1267},     {kKey, '1', 1340},
    {kKey, '2', 1341},        {kKey, '3', 1342},        {kKey, '4', 1343},        {kKey, '5', 1344},
    {kKey, '6', 1345},        {kKey, '7', 1346},        {kKey, '8', 1347},        {kCtrl, 'C', 1381},
    {kKey, 'E', 1386},        {kCtrl, 'P', 1251},       {kKey, 'Q', 1360},        {kKey, 'R', 1387},
    {kCtrl, 'V', 1382},       {kKey, 'W', 1361},        {kKey, VK_BACK, 1302},    {kKey, VK_DELETE, 1301},
    {kKey, VK_INSERT, 1300},  {kKey, VK_END, 1311},     {kShift, VK_END, 1313},   {kKey, VK_HOME, 1310},
    {kShift, VK_HOME, 1312},  {kKey, VK_F1, 1320},      {kKey, VK_F2, 1321},      {kKey, VK_F3, 1322},
    {kKey, VK_F4, 1323},      {kKey, VK_F5, 1324},      {kKey, VK_F6, 1325},      {kCtrl, VK_F1, 1260},
    {kCtrl, VK_F2, 1261},     {kCtrl, VK_F3, 1262},     {kKey, VK_F7, 1330},      {kCtrl, VK_F5, 1280},
    {kCtrl, VK_F6, 1281},     {kCtrl, VK_F7, 1282},     {kKey, VK_F8, 1331},      {kKey, VK_F9, 1730},
    {kKey, VK_LEFT, 1722},    {kCtrl, VK_LEFT, 1284},   {kShift, VK_LEFT, 1723},  {kKey, VK_RIGHT, 1725},
    {kCtrl, VK_RIGHT, 1283},  {kShift, VK_RIGHT, 1726}, {kKey, VK_UP, 1727},      {kShift, VK_UP, 1728},
    {kKey, VK_DOWN, 1720},    {kShift, VK_DOWN, 1721},  {kKey, VK_NEXT, 1263},    {kKey, VK_PRIOR, 1264},
    {kKey, VK_RETURN, 1724},  {kCtrl, 'Z', 1384},
};

// Tooltips of the chart window's bar.
const StringResource kChartFrameStrings[] = {
    {1251, "印刷"},           {1260, "日足"},           {1261, "週足"},           {1262, "月足"},
    {1263, "次の銘柄"},       {1264, "前の銘柄"},       {1265, "ｺｰﾄﾞ番号呼出"},   {1266, "読みがな呼出"},
    {1267, "自動銘柄送り"},   {1280, "600×450"},        {1281, "800×600"},        {1282, "1000×750"},
    {1283, "拡大"},           {1284, "縮小"},           {1300, "変動"},           {1301, "固定"},
    {1302, "全体固定"},       {1310, "日付ｶｰｿﾙ"},       {1311, "株価ｶｰｿﾙ"},       {1380, "ﾄﾚﾝﾄﾞﾗｲﾝ描画"},
    {1381, "ﾄﾚﾝﾄﾞﾗｲﾝｺﾋﾟｰ"},   {1382, "ﾄﾚﾝﾄﾞﾗｲﾝﾍﾟｰｽﾄ"},  {1383, "ﾄﾚﾝﾄﾞﾗｲﾝ選択"},   {1384, "元に戻す"},
    {1385, "ﾄﾚﾝﾄﾞﾗｲﾝ削除"},   {4012, "ﾘｽﾄ/ﾁｬｰﾄ表示"},   {4013, "並べ替えを戻す"},
};

// Each MF_POPUP row in the list needs its own MF_END: ﾁｬｰﾄ幅 sits inside ｳｨﾝﾄﾞｳ, so two MF_END rows
// follow Size:7, the first for the inner popup and the second for the outer one. The key name
// after \t in an entry is only text; the key works through a row for the same id in
// kChartAccelerators.
const MenuResource kChartFrameMenus[] = {{1001, kChartMenu}};
// Letters are given as capitals because a virtual-key code equals the capital's character code.
// '/' and '*' go in as characters since their codes, taken as virtual keys, would mean VK_HELP and
// VK_PRINT. One key may serve several commands by its modifier: Left is 1722, Ctrl+Left 1284,
// Shift+Left 1723. No key and modifier pair occurs twice, so the order of the rows does not
// matter. Commands 1386, 1387, 1720 to 1728 and 1730 have no menu entry and are reached here by
// key alone.
const AcceleratorResource kChartFrameAccelerators[] = {{1001, kChartAccelerators}};
// The members are filled by position: menus, accelerators and strings come first, cursors sixth
// and dialogs seventh. An empty pair of braces keeps the place of a kind this set does not have,
// so leaving one out would move the later kinds into the wrong member.
const ResourceSet kChartFrameResources{kChartFrameMenus, kChartFrameAccelerators, kChartFrameStrings, {}, {}, {}, {}};

}  // namespace

// The set has static storage, so the pointer stays valid until the program ends, is the same on
// each call and must not be deleted by the caller.
const ResourceSet* ChartFrameResources() { return &kChartFrameResources; }
