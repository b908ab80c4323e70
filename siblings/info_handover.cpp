/*
 * Checks a received block's kind and exact size, then turns its fixed fields into strings.
 */
#include "siblings/info_handover.h"

#include <algorithm>
#include <cstring>

bool ReadInfoHandover(unsigned long kind, const void* data, std::size_t size, std::vector<std::string>* texts) {
  if (kind != kInfoHandoverKind || size != sizeof(InfoHandover) || data == nullptr) return false;
  InfoHandover record;
  // The copy spares the block any alignment need.
  std::memcpy(&record, data, sizeof record);
  const std::int32_t count = std::clamp<std::int32_t>(record.count, 0, 5);
  texts->clear();
  for (std::int32_t i = 0; i < count; ++i) {
    const char* text = record.text[i];
    // A field filled to its end gives 260 characters.
    texts->emplace_back(text, strnlen(text, sizeof record.text[i]));
  }
  return true;
}
