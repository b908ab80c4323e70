// The data file: opened or built at start, one minute price per tick written in place (the one
// file of the system that is not rewritten whole: it changes at every quote batch), blocks read
// for the charts. Every block is checked where it is read, so damage stays inside its block.
#include "realtime/engine/real_data_file.h"

#include <cstring>
#include <string>

#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"

CRealDataFile g_realDataFile;

namespace {

constexpr char kDataName[] = "KBREAL.DAT";
constexpr char kHeaderFileName[] = "KBREAL.HED";
constexpr int kBuildChunkBlocks = 64;  // blocks written by one call while a file is built

IssueEntry* EntryOf(int issue) {
  return issue >= 0 && issue < kMaxIssues ? IssueEntryTable[issue] : nullptr;
}

// The number of the block that starts at offset, when it is one of the file's blocks.
bool BlockNumberOf(DWORD offset, std::uint64_t blocks, std::uint64_t& k) {
  if (offset < kRealFileHeadBytes) return false;
  k = (offset - kRealFileHeadBytes) / kRealBlockBytes;
  return k < blocks && RealBlockOffset(k) == offset;
}

// The record's offset in the data file.
std::uint64_t SlotOffset(DWORD block, WORD slot) { return block + 4 + (slot - 1) * std::uint64_t{8}; }

// The record of the issue's latest quote, or false when the quote is not to be recorded.
bool TickOfQuote(const IssueEntry& e, RealTickRecord& record) {
  if ((e.status & ISSUE_WEEKLY_TOTAL) || (e.low == 0 && e.current == 0) || !(e.status & ISSUE_TRADING)) return false;
  int hour = e.quoteTime >> 8;
  int minute = e.quoteTime & 0xFF;
  // A day or time that does not fit its bits would spill into the neighbouring fields.
  if (e.quoteDay < 1 || e.quoteDay > 31 || hour > 23 || minute > 59) return false;
  if ((e.status & ISSUE_FINAL_QUOTE) || hour >= 15) {
    hour = 15;
    minute = 0;
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  int year = now.wYear;
  int month = now.wMonth;
  // A quote of a later day of the month than today is one of the month before.
  if (now.wDay < e.quoteDay && --month == 0) {
    month = 12;
    --year;
  }
  record = {PackRealTime({year, month, e.quoteDay, hour, minute}), e.current != 0 ? e.current : e.low};
  return true;
}

}  // namespace

int CRealDataFile::CreateDataFile(const char* folder, int issueCount) {
  const std::string path = std::string(folder) + kDataName;
  if (issueCount < 0) issueCount = 0;
  if (issueCount > kMaxIssues) issueCount = kMaxIssues;
  m_blocks.clear();
  m_bNewFile = 0;
  m_folder = folder;
  m_issueCount = issueCount;
  m_bIndexBehind = false;
  if (m_bUsable == 1 && m_file.Open(path, false) == 0) {
    char head[kRealFileHeadBytes] = {};
    if (m_file.ReadAt(0, head, sizeof head) == 0 && std::memcmp(head, kRealMagic, sizeof kRealMagic) == 0) {
      m_fileSize = m_file.Size();
      DropForeignOffsets(issueCount);
      return 0;
    }
    m_file.Close();
  }
  DeleteFile(std::string(folder) + kHeaderFileName);
  if (BuildDataFile(path.c_str(), issueCount) != 0) return 1;
  // Written at once, so that a kill before the shutdown keeps the ticks of this run. One that
  // fails is written again at the shutdown.
  WriteHeaderFile(folder, issueCount, 0);
  return 0;
}

int CRealDataFile::BuildDataFile(const char* path, int issueCount) {
  for (int i = 0; i < issueCount; ++i) {
    if (IssueEntry* e = EntryOf(i)) e->intradayOffset = 0;
  }
  if (m_file.Open(path, true) != 0) return 1;
  m_bNewFile = 1;
  if (m_pBuildProgress != nullptr) m_pBuildProgress->Begin("ザラバデータファイル作成中です、しばらくお待ちください。", issueCount);
  char head[kRealFileHeadBytes] = {};
  std::memcpy(head, kRealMagic, sizeof kRealMagic);
  int rc = m_file.WriteAt(0, head, sizeof head);
  // Empty blocks go out a chunk at a time; every issue still steps the progress.
  const std::vector<BYTE> chunk(kBuildChunkBlocks * kRealBlockBytes, 0);
  std::uint64_t blocks = 0;
  int pending = 0;
  auto flush = [&] {
    if (rc == 0 && pending > 0) rc = m_file.WriteAt(RealBlockOffset(blocks - pending), chunk.data(), pending * kRealBlockBytes);
    pending = 0;
  };
  for (int i = 0; i < issueCount && rc == 0; ++i) {
    if (IssueEntry* e = EntryOf(i)) {
      e->intradayOffset = static_cast<DWORD>(RealBlockOffset(blocks++));
      if (++pending == kBuildChunkBlocks) flush();
    }
    if (m_pBuildProgress != nullptr) m_pBuildProgress->Step();
  }
  flush();
  if (m_pBuildProgress != nullptr) m_pBuildProgress->End();
  if (rc != 0) {
    m_file.Close();
    DeleteFile(path);
    for (int i = 0; i < issueCount; ++i) {
      if (IssueEntry* e = EntryOf(i)) e->intradayOffset = 0;
    }
    return 1;
  }
  m_fileSize = RealBlockOffset(blocks);
  m_blocks.assign(blocks, BlockState{true, 0, 0, 0});
  return 0;
}

// An offset from the index counts only when it starts a whole block of this file that no other
// issue claims; any other is cleared, and the issue gets a new block at its first tick.
void CRealDataFile::DropForeignOffsets(int issueCount) {
  const std::uint64_t blocks = m_fileSize < kRealFileHeadBytes ? 0 : (m_fileSize - kRealFileHeadBytes) / kRealBlockBytes;
  m_blocks.assign(blocks, BlockState{});
  std::vector<bool> claimed(blocks, false);
  for (int i = 0; i < issueCount; ++i) {
    IssueEntry* e = EntryOf(i);
    if (e == nullptr || e->intradayOffset == 0) continue;
    std::uint64_t k = 0;
    if (!BlockNumberOf(e->intradayOffset, blocks, k) || claimed[k]) {
      e->intradayOffset = 0;
      continue;
    }
    claimed[k] = true;
  }
}

void CRealDataFile::CloseDataFile() {
  m_file.Close();
  m_blocks.clear();
  m_fileSize = 0;
}

void CRealDataFile::DeleteDataFile(const char* folder) { DeleteFile(std::string(folder) + kDataName); }

CRealDataFile::BlockState* CRealDataFile::StateOf(DWORD offset) {
  std::uint64_t k = 0;
  if (!BlockNumberOf(offset, m_blocks.size(), k)) return nullptr;
  BlockState& s = m_blocks[k];
  if (s.known) return &s;
  WORD ends[2] = {};
  if (m_file.ReadAt(offset, ends, sizeof ends) != 0) return nullptr;
  s = BlockState{true, ends[0], ends[1], 0};
  // A damaged ring is taken as empty; the next record rewrites it.
  if (!IsSoundRing(s.first, s.last)) s.first = s.last = 0;
  RealTickRecord newest{}, next{};
  if (s.last != 0 && (m_file.ReadAt(SlotOffset(offset, s.last), &newest, sizeof newest) != 0 ||
                      m_file.ReadAt(SlotOffset(offset, s.last % kRealRingSize + 1), &next, sizeof next) != 0)) {
    s.known = false;
    return nullptr;
  }
  const WORD ended = s.last;
  TakeInUnendedTick(s.first, s.last, newest, next);
  s.lastTime = s.last != ended ? next.time : newest.time;
  return &s;
}

int CRealDataFile::RecordTick(int issue) {
  IssueEntry* e = EntryOf(issue);
  RealTickRecord record{};
  if (!m_bUsable || !m_file.IsOpen() || e == nullptr || !TickOfQuote(*e, record)) return 99;
  BlockState* s = e->intradayOffset != 0 ? StateOf(e->intradayOffset) : nullptr;
  if (s == nullptr) return AppendBlock(issue, record);
  WORD first = s->first;
  WORD last = s->last;
  if (last == 0) {
    first = last = 1;
  } else if (record.time < s->lastTime) {
    return 99;
  } else if (record.time > s->lastTime) {
    last = static_cast<WORD>(last % kRealRingSize + 1);
    if (last == first) first = static_cast<WORD>(first % kRealRingSize + 1);
  }
  const DWORD offset = e->intradayOffset;
  if (int rc = m_file.WriteAt(SlotOffset(offset, last), &record, sizeof record)) return rc;
  if (first != s->first || last != s->last) {
    const WORD ends[2] = {first, last};
    if (int rc = m_file.WriteAt(offset, ends, sizeof ends)) {
      s->known = false;
      return rc;
    }
  }
  *s = BlockState{true, first, last, record.time};
  return 0;
}

// A new block with the record in slot 1, after the last whole block of the file.
int CRealDataFile::AppendBlock(int issue, const RealTickRecord& record) {
  const std::uint64_t offset = RealBlockOffset(m_blocks.size());
  if (offset + kRealBlockBytes > 0xFFFFFFFFu) return 99;
  RealBlock block{};
  block.first = block.last = 1;
  block.records[0] = record;
  if (m_file.WriteAt(offset, &block, sizeof block) != 0) return 99;
  IssueEntryTable[issue]->intradayOffset = static_cast<DWORD>(offset);
  m_bIndexBehind = true;
  m_blocks.push_back(BlockState{true, 1, 1, record.time});
  if (m_fileSize < offset + kRealBlockBytes) m_fileSize = offset + kRealBlockBytes;
  return 0;
}

int CRealDataFile::ReadBlock(int issue, RealBlock& block) {
  const IssueEntry* e = EntryOf(issue);
  if (!m_bUsable || !m_file.IsOpen() || e == nullptr) return 1;
  const DWORD offset = e->intradayOffset;
  std::uint64_t k = 0;
  if (!BlockNumberOf(offset, m_blocks.size(), k)) {
    block.first = block.last = 0;
    return 0;
  }
  // Read whole or not at all: a failed read leaves the caller's block as it was.
  RealBlock read;
  if (int rc = m_file.ReadAt(offset, &read, sizeof read)) return rc;
  if (!IsSoundRing(read.first, read.last)) read.first = read.last = 0;
  if (read.last != 0) {
    TakeInUnendedTick(read.first, read.last, read.records[read.last - 1], read.records[read.last % kRealRingSize]);
  }
  block = read;
  return 0;
}

void CRealDataFile::ReleaseChartSlot(int slot) {
  if (slot >= 0 && slot < kRealChartSlots) m_charts[slot] = {};
}
