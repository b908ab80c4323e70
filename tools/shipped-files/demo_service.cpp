#include "tools/shipped-files/demo_service.h"

#include <cstdio>

#include "app/engine/profile_settings.h"
#include "libs/authstore/authstore.h"
#include "libs/quotepull/quotepull.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"

namespace {

bool Failed(const char* step, long code) {
  std::fprintf(stderr, "make-demo: %s failed (%ld)\n", step, code);
  return false;
}

// The account under the service-account key with the two value names.
bool StoreAccount(const char* idName, const char* passwordName) {
  _tag_AuthInfo record{};
  CopyToZeroField(record.keyPath, kServiceAccountKey);
  CopyToZeroField(record.firstName, idName);
  CopyToZeroField(record.firstValue, kDemoServiceId);
  CopyToZeroField(record.secondName, passwordName);
  CopyToZeroField(record.secondValue, kDemoServicePassword);
  return PutAuthMemberInfo(&record, sizeof record) != 0;
}

}  // namespace

bool MakeDemoService(const std::string& serviceFolder) {
  if (!CreateDirectory(serviceFolder) && GetLastError() != ERROR_ALREADY_EXISTS)
    return Failed("the service folder", GetLastError());
  const std::string accounts = std::string(kDemoServiceId) + "," + kDemoServicePassword + "\r\n";
  if (!WriteFileSafely(serviceFolder + "/accounts.txt", accounts.data(), accounts.size(), true))
    return Failed("the service's accounts", GetLastError());
  if (const long set = SetQuotepullServiceFolder(serviceFolder); set != ERROR_SUCCESS)
    return Failed("the service setting", set);
  // Real-time and past data share the one account.
  if (!StoreAccount("code1", "code2") || !StoreAccount("code4", "code5"))
    return Failed("the service-account store", GetLastError());
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  if (!profile.WriteProfileInt("Receive", "code3", 1)) return Failed("the ticket setting", GetLastError());
  return true;
}
