// The journal's options sheet pages (5650, 5720, 5730, 5740), its print and page-layout dialogs
// (5820, 5850) and its CSV dialog (5870), declared as data; the program adds the set at start
// (AfxAddResourceSet(JournalOptionResources())).
#pragma once

#include "platform/afx/resources.h"

// "表示": the seven colour boxes, the font button and the font's face and size.
constexpr UINT IDD_DEAL_ENV_FONT = 5650;
constexpr int IDC_DEAL_STK_TXT = 5651;  // then 5652 StkBak, 5653 DcdTxt, 5654 DcdBak, 5655 EtcTxt,
constexpr int IDC_DEAL_LINE = 5657;     // 5656 EtcBak, 5657 LineColor
constexpr int IDC_DEAL_FONT_BUTTON = 5660;
constexpr int IDC_DEAL_FONT_FACE = 5661;
constexpr int IDC_DEAL_FONT_SIZE = 5662;
// "総合リスト" and "個別リスト": combo, drag list and the three buttons at these offsets.
constexpr UINT IDD_DEAL_ENV_LIST_M = 5720;
constexpr UINT IDD_DEAL_ENV_LIST_S = 5730;
constexpr int kDealListCombo = 1;
constexpr int kDealListBox = 2;
constexpr int kDealListChoose = 3;
constexpr int kDealListRemove = 4;
constexpr int kDealListDefaults = 5;
// "その他": Enter and a double click book.
constexpr UINT IDD_DEAL_ENV_ETC = 5740;
constexpr int IDC_DEAL_KEY_ACTION = 5741;

constexpr UINT IDD_DEAL_PRINT = 5820;
constexpr int IDC_DEAL_PRINT_TOTALS = 5821;  // 5821-5824: totals, main list, filter, grid lines
constexpr int IDC_DEAL_PRINT_GRID = 5824;
constexpr int IDC_DEAL_PRINT_ALL = 5825;  // radio 5825-5827: all, visible, given
constexpr int IDC_DEAL_PRINT_FIRST = 5828;
constexpr int IDC_DEAL_PRINT_LAST = 5829;
constexpr int IDC_DEAL_PRINT_FONT = 5830;
constexpr int IDC_DEAL_PRINT_FACE = 5831;
constexpr int IDC_DEAL_PRINT_SIZE = 5832;

constexpr UINT IDD_DEAL_PAGES = 5850;
constexpr int IDC_DEAL_PAGES_ORIENTATION = 5851;  // then 5852 across, 5853 down, 5854 total
constexpr int IDC_DEAL_PAGES_NOTE = 5855;

constexpr UINT IDD_DEAL_CSV = 5870;
constexpr int IDC_DEAL_CSV_TOTALS = 5871;
constexpr int IDC_DEAL_CSV_FILE = 5872;  // radio 5872 a file, 5873 the clipboard
constexpr int IDC_DEAL_CSV_CLIPBOARD = 5873;

const ResourceSet* JournalOptionResources();
