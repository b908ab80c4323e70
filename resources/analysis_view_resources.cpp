/*
 * Holds the calculation dialog and two sort-mark bitmaps drawn as text, and returns them as one
 * constant resource set. The marks share a palette that maps each character to a colour.
 */
#include "resources/analysis_view_resources.h"

#include "platform/afx/controls.h"
#include "platform/win/user.h"

namespace {

// Three labelled lists in one column and the two buttons under them.
const DialogControlResource kCalcControls[] = {
    {ControlKind::Static, -1, "足の種類：", {10, 10, 44, 9}, SS_RIGHT},
    {ControlKind::ComboBox, IDC_BDA_CALC_KIND, "", {58, 8, 70, 60}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "   対象日：", {10, 28, 44, 9}, SS_RIGHT},
    {ControlKind::ComboBox, IDC_BDA_CALC_DATE, "", {58, 26, 70, 120}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, "      市場：", {10, 46, 44, 9}, SS_RIGHT},
    {ControlKind::ComboBox, IDC_BDA_CALC_MARKET, "", {58, 44, 70, 90}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Button, IDOK, "OK", {22, 68, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "ｷｬﾝｾﾙ", {80, 68, 50, 14}, WS_TABSTOP},
};

const DialogResource kAnalysisViewDialogs[] = {
    {IDD_BDA_CALC, "分析データの計算", nullptr, 0, {0, 0, 152, 90},
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kCalcControls},
};

// The sort marks: a filled triangle on the key colour.
const PaletteEntry kMarkPalette[] = {{'.', kBdaSortMarkKey}, {'#', 0x00000000}};

// The literals join into one string of 14 rows by 13 characters, 182 in all, with no separators. A
// missing character would shift everything after it; the tip in row 10, column 6, counted from 0,
// is character 136.
constexpr const char kSortDown[] =
    "............."
    "............."
    "............."
    ".###########."
    "..#########.."
    "..#########.."
    "...#######..."
    "....#####...."
    "....#####...."
    ".....###....."
    "......#......"
    "......#......"
    "............."
    ".............";

// These are the rows of the downward mark in reverse order, so change both together.
constexpr const char kSortUp[] =
    "............."
    "............."
    "......#......"
    "......#......"
    ".....###....."
    "....#####...."
    "....#####...."
    "...#######..."
    "..#########.."
    "..#########.."
    ".###########."
    "............."
    "............."
    ".............";

// Width and height must match the strings. Drawing code needs kBdaSortMarkKey as its transparent
// colour, or the background shows.
const BitmapResource kAnalysisViewBitmaps[] = {
    {IDB_BDA_SORT_DOWN, 13, 14, kMarkPalette, kSortDown},
    {IDB_BDA_SORT_UP, 13, 14, kMarkPalette, kSortUp},
};

// Bitmaps are the fourth member, dialogs the seventh.
const ResourceSet kAnalysisViewResources{{}, {}, {}, kAnalysisViewBitmaps, {}, {}, kAnalysisViewDialogs};

}  // namespace

const ResourceSet* AnalysisViewResources() { return &kAnalysisViewResources; }
