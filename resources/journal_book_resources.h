// The bookkeeping dialog (5400) and the purchase-list (5570) and split (5480) dialogs it opens,
// declared as data; the program adds the set at start (AfxAddResourceSet(JournalBookResources())).
#pragma once

#include "platform/afx/resources.h"

// These names repeat numbers that the control tables write out as literals, so changing a value
// here alone would make dialog code look for a control that does not exist.
constexpr UINT IDD_BOOKKEEP = 5400;
constexpr int IDC_BK_CASH = 5401;  // order radios 5401-5403: 現物, 信用買い, 信用売り
constexpr int IDC_BK_MARGIN_BUY = 5402;
constexpr int IDC_BK_MARGIN_SELL = 5403;
constexpr int IDC_BK_ISSUE = 5404;       // issue combo of a new trade
// Lies on the same spot as the combo 5404, so the two are not meant to be visible together.
constexpr int IDC_BK_ISSUE_TEXT = 5405;  // issue of an existing record
constexpr int IDC_BK_CODE_CALL = 5406;
constexpr int IDC_BK_READING_CALL = 5407;
constexpr int IDC_BK_SHARES = 5408;
// A static on the same spot as the edit 5408, for a share count that cannot be typed over.
constexpr int IDC_BK_SHARES_TEXT = 5409;
// The six purchase ids must stay consecutive from the date on, because BOOK_SIDE counts up from
// it: 5411 + 3 is the commission, 5414.
constexpr int IDC_BK_BUY_FORM = 5410;
constexpr int IDC_BK_BUY_DATE = 5411;
constexpr int IDC_BK_BUY_PRICE = 5412;
constexpr int IDC_BK_BUY_AMOUNT = 5413;
constexpr int IDC_BK_BUY_COMMISSION = 5414;
constexpr int IDC_BK_BUY_CONS_TAX = 5415;
// Each settlement id is its purchase counterpart plus 6, for example price 5412 and 5418.
constexpr int IDC_BK_SETTLE_FORM = 5416;
constexpr int IDC_BK_SETTLE_DATE = 5417;
constexpr int IDC_BK_SETTLE_PRICE = 5418;
constexpr int IDC_BK_SETTLE_AMOUNT = 5419;
constexpr int IDC_BK_SETTLE_COMMISSION = 5420;
constexpr int IDC_BK_SETTLE_CONS_TAX = 5421;
constexpr int IDC_BK_PAYMENT = 5422;
constexpr int IDC_BK_RECEIPT = 5423;
constexpr int IDC_BK_WITHHELD = 5424;  // tax-kind radios 源泉, 申告
constexpr int IDC_BK_DECLARED = 5425;
constexpr int IDC_BK_DEAL_TAX = 5426;
constexpr int IDC_BK_EXPENSES = 5427;
constexpr int IDC_BK_WITHHOLDING = 5428;
constexpr int IDC_BK_INCOME_TAX = 5429;
constexpr int IDC_BK_RESIDENT_TAX = 5430;
// This and the rate are statics, shown but not entered.
constexpr int IDC_BK_PROFIT = 5433;
constexpr int IDC_BK_PROFIT_RATE = 5434;
constexpr int IDC_BK_NEW = 5435;  // buttons 5435-5443
constexpr int IDC_BK_MODIFY = 5436;
constexpr int IDC_BK_REOPEN = 5437;
constexpr int IDC_BK_SPLIT = 5438;
constexpr int IDC_BK_MERGE = 5439;
constexpr int IDC_BK_TAKE_DELIVERY = 5440;
constexpr int IDC_BK_DELIVER = 5441;
constexpr int IDC_BK_SETTLE = 5442;
constexpr int IDC_BK_REGISTER = 5443;

constexpr UINT IDD_DEAL_SPLIT = 5480;
constexpr int IDC_SPLIT_SOURCE = 5481;
constexpr int IDC_SPLIT_SHARES = 5482;

constexpr UINT IDD_PURCHASE_LIST = 5570;
constexpr int IDC_PL_ISSUE = 5571;
constexpr int IDC_PL_NEEDED = 5572;
constexpr int IDC_PL_HEADER = 5573;
constexpr int IDC_PL_LIST = 5574;
constexpr int IDC_PL_TOTAL_SHARES = 5575;
// Despite the name, the caption beside it is the average unit price of the purchases.
constexpr int IDC_PL_TOTAL_PRICE = 5576;
constexpr int IDC_PL_SELECTED_SHARES = 5577;
// Also a unit price, that of the shares chosen for settlement.
constexpr int IDC_PL_SELECTED_PRICE = 5578;

const ResourceSet* JournalBookResources();
