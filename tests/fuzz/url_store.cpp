// The issues' address store "UrlData.udb" as the panel and the browse command read it: every
// address kept is one the store would write, the table written back reads the same, the library's
// look-up gives each address whole, and storing one code's address keeps every other.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "libs/linkvault/linkvault.h"
#include "libs/linkvault/url_store.h"
#include "platform/win/safe_write.h"
#include "platform/win/shell.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Nothing is opened: the browse command's address goes nowhere.
struct NoBrowser : ShellService {
  BOOL OpenAddress(const std::string&) override { return TRUE; }
  BOOL PowerOff() override { return FALSE; }
};

UrlTable StoredTable() {
  std::vector<BYTE> bytes;
  UrlTable table;
  if (!ReadWholeFile(fuzz::Folder() + kLinkvaultFileName, bytes) || !ParseUrlStore(bytes, table)) std::abort();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static NoBrowser browser;
  SetShellService(&browser);
  fuzz::StartInput();
  const std::string_view file = fuzz::Bytes(data, size);
  fuzz::PutFile(kLinkvaultFileName, file);
  LKQ_SetDBFilePath(fuzz::Folder().c_str());
  UrlTable table;
  if (!ParseUrlStore(std::vector<BYTE>(file.begin(), file.end()), table)) {
    char buffer[kLinkvaultMaxUrl + 1];
    if (LKQ_GetUrlText(1301, buffer, sizeof buffer) != 0 || LKQ_SetUrlText(1301, "http://a.jp/", 12) != 0) std::abort();
    return 0;
  }
  UrlTable again;
  if (!ParseUrlStore(FormatUrlStore(table), again) || again != table) std::abort();
  int looked = 0;
  for (const auto& [code, url] : table) {
    if (code == 0xFFFF || !IsStorableUrl(url)) std::abort();
    if (++looked > 8) continue;
    char buffer[kLinkvaultMaxUrl + 1];
    if (LKQ_GetUrlText(code, buffer, sizeof buffer) != 1 || url != buffer) std::abort();
    LKQ_Browse(code);
  }
  const WORD code = table.empty() ? 1301 : static_cast<WORD>(table.rbegin()->first / 2);
  if (LKQ_SetUrlText(code, "https://example.jp/ir", 21) != 1) std::abort();
  table[code] = "https://example.jp/ir";
  if (StoredTable() != table) std::abort();
  return 0;
}
