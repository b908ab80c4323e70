// The analysis data files "AnaDataD.dat", "AnaDataW.dat" and "AnaDataM.dat".
#include "analysis/engine/bda_data.h"

#include "analysis/engine/bda_file_io.h"
#include "analysis/engine/bda_folders.h"

#include <bit>
#include <cstring>
#include <string>

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian bytes");

namespace {

constexpr char kAnaMagic[] = "KORVAN QMR QueryData V1.00";
constexpr std::size_t kMagicSize = 26;
constexpr std::size_t kHeaderSize = kMagicSize + 4;
static_assert(sizeof kAnaMagic - 1 == kMagicSize);

std::string AnaDataPath(SHORT kind) {
  std::string path = AnalysisFolder();
  static constexpr const char* kNames[] = {"AnaDataD.dat", "AnaDataW.dat", "AnaDataM.dat"};
  if (kind >= 0 && kind <= 2) path += kNames[kind];
  return path;
}

}  // namespace

WORD CBDAData::SaveAnaData(SHORT kind) {
  if (kind < 0 || kind > 2) return kBDAFileOpenFailed;  // no file name: nothing to create
  std::vector<BYTE> bytes(kHeaderSize + kBDAEntryStoredSize * static_cast<std::size_t>(count > 0 ? count : 0));
  std::memcpy(bytes.data(), kAnaMagic, kMagicSize);
  std::memcpy(bytes.data() + kMagicSize, &analysisDate, 4);
  BYTE* out = bytes.data() + kHeaderSize;
  for (int i = 0; i < count && i < kBDAMaxEntries; ++i, out += kBDAEntryStoredSize) {
    if (g_BDAEntries[i] != nullptr) std::memcpy(out, g_BDAEntries[i], kBDAEntryStoredSize);
  }
  // Flushed: the analysis is on disk before it replaces the old one, whichever road it came by.
  return WriteBDAFile(AnaDataPath(kind).c_str(), bytes.data(), bytes.size(), true);
}

SHORT CBDAData::LoadAnaData(SHORT kind) {
  if (kind < 0 || kind > 2) return kBDAFileOpenFailed;
  std::vector<BYTE> bytes;
  constexpr std::size_t kMaxSize = kHeaderSize + kBDAEntryStoredSize * kBDAMaxEntries;
  if (WORD result = ReadBDAFile(AnaDataPath(kind).c_str(), kMaxSize, bytes); result != 0) {
    return static_cast<SHORT>(result);
  }
  if (bytes.size() < kMagicSize || std::memcmp(bytes.data(), kAnaMagic, kMagicSize) != 0) return 32;
  if (bytes.size() < kHeaderSize) return kBDAFileEnd;
  DWORD fileDate;
  std::memcpy(&fileDate, bytes.data() + kMagicSize, 4);
  analysisDate = fileDate;
  // Records are matched by code and market, so a file from before a dictionary change still
  // fills the issues that remain; a trailing partial record is ignored.
  const std::size_t records = (bytes.size() - kHeaderSize) / kBDAEntryStoredSize;
  int matched = 0;
  for (std::size_t r = 0; r < records; ++r) {
    const BYTE* record = bytes.data() + kHeaderSize + r * kBDAEntryStoredSize;
    WORD code;
    std::memcpy(&code, record, 2);
    const BYTE market = record[2];
    for (int i = 0; i < count && i < kBDAMaxEntries; ++i) {
      BDAEntry* entry = g_BDAEntries[i];
      if (entry == nullptr || entry->code != code || entry->market != market) continue;
      std::memcpy(entry, record, kBDAEntryStoredSize);
      entry->reserved = 0;
      std::memset(entry->valid + kBDAItemCount + 1, 0, sizeof entry->valid - kBDAItemCount - 1);
      entry->valid[0] = 0;
      entry->barKind = static_cast<WORD>(kind);
      entry->date = fileDate;
      ++matched;
      break;
    }
  }
  if (matched > 0) {
    loaded = 1;
    barKind = kind;
  }
  return 0;
}
