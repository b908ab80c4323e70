// The program's journal and its trade files: start-up load, open, read and write.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "issuedata/engine/start_mode.h"
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_file_io.h"
#include "journal/engine/deal_messages.h"
#include "widgets/engine/posix_file.h"

CDealBook g_dealBook;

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

int CDealBook::ReadInto(const char* path, int kinds) {
  DealFileReader file;
  if (int rc = file.Open(path)) return Fail(rc);
  DealJournal& scratch = m_scratch;
  if (!scratch.Allocate()) return Fail(kNoSlot);
  // The head holds either kind's magic and a trade file's header. A trade file's records follow it
  // as the slots hold them: the one read takes the head and the records straight into the slots.
  BYTE head[kTradeFileRecordsOffset];
  size_t got = 0;
  if (int rc = file.ReadHeadAndBody(head, sizeof head, scratch.slots.get(), kMaxRecords * sizeof(TradeRecord), got))
    return Fail(rc);
  const size_t headSize = std::min(got, sizeof head);
  int rc = kNotOurFile;
  if ((kinds & kTradeKind) && CheckMagic(head, headSize, kTradeFileMagic)) {
    rc = ReadTradeRecords(scratch, file, head, headSize, got - headSize);
  } else if ((kinds & kOldKind) && CheckMagic(head, headSize, kOldMagic)) {
    std::vector<BYTE> bytes;
    rc = file.ReadAll(bytes);
    if (rc == 0) rc = ReadOldTradeBytes(scratch, bytes.data(), bytes.size());
  }
  if (rc == 0) std::swap(m_journal, scratch);
  return Fail(rc);
}

int CDealBook::ReadTradeFile(const char* path) {
  BuildOpenedRows();
  const int rc = ReadInto(path, kTradeKind);
  if (rc == 0) RevalueOpenPositions();
  return rc;
}

int CDealBook::OpenTradeFile(const char* path) {
  if (ReadInto(path, kTradeKind | kOldKind) != 0) return 0;
  FinishRead();
  return 1;
}

int CDealBook::ReadTradeRecords(DealJournal& scratch, DealFileReader& file, const BYTE* head, size_t headSize,
                                size_t bodyRead) {
  if (headSize < kTradeFileRecordsOffset) return kNotOurFile;  // cut inside the header
  std::memcpy(&scratch.header, head + kTradeFileHeaderOffset, sizeof scratch.header);
  // As many records as the header counts and the slots take; what the head's read left of them is
  // read after it.
  const size_t wanted = std::min<size_t>(scratch.header.count, kMaxRecords);
  const size_t wantedBytes = wanted * sizeof(TradeRecord);
  size_t got = std::min(bodyRead, wantedBytes);
  if (got < wantedBytes) {
    size_t more = 0;
    BYTE* rest = reinterpret_cast<BYTE*>(scratch.slots.get()) + got;
    if (int rc = file.Read(kTradeFileRecordsOffset + got, rest, wantedBytes - got, more)) return rc;
    got += more;
  }
  if (int rc = AcceptPassword(scratch.header)) return rc;
  const size_t n = got / sizeof(TradeRecord);
  if (n < wanted && got % sizeof(TradeRecord) != 0) return kNotOurFile;  // the file ends inside a record
  for (size_t i = 0; i < n; ++i) scratch.slots[i].generation = 0;
  scratch.used = ~decltype(scratch.used)() >> (kMaxRecords - n);  // slots 0 .. n-1
  scratch.count = static_cast<int>(n);
  if (n == wanted && scratch.header.count > static_cast<DWORD>(kMaxRecords)) return kNoSlot;
  scratch.header.count = static_cast<DWORD>(n);
  scratch.oldFormat = false;
  return 0;
}

int CDealBook::TradeFileBytes(std::vector<BYTE>& bytes) {
  bytes.assign(kTradeFileRecordsOffset, 0);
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
  if (!HashedHeaderPassword(header)) return kNoSlot;
  std::memcpy(bytes.data(), kTradeFileMagic, kTradeFileMagicSize);
  std::memcpy(bytes.data() + kTradeFileHeaderOffset, &header, sizeof header);
  return 0;
}

int CDealBook::WriteTradeFile(const char* path) {
  std::vector<BYTE> bytes;
  if (int rc = TradeFileBytes(bytes)) return Fail(rc);
  return Fail(SaveFileBytes(path, bytes.data(), bytes.size()));
}

bool CDealBook::SaveWouldChangeFile() {
  std::vector<BYTE> saved;
  if (TradeFileBytes(saved) != 0) return true;
  std::vector<BYTE> held;
  if (LoadFileBytes(filePath, held) != 0 || held.size() != saved.size()) return true;
  if (!std::equal(saved.begin(), saved.begin() + kTradeFileRecordsOffset, held.begin())) return true;
  for (size_t at = kTradeFileRecordsOffset; at < saved.size(); at += sizeof(TradeRecord)) {
    TradeRecord now, there;
    std::memcpy(&now, saved.data() + at, sizeof now);
    std::memcpy(&there, held.data() + at, sizeof there);
    AsReadNow(now);
    AsReadNow(there);
    if (std::memcmp(&now, &there, sizeof now) != 0) return true;
  }
  return false;
}
