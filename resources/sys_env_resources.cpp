/*
 * Declares the ten property pages of the system settings as dialog templates. Small constexpr
 * builders turn an id, a text and a place into a control with the usual height and style, and the
 * page tables are lists of their results. The order within a table matters, since it sets the tab
 * order, ties access keys to the next control and bounds the radio groups. The page tables meet in
 * kSysEnvDialogs, and SysEnvResources returns the set that holds them. Filling the controls and
 * reading them back is left to the code that opens the pages.
 */
#include "resources/sys_env_resources.h"

#include "platform/afx/control_styles.h"
#include "platform/win/messages.h"
#include "resources/resource_styles.h"

// The length comes from the header. A text too many does not compile, but one too few leaves a
// null pointer at the end, so change the count and the list together. The order is the index by
// which a text is found.
const char* const kSelectInfoItems[kSelectInfoItemCount] = {"銘柄情報",   "株価ﾁｬｰﾄ", "ｻﾞﾗﾊﾞﾁｬｰﾄ",
                                                            "ﾎｰﾑﾍﾟｰｼﾞ", "ｱﾗｰﾑ設定", "ｸﾞﾙｰﾌﾟ選択"};
const char* const kBoardSizeItems[kBoardSizeItemCount] = {"ｻｲｽﾞ1", "ｻｲｽﾞ2", "ｻｲｽﾞ3"};

namespace {

// ES_AUTOHSCROLL lets a text grow beyond the width of its box, which folder paths and URLs need.
constexpr DWORD kSysEnvEdit = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kSysEnvList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// One line, 8 units high. With the default id -1 a label cannot be told from the others; pass an
// id where the code must find it, for example to disable it. An access key in the text goes to the
// next control that can take the focus.
constexpr DialogControlResource Label(const char* text, short x, short y, short cx, int id = -1) {
  return {ControlKind::Static, id, text, {x, y, cx, 8}, SS_LEFT};
}
// For longer notes: the text wraps within cx and breaks at '\n', so cy must have room for the
// lines, about 8 units each.
constexpr DialogControlResource Text(const char* text, short x, short y, short cx, short cy) {
  return {ControlKind::Static, -1, text, {x, y, cx, cy}, SS_LEFT};
}
// 12 high, so a label beside it belongs 2 units lower: an edit at y 28 and a label at y 30 both
// have their middle at 34. The extra style is added to the usual ones, as for the password and the
// right-aligned margins.
constexpr DialogControlResource Edit(int id, short x, short y, short cx, DWORD style = 0) {
  return {ControlKind::Edit, id, "", {x, y, cx, 12}, kSysEnvEdit | style};
}
// 14 high, so it goes 1 unit above the edit beside it: 19 + 7 and 20 + 6 both give 26.
constexpr DialogControlResource Push(int id, const char* text, short x, short y, short cx = 46) {
  return {ControlKind::Button, id, text, {x, y, cx, 14}, WS_TABSTOP};
}
// The extra style serves to pass WS_GROUP when the box follows radio buttons and has to end their
// group.
constexpr DialogControlResource Check(int id, const char* text, short x, short y, short cx, DWORD style = 0) {
  return {ControlKind::Button, id, text, {x, y, cx, 10}, BS_AUTOCHECKBOX | WS_TABSTOP | style};
}
// The first radio button of a group starts it; the control after the group starts another.
constexpr DialogControlResource Radio(int id, const char* text, short x, short y, short cx, bool first = false) {
  // WS_GROUP opens a group that runs until the next control with that style, and a click clears
  // the other buttons within it. A missing "first" would join two choices into one. The
  // parentheses are needed, since ?: binds more loosely than |.
  return {ControlKind::Button, id, text, {x, y, cx, 10},
          BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0)};
}
// WS_GROUP on the box also ends a radio group that stands before it in the table. The frame
// contains nothing by itself; what lies inside is a matter of coordinates alone.
constexpr DialogControlResource Group(const char* text, short x, short y, short cx, short cy) {
  return {ControlKind::Button, -1, text, {x, y, cx, cy}, BS_GROUPBOX | WS_GROUP};
}
// The 120 units include the opened list; closed, the box is about as high as an edit, so other
// controls may stand within that range below it.
constexpr DialogControlResource Combo(int id, short x, short y, short cx) {
  return {ControlKind::ComboBox, id, "", {x, y, cx, 120}, kSysEnvList};
}
// Owner-drawn and without text: the page has to paint the colour itself when Windows asks for it.
// At 10 high it sits 1 unit above its label.
constexpr DialogControlResource Swatch(int id, short x, short y) {
  return {ControlKind::Button, id, "", {x, y, 30, 10}, BS_OWNERDRAW | WS_TABSTOP};
}

