// The frame's settings sheet service: the sheet at the page asked for, its OK flag as the answer,
// and what OK left in memory saved when the frame goes and loaded by the next one.
#include <gtest/gtest.h>

#include "app/sys_env_sheet.h"
#include "app/sys_env_sheet_window.h"
#include "frame_fixture.h"
#include "realtime/engine/board_layout.h"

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

}  // namespace
