/*
 * Converts between the notice list in memory and its file image of magic, count and records.
 * Reading checks the image from the front and keeps as many whole records as it can, reporting
 * through its result whether that was all; writing builds the full image first and hands it over
 * in one call.
 */
#include "realtime/engine/maint_notices.h"

#include <algorithm>
#include <cstring>

#include "platform/win/error.h"
#include "platform/win/safe_write.h"

namespace {

constexpr char kMagic[] = "KORVAN MAINTE_INFOMATION_LIST V1.0";
constexpr std::size_t kMagicSize = 34;
static_assert(sizeof kMagic - 1 == kMagicSize);
constexpr std::size_t kHeaderSize = kMagicSize + 2;

}  // namespace

// No separator is added, so systemFolder has to end with its own.
std::string MaintNoticesPath(const char* systemFolder) { return std::string(systemFolder) + kMaintNoticesName; }

NoticeRead ReadMaintNotices(const std::string& path, std::vector<MaintInfoRecord>& out) {
  out.clear();
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes)) return GetLastError() == ERROR_READ_FAULT ? NoticeRead::Damaged : NoticeRead::Missing;
  // The magic has no terminator: it is compared over its own 34 bytes, never beyond them.
  if (bytes.size() < kMagicSize || std::memcmp(bytes.data(), kMagic, kMagicSize) != 0) return NoticeRead::Foreign;
  // Guards the two count bytes and the unsigned subtraction below, which would wrap for a shorter
  // file.
  if (bytes.size() < kHeaderSize) return NoticeRead::Damaged;
  // A count beyond the list's capacity is damage too; the notices that fit are still kept.
  const std::size_t stated = bytes[kMagicSize] | bytes[kMagicSize + 1] << 8;
  // A count of 5 in a file of 236 bytes leaves 200 bytes after the header, so 3 records are kept
  // and the result is Damaged. Bytes beyond the stated records are ignored.
  const std::size_t whole = std::min({stated, static_cast<std::size_t>(kMaxMaintNotices),
                                      (bytes.size() - kHeaderSize) / sizeof(MaintInfoRecord)});
  out.resize(whole);
  if (whole > 0) std::memcpy(out.data(), bytes.data() + kHeaderSize, whole * sizeof(MaintInfoRecord));
  return whole == stated ? NoticeRead::Ok : NoticeRead::Damaged;
}

BOOL WriteMaintNotices(const std::string& path, const std::vector<MaintInfoRecord>& notices) {
  // The cap keeps the written count readable as Ok: 40 is stored as the bytes 0x28 and 0x00.
  const std::size_t count = std::min<std::size_t>(notices.size(), kMaxMaintNotices);
  std::vector<BYTE> bytes(kHeaderSize + count * sizeof(MaintInfoRecord));
  std::memcpy(bytes.data(), kMagic, kMagicSize);
  bytes[kMagicSize] = static_cast<BYTE>(count & 0xFF);
  bytes[kMagicSize + 1] = static_cast<BYTE>(count >> 8);
  if (count > 0) std::memcpy(bytes.data() + kHeaderSize, notices.data(), count * sizeof(MaintInfoRecord));
  return WriteFileSafely(path, bytes.data(), bytes.size(), true);
}
