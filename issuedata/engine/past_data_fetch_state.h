// The state of one past-data download: what is fetched, the list of issues or dates, and the
// position of the item whose request is out. The download commands fill it, the link to the
// companion sends the request of the current item, the result handlers move it on.
#pragma once

#include <functional>

#include "issuedata/engine/issue_entry.h"
#include "platform/win/types.h"

// What a download fetches.
enum PastDataKind : LONG {
  PAST_DATA_PRICES = 0,        // past prices of every bar kind of the listed issues
  PAST_DATA_DAILY_PRICES = 1,  // past daily prices of the listed issues
  PAST_DATA_MARGIN = 2,        // past margin balances of the listed issues
  PAST_DATA_DAILY_DATES = 3,   // all issues' daily data of the listed dates
  PAST_DATA_MARGIN_DATES = 4,  // weekly margin data of the listed dates
  PAST_DATA_DICTIONARY = 5,    // the issue dictionary files
  PAST_DATA_SAMPLES = 6,       // ready-made price files of the listed codes
};

constexpr int kMaxPastDataDates = 100;

struct PastDataFetchState {
  LONG position = 0;  // the item being fetched
  LONG running = 0;   // 1 while further requests are to be sent
  LONG kind = PAST_DATA_PRICES;
  LONG issueCount = 0;  // issues (kinds 0-2), codes (kind 6), steps (kind 5)
  DWORD issues[kMaxIssues] = {};
  SHORT dateCount = 0;  // kinds 3 and 4
  DWORD dates[kMaxPastDataDates] = {};  // YYYYMMDD; 0 once its download failed
};

extern PastDataFetchState g_pastDataFetch;

// The requests of a download, sent through the link to the companion program: the past data of
// the issue at the current position, and the bulk data of a date range (the same date twice). The
// main frame sets them for the link's life; empty, nothing is sent.
extern std::function<void()> g_requestIssuePastData;
extern std::function<void(DWORD first, DWORD last)> g_requestBulkPastData;

// What became of the companion that holds the request out: it ended by itself (or another took
// its place), or it did not answer and the program ended it.
enum class CompanionLoss { None, Ended, Silent };
// A request whose item has had no answer for this long counts as lost: the companion's own
// transfers give up well within it. A companion at work is no silence (a report, a file that came
// or grew in any download folder): the time runs from its last word.
constexpr ULONGLONG kRequestAnswerLimitMs = 120000;
// Whether the request out can still be answered, as the link knows it; empty: always.
extern std::function<CompanionLoss()> g_requestCompanionLoss;
// The bytes of the file on its way so far (0 before its first byte); empty: not known.
extern std::function<long long()> g_requestArrivingBytes;