// Three rows of label, path and browse button, 32 units apart (y 10, 42 and 74), with ids that run
// on in steps of three: 7051, 7054 and 7057.
const DialogControlResource kFolderControls[] = {
    Label("株価ﾃﾞｰﾀﾌｫﾙﾀﾞ(&K):", 8, 10, 120, 7051),
    Edit(7052, 8, 20, 200),
    Push(7053, "参照(&1)...", 212, 19, 50),
    Label("信用残ﾃﾞｰﾀﾌｫﾙﾀﾞ(&S):", 8, 42, 120, 7054),
    Edit(7055, 8, 52, 200),
    Push(7056, "参照(&2)...", 212, 51, 50),
    Label("変換ﾃﾞｰﾀﾌｫﾙﾀﾞ(&C):", 8, 74, 120, 7057),
    Edit(7058, 8, 84, 200),
    Push(7059, "参照(&3)...", 212, 83, 50),
    Text("※ ﾌｫﾙﾀﾞの設定は次回の起動時から有効になります。\n"
         "株価ﾃﾞｰﾀまたは信用残ﾃﾞｰﾀのﾌｫﾙﾀﾞを変更したときは、終了時にﾃﾞｰﾀを新しいﾌｫﾙﾀﾞへ移動するかを確認します。",
         8, 110, 254, 40),
};

const DialogControlResource kAccountControls[] = {
    Check(7193, "サーバーにログインする", 8, 10, 150),
    Label("ＩＤ(ｱｶｳﾝﾄ):", 20, 30, 60),
    Edit(7191, 84, 28, 130),
    Label("ﾊﾟｽﾜｰﾄﾞ:", 20, 48, 60),
    Edit(7192, 84, 46, 130, ES_PASSWORD),
    Text("ﾃﾞｰﾀｻｰﾋﾞｽのｱｶｳﾝﾄを設定します。\nﾛｸﾞｲﾝ中は変更できません。", 8, 72, 254, 20),
};

// The label 7205 is written out because Label cannot take a style: its WS_GROUP ends the group of
// the radio buttons 7202 to 7204. The two combo boxes each follow their own label, so that its
// access key reaches them.
const DialogControlResource kAutoControls[] = {
    Check(7201, "自動受信(&B)", 8, 8, 100),
    Radio(7202, "内部ﾀｲﾏｰ(&T)", 20, 22, 170, true),
    Radio(7203, "取込自動ｽﾀｰﾄ(&S)", 20, 34, 170),
    Radio(7204, "取込自動ｽﾀｰﾄ→Windows終了(&E)", 20, 46, 170),
    {ControlKind::Static, 7205, "開始時間", {20, 64, 40, 8}, SS_LEFT | WS_GROUP},
    Label("時(&Y):", 64, 64, 24, 7206),
    Combo(7207, 90, 62, 36),
    Label("分(&P):", 134, 64, 24, 7208),
    Combo(7209, 160, 62, 36),
    Check(7212, "分析クエリーの自動実行(&G)", 8, 84, 150),
    Check(7280, "データ変換[株価日々データを他の形式へ](&H)", 8, 102, 200),
    Check(7281, "テレコン投伝(&1)", 20, 116, 80),
    Check(7282, "テレコン株伝(&2)", 110, 116, 80),
    Check(7283, "ユーザー定義(&3)", 20, 130, 80),
    Check(7284, "CSV(&4)", 110, 130, 80),
};

