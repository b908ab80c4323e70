// Stores a data-service account in the service-account store of the current settings folder, as
// the settings sheet would.
#pragma once

#include "libs/authstore/authstore.h"
#include "platform/win/text.h"
#include "settings/profile_settings.h"

inline bool StoreServiceAccount(const char* id, const char* password) {
  _tag_AuthInfo account{};
  CopyToZeroField(account.keyPath, kServiceAccountKey);
  CopyToZeroField(account.firstName, "code1");
  CopyToZeroField(account.firstValue, id);
  CopyToZeroField(account.secondName, "code2");
  CopyToZeroField(account.secondValue, password);
  return PutAuthMemberInfo(&account, sizeof account) == 1;
}
