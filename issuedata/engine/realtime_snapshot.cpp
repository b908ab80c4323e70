#include "issuedata/engine/realtime_snapshot.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/quote_mark_table.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/engine/start_mode.h"
#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/kept_aside.h"
#include "platform/win/paths.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "settings/issue_table_settings.h"

static_assert(std::endian::native == std::endian::little, "records are stored as they lie in memory");

namespace {

std::string SnapshotPath() { return std::string(theIssueTable.SystemFolder) + "RealTime.Dat"; }

void ShowSnapshotError(const char* text) {
  MessageBox(0, text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
}

template <typename T>
void Append(std::vector<BYTE>& out, const T& value) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

bool IsFresh(const RealTimeSnapshotFile& header) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const std::int64_t written = LocalTimeToSeconds(header.year, header.month, header.day + kSnapshotFreshDays,
                                                  header.hour, header.minute, 0);
  return LocalTimeToSeconds(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond) < written;
}

// Copies a stored text of width bytes up to its zero into a table slot of the same width, which
// stays terminated.
void CopyMarkText(char* slot, const BYTE* stored, std::size_t width) {
  const char* text = reinterpret_cast<const char*>(stored);
  CopyToZeroField(slot, width, std::string_view(text, strnlen(text, width)));
}

// The first issue with the record's code, flags byte and name, or -1.
class IssueMatcher {
 public:
  IssueMatcher() {
    for (int i = 0; i < theIssueTable.IssueCount; ++i) byCode_[IssueEntryTable[i]->code].push_back(i);
  }
  int Find(const IssueEntry& stored) const {
    const auto found = byCode_.find(stored.code);
    if (found == byCode_.end()) return -1;
    for (int index : found->second) {
      const IssueEntry& issue = *IssueEntryTable[index];
      if (issue.flags == stored.flags && std::strncmp(issue.name, stored.name, sizeof issue.name) == 0) return index;
    }
    return -1;
  }

 private:
  std::unordered_map<WORD, std::vector<int>> byCode_;
};

}  // namespace

DWORD CIssueTable::SaveRealTimeDat() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (g_quoteMarkTable.count > kMaxQuoteMarks) g_quoteMarkTable.count = kMaxQuoteMarks;

  RealTimeSnapshotFile header{};
  std::memcpy(header.magic, kRealTimeSnapshotMagic, sizeof kRealTimeSnapshotMagic);
  header.year = now.wYear;
  header.month = now.wMonth;
  header.day = now.wDay;
  header.hour = now.wHour;
  header.minute = now.wMinute;
  header.quoteDay = QuoteDay;
  header.issueCount = static_cast<WORD>(IssueCount);
  for (int i = 0; i < IssueCount; ++i) {
    if (IssueEntryTable[i]->status & ISSUE_HAS_QUOTE) ++header.receivedCount;
  }
  header.markCount = g_quoteMarkTable.count;

  std::vector<BYTE> image;
  image.reserve(sizeof header + header.markCount * kSnapshotMarkBytes + IssueCount * sizeof(IssueEntry));
  Append(image, header);
  for (int m = 0; m < header.markCount; ++m) {
    Append(image, g_quoteMarkTable.fullWidth[m]);
    Append(image, g_quoteMarkTable.halfWidth[m]);
  }
  for (int i = 0; i < IssueCount; ++i) Append(image, *IssueEntryTable[i]);

  if (!WriteFileSafely(SnapshotPath(), image.data(), image.size(), true)) {
    const DWORD error = GetLastError();
    const bool whileWriting = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_WRITE_FAULT;
    ShowSnapshotError(whileWriting ? "ファイル作成中にエラーが検出されました。ファイルの作成を中止します｡"
                                   : "株価データファイルの作成に失敗しました。");
    return 0;
  }
  return 1;
}

