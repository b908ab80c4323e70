// The service-account store: secret values (the data service's id and password, the past-data
// account) kept under a registry-like key path and value name, in a file of their own in the
// settings folder ("authstore", mode 0600). They never go into the registry file and are never
// logged.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win/types.h"

// The record the store is called with: a key path and two value names set by the caller, and
// the two values that are read or stored. Texts are CP932 and zero-terminated.
struct _tag_AuthInfo {
  char keyPath[128];
  char firstName[32];
  char firstValue[128];
  char secondName[32];
  char secondValue[128];
};
static_assert(sizeof(_tag_AuthInfo) == 448);
static_assert(offsetof(_tag_AuthInfo, firstName) == 128);
static_assert(offsetof(_tag_AuthInfo, firstValue) == 160);
static_assert(offsetof(_tag_AuthInfo, secondName) == 288);
static_assert(offsetof(_tag_AuthInfo, secondValue) == 320);

// Fills the record's two values from the store (empty where nothing is stored): 1, or 0 for a
// null record or a size other than 448 (the record is then untouched).
int GetAuthMemberInfo(_tag_AuthInfo* record, DWORD size);

// Stores the record's two values under its key path and names, keeping every other stored value:
// 1, or 0 for a bad record or size, or when the file cannot be written (the previous one stays).
int PutAuthMemberInfo(const _tag_AuthInfo* record, DWORD size);

// The store's file in the file system, "" when no settings folder is known.
std::string AuthStoreFilePath();

// Points the store at a folder of the file system (tests); "" returns to the settings folder.
void SetAuthStoreFolder(const char* fsFolder);
