// The data service's folder as the companion meets it through the service client: the input's
// six parts are accounts.txt, quotes.txt, indexes.txt, one issue's history and margin files and
// script.txt. The first account logs in, asks every kind of real-time answer and both kinds of
// past data, and logs out; every account read is one the service knows, and a script is used up
// a line a call.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "libs/quotepull/quotepull.h"
#include "libs/quotepull/scripted_codes.h"
#include "libs/quotepull/service_files.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const ServiceIssueKey kIssue{1301, 1};

void AskRealTime(const LoginRecord& login) {
  static QuoteBlock block;
  for (std::int32_t kind : {0, 1, 2, 3, 5}) {
    RealDataRequest request{};
    request.kind = kind;
    request.lowCode = kind == 0 ? kIssue.code : 1;
    request.highCode = kind == 0 ? kIssue.code : 9999;
    request.login = login;
    void* array = nullptr;
    std::int32_t arrayCount = 0, totalCount = 0, code = 0;
    ObtainRealData(&request, &block, &array, &arrayCount, &totalCount, &code);
    if (block.count < 0 || block.count > kMaxQuoteRecords) std::abort();
    ReleaseRealDataArray(array);
  }
}

void AskPastData(const ServiceAccount& account) {
  PastDataRequest request{};
  request.code = kIssue.code;
  request.exchangeFlags = kIssue.exchangeFlags;
  CopyToZeroField(request.folder, fuzz::Folder() + "out/");
  CopyToZeroField(request.account, account.id);
  CopyToZeroField(request.accountPassword, account.password);
  std::int32_t code = 0;
  for (std::int32_t kind : {7, 1, 8}) {
    request.kind = kind;
    GetPastStockData(&request, &code);
  }
  const std::vector<ServiceBar> bars = ReadHistory(fuzz::Folder() + "service", kIssue);
  const std::int32_t date = bars.empty() ? 20261216 : bars.front().date;
  for (std::int32_t kind : {1, 8}) {
    request.kind = kind;
    GetPastDailyData(&request, date, &code);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const std::vector<std::string_view> parts = fuzz::SplitInto(fuzz::Bytes(data, size), 6);
  const char* const files[] = {"accounts.txt", "quotes.txt", "indexes.txt", "history/1301_1.txt",
                               "margin/1301_1.txt", "script.txt"};
  for (std::size_t i = 0; i < parts.size(); ++i) fuzz::PutFile(std::string("service/") + files[i], parts[i]);
  const std::string folder = fuzz::Folder() + "service";
  SetRegistryFolder(fuzz::Folder() + "config");
  SetQuotepullServiceFolder(folder);

  const std::vector<ServiceAccount> accounts = ReadAccounts(folder);
  for (const ServiceAccount& a : accounts) {
    if (!IsKnownAccount(folder, a.id, a.password)) std::abort();
  }
  const ServiceAccount account = accounts.empty() ? ServiceAccount{"nobody", "none"} : accounts.front();
  LoginRecord login{};
  CopyToZeroField(login.userId, account.id);
  CopyToZeroField(login.password, account.password);
  CopyToZeroField(login.hostSet, "origin");
  std::int32_t code = 0;
  if (AuthToRealTimeServer(&login, 0, &code) == 0) {
    AskRealTime(login);
    AuthToRealTimeServer(&login, 1, &code);
  }
  AskPastData(account);
  for (const char* sub : {"history", "margin"}) ListIssues(folder, sub);
  ForEachQuote(folder, [](const ServiceQuote&) {});
  ReadIndexes(folder);
  ReadMargin(folder, kIssue);

  // Whatever the script still holds, each line gives at most one code.
  const std::size_t lines = static_cast<std::size_t>(std::count(parts[5].begin(), parts[5].end(), '\n')) + 1;
  for (const char* call : {"AuthToRealTimeServer", "ObtainRealData", "GetPastStockData", "GetPastDailyData"}) {
    for (std::int32_t kind = 0; kind < 9; ++kind) {
      std::size_t taken = 0;
      while (TakeScriptedCode(folder, call, kind) != 0) {
        if (++taken > lines) std::abort();
      }
    }
  }
  return 0;
}
