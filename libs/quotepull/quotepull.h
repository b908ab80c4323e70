// The data-service client: log-in and log-out, real-time answers and past-data files. The service
// is a local folder (the setting below) that a scenario or the market simulator fills; every call
// reads it afresh, so a change of its files shows at the next call. All calls are thread-safe.
//
// The service folder:
//   accounts.txt   "id,password" per line: the accounts that may log in (real-time and past data)
//   quotes.txt     "code,exchangeFlags,name,month,day,hour,minute,open,high,low,current,change,
//                  volume,askQuote,bidQuote" per line: the current quote of each issue; also the
//                  issue list (code, flags, name)
//   indexes.txt    "indexKind,month,day,hour,minute,open,high,low,current,change" per line
//   history/<code>_<flags>.txt  "date,open,high,low,close,volume[,splitNumerator,splitDenominator]"
//                  per line, dates ascending: an issue's daily bars (volume in shares)
//   margin/<code>_<flags>.txt   "date,sell,buy" per line, dates ascending: weekly margin balances
//   script.txt     "<call>[:<n>] <code>" per line: the next call of that name (with that request
//                  kind, or that log-in mode, when :n is given) fails with the code, and the line
//                  is used up; <call> is a function name below. '#' starts a comment line.
// Text is CP932; lines that do not parse fully are skipped.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/records.h"

// Codes handed back in the calls' code argument (the service's own codes are in
// protocol/messages.h: 30001 logged out, 31001 refused, 31100 key mismatch, 31200 bad request,
// 31201 no data for the issue, ...).
constexpr std::int32_t kQuotepullCannotConnect = 12029;  // no service folder: the service is unreachable

// Mode 0 logs in: 0, the new session key written into login.sessionKey (32 characters from the
// secure random source) and *code 0; otherwise non-zero with *code 31001 (unknown id or wrong
// password), a scripted code or kQuotepullCannotConnect. Mode 1 logs the record's key out: *code
// 30001 (also for a key that was not logged in), or a scripted code; the result is then 0 or
// non-zero alike. A new log-in of an account ends its earlier key. Another mode, or a null
// record, is 31200.
std::int32_t AuthToRealTimeServer(LoginRecord* login, std::int32_t mode, std::int32_t* code);

// Answers a real-time request into block: 0 when the block holds the answer, else non-zero with
// the reason in *code. The key must be live and belong to request->login.userId (31100 otherwise).
// Kinds: 0 and 1 the quotes of the codes lowCode to highCode (kind 0 with none: 31201), 2 the issue
// list of that range (code, flags and name of each record), 3 the index records, 5 the exchange
// area (left as it is: this service has no rates); another kind or lowCode > highCode is 31200.
// Only count and the part the kind answers are written. When a range holds more than 9999 quotes,
// the rest go to an array set into *array (release it with ReleaseRealDataArray), its record count
// in *arrayCount and the whole count in *totalCount; otherwise *array is left null and both are 0.
// The same code for any null argument: 31200.
std::int32_t ObtainRealData(const RealDataRequest* request, QuoteBlock* block, void** array,
                            std::int32_t* arrayCount, std::int32_t* totalCount, std::int32_t* code);

// Releases an array handed back by ObtainRealData; null is allowed.
void ReleaseRealDataArray(void* array);

// Writes the past data of one issue (request->code, request->exchangeFlags) into request->folder,
// as the main program's conversion reads it: for kind 7 "day", "week" and "month"
// "<code>_<flags>.txt" (date, split flag, split numerator, split denominator, open, high, low,
// close, volume; the newest first; weeks and months built from the days) and "credit" (date, sell,
// buy; only for issues with margin balances); for kind 1 the day file only, for kind 8 the credit
// file only. 0 when written; non-zero with *code 31001 for an account that may not fetch past
// data, 31201 for an issue without data, 31200 for another kind, or a scripted code.
std::int32_t GetPastStockData(const PastDataRequest* request, std::int32_t* code);

// Writes one date's data of every issue into request->folder: for kind 1 "daily/<date>.txt" (code,
// flags, three unused fields, open, high, low, close, volume; codes 1001 and 1002 as 101 and 201),
// for kind 8 "creditly/<date>.txt" (code, flags, sell, buy). 0 when written; non-zero with *code
// as GetPastStockData, 31201 when no issue has data on that date.
std::int32_t GetPastDailyData(const PastDataRequest* request, std::int32_t date, std::int32_t* code);

// The service folder (a path as the system's file calls take it, CP932) from the setting "ServiceFolder" under the registry key
// kQuotepullKey; "" when it is not set.
inline constexpr const char* kQuotepullKey = "Software\\PELTRAX\\Quotepull";
std::string QuotepullServiceFolder();
// Stores the setting (the demo and tests); ERROR_SUCCESS or the registry's error.
long SetQuotepullServiceFolder(const std::string& fsFolder);
