// Shared pieces of the journal tests: a scratch folder, a commission form, a record and an issue
// table with latest prices.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "journal/engine/deal_book.h"
#include "tests/support/scratch_folder.h"

// The folder as the engine takes it, with a trailing '/'.
inline std::string FolderArg(const ScratchFolder& folder) { return folder.path() + "/"; }

// Form 1: up to 1,000,000 yen 1 %, above it 0.5 % + 5,000 yen.
inline void AddStandardForm(CDealBook& book, int slot = 0, DWORD id = 1) {
  book.AllocForm(slot);
  CommissionForm& f = *book.Form(slot);
  f.id = id;
  std::strcpy(f.name, "標準");
  f.rows[0] = {0, 1000000, 1.0, 0};
  f.rows[1] = {1000000, 0, 0.5, 5000};
  book.formCount = std::max(book.formCount, slot + 1);
  book.nextFormId = std::max(book.nextFormId, id + 1);
}

inline TradeRecord MakeTrade(DWORD flags, LONG shares, LONG buyPrice, LONG settlePrice, WORD code = 1234,
                             BYTE market = 0) {
  TradeRecord r{};
  r.market = market;
  r.code = code;
  std::strcpy(r.name, "テスト");
  r.flags = flags;
  r.shares = shares;
  r.buyDate = 20260105;
  r.buyPrice = buyPrice;
  r.buyFormId = 1;
  r.settleDate = 20260210;
  r.settlePrice = settlePrice;
  r.settleFormId = 1;
  return r;
}

// An issue table of (market, code) entries with live prices and last daily closes.
class FakeMarket : public DealMarketData {
 public:
  std::vector<DealIssue> issues;
  std::map<std::pair<int, int>, std::pair<LONG, LONG>> closes;  // (market, code) -> (date, close)
  int IssueCount() const override { return static_cast<int>(issues.size()); }
  bool Issue(int i, DealIssue& out) const override {
    if (i < 0 || i >= IssueCount()) return false;
    out = issues[static_cast<size_t>(i)];
    return true;
  }
  int LastDailyBar(WORD code, BYTE market, LONG& date, LONG& close) const override {
    auto it = closes.find({market, code});
    if (it == closes.end()) return -1;
    date = it->second.first;
    close = it->second.second;
    return 0;
  }
};

inline std::vector<BYTE> ReadBytes(const std::string& path) {
  std::vector<BYTE> out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<BYTE>(c));
    std::fclose(f);
  }
  return out;
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Little-endian field writers for fixtures built by hand from the layouts.
template <typename T>
void Put(std::vector<BYTE>& bytes, size_t offset, T value) {
  if (bytes.size() < offset + sizeof value) bytes.resize(offset + sizeof value);
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}
inline void PutText(std::vector<BYTE>& bytes, size_t offset, const char* text) {
  const size_t n = std::strlen(text);
  if (bytes.size() < offset + n) bytes.resize(offset + n);
  std::memcpy(bytes.data() + offset, text, n);
}
