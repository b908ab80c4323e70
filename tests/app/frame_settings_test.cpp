// The frame's settings sheet service: the sheet at the page asked for, its OK flag as the answer,
// and what OK left in memory saved when the frame goes and loaded by the next one.
#include <gtest/gtest.h>

#include "app/sys_env_sheet.h"
#include "app/sys_env_sheet_window.h"
#include "frame_fixture.h"
#include "frame_reception_fixture.h"
#include "protocol/messages.h"
#include "realtime/engine/board_layout.h"
#include "resources/frame_commands.h"

namespace {

using FrameSettingsTest = FrameFixture;

TEST_F(FrameSettingsTest, TheSheetsOkLastsUntilTheNextFrameAndCancelChangesNothing) {
  CVtr_Frame* frame = OpenFrame();
  const DWORD mode = g_boardLayout.displayMode;
  testhooks::QueueAnswer({.kind = testhooks::Kind::PropertySheet, .button = IDCANCEL, .fields = {{7138, "1"}}});
  EXPECT_FALSE(frame->OpenSettingsSheet(5));
  EXPECT_EQ(g_boardLayout.displayMode, mode);
  testhooks::QueueAnswer({.kind = testhooks::Kind::PropertySheet, .button = IDOK, .fields = {{7138, "1"}}});
  EXPECT_TRUE(frame->OpenSettingsSheet(5));
  EXPECT_EQ(testhooks::ShownSoFar().back().page, 5);
  EXPECT_EQ(g_boardLayout.displayMode, 0x2102u);
  frame->DestroyWindow();
  PumpPendingMessages();
  EXPECT_EQ(app_.GetProfileInt("DEduvi", "GraphMode", 0), 0x2102u);

  g_boardLayout.displayMode = 0x2101;
  frame = OpenFrame();
  EXPECT_EQ(g_boardLayout.displayMode, 0x2102u);
  UINT shown = 0;
  testhooks::QueueCallback([&](const testhooks::Shown& s) {
    shown = dynamic_cast<CSysEnvSheet*>(CWnd::FromHandle(s.window))->m_deduvi.IsDlgButtonChecked(7138);
    return IDCANCEL;
  });
  frame->OpenSettingsSheet(5);
  EXPECT_EQ(shown, static_cast<UINT>(BST_CHECKED));
}

using FrameSettingsEndTest = FrameReceptionTest;

// The frame destroyed while its settings sheet's loop runs (as the session's end destroys it and
// the sheet with it): on every road to the sheet nothing of the frame is touched afterwards, which
// the address sanitizer tells as a use of freed memory.
TEST_F(FrameSettingsEndTest, AFrameDestroyedInsideItsSettingsSheetIsTouchedNoMore) {
  const struct {
    const char* road;
    bool asked;  // a question comes first, answered はい
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } roads[] = {
      {"the settings menu", false, WM_COMMAND, ID_SETTINGS_TICKET, 0},
      {"the reception's start without a ticket", true, WM_COMMAND, ID_START_RECEIVE, 0},
      {"an account the service refused", true, WM_NORROW_FAILED, 21, 31000},
  };
  const auto ticket = SysEnv::Receive::code3;
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    CVtr_Frame* frame = Open();
    ScriptedCompanion companion;
    SysEnv::Receive::code3 = 0;
    const HWND self = frame->m_hWnd;
    if (r.asked) testhooks::QueueButton(IDYES);
    testhooks::QueueAnswer({.kind = testhooks::Kind::PropertySheet, .callback = [self](const testhooks::Shown&) {
                              CWnd::FromHandle(self)->DestroyWindow();
                              return IDCANCEL;
                            }});
    frame->SendMessage(r.message, r.wParam, r.lParam);
    EXPECT_FALSE(::IsWindow(self));
    EXPECT_EQ(testhooks::PendingAnswers(), 0u);
    frame_ = nullptr;  // deleted with its window
    PumpPendingMessages();
  }
  SysEnv::Receive::code3 = ticket;
}

}  // namespace
