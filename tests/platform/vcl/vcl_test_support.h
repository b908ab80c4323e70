// Helpers of the framework's tests: a form of a given class, the loop run until something holds,
// and the probe program of the other process.
#pragma once

#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/win/process.h"
#include "platform/win/text.h"

inline std::uint64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
}

// Runs the loop until done() holds or 30 s have passed (a bound for loaded machines); returns done().
template <typename Done>
bool ProcessUntil(Done done) {
  const std::uint64_t deadline = MonotonicMs() + 30000;
  while (!done() && MonotonicMs() < deadline) Application->ProcessMessages();
  return done();
}

// Runs the probe (UTF-8 arguments) while the loop serves this process's windows; its exit code,
// -1 when it did not end in time.
inline int RunProbe(const std::vector<std::string>& args) {
  // The layer takes arguments in CP932 and hands them to the program as UTF-8.
  std::vector<std::string> cp932;
  for (const std::string& arg : args) cp932.push_back(Utf8ToCp932(arg));
  ChildProcess probe;
  if (!probe.Start(TESVANE_VCL_PROBE, cp932, "", SW_SHOWNORMAL)) return -1;
  if (!ProcessUntil([&] { return probe.Wait(0) == WAIT_OBJECT_0; })) {
    probe.Terminate(0);
    return -1;
  }
  DWORD code = 0;
  probe.GetExitCode(&code);
  return static_cast<int>(code);
}

// Frees every form when a test ends, passed or not.
struct FreeFormsAfterTest {
  ~FreeFormsAfterTest() { Application->FreeForms(); }
};

class TTestForm : public TForm {
 public:
  TTestForm() : TForm("TVclTestForm", Utf8ToCp932("テスト画面").c_str()) {}
};
