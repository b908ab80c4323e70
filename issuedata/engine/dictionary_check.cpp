/*
 * Decides whether a dictionary file's bytes can be read as issues and tells the user about the
 * files that cannot. DictionaryDamage tests the bytes alone and gives a reason; the shared list
 * behind DamagedDictionaries carries paths and reasons to ReportDamagedDictionaries, which does
 * not clear it.
 */
#include "issuedata/engine/dictionary_check.h"

#include <bitset>
#include <cstring>

#include "issuedata/engine/issue_dictionary.h"
#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/kept_aside.h"
#include "platform/win/paths.h"
#include "platform/win/user.h"

namespace {

constexpr char kProbe[] = "書き込みテスト";
constexpr WORD kHighestCode = 9999;

}  // namespace

const char* DictionaryDamage(const std::vector<BYTE>& bytes, WORD market) {
  constexpr std::size_t kRecord = sizeof(DictionaryFileRecord);
  // Tested before the size, because the probe text is no whole number of records; a file of zero
  // bytes passes the later tests as well.
  if (bytes.size() == sizeof kProbe - 1 && std::memcmp(bytes.data(), kProbe, bytes.size()) == 0) return nullptr;
  if (bytes.size() % kRecord != 0) return "ファイルの大きさが銘柄の記録の長さに合いません";
  if (bytes.size() / kRecord > static_cast<std::size_t>(kMaxIssues)) return "銘柄の数が多すぎます";
  std::bitset<kHighestCode + 1> seen;
  for (std::size_t at = 0; at < bytes.size(); at += kRecord) {
    const WORD code = static_cast<WORD>(bytes[at] | bytes[at + 1] << 8);
    // The range is settled before the bitset is touched, since its test throws beyond the 10000
    // bits.
    if (code == 0 || code > kHighestCode) return "範囲外の銘柄コードがあります";
    if (seen.test(code)) return "同じ銘柄コードが2つあります";
    seen.set(code);
    if ((bytes[at + offsetof(DictionaryFileRecord, flags)] & ISSUE_MARKET_MASK) != market) {
      return "他の市場の銘柄があります";
    }
  }
  return nullptr;
}

std::vector<DamagedDictionary>& DamagedDictionaries() {
  static std::vector<DamagedDictionary> damaged;
  return damaged;
}

void ReportDamagedDictionaries() {
  if (DamagedDictionaries().empty()) return;
  std::string text = "銘柄辞書ファイルが壊れているため、次のファイルの銘柄を読み込みませんでした。\n";
  for (const DamagedDictionary& file : DamagedDictionaries()) {
    // The copy is made while the text is built, so the box appears after it.
    text += "\n" + SpeltOnDisk(file.path) + "\n  (" + file.reason + ")\n" + KeepFileAside(file.path);
  }
  text += "\n銘柄辞書を復帰するか、銘柄メンテナンスで銘柄を確認してください。";
  MessageBox(0, text.c_str(), kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
}
