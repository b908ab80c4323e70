#include "libs/linkvault/linkvault.h"

#include <cstring>
#include <string>

#include "libs/linkvault/url_store.h"
#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "platform/win/shell.h"

namespace {

std::string g_storeFolder;

DWORD Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

std::string StorePath() { return g_storeFolder + kLinkvaultFileName; }

// Reads the store: ERROR_SUCCESS, LKQ_ERR_NO_FILE when there is none, LKQ_ERR_STORE when it cannot
// be read or is not a store.
DWORD ReadStore(UrlTable& table) {
  table.clear();
  if (g_storeFolder.empty()) return LKQ_ERR_NO_FILE;
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(StorePath(), bytes)) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? LKQ_ERR_NO_FILE : LKQ_ERR_STORE;
  }
  return ParseUrlStore(bytes, table) ? ERROR_SUCCESS : LKQ_ERR_STORE;
}

// The code's address in url, or the reason it has none.
DWORD LookUp(WORD code, std::string& url) {
  UrlTable table;
  const DWORD error = ReadStore(table);
  if (error != ERROR_SUCCESS) return error;
  const auto found = table.find(code);
  if (found == table.end()) return LKQ_ERR_NOT_REGISTERED;
  url = found->second;
  return ERROR_SUCCESS;
}

}  // namespace

DWORD LKQ_SetDBFilePath(const char* folder) {
  if (folder == nullptr || *folder == '\0') return Fail(ERROR_INVALID_PARAMETER);
  g_storeFolder = folder;
  return 1;
}

DWORD LKQ_GetUrlText(WORD code, char* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return Fail(ERROR_INVALID_PARAMETER);
  buffer[0] = '\0';
  std::string url;
  const DWORD error = LookUp(code, url);
  if (error != ERROR_SUCCESS) return Fail(error);
  if (url.size() >= size) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, url.c_str(), url.size() + 1);
  return 1;
}

DWORD LKQ_SetUrlText(WORD code, const char* text, DWORD length) {
  if (code == 0xFFFF || (text == nullptr && length > 0)) return Fail(ERROR_INVALID_PARAMETER);
  // The length may count a terminator; the address ends at the first zero.
  const std::string url(text ? text : "", text ? strnlen(text, length) : 0);
  if (!url.empty() && !IsStorableUrl(url)) return Fail(ERROR_INVALID_PARAMETER);
  UrlTable table;
  const DWORD error = ReadStore(table);
  // A missing store is begun; one that cannot be read is never replaced by a near-empty one.
  if (error == LKQ_ERR_STORE || (error == LKQ_ERR_NO_FILE && g_storeFolder.empty())) return Fail(error);
  if (url.empty()) {
    table.erase(code);
  } else {
    table[code] = url;
  }
  const std::vector<BYTE> bytes = FormatUrlStore(table);
  if (!WriteFileSafely(StorePath(), bytes.data(), bytes.size(), true)) return Fail(LKQ_ERR_STORE);
  return 1;
}

DWORD LKQ_Browse(WORD code) {
  std::string url;
  const DWORD error = LookUp(code, url);
  if (error != ERROR_SUCCESS) return Fail(error);
  if (!OpenWebAddress(url.c_str())) return Fail(LKQ_ERR_BROWSER);
  return 1;
}
