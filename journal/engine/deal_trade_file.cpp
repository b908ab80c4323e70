// Trade files: start-up load, open, read and write.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "issuedata/engine/start_mode.h"
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_file_io.h"
#include "journal/engine/deal_issue_index.h"
#include "journal/engine/deal_messages.h"
#include "widgets/engine/posix_file.h"

namespace {

void CopyFolder(char* out, size_t outSize, const char* folder) {
  std::snprintf(out, outSize, "%s", folder);
  const size_t n = std::strlen(out);
  if (n > 0 && out[n - 1] != '/' && n + 1 < outSize) {
    out[n] = '/';
    out[n + 1] = '\0';
  }
}

int MakeFolder(const std::string& path) {
  if (::mkdir(CPosixFile::SystemPath(path.c_str()).c_str(), 0700) == 0 || errno == EEXIST) return 0;
  const int number = CPosixFile::ErrorNumberFromErrno(errno);
  g_PosixFile.SetErrorText(number);
  return number;
}

}  // namespace

int CDealBook::Fail(int result) {
  lastError = result;
  return result;
}

int CDealBook::MakeFolders(const char* folder) {
  const std::string base(folder);
  for (const std::string& path : {base, base + "Data/", base + "Master/"})
    if (int rc = MakeFolder(path)) return rc;
  return 0;
}

void CDealBook::SetNewFileName() {
  const std::string path = std::string(dataFolder) + "Data/新しいﾌｧｲﾙ.ddt";
  std::snprintf(filePath, sizeof filePath, "%s", path.c_str());
}

void CDealBook::GetFileTitle(char* out) const {
  const char* slash = std::strrchr(filePath, '/');
  std::strcpy(out, slash ? slash + 1 : filePath);
}

void CDealBook::Startup(const char* folder) {
  CopyFolder(dataFolder, sizeof dataFolder, folder);
  MakeFolders(dataFolder);
  if (ReadMaster(dataFolder) != 0 && ImportOldMaster(dataFolder) != 0 && MasterExists()) {
    // A damaged or unreadable master is the user's forms: never replaced by an empty one at close.
    masterKept = true;
    if ((g_nStartMode & 3) == 0) ShowDealMessage(21);
  }
  if (dealListLen == 0 || columns[0].number == -1) SetDefaultColumns();
  BuildColumnOrder();
  // A protected file is refused here without asking: the loaded flag is not yet set.
  if (!OpenTradeFile(filePath)) {
    // A file that is there but cannot be read is the user's: said before the empty journal opens,
    // and left as it is (the new journal is saved only under a name chosen in the save dialog).
    const bool missing = filePath[0] == '\0' || lastError == CPosixFile::ErrorNumberFromErrno(ENOENT);
    if (!missing && lastError != kPasswordRefused && (g_nStartMode & 3) == 0) {
      ShowDealMessage(UnreadableTradeFileMessage(filePath, lastError));
    }
    ClearJournal();
    SetNewFileName();
  }
  loaded = true;
}

int CDealBook::ReadInto(const char* path, int kinds, const DealIssueIndex& issues) {
  std::vector<BYTE> bytes;
  if (int rc = LoadFileBytes(path, bytes)) return Fail(rc);
  DealJournal& scratch = m_scratch;
  if (!scratch.Allocate()) return Fail(kNoSlot);
  int rc = kNotOurFile;
  if ((kinds & kTradeKind) && CheckMagic(bytes, kTradeFileMagic))
    rc = ReadTradeBytes(scratch, bytes.data(), bytes.size(), issues);
  else if ((kinds & kOldKind) && CheckMagic(bytes, kOldMagic))
    rc = ReadOldTradeBytes(scratch, bytes.data(), bytes.size(), issues);
  if (rc == 0) std::swap(m_journal, scratch);
  return Fail(rc);
}

int CDealBook::ReadTradeFile(const char* path) {
  return ReadInto(path, kTradeKind, DealIssueIndex(*m_market));
}

int CDealBook::ReadOldTradeFile(const char* path) {
  return ReadInto(path, kOldKind, DealIssueIndex(*m_market));
}

int CDealBook::OpenTradeFile(const char* path) {
  const DealIssueIndex issues(*m_market);
  // The read has valued every open record at its latest price already.
  if (ReadInto(path, kTradeKind | kOldKind, issues) != 0) return 0;
  MarkKnownIssues(issues);
  BuildRows(issues);
  ComputeTotals();
  return 1;
}

int CDealBook::ReadTradeBytes(DealJournal& scratch, const BYTE* data, size_t size, const DealIssueIndex& issues) {
  if (size < kTradeFileRecordsOffset) return kNotOurFile;  // cut inside the header
  std::memcpy(&scratch.header, data + kTradeFileHeaderOffset, sizeof scratch.header);
  if (int rc = AcceptPassword(scratch.header)) return rc;
  const size_t stored = (size - kTradeFileRecordsOffset) / sizeof(TradeRecord);
  const bool cutRecord = (size - kTradeFileRecordsOffset) % sizeof(TradeRecord) != 0;
  int n = 0;
  for (DWORD i = 0; i < scratch.header.count; ++i) {
    if (i >= static_cast<DWORD>(kMaxRecords)) {
      scratch.count = n;
      return kNoSlot;
    }
    if (i >= stored) {
      // The file ends early: fine at a record boundary, damaged inside a record.
      if (cutRecord) return kNotOurFile;
      break;
    }
    TradeRecord& r = scratch.slots[i];
    std::memcpy(&r, data + kTradeFileRecordsOffset + i * sizeof(TradeRecord), sizeof r);
    r.generation = 0;
    scratch.used.set(i);
    ++n;
  }
  scratch.count = n;
  scratch.header.count = static_cast<DWORD>(n);
  scratch.oldFormat = false;
  RevalueOpen(scratch, issues);  // every open record read is valued at once
  return 0;
}

int CDealBook::WriteTradeFile(const char* path) {
  std::vector<BYTE> bytes(kTradeFileRecordsOffset);
  bytes.reserve(kTradeFileRecordsOffset + static_cast<size_t>(m_journal.count) * sizeof(TradeRecord));
  DWORD written = 0;
  for (int i = 0; i < m_journal.count; ++i) {
    const TradeRecord* r = Record(i);
    if (!r || r->generation != 0) continue;
    const BYTE* p = reinterpret_cast<const BYTE*>(r);
    bytes.insert(bytes.end(), p, p + sizeof *r);
    ++written;
  }
  TradeFileHeader header = m_journal.header;
  header.count = written;
  if (!HashedHeaderPassword(header)) return Fail(kNoSlot);
  std::memcpy(bytes.data(), kTradeFileMagic, kTradeFileMagicSize);
  std::memcpy(bytes.data() + kTradeFileHeaderOffset, &header, sizeof header);
  return Fail(SaveFileBytes(path, bytes.data(), bytes.size()));
}
