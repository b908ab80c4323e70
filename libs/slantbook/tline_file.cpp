/*
 * Converts between the bytes of the trend-line file and a list of entries. Decoding checks the
 * head and the total size before it touches an entry, and one bad entry rejects the whole file.
 * Fields are read and written byte by byte at fixed offsets, so the format does not depend on the
 * machine's byte order.
 */
#include "libs/slantbook/tline_file.h"

#include <cstring>

#include "platform/win/le_bytes.h"

namespace {

constexpr BYTE kMagic[4] = {'T', 'L', 'I', 'N'};
constexpr WORD kVersion = 1;
constexpr std::size_t kHeadSize = 8;
constexpr std::size_t kRecordSize = sizeof(TLineFileRec);
constexpr std::size_t kEntrySize = 8 + kRecordSize;

WORD LoadLe16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
void StoreLe16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

bool DecodeEntry(const BYTE* p, TLineEntry& e) {
  e.key = LoadLe32(p);
  e.barKind = LoadLe16(p + 4);
  const BYTE* r = p + 8;
  e.rec = TLineFileRec{};
  e.rec.count = LoadLe16(r + offsetof(TLineFileRec, count));
  // The count must be checked before the loop, which uses it to index the fixed array of lines.
  if (e.barKind > kMaxBarKind || e.rec.count > kTLineRecordCapacity) return false;
  for (int i = 0; i < e.rec.count; ++i) {
    const BYTE* l = r + i * sizeof(KChartTLine);
    e.rec.lines[i] = KChartTLine{LoadLe32(l), static_cast<LONG>(LoadLe32(l + 4)), LoadLe32(l + 8),
                                 static_cast<LONG>(LoadLe32(l + 12))};
  }
  return true;
}

// Expects p to point at kEntrySize zeroed bytes and a count of at most 100: unused lines and spare
// fields are not written here.
void EncodeEntry(const TLineEntry& e, BYTE* p) {
  StoreLe32(p, e.key);
  StoreLe16(p + 4, e.barKind);
  BYTE* r = p + 8;
  for (int i = 0; i < e.rec.count; ++i) {
    const KChartTLine& line = e.rec.lines[i];
    BYTE* l = r + i * sizeof(KChartTLine);
    StoreLe32(l, line.date1);
    StoreLe32(l + 4, static_cast<DWORD>(line.price1));
    StoreLe32(l + 8, line.date2);
    StoreLe32(l + 12, static_cast<DWORD>(line.price2));
  }
  StoreLe16(r + offsetof(TLineFileRec, count), e.rec.count);
}

}  // namespace

bool DecodeTLineFile(const std::vector<BYTE>& bytes, std::vector<TLineEntry>& entries) {
  entries.clear();
  // The size test comes first, so the head can be read and the subtraction cannot wrap. 8 bytes
  // are a valid file without entries; 3232 bytes hold (3232 - 8) / 1612 = 2.
  if (bytes.size() < kHeadSize || (bytes.size() - kHeadSize) % kEntrySize != 0 ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || LoadLe16(bytes.data() + 4) != kVersion) {
    return false;
  }
  entries.resize((bytes.size() - kHeadSize) / kEntrySize);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!DecodeEntry(bytes.data() + kHeadSize + i * kEntrySize, entries[i])) {
      entries.clear();
      return false;
    }
  }
  return true;
}

std::vector<BYTE> EncodeTLineFile(const std::vector<TLineEntry>& entries) {
  std::vector<BYTE> bytes(kHeadSize + entries.size() * kEntrySize, 0);
  std::memcpy(bytes.data(), kMagic, sizeof kMagic);
  StoreLe16(bytes.data() + 4, kVersion);
  for (std::size_t i = 0; i < entries.size(); ++i) EncodeEntry(entries[i], bytes.data() + kHeadSize + i * kEntrySize);
  return bytes;
}
