/*
 * Tests the size first, because the image reads fixed slots and needs a whole file, then the
 * control record, then each ring's bars, and stops at the first damage.
 */
#include "libs/pricebase/price_file_check.h"

#include <algorithm>

#include "libs/pricebase/price_file_image.h"
#include "libs/pricebase/pricebase.h"

const char* PriceFileDamage(const BYTE* bytes, std::size_t size) {
  if (size != kPriceFileSize) return "株価データファイルの大きさが違います";
  FileBytes copy(size);
  std::copy(bytes, bytes + size, copy.begin());
  const PriceFileImage image(std::move(copy));
  if (!IsControlValid(image.Control())) return "管理レコードが壊れています";
  PriceBlock block{};
  for (int ring = 0; ring < 3; ++ring) {
    const SHORT read = image.ReadRing(ring, &block);
    // An unused ring is no damage.
    if (read == PBS_ERR_EMPTY) continue;
    if (read != PBS_OK || PBS_CheckDataUnusual(&block) != PBS_OK) return "使えない日付または株価があります";
  }
  return nullptr;
}
