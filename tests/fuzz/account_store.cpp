// The service-account store as the program reads it at start and writes it from the settings:
// the input is the store's file and a record (the second part, 448 bytes or fewer, zero-filled)
// whose key path and names are looked up. Whatever the file holds, values stored under a key
// read back as stored, and the file stays the owner's alone.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "libs/authstore/authstore.h"
#include "platform/win/text.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  SetAuthStoreFolder((fuzz::Folder() + "settings").c_str());
  const auto [file, asked] = fuzz::SplitInTwo(fuzz::Bytes(data, size));
  fuzz::PutFile("settings/authstore", file);
  _tag_AuthInfo looked{};
  std::memcpy(&looked, asked.data(), std::min(asked.size(), sizeof looked));
  if (GetAuthMemberInfo(&looked, sizeof looked) != 1) std::abort();
  if (strnlen(looked.firstValue, sizeof looked.firstValue) == sizeof looked.firstValue ||
      strnlen(looked.secondValue, sizeof looked.secondValue) == sizeof looked.secondValue) {
    std::abort();  // a value without its terminator
  }

  _tag_AuthInfo account{};
  CopyToZeroField(account.keyPath, "Software\\PELTRAX\\Account");
  CopyToZeroField(account.firstName, "code1");
  CopyToZeroField(account.firstValue, "id-7203");
  CopyToZeroField(account.secondName, "code2");
  CopyToZeroField(account.secondValue, "pw-9984");
  if (PutAuthMemberInfo(&account, sizeof account) != 1) std::abort();
  _tag_AuthInfo read = account;
  std::memset(read.firstValue, 'x', sizeof read.firstValue);
  std::memset(read.secondValue, 'x', sizeof read.secondValue);
  if (GetAuthMemberInfo(&read, sizeof read) != 1 || std::strcmp(read.firstValue, "id-7203") != 0 ||
      std::strcmp(read.secondValue, "pw-9984") != 0) {
    std::abort();
  }
  struct stat st {};
  if (stat(AuthStoreFilePath().c_str(), &st) != 0 || (st.st_mode & 0777) != 0600) std::abort();
  return 0;
}
