/*
 * Converts the demo's binary price and margin files into the text files of a service folder, then
 * points the program at that folder. MakeDemoService makes the folder and its account list, and
 * WriteIssuePast converts one issue after another. The client's folder setting, the stored account
 * and the profile switch come only after that, so a failed conversion leaves all three as they
 * were.
 */
#include "tools/shipped-files/demo_service.h"

#include <cstdio>

#include "issuedata/engine/issue_entry.h"
#include "libs/authstore/authstore.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/pricebase.h"
#include "libs/quotepull/quotepull.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"
#include "protocol/exchange_flags.h"
#include "settings/profile_settings.h"

namespace {

// The result is false so that a caller can report and leave in one statement.
bool ServiceFailed(const char* step, long code) {
  std::fprintf(stderr, "make-demo: %s failed (%ld)\n", step, code);
  return false;
}

// The account under the service-account key with the two value names.
bool StoreAccount(const char* idName, const char* passwordName) {
  // Value-initialised, so a member not filled below goes to the store as zero.
  _tag_AuthInfo record{};
  CopyToZeroField(record.keyPath, kServiceAccountKey);
  CopyToZeroField(record.firstName, idName);
  CopyToZeroField(record.firstValue, kDemoServiceId);
  CopyToZeroField(record.secondName, passwordName);
  CopyToZeroField(record.secondValue, kDemoServicePassword);
  return PutAuthMemberInfo(&record, sizeof record) != 0;
}

// The service's files of one issue: "<code>_<flags>.txt" in history/ and margin/, in shares.
bool WriteIssuePast(const std::string& serviceFolder, const ShippedIssue& issue, const std::string& priceRoot,
                    const std::string& marginRoot) {
  const BrandId id{issue.code, issue.market, 0};
  char name[32];
  // The same file name serves both folders; only the folder tells bars from balances.
  std::snprintf(name, sizeof name, "%d_%d.txt", issue.code, ExchangeFlagsOfMarket(issue.market));
  PriceBlock days{};
  // An issue whose bars cannot be read gets no history file and still counts as done. The count is
  // checked before it bounds the loop over the fixed record array.
  if (PBS_ReadBrandDataSel(priceRoot.c_str(), id, &days, 1) == 0 && days.count <= kPriceBlockCapacity) {
    // The price files keep thousands of shares, millions for the two index entries.
    const double unit = issue.code <= ISSUE_CODE_TOPIX ? 1e6 : 1e3;
    std::string text;
    for (int i = 0; i < days.count; ++i) {
      const PriceRecord& r = days.records[i];
      char line[160];
      // The volume is scaled and written without decimals: 12.5 becomes 12500 for a company and
      // 12500000 for an index entry.
      std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%.0f", r.date, r.open, r.high, r.low, r.close, r.volume * unit);
      text += line;
      // A line has six fields, or eight on a day whose factor is not 1: a factor of 0.5 adds
      // ",0.500000,1".
      if (r.factor != 1.0f) text += "," + std::to_string(r.factor) + ",1";
      text += "\r\n";
    }
    if (!WriteFileSafely(serviceFolder + "/history/" + name, text.data(), text.size(), false)) return false;
  }
  MarginFileBuffer margin{};
  if (MGQ_OpenAndReadData(marginRoot.c_str(), id, &margin) == 0 && margin.count <= kMarginCapacity) {
    // The unit comes from the margin file itself, so two issues may scale differently.
    const double unit = margin.unitFlags & MARGIN_UNIT_THOUSANDS ? 1e3 : 1;
    std::string text;
    for (int i = 0; i < margin.count; ++i) {
      const MarginRecord& r = margin.records[i];
      char line[96];
      std::snprintf(line, sizeof line, "%d,%.0f,%.0f\r\n", r.date, r.sell * unit, r.buy * unit);
      text += line;
    }
    if (!WriteFileSafely(serviceFolder + "/margin/" + name, text.data(), text.size(), false)) return false;
  }
  return true;
}

}  // namespace

bool MakeDemoService(const std::string& serviceFolder, const std::string& priceRoot, const std::string& marginRoot,
                     std::span<const ShippedIssue> issues, const DemoProgress& progress) {
  // A folder left from an earlier run is used as it is.
  if (!CreateDirectory(serviceFolder) && GetLastError() != ERROR_ALREADY_EXISTS)
    return ServiceFailed("the service folder", GetLastError());
  const std::string accounts = std::string(kDemoServiceId) + "," + kDemoServicePassword + "\r\n";
  if (!WriteFileSafely(serviceFolder + "/accounts.txt", accounts.data(), accounts.size(), true))
    return ServiceFailed("the service's accounts", GetLastError());
  // Both must be there before the first issue is written into them.
  for (const char* sub : {"/history", "/margin"}) CreateDirectory(serviceFolder + sub);
  // An empty progress is skipped, since calling an empty std::function throws.
  if (progress) progress("writing the service's past data", 0, issues.size());
  for (std::size_t i = 0; i < issues.size(); ++i) {
    if (!WriteIssuePast(serviceFolder, issues[i], priceRoot, marginRoot)) return ServiceFailed("the service's past data", GetLastError());
    if (progress) progress("writing the service's past data", i + 1, issues.size());
  }
  // The error code is this call's return value here, where the other steps ask GetLastError.
  if (const long set = SetQuotepullServiceFolder(serviceFolder); set != ERROR_SUCCESS)
    return ServiceFailed("the service setting", set);
  // Real-time and past data share the one account.
  if (!StoreAccount("code1", "code2") || !StoreAccount("code4", "code5"))
    return ServiceFailed("the service-account store", GetLastError());
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  if (!profile.WriteProfileInt("Receive", "code3", 1)) return ServiceFailed("the ticket setting", GetLastError());
  return true;
}
