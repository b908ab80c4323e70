// An analysis query file as the query list reads its header and the query loads it, then every
// condition cell's text as the query sheet shows it.
#include "analysis/engine/bda_query.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const std::string path = fuzz::PutFile("query.sqi", fuzz::Bytes(data, size));
  static BYTE header[sizeof(BDAQueryFileHeader)];
  CBDAQuery::LoadHeader(path.c_str(), header);
  static CBDAQuery query;
  if (query.Load(path.c_str()) != 0) return 0;
  query.GetName();
  char text[256];
  bool centred = false;
  for (int rowKind : {1, 2, 4, 8}) {
    for (BYTE item = 0; item <= 27; ++item) query.CellText(rowKind, item, text, sizeof text, &centred);
  }
  query.PackItems();
  return 0;
}
