/*
 * Reads, checks and writes the text form of the link table. ParseUrlStore is lenient and drops
 * single bad lines, while UrlStoreDamage applies the same line rules strictly and returns a
 * message for the first breach. FormatUrlStore writes the form both accept, provided its table
 * holds only codes below 0xFFFF and addresses that pass IsStorableUrl, which it does not check
 * itself.
 */
#include "libs/linkvault/url_store.h"

#include <charconv>
#include <string_view>

#include "libs/linkvault/linkvault.h"
#include "platform/win/text_lines.h"

namespace {

constexpr std::string_view kHeader = "UrlData 1";

}  // namespace

bool IsStorableUrl(const std::string& url) {
  if (url.empty() || url.size() > kLinkvaultMaxUrl) return false;
  // Taken as unsigned so that CP932 bytes from 0x80 up are not negative and mistaken for control
  // characters.
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

const char* UrlStoreDamage(const std::vector<BYTE>& bytes, std::size_t maxLines) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TextLines lines(text);
  std::string_view line;
  if (!lines.Next(line) || line != kHeader) return "リンクデータファイルの先頭行がありません";
  long previous = -1;
  for (std::size_t count = 0; lines.Next(line); ++count) {
    if (count == maxLines) return "リンクの数が多すぎます";
    const std::size_t tab = line.find('\t');
    unsigned code = 0;
    // Without a tab the range is empty, so the conversion fails instead of running to npos.
    const auto [end, error] = std::from_chars(line.data(), line.data() + (tab == std::string_view::npos ? 0 : tab), code);
    if (tab == std::string_view::npos || tab == 0 || error != std::errc() || end != line.data() + tab ||
        code >= 0xFFFF || !IsStorableUrl(std::string(line.substr(tab + 1)))) {
      return "読み取れない行があります";
    }
    // Starting previous at -1 lets code 0 come first; an equal code fails here too.
    if (static_cast<long>(code) <= previous) return "銘柄コードの順序が違うか、同じコードが2つあります";
    previous = code;
  }
  return nullptr;
}

bool ParseUrlStore(const std::vector<BYTE>& bytes, UrlTable& table) {
  table.clear();
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TextLines lines(text);
  std::string_view line;
  if (!lines.Next(line) || line != kHeader) return false;
  while (lines.Next(line)) {
    const std::size_t tab = line.find('\t');
    // A skipped line is missing from the table, so it also leaves the file when LKQ_SetUrlText
    // next writes that table back.
    if (tab == std::string_view::npos) continue;
    unsigned code = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, code);
    if (error != std::errc() || end != line.data() + tab || tab == 0 || code >= 0xFFFF) continue;
    std::string url(line.substr(tab + 1));
    // When a code comes twice, the later storable address wins.
    if (IsStorableUrl(url)) table[static_cast<WORD>(code)] = std::move(url);
  }
  return true;
}

std::vector<BYTE> FormatUrlStore(const UrlTable& table) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [code, url] : table) text += std::to_string(code) + '\t' + url + '\n';
  return std::vector<BYTE>(text.begin(), text.end());
}