// The ids do not follow the screen: in the right column 7087, the font colour, stands above 7086,
// the list ground. Go by the id when connecting a colour, not by the position. The letters in
// these colour labels have no & before them and so are plain text.
const DialogControlResource kOperationControls[] = {
    Label("Enterｷｰで表示される情報、機能(&E):", 8, 8, 180),
    Combo(7081, 8, 18, 120),
    Label("ﾀﾞﾌﾞﾙｸﾘｯｸで表示される情報、機能(&D):", 8, 38, 180),
    Combo(7082, 8, 48, 120),
    Group("色", 6, 70, 258, 62),
    Label("ｶｰｿﾙ銘柄(C):", 16, 84, 56),
    Swatch(7083, 74, 83),
    Label("選択銘柄(S):", 16, 98, 56),
    Swatch(7084, 74, 97),
    Label("ｳｨﾝﾄﾞｳ背景(B):", 16, 112, 56),
    Swatch(7085, 74, 111),
    Label("ﾌｫﾝﾄ(F):", 140, 84, 56),
    Swatch(7087, 198, 83),
    Label("ﾘｽﾄ背景(L):", 140, 98, 56),
    Swatch(7086, 198, 97),
    Label("罫線(K):", 140, 112, 56),
    Swatch(7088, 198, 111),
};

// 東証１部 cannot be removed: its box stays hidden behind the label that stands in its place.
const DialogControlResource kMarketsControls[] = {
    Text("設定した市場の銘柄だけが、受信やﾃﾞｰﾀ処理の対象になります。\n東証１部は解除できません。\n"
         "※ 設定は次回の起動時から有効になります。",
         8, 8, 254, 30),
    Group("管理する市場", 6, 44, 258, 50),
    Check(7021, "東証１部", 16, 58, 60),
    Label("東証１部", 16, 59, 60),
    Check(7022, "東証２部", 90, 58, 60),
    Check(7023, "大証", 164, 58, 60),
    Check(7024, "東証Ｍ", 16, 76, 60),
    Check(7025, "ＪＱ", 90, 76, 60),
    Group("信用残ﾃﾞｰﾀ", 6, 100, 258, 28),
    Check(7027, "管理する(&Z)", 16, 112, 80),
};

// Holds three independent choices: 7137 or 7138, 7143 or 7144, and 7141 or 7142. The check box
// 7139 carries WS_GROUP to close the first, the second "first" button opens the next, and the
// group box after it closes that one. In the right column 7130 comes before 7128 and 7129, so here
// too the ids do not run down the screen.
const DialogControlResource kBoardControls[] = {
    Group("色", 6, 4, 258, 96),
    Label("背景", 16, 16, 48),       Swatch(7121, 66, 15),
    Label("始値", 16, 28, 48),       Swatch(7122, 66, 27),
    Label("高値", 16, 40, 48),       Swatch(7123, 66, 39),
    Label("安値", 16, 52, 48),       Swatch(7124, 66, 51),
    Label("現値", 16, 64, 48),       Swatch(7125, 66, 63),
    Label("前日比[上]", 16, 76, 48), Swatch(7126, 66, 75),
    Label("前日比[下]", 16, 88, 48), Swatch(7127, 66, 87),
    Label("比率[同]", 140, 16, 50),   Swatch(7130, 192, 15),
    Label("当日比[上]", 140, 28, 50), Swatch(7128, 192, 27),
    Label("当日比[下]", 140, 40, 50), Swatch(7129, 192, 39),
    Label("出来高[前場]", 140, 52, 50), Swatch(7131, 192, 51),
    Label("出来高[大引]", 140, 64, 50), Swatch(7132, 192, 63),
    Label("時間", 140, 76, 50),       Swatch(7133, 192, 75),
    Label("文字", 140, 88, 50),       Swatch(7134, 192, 87),
    Label("ﾎﾞｰﾄﾞｻｲｽﾞ(&S):", 8, 108, 60),
    Combo(7135, 70, 106, 50),
    Label("ﾗﾝﾌﾟ点滅時間[秒](&J):", 132, 108, 80),
    Combo(7136, 214, 106, 40),
    Group("ｸﾞﾗﾌ", 6, 124, 258, 42),
    Radio(7137, "前日比(&L)", 16, 136, 60, true),
    Radio(7138, "当日比(&P)", 16, 150, 60),
    Check(7139, "上下分離ｸﾞﾗﾌ(&M)", 90, 136, 80, WS_GROUP),
    Check(7140, "立体ｸﾞﾗﾌ(&E)", 90, 150, 80),
    Radio(7143, "差額(&K)", 186, 136, 60, true),
    Radio(7144, "比率(&Q)", 186, 150, 60),
    Group("表示", 6, 170, 258, 26),
    Radio(7141, "時間(&I)", 16, 182, 60, true),
    Radio(7142, "出来高(&R)", 90, 182, 60),
};

