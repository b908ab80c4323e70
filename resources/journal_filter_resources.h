// The journal's commission form dialog (5580), declared as data; the program adds the set at start
// (AfxAddResourceSet(JournalFilterResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_COMMISSION = 5580;
constexpr int IDC_COMM_FORM_NAME = 5581;    // combo box with edit: the form names
constexpr int IDC_COMM_LOWER = 5582;        // the current row's lower bound
constexpr int IDC_COMM_UPPER = 5583;        // its upper bound
constexpr int IDC_COMM_PERCENT = 5584;      // its percent of the amount
constexpr int IDC_COMM_FIXED = 5585;        // its fixed yen
constexpr int IDC_COMM_ROWS = 5586;         // list box of the 20 bracket rows
constexpr int IDC_COMM_UPPER_LIMIT = 5587;  // 上限手数料
constexpr int IDC_COMM_LOWER_LIMIT = 5588;  // 下限手数料
constexpr int IDC_COMM_JQ_PERCENT = 5589;   // ＪＱ銘柄の手数料率
constexpr int IDC_COMM_EXIT = 5590;         // 終了
constexpr int IDC_COMM_ADD_FORM = 5591;
constexpr int IDC_COMM_DELETE_FORM = 5592;
constexpr int IDC_COMM_INSERT_ROW = 5593;
constexpr int IDC_COMM_DELETE_ROW = 5594;
constexpr int IDC_COMM_ARRANGE = 5595;

const ResourceSet* JournalFilterResources();
