/*
 * Builds a small trading journal in memory and saves it through the deal book: the folders come
 * first, then one commission form, then four trades, then the trade file and the master file.
 * Trade fills a record from a shipped issue, and the book recomputes each record before storing
 * it. The profile entry naming the journal is written last, so it changes only when both files
 * have been written.
 */
#include "tools/shipped-files/demo_journal.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "journal/engine/deal_book.h"
#include "platform/win/profile.h"
#include "tools/shipped-files/shipped_issues.h"

namespace {

using namespace TradeFlags;

void AddForm(CDealBook& book) {
  book.AllocForm(0);
  CommissionForm& f = *book.Form(0);
  f.id = 0;
  std::snprintf(f.name, sizeof f.name, "%s", "標準コース");
  f.rows[0] = {0, 1000000, 1.0, 0};
  // This row begins at 1000000, where the first one ends, and gives 0 as its own end.
  f.rows[1] = {1000000, 0, 0.5, 5000};
  f.lowerLimit = 1000;
  book.formCount = 1;
  book.nextFormId = 1;
}

// A trade of the shipped issue at its base price; settled ones sell at a tenth above it.
TradeRecord Trade(const ShippedIssue& issue, DWORD flags, LONG shares, LONG buyDate, LONG settleDate) {
  TradeRecord r{};
  r.market = issue.market;
  r.code = issue.code;
  std::snprintf(r.name, sizeof r.name, "%s", issue.name);
  r.flags = flags;
  r.shares = shares;
  r.buyDate = buyDate;
  r.buyPrice = issue.basePrice;
  // An open trade keeps the zeros set above, whatever settleDate was passed.
  if (flags & Settled) {
    r.settleDate = settleDate;
    // Integer division drops the fraction: a base price of 905 settles at 905 + 90 = 995.
    r.settlePrice = issue.basePrice + issue.basePrice / 10;
  }
  return r;
}

}  // namespace

bool WriteDemoJournal(const std::string& journalFolder, ApplicationProfile& profile) {
  CDealBook book;
  if (book.MakeFolders(journalFolder.c_str()) != 0) return false;
  std::snprintf(book.dataFolder, sizeof book.dataFolder, "%s", journalFolder.c_str());
  AddForm(book);
  // Companies only: the market pseudo-issues (codes below 1300) are not traded.
  std::vector<ShippedIssue> issues;
  for (const ShippedIssue& issue : ShippedIssues())
    if (issue.code >= 1300) issues.push_back(issue);
  // The trades below index issues 0 to 3 directly.
  if (issues.size() < 4) return false;
  const TradeRecord trades[] = {
      Trade(issues[0], CashBuy | CashSell | Withheld | Settled, 1000, 20250804, 20250922),
      Trade(issues[1], CashBuy | CashSell | Declared | Settled, 500, 20250901, 20251015),
      Trade(issues[2], CashBuy | CashSell | Withheld | Open, 1000, 20251103, 0),
      Trade(issues[3], MarginBuy | Reverse | Withheld | Open, 2000, 20251201, 0),
  };
  // Each record is copied because the array is const and the book recomputes the record it is
  // handed.
  for (TradeRecord r : trades) {
    book.RecomputeRecord(r);
    if (book.StoreRecord(r, -1) < 0) return false;
  }
  const std::string path = journalFolder + "Data/デモ.ddt";
  if (book.WriteTradeFile(path.c_str()) != 0 || book.WriteMaster(journalFolder.c_str()) != 0) return false;
  return profile.WriteProfileString("Dealing\\Common", "ActiveDealDat", path.c_str()) != FALSE;
}
