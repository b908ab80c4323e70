// The intraday store as the frame starts it: the index "KBREAL.HED" and the data file "KBREAL.DAT"
// (the two parts of the input), then every issue's block read and one tick recorded into it.
#include "platform/win/clock.h"
#include "realtime/engine/real_data_file.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static VirtualClock clock;
  clock.SetLocal(2026, 1, 5, 10, 30);
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  const auto [index, blocks] = fuzz::SplitInTwo(fuzz::Bytes(data, size));
  fuzz::PutFile("real/KBREAL.HED", index);
  fuzz::PutFile("real/KBREAL.DAT", blocks);
  const std::string folder = fuzz::Folder() + "real/";
  const int issues = theIssueTable.IssueCount;
  CRealDataFile store;
  store.m_bUsable = store.ReadHeaderFile(folder.c_str(), issues) == 0;
  store.m_bUsable = store.CreateDataFile(folder.c_str(), issues) == 0;
  static RealBlock block;
  for (int i = 0; i < issues; ++i) store.ReadBlock(i, block);
  IssueEntry& traded = *IssueEntryTable[2];
  traded.status = ISSUE_HAS_QUOTE | ISSUE_TRADING;
  traded.quoteDay = 5;
  traded.quoteTime = 10 << 8 | 30;
  traded.hasTime = 1;
  traded.current = 1234;
  store.RecordTick(2);
  store.ReadBlock(2, block);
  store.CloseDataFile();
  return 0;
}
