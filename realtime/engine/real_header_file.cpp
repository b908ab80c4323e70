// The index "KBREAL.HED": each issue's block offset by code and flags byte, read at start and
// written whenever the blocks change (a build, a block appended) and at shutdown.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "realtime/engine/real_data_file.h"

namespace {

constexpr char kIndexName[] = "KBREAL.HED";
constexpr std::size_t kEntriesAt = 34;
constexpr std::size_t kEntryBytes = 8;

WORD Load16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

void Put16(std::vector<BYTE>& out, unsigned v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

// The next issue at or after start, wrapping once through the table, with the code and flags.
int FindIssue(WORD code, WORD flags, int start, int count) {
  for (int n = 0; n < count; ++n) {
    const int i = (start + n) % count;
    const IssueEntry* e = IssueEntryTable[i];
    if (e != nullptr && e->code == code && e->flags == flags) return i;
  }
  return -1;
}

}  // namespace

int CRealDataFile::ReadHeaderFile(const char* folder, int issueCount) {
  const std::string path = std::string(folder) + kIndexName;
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes)) return 1;
  if (bytes.size() < kEntriesAt) return 1;
  const std::string_view magic(reinterpret_cast<const char*>(bytes.data()), kRealFileHeadBytes);
  if (magic.substr(0, magic.find('\0')) != kRealMagic) return 1;
  const WORD stored = Load16(&bytes[32]);
  if (stored > kMaxIssues) return 1;
  const int count = issueCount < 0 ? 0 : issueCount > kMaxIssues ? kMaxIssues : issueCount;
  const std::size_t entries = std::min<std::size_t>(stored, (bytes.size() - kEntriesAt) / kEntryBytes);
  int start = 0;
  for (std::size_t r = 0; r < entries && count > 0; ++r) {
    const BYTE* p = &bytes[kEntriesAt + r * kEntryBytes];
    const int found = FindIssue(Load16(p), Load16(p + 2), start, count);
    if (found >= 0) IssueEntryTable[found]->intradayOffset = Load16(p + 4) | static_cast<DWORD>(Load16(p + 6)) << 16;
    start = found >= 0 ? found : 0;
  }
  return 0;
}

int CRealDataFile::WriteHeaderFile(const char* folder, int issueCount, int) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const int count = issueCount < 0 ? 0 : issueCount > kMaxIssues ? kMaxIssues : issueCount;
  std::vector<BYTE> out(kRealFileHeadBytes, 0);
  std::memcpy(out.data(), kRealMagic, sizeof kRealMagic - 1);
  for (unsigned v : {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wDay}) Put16(out, v);
  Put16(out, 0);  // the entry count, once known
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    if (e == nullptr) continue;
    Put16(out, e->code);
    Put16(out, e->flags);
    Put16(out, e->intradayOffset & 0xFFFF);
    Put16(out, e->intradayOffset >> 16);
    ++written;
  }
  out[32] = static_cast<BYTE>(written);
  out[33] = static_cast<BYTE>(written >> 8);
  // Flushed: the index is on disk before it replaces the old one, and its rename before it counts.
  return WriteFileSafely(std::string(folder) + kIndexName, out.data(), out.size(), true) ? 0 : 1;
}

int CRealDataFile::SaveIndexOfNewBlocks() {
  if (!m_bIndexBehind) return 0;
  if (WriteHeaderFile(m_folder.c_str(), m_issueCount, 0) != 0) return 1;
  m_bIndexBehind = false;
  return 0;
}
