// The alarm history "AlarmHis.Dat" as its window reads it, and each line's issue found again.
#include "realtime/engine/alarm_history.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  const std::string path = fuzz::PutFile("sys/AlarmHis.Dat", fuzz::Bytes(data, size));
  AlarmHistoryLines history;
  ReadAlarmHistory(path, kAlarmHistoryMaxLines, history);
  for (const std::string& line : history.lines) FindIssueOfAlarmLine(line);
  return 0;
}
