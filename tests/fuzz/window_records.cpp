// The window records of the runtime folder, as FindWindow and the message link read them: the
// input's three parts are three record files, each named by the handle in its header. The first
// is made this process's own (its process id and start time), so that it counts as a live
// window; the others stand for other processes, running or gone. A well-formed live record is
// found, a record this process publishes is found, and every window found has a running owner.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/le_bytes.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/window_records.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::uint32_t Field(const std::string& record, std::size_t offset) {
  return record.size() >= offset + 4 ? LoadLe32(reinterpret_cast<const unsigned char*>(record.data() + offset)) : 0;
}

// A record of the stored layout: its texts' lengths add up to the file's size.
bool WellFormed(const std::string& r) {
  const std::uint32_t classLength = Field(r, offsetof(WindowRecordHeader, classLength));
  const std::uint32_t titleLength = Field(r, offsetof(WindowRecordHeader, titleLength));
  return r.size() >= sizeof(WindowRecordHeader) && std::memcmp(r.data(), "TWR1", 4) == 0 &&
         classLength <= 4096 && titleLength <= 4096 &&
         r.size() == sizeof(WindowRecordHeader) + classLength + titleLength &&
         Field(r, offsetof(WindowRecordHeader, hwnd)) != 0;
}

bool OwnerRuns(HWND hwnd) {
  pid_t owner = 0;
  std::uint64_t start = 0;
  return FindWindowOwner(hwnd, &owner) && ProcessStartTime(owner, &start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const HWND own = [] {
    setenv("TESVANE_RUNTIME_DIR", (fuzz::Folder() + "run").c_str(), 1);
    mkdir((fuzz::Folder() + "run").c_str(), 0700);
    return RegisterWindow([](void*, HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr);
  }();
  static const std::uint64_t started = [] {
    std::uint64_t s = 0;
    ProcessStartTime(getpid(), &s);
    return s;
  }();
  fuzz::StartInput();
  mkdir((fuzz::Folder() + "run").c_str(), 0700);
  mkdir((fuzz::Folder() + "run/windows").c_str(), 0700);
  const std::vector<std::string_view> parts = fuzz::SplitInto(fuzz::Bytes(data, size), 3);
  std::string ours(parts[0]);
  if (ours.size() >= sizeof(WindowRecordHeader)) {
    auto* header = reinterpret_cast<unsigned char*>(ours.data());
    StoreLe32(header + offsetof(WindowRecordHeader, pid), static_cast<std::uint32_t>(getpid()));
    StoreLe32(header + offsetof(WindowRecordHeader, startLow), static_cast<std::uint32_t>(started));
    StoreLe32(header + offsetof(WindowRecordHeader, startHigh), static_cast<std::uint32_t>(started >> 32));
  }
  // This process's record is written last: it wins a name the others share.
  for (std::size_t i = parts.size(); i-- > 0;) {
    const std::string record = i == 0 ? ours : std::string(parts[i]);
    char name[16];
    std::snprintf(name, sizeof name, "%08x", Field(record, offsetof(WindowRecordHeader, hwnd)));
    fuzz::PutFile(std::string("run/windows/") + name, record);
  }

  const HWND first = FindWindow(nullptr, nullptr);
  if (first != 0 && !OwnerRuns(first)) std::abort();
  const auto hwnd = static_cast<HWND>(Field(ours, offsetof(WindowRecordHeader, hwnd)));
  if (WellFormed(ours)) {
    pid_t owner = 0;
    if (!WindowRecordExists(hwnd) || !FindWindowOwner(hwnd, &owner) || owner != getpid()) std::abort();
    const std::uint32_t classLength = Field(ours, offsetof(WindowRecordHeader, classLength));
    const std::string className = ours.substr(sizeof(WindowRecordHeader), classLength);
    // A class name with a NUL in it is looked for as far as the NUL only.
    if (className.find('\0') == std::string::npos) {
      const HWND found = FindWindow(className.c_str(), nullptr);
      if (found == 0 || !OwnerRuns(found)) std::abort();
    }
  }
  if (WaitForInputIdle(getpid(), 0) == WAIT_FAILED) std::abort();
  if (!PublishWindowRecord(own, "TFuzzRecords", "records")) std::abort();
  const HWND published = FindWindow("TFuzzRecords", "records");
  if (published == 0 || !OwnerRuns(published)) std::abort();
  RemoveWindowRecord(own);
  return 0;
}