// The six radio buttons share one frame but form three pairs, one per column, because each upper
// button is marked as first. They must stay listed column by column; listed row by row, the pairs
// would mix.
const DialogControlResource kOverviewControls[] = {
    Group("色", 6, 4, 258, 42),
    Label("上昇", 16, 17, 48),      Swatch(7161, 66, 16),
    Label("下降", 16, 31, 48),      Swatch(7162, 66, 30),
    Label("変化なし", 140, 17, 50), Swatch(7163, 192, 16),
    Label("出来ず", 140, 31, 50),   Swatch(7164, 192, 30),
    Label("ｸﾞﾗﾌ更新間隔[秒](&J):", 8, 58, 80),
    Combo(7171, 92, 56, 40),
    Group("表示", 6, 76, 258, 44),
    Radio(7165, "棒ｸﾞﾗﾌ(&B)", 16, 88, 70, true),
    Radio(7166, "円ｸﾞﾗﾌ(&E)", 16, 102, 70),
    Radio(7167, "前日比(&Y)", 100, 88, 70, true),
    Radio(7168, "当日比(&T)", 100, 102, 70),
    Radio(7169, "ﾊﾟｰｾﾝﾄ(&P)", 184, 88, 70, true),
    Radio(7170, "銘柄数(&L)", 184, 102, 70),
};

// The sort keys 7271 to 7276 are one group across two columns, so exactly one can be chosen by
// clicking; 7256 opens the separate choice of direction. The arrow keys follow the table, down the
// first column and then down the second.
const DialogControlResource kWatchControls[] = {
    Group("監視ｱﾗｰﾑ", 6, 4, 258, 72),
    Check(7260, "監視ｱﾗｰﾑ(&B)", 14, 16, 70),
    Check(7261, "設定値自動更新(&J)", 88, 16, 80),
    Check(7270, "ｱﾗｰﾑ銘柄へのｼﾞｬﾝﾌﾟ(&O)", 170, 16, 90),
    Label("上昇(&K):", 14, 36, 32),
    Edit(7263, 48, 34, 116),
    Push(7264, "参照", 168, 33, 44),
    Push(7265, "確認", 214, 33, 44),
    Label("下降(&L):", 14, 56, 32),
    Edit(7267, 48, 54, 116),
    Push(7268, "参照", 168, 53, 44),
    Push(7269, "確認", 214, 53, 44),
    Group("ｿｰﾄ", 6, 80, 258, 72),
    Check(7251, "自動ソート(&A)", 14, 92, 70),
    Check(7252, "銘柄追尾(&T)", 88, 92, 70),
    Label("間隔時間[秒](&I):", 160, 93, 58),
    Combo(7259, 220, 91, 38),
    Radio(7271, "前日比(&C)", 14, 110, 70, true),
    Radio(7272, "当日比(&P)", 14, 122, 70),
    Radio(7273, "前日比率(&D)", 14, 134, 70),
    Radio(7274, "当日比率(&E)", 88, 110, 70),
    Radio(7275, "株価(&R)", 88, 122, 70),
    Radio(7276, "出来高(&F)", 88, 134, 70),
    Radio(7256, "昇順(&G)", 170, 110, 60, true),
    Radio(7257, "降順(&H)", 170, 122, 60),
};