DWORD CIssueTable::LoadRealTimeDat() {
  SnapshotFullRestore = 1;
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(SnapshotPath(), bytes)) return 0;
  // The magic's text up to its zero; an empty file has none (and no bytes to point at).
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                              std::min(bytes.size(), sizeof(RealTimeSnapshotFile::magic)));
  if (head.substr(0, head.find('\0')) != kRealTimeSnapshotMagic) {
    // The close writes the snapshot anew: a file that holds something else is kept aside first.
    if (!bytes.empty()) {
      const std::string text = "リアルタイムデータファイルを、このバージョンのファイルとして読み込めませんでした。\n\n" +
                               SpeltOnDisk(SnapshotPath()) + "\n  (他の形式のファイルです)\n" + KeepFileAside(SnapshotPath()) +
                               "\n終了時に、このバージョンのファイルを書き込みます。";
      ShowSnapshotError(text.c_str());
    }
    return 0;
  }
  auto damaged = [] {
    ShowSnapshotError("ファイルの読み込み中に例外が発生したので、途中で読み込みを終了します｡");
    return DWORD{0};
  };
  if (bytes.size() < sizeof(RealTimeSnapshotFile)) return damaged();
  RealTimeSnapshotFile header;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (!IsFresh(header) || g_nStartMode == 1 || g_nStartMode == 2 || header.receivedCount == 0 ||
      SysEnv::Receive::ReadRDatFlg == 0) {
    SnapshotFullRestore = 0;
  }
  QuoteDay = header.quoteDay;

  std::size_t offset = sizeof header;
  // More marks than the table holds, or more issues, make the file damaged: the marks that fit
  // are kept, and no record is taken from a file whose layout is in doubt.
  const int kept = std::min<int>(header.markCount, kMaxQuoteMarks);
  g_quoteMarkTable.count = 0;
  for (int m = 0; m < kept; ++m) {
    if (bytes.size() < offset + kSnapshotMarkBytes) return damaged();
    CopyMarkText(g_quoteMarkTable.fullWidth[m], &bytes[offset], 16);
    CopyMarkText(g_quoteMarkTable.halfWidth[m], &bytes[offset + 16], 8);
    g_quoteMarkTable.count = static_cast<WORD>(m + 1);
    offset += kSnapshotMarkBytes;
  }
  if (header.markCount > kMaxQuoteMarks || header.issueCount > kMaxIssues) return damaged();

  const IssueMatcher matcher;
  for (int r = 0; r < header.issueCount; ++r) {
    if (bytes.size() < offset + sizeof(IssueEntry)) return damaged();
    IssueEntry stored;
    std::memcpy(&stored, &bytes[offset], sizeof stored);
    offset += sizeof stored;
    // A damaged record must not bring back a text without its end or a mark the table lacks.
    stored.name[sizeof stored.name - 1] = '\0';
    stored.reading[sizeof stored.reading - 1] = '\0';
    for (BYTE& mark : stored.marks) {
      if (mark >= g_quoteMarkTable.count) mark = 0;
    }
    const int index = matcher.Find(stored);
    if (index < 0) continue;
    IssueEntry& issue = *IssueEntryTable[index];
    if (SnapshotFullRestore) {
      stored.status &= ~ISSUE_QUOTED_TODAY;
      // Change bits without a flash counter to clear them would keep their lamps lit for ever.
      if (stored.flashCounter == 0) stored.status &= ~(ISSUE_CURRENT_CHANGED | ISSUE_HIGH_CHANGED | ISSUE_LOW_CHANGED);
      // The intraday block is the intraday store's, set from its own index before the snapshot is
      // read: an older offset would point into another file.
      stored.intradayOffset = issue.intradayOffset;
      issue = stored;
    } else {
      issue.riseAlarm = stored.riseAlarm;
      issue.fallAlarm = stored.fallAlarm;
      issue.alarmFlags = stored.alarmFlags;
      issue.reserved89 = stored.reserved89;
    }
  }
  return 1;
}
