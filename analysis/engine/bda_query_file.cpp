// Query files ("sqi"): a header with the comment, then the query packed into 26 item blocks.
#include "analysis/engine/bda_file_io.h"
#include "analysis/engine/bda_query.h"
#include "platform/win/text.h"

#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian bytes");

namespace {

constexpr char kQueryMagic[] = "KORVAN QMR QueryInfo V1.00";
static_assert(sizeof kQueryMagic == sizeof BDAQueryFileHeader::magic + 1);
constexpr SHORT kNotAQueryFile = 16;

// 0 with the header read and checked, or the read's result, or 16 for a foreign or short file.
// Only the header and the 26 blocks are read; whatever follows them is ignored.
SHORT ReadHeader(const char* path, std::vector<BYTE>& bytes) {
  if (WORD result = ReadBDAFileStart(path, kBDAQueryFileSize, bytes); result != 0) return static_cast<SHORT>(result);
  if (bytes.size() < sizeof(BDAQueryFileHeader)) return kNotAQueryFile;
  const auto* header = reinterpret_cast<const BDAQueryFileHeader*>(bytes.data());
  if (std::memcmp(header->magic, kQueryMagic, sizeof header->magic) != 0 || header->magicEnd != '\0') {
    return kNotAQueryFile;
  }
  return 0;
}

// The comment of a header: up to its NUL, at most 255 bytes, never ending inside a character.
std::string CommentOf(const BDAQueryFileHeader& header) {
  std::string_view text(header.comment, strnlen(header.comment, sizeof header.comment));
  return std::string(text.substr(0, Cp932CutLength(text, sizeof header.comment - 1)));
}

}  // namespace

SHORT CBDAQuery::Save() {
  PackItems();
  BDAQueryFileHeader header{};
  std::memcpy(header.magic, kQueryMagic, sizeof header.magic);
  std::string_view text(comment);
  std::memcpy(header.comment, text.data(), Cp932CutLength(text, sizeof header.comment - 1));
  std::vector<BYTE> bytes(kBDAQueryFileSize);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, items, sizeof items);
  WORD result = WriteBDAFile(path.c_str(), bytes.data(), bytes.size(), true);
  if (result == 0) modified = 0;
  return static_cast<SHORT>(result);
}

SHORT CBDAQuery::Load(const char* filePath) {
  std::memset(items, 0, sizeof items);
  unreadBlocks = 0;
  std::vector<BYTE> bytes;
  if (SHORT result = ReadHeader(filePath, bytes); result != 0) return result;
  path = filePath;
  comment = CommentOf(*reinterpret_cast<const BDAQueryFileHeader*>(bytes.data()));
  // A short file leaves the missing blocks zero; a partial block is not used.
  const std::size_t blocks = (bytes.size() - sizeof(BDAQueryFileHeader)) / sizeof(BDAQueryItem);
  std::memcpy(items, bytes.data() + sizeof(BDAQueryFileHeader), blocks * sizeof(BDAQueryItem));
  unreadBlocks = 0;
  for (std::size_t j = 0; j < blocks; ++j) unreadBlocks += items[j].item < 1 || items[j].item > 26;
  Reset();
  UnpackItems();
  modified = 0;
  return 0;
}

SHORT CBDAQuery::LoadHeader(const char* filePath, BYTE* header) {
  std::vector<BYTE> bytes;
  SHORT result = ReadHeader(filePath, bytes);
  std::size_t size = bytes.size() < sizeof(BDAQueryFileHeader) ? bytes.size() : sizeof(BDAQueryFileHeader);
  if (size != 0) std::memcpy(header, bytes.data(), size);
  return result;
}
