// Log-in, log-out and the real-time answers.
#include <sys/random.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "libs/quotepull/quotepull.h"
#include "libs/quotepull/scripted_codes.h"
#include "libs/quotepull/service_files.h"
#include "platform/win/text.h"
#include "protocol/field_text.h"
#include "protocol/messages.h"

namespace {

// The live session keys and the account each belongs to.
std::mutex g_sessionMutex;
// The map is keyed by session key, so checking a request is a direct lookup while a log-in has to
// scan the values to find the account's earlier key. Every read or change of it holds
// g_sessionMutex. It lives in process memory, so all keys end with the process.
std::map<std::string, std::string> g_sessions;

// 32 hex characters from the secure random source; "" when it fails.
std::string NewSessionKey() {
  unsigned char bytes[16];
  // A short count is treated like an error, since a key built from partly filled bytes would be
  // predictable.
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return "";
  std::string key;
  for (unsigned char b : bytes) {
    char hex[3];
    // The zero padding keeps each byte at two digits (10 gives "0a"), so 16 bytes make 32
    // characters; the third char of hex holds the terminator.
    std::snprintf(hex, sizeof hex, "%02x", b);
    key += hex;
  }
  return key;
}

// Accepts a null code because the argument checks call it before they know that code is set. The
// result is 1 for every failure, so callers can return it directly and the reason travels only in
// *code.
std::int32_t FailRealtime(std::int32_t* code, std::int32_t reason) {
  if (code) *code = reason;
  return 1;
}

// The key must exist and belong to the user id in the same record; a live key sent with another id
// fails. The lock stays held while found is read, because a log-in on another thread may erase
// that entry.
bool IsLiveKey(const LoginRecord& login) {
  const std::string key(FieldText(login.sessionKey));
  std::lock_guard<std::mutex> hold(g_sessionMutex);
  const auto found = g_sessions.find(key);
  return !key.empty() && found != g_sessions.end() && found->second == FieldText(login.userId);
}

void FillQuote(const ServiceQuote& q, QuoteRecord& r) {
  r.month = q.month;
  r.day = q.day;
  r.hour = q.hour;
  r.minute = q.minute;
  r.code = q.code;
  r.exchangeFlags = q.exchangeFlags;
  // The name has to be copied here: q.name points into the file's bytes, which are gone once
  // ForEachQuote returns.
  CopyToZeroField(r.name, q.name);
  r.current = q.current;
  r.change = q.change;
  r.open = q.open;
  r.low = q.low;
  r.high = q.high;
  r.volume = q.volume;
  r.askQuote = q.askQuote;
  r.bidQuote = q.bidQuote;
}

// Sets three fields only; the others stay zero from the reset in AnswerRange.
void FillListEntry(const ServiceQuote& q, QuoteRecord& r) {
  r.code = q.code;
  r.exchangeFlags = q.exchangeFlags;
  CopyToZeroField(r.name, q.name);
}

// Quotes or list entries of the range: the first 9999 into the block, the rest into an array.
void AnswerRange(const std::string& folder, const RealDataRequest& request, bool list, QuoteBlock& block,
                 void** array, std::int32_t* arrayCount, std::int32_t* totalCount) {
  std::int32_t inBlock = 0;
  std::vector<QuoteRecord> rest;
  ForEachQuote(folder, [&](const ServiceQuote& q) {
    if (q.code < request.lowCode || q.code > request.highCode) return;
    // Once the block is full, records go to rest. With a limit of 9999 and 10001 matches, the
    // block counts 9999, *arrayCount is 2 and *totalCount 10001. A later emplace_back may move the
    // records, so r must not outlive this call.
    QuoteRecord& r = inBlock < kMaxQuoteRecords ? block.records[inBlock++] : rest.emplace_back();
    // The caller's block may still hold an earlier answer, so the record is cleared before it is
    // filled.
    r = QuoteRecord{};
    list ? FillListEntry(q, r) : FillQuote(q, r);
  });
  block.count = inBlock;
  // When all matches fit, the array outputs keep the null and zeros that ObtainRealData set.
  if (!rest.empty()) {
    *arrayCount = static_cast<std::int32_t>(rest.size());
    *totalCount = inBlock + *arrayCount;
    // Allocated with new[] to match the delete[] in ReleaseRealDataArray; the caller owns it from
    // here.
    auto* records = new QuoteRecord[rest.size()];
    std::copy(rest.begin(), rest.end(), records);
    *array = records;
  }
}

void AnswerIndexes(const std::vector<ServiceIndex>& indexes, QuoteBlock& block) {
  // Index records beyond kMaxIndexRecords are dropped; unlike quotes, they have no overflow array.
  const std::size_t n = std::min<std::size_t>(indexes.size(), kMaxIndexRecords);
  block.count = static_cast<std::int32_t>(n);
  for (std::size_t i = 0; i < n; ++i) {
    MarketIndexRecord& r = block.indexRecords[i];
    const ServiceIndex& x = indexes[i];
    r = MarketIndexRecord{};
    r.indexKind = x.indexKind;
    r.month = x.month;
    r.day = x.day;
    r.hour = x.hour;
    r.minute = x.minute;
    r.open = x.open;
    r.high = x.high;
    r.low = x.low;
    r.current = x.current;
    r.change = x.change;
  }
}

}  // namespace

