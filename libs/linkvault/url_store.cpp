#include "libs/linkvault/url_store.h"

#include <charconv>
#include <string_view>

#include "libs/linkvault/linkvault.h"

namespace {

constexpr std::string_view kHeader = "UrlData 1";

}  // namespace

bool IsStorableUrl(const std::string& url) {
  if (url.empty() || url.size() > kLinkvaultMaxUrl) return false;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool ParseUrlStore(const std::vector<BYTE>& bytes, UrlTable& table) {
  table.clear();
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != kHeader) return false;
      first = false;
      continue;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    unsigned code = 0;
    const auto [end_ptr, error] = std::from_chars(line.data(), line.data() + tab, code);
    if (error != std::errc() || end_ptr != line.data() + tab || tab == 0 || code >= 0xFFFF) continue;
    std::string url(line.substr(tab + 1));
    if (IsStorableUrl(url)) table[static_cast<WORD>(code)] = std::move(url);
  }
  return !first;
}

std::vector<BYTE> FormatUrlStore(const UrlTable& table) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [code, url] : table) text += std::to_string(code) + '\t' + url + '\n';
  return std::vector<BYTE>(text.begin(), text.end());
}