// The edits 7281 to 7284 have the same numbers as four check boxes of the automatic page. Control
// ids need to be unique just within one page, so look a control up through its own page and not by
// number alone.
const DialogControlResource kSysEnvPrintControls[] = {
    Text("印刷するときの用紙の余白を設定します。(0～50mm)", 8, 8, 254, 8),
    Label("上(&T):", 20, 30, 30),
    Edit(7281, 54, 28, 30, ES_RIGHT),
    Label("mm", 88, 30, 16),
    Label("左(&L):", 20, 48, 30),
    Edit(7282, 54, 46, 30, ES_RIGHT),
    Label("mm", 88, 48, 16),
    Label("下(&B):", 20, 66, 30),
    Edit(7283, 54, 64, 30, ES_RIGHT),
    Label("mm", 88, 66, 16),
    Label("右(&R):", 20, 84, 30),
    Edit(7284, 54, 82, 30, ES_RIGHT),
    Label("mm", 88, 84, 16),
};

const DialogControlResource kHomeTradeControls[] = {
    Check(7291, "ﾎｰﾑﾄﾚｰﾄﾞ(&H)", 8, 8, 80),
    Label("URL(&U)", 20, 28, 60, 7295),
    Edit(7292, 20, 38, 240),
    Label("ﾋﾞｯﾄﾏｯﾌﾟのﾊﾟｽ(&B)", 20, 58, 80, 7296),
    Edit(7293, 20, 68, 190),
    Push(7294, "参照(&P)", 214, 67, 46),
};

// Shared by the pages, so that they fit the same sheet. The frames end at 6 + 258 = 264 of 270,
// and the lowest one, on the board page, at 170 + 26 = 196 of 200; a new control must stay within
// these bounds.
constexpr DialogUnitRect kPageRect{0, 0, 270, 200};

// The template caption is the text a property sheet shows on the page's tab. Dialog numbers and
// control numbers are separate: 7280 is both the print page and a check box on the automatic page.
const DialogResource kSysEnvDialogs[] = {
    {7050, "ﾌｫﾙﾀﾞ", nullptr, 0, kPageRect, kPageStyle, kFolderControls},
    {7190, "ﾙﾒｸｽﾁｹｯﾄ情報", nullptr, 0, kPageRect, kPageStyle, kAccountControls},
    {7200, "自動機能", nullptr, 0, kPageRect, kPageStyle, kAutoControls},
    {7080, "操作", nullptr, 0, kPageRect, kPageStyle, kOperationControls},
    {7020, "管理市場", nullptr, 0, kPageRect, kPageStyle, kMarketsControls},
    {7120, "株価ﾎﾞｰﾄﾞ", nullptr, 0, kPageRect, kPageStyle, kBoardControls},
    {7160, "総合市況", nullptr, 0, kPageRect, kPageStyle, kOverviewControls},
    {7250, "ｱﾗｰﾑ・ｿｰﾄ", nullptr, 0, kPageRect, kPageStyle, kWatchControls},
    {7280, "印刷", nullptr, 0, kPageRect, kPageStyle, kSysEnvPrintControls},
    {7290, "ﾎｰﾑﾄﾚｰﾄﾞ", nullptr, 0, kPageRect, kPageStyle, kHomeTradeControls},
};

// Just the seventh member is filled: these pages bring no strings, pictures or accelerators.
const ResourceSet kSysEnvResources{{}, {}, {}, {}, {}, {}, kSysEnvDialogs};

}  // namespace

const ResourceSet* SysEnvResources() { return &kSysEnvResources; }
