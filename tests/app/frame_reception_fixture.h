// A main frame with a service account and the runtime folder of a scripted companion: the
// reception tests' frame.
#pragma once

#include <string>
#include <vector>

#include "frame_fixture.h"
#include "platform/win/message_queue.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"
#include "settings/sys_env.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/realtime/scripted_companion.h"

class FrameReceptionTest : public FrameFixture {
 protected:
  CVtr_Frame* Open() {
    CVtr_Frame* f = OpenFrame();
    g_hMainWnd = f->m_hWnd;
    g_bReceptionEnabled = 1;
    g_strServiceId = "member";
    g_strServicePassword = "secret";
    SysEnv::Receive::code3 = 1;
    testhooks::Reset();
    return f;
  }
  void TearDown() override {
    g_bReceiving = 0;
    g_nReceiveState = 0;
    g_bLoggedInOnce = 0;
    g_hMainWnd = 0;
    FrameFixture::TearDown();
  }
  std::string Status() const { return g_pImportManager->StatusText(); }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : testhooks::ShownSoFar()) texts.push_back(shown.text);
    return texts;
  }
  // The frame's handlers run for every report the log-in left queued.
  static void HandleQueuedReports() { PumpPendingMessages(); }
  // The frame's handlers run for the companion's reports as they come, until done holds.
  template <typename Done>
  static void ServeUntil(Done done) {
    while (!done()) {
      WaitForQueue(kLookMs);
      PumpPendingMessages();
    }
  }
  // The companion's answer to the log-in, taken by the frame as it comes.
  static void ServeLoginAnswer() {
    ServeUntil([] { return !g_pNorrowLink->LoginAwaited(); });
  }
  // How long a wait for an event sleeps between two looks where nothing wakes it.
  static constexpr DWORD kLookMs = 10;

  ScratchFolder runtime_;
  ScopedEnv runtimeEnv_{"TESVANE_RUNTIME_DIR", runtime_.path()};
};
