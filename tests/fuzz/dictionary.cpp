// Two markets' dictionary files as the set installer checks them and the issue table loads them.
#include "issuedata/engine/dictionary_set.h"
#include "issuedata/engine/issue_dictionary.h"
#include "issuedata/engine/issue_table.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/quiet_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const auto [first, second] = fuzz::SplitInTwo(fuzz::Bytes(data, size));
  fuzz::PutFile("new/MCode0.Dat", first);
  fuzz::PutFile("new/MCode1.Dat", second);
  fuzz::PutFile("sys/MCode0.Dat", first);
  fuzz::PutFile("sys/MCode1.Dat", second);
  QuietJob job(JOB_LOAD_DICTIONARY, QuietJobSync::kSkip);
  std::string failed;
  InstallDictionarySet(job, fuzz::Folder() + "new/", fuzz::Folder() + "sys2/", &failed);
  theIssueTable.LoadDictionary((fuzz::Folder() + "sys/").c_str());
  return 0;
}