std::int32_t AuthToRealTimeServer(LoginRecord* login, std::int32_t mode, std::int32_t* code) {
  // Checked before the script is read, so a malformed call does not use up a script line.
  if (!login || !code || (mode != 0 && mode != 1)) return FailRealtime(code, static_cast<std::int32_t>(kWrongMethod));
  const std::string folder = ReachableServiceFolder();
  if (folder.empty()) return FailRealtime(code, kQuotepullCannotConnect);
  if (const std::int32_t scripted = TakeScriptedCode(folder, "AuthToRealTimeServer", mode))
    return FailRealtime(code, scripted);
  if (mode == 1) {
    std::lock_guard<std::mutex> hold(g_sessionMutex);
    // Erasing an unknown key does nothing, which is why log-out answers the same for a dead key.
    g_sessions.erase(std::string(FieldText(login->sessionKey)));
    *code = static_cast<std::int32_t>(kLoggedOutCode);
    return 0;
  }
  const std::string userId(FieldText(login->userId));
  if (!IsKnownAccount(folder, userId, FieldText(login->password)))
    return FailRealtime(code, static_cast<std::int32_t>(kLoginRefused));
  const std::string key = NewSessionKey();
  // Tested before the session map is touched: when no key can be made, the account's earlier
  // session stays live.
  if (key.empty()) return FailRealtime(code, kQuotepullCannotConnect);
  {
    std::lock_guard<std::mutex> hold(g_sessionMutex);
    // Removing the old key and adding the new one under one lock keeps other threads from seeing
    // the account with two keys or with none.
    std::erase_if(g_sessions, [&](const auto& session) { return session.second == userId; });
    g_sessions[key] = userId;
  }
  CopyToZeroField(login->sessionKey, key);
  *code = 0;
  return 0;
}

std::int32_t ObtainRealData(const RealDataRequest* request, QuoteBlock* block, void** array,
                            std::int32_t* arrayCount, std::int32_t* totalCount, std::int32_t* code) {
  if (!request || !block || !array || !arrayCount || !totalCount || !code)
    return FailRealtime(code, static_cast<std::int32_t>(kWrongMethod));
  *array = nullptr;
  *arrayCount = 0;
  *totalCount = 0;
  // The array outputs are already cleared at this point, so a failure below leaves the caller
  // nothing to release.
  const std::string folder = ReachableServiceFolder();
  if (folder.empty()) return FailRealtime(code, kQuotepullCannotConnect);
  if (const std::int32_t scripted = TakeScriptedCode(folder, "ObtainRealData", request->kind))
    return FailRealtime(code, scripted);
  // Comes after the script check, so a scripted failure is used up even by a request whose key is
  // dead.
  if (!IsLiveKey(request->login)) return FailRealtime(code, static_cast<std::int32_t>(kKeyMismatch));
  const bool range = request->kind == 0 || request->kind == 1 || request->kind == 2;
  // Equal bounds are valid and ask for a single code; kinds 3 and 5 ignore the bounds.
  if (range && request->lowCode > request->highCode) return FailRealtime(code, static_cast<std::int32_t>(kWrongMethod));
  switch (request->kind) {
    case 0:
    case 1:
    case 2: {
      AnswerRange(folder, *request, request->kind == 2, *block, array, arrayCount, totalCount);
      // Kinds 1 and 2 succeed with a count of 0. Testing the block alone is enough, since the
      // array is used only after the block is full.
      if (request->kind == 0 && block->count == 0) return FailRealtime(code, static_cast<std::int32_t>(kNoDataForIssue));
      break;
    }
    case 3:
      AnswerIndexes(ReadIndexes(folder), *block);
      break;
    case 5:
      block->count = 0;
      break;
    default:
      return FailRealtime(code, static_cast<std::int32_t>(kWrongMethod));
  }
  *code = 0;
  return 0;
}

// The cast restores the element type that delete[] needs.
void ReleaseRealDataArray(void* array) { delete[] static_cast<QuoteRecord*>(array); }
