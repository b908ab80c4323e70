// The messages between the main program and the companion: numbers, commands, WM_COPYDATA kinds,
// report codes and the windows each side looks for before every message. Numbers are absolute.
#pragma once

#include "platform/win/types.h"
#include "settings/product_title.h"

// The windows, looked up anew before every message.
inline constexpr const char* kNorrowWindowClass = "TNorrowMain";
inline constexpr const char* kNorrowWindowTitle = "Zuduzude";
inline constexpr const char* kTesvaneWindowClass = "TESVANE_MAINCLASS";
inline constexpr const char* kTesvaneWindowTitle = kProductTitle;

// Main program to companion: wParam a command, lParam its argument.
constexpr UINT WM_NORROW_COMMAND = 0x1500;
constexpr WPARAM kNorrowAttach = 2;          // lParam 0 attach, non-zero detach
constexpr WPARAM kNorrowDownloadFiles = 12;  // lParam: index of the first name
constexpr WPARAM kNorrowLogIn = 16;
constexpr WPARAM kNorrowLogOut = 17;
constexpr WPARAM kNorrowPastData = 18;      // lParam: PackIssueArgument(code, exchangeFlags)
constexpr WPARAM kNorrowPastDataKind = 19;  // lParam: a PastDataRequest kind
constexpr WPARAM kNorrowStopJob = 20;       // lParam: the kNorrowJob... to stop
constexpr LPARAM kNorrowJobOneIssue = 1;
constexpr LPARAM kNorrowJobDaily = 2;
constexpr LPARAM kNorrowJobMargin = 3;
constexpr LPARAM kNorrowJobFiles = 4;

// Main program to companion: requests.
constexpr UINT WM_NORROW_GET_ISSUE_PRICE = 0x1501;  // lParam: security code
constexpr UINT WM_NORROW_GET_PRICE_RANGE = 0x1502;  // wParam first code, lParam last code
constexpr UINT WM_NORROW_GET_ISSUE_LIST = 0x1503;   // first, last code (0: 1300, 9990)
constexpr UINT WM_NORROW_GET_EXCHANGE = 0x1504;
constexpr UINT WM_NORROW_GET_INDEX = 0x1505;  // wParam 1: the stored login; lParam into option4
constexpr UINT WM_NORROW_RUN_ONCE = 0x1507;
constexpr UINT WM_NORROW_START_POLLING = 0x1508;
constexpr UINT WM_NORROW_STOP_POLLING = 0x1509;
constexpr UINT WM_NORROW_GET_DAILY_DATA = 0x150D;   // wParam first date, lParam last date
constexpr UINT WM_NORROW_GET_MARGIN_DATA = 0x150E;  // the same, weekly margin balances

// Companion to main program, posted; a failure with a progress twin goes first.
constexpr UINT WM_NORROW_FAILED = 0x1606;
constexpr UINT WM_NORROW_PROGRESS = 0x1608;

// WM_COPYDATA kinds, main program to companion.
constexpr ULONG_PTR COPYKIND_ISSUE_TABLE = 7;     // IssueRequestBlock: its table
constexpr ULONG_PTR COPYKIND_LOGIN = 8;           // IssueRequestBlock: its login
constexpr ULONG_PTR COPYKIND_REQUEST_BLOCK = 9;   // IssueRequestBlock: whole
constexpr ULONG_PTR COPYKIND_FOLDER = 10;         // IssueRequestBlock: useFolder
constexpr ULONG_PTR COPYKIND_DOWNLOAD_ORDER = 11;  // FileDownloadOrder
constexpr ULONG_PTR COPYKIND_PAST_DATA_REQUEST = 25;  // PastDataRequest
constexpr ULONG_PTR COPYKIND_PAST_DATA_LOGIN = 42;    // IssueRequestBlock: the login's account
// WM_COPYDATA kinds, companion to main program.
constexpr ULONG_PTR COPYKIND_PRICE_DATA = 0x1601;     // QuoteBlock of QuoteRecords
constexpr ULONG_PTR COPYKIND_EXCHANGE_DATA = 0x1602;  // QuoteBlock
constexpr ULONG_PTR COPYKIND_ISSUE_LIST = 0x1603;     // IssueRequestBlock with the rebuilt table
constexpr ULONG_PTR COPYKIND_INDEX_DATA = 0x1604;     // QuoteBlock of MarketIndexRecords

// wParam of WM_NORROW_PROGRESS (lParam as noted).
constexpr WPARAM kProgressSession = 0;          // lParam kLoggedIn or kLoggedOut
constexpr LPARAM kLoggedIn = 1001;
constexpr LPARAM kLoggedOut = 1002;
constexpr WPARAM kProgressDailyEnded = 27;      // lParam: dates written
constexpr WPARAM kProgressMarginEnded = 28;     // lParam: dates written
constexpr WPARAM kProgressFilesEnded = 29;      // lParam: index at which the file loop stopped
constexpr WPARAM kProgressPastDataDone = 34;    // lParam: PackIssueArgument
constexpr WPARAM kProgressPastDataFailed = 35;  // lParam: PackIssueArgument
constexpr WPARAM kProgressDailyDone = 36;       // lParam: the date
constexpr WPARAM kProgressDailyFailed = 37;     // lParam: the date, -1 for a range without dates
constexpr WPARAM kProgressMarginDone = 38;
constexpr WPARAM kProgressMarginFailed = 39;
constexpr WPARAM kProgressFileDone = 40;        // lParam: index of the name + 1
constexpr WPARAM kProgressFileFailed = 41;
constexpr WPARAM kProgressNoPastDataRequest = 45;  // lParam 0

// wParam of WM_NORROW_FAILED (lParam as noted).
constexpr WPARAM kFailedLogIn = 21;       // lParam: the service's code
constexpr WPARAM kFailedLogOut = 22;      // lParam 0
constexpr WPARAM kFailedRequest = 23;     // lParam: the request's error code, or kBulkTooSoon
constexpr WPARAM kFailedDaily = 31;       // lParam: the date, -1 for a range without dates
constexpr WPARAM kFailedMargin = 32;
constexpr WPARAM kFailedFile = 33;        // lParam: index of the name + 1
constexpr WPARAM kFailedPastData = 1008;  // lParam: PackIssueArgument
constexpr WPARAM kFailedNoRequestedIssue = 50010;  // lParam 1

// The service's codes carried in lParam of WM_NORROW_FAILED.
constexpr LPARAM kLoggedOutCode = 30001;  // a successful log-out; never travels
constexpr LPARAM kLoginRefused = 31001;
constexpr LPARAM kKeyMismatch = 31100;
constexpr LPARAM kKeyExpired = 31101;
constexpr LPARAM kWrongMethod = 31200;
constexpr LPARAM kNoDataForIssue = 31201;
constexpr LPARAM kProviderError = 31998;
constexpr LPARAM kServerFailure = 31999;
constexpr LPARAM kBulkTooSoon = 40001;  // a bulk request within 50 s of the previous one
