/*
 * Loads the main program's frame through the platform layer and checks what its resources put
 * there: title, menu and accelerator table. The layer is initialized and the resource set added
 * before LoadFrame, which takes resource 1000; the set is removed at the end, after the frame has
 * been told to exit.
 */
#include "resources/main_resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/afx/app_init.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/menu.h"
#include "tests/support/scratch_folder.h"

namespace {

// Counts a menu's commands, sub-menus included.
int CountCommands(CMenu* menu) {
  int n = 0;
  for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
    // A sub-menu counts only through its contents, and id 0, a separator, not at all.
    if (CMenu* sub = menu->GetSubMenu(i)) {
      n += CountCommands(sub);
    } else if (menu->GetMenuItemID(i) != 0) {
      ++n;
    }
  }
  return n;
}

TEST(MainResourcesTest, TheMainWindowLoadsItsTitleMenuAndAccelerators) {
  static ScratchFolder runtime;
  setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
  static int argc = 1;
  static char name[] = "test_resources";
  static char* argv[] = {name, nullptr};
  AfxInitLayer(argc, argv);
  AfxAddResourceSet(MainProgramResources());
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->LoadFrame(1000));
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "「Tesvane」Brenlowバージョン");
  CMenu* menu = frame->GetMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetMenuItemCount(), 11);
  CString text;
  menu->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, "LUMEX(&T)");
  // Three levels deep: 過去データ管理 > 株価ﾃﾞｰﾀ > 株価ﾃﾞｰﾀ表示・編集 > 週足.
  CMenu* past = menu->GetSubMenu(8);
  // Each level is asserted before the next call goes through it; positions count from 0, so the
  // path is 8, 1, 0, 1.
  ASSERT_NE(past, nullptr);
  ASSERT_NE(past->GetSubMenu(1), nullptr);
  ASSERT_NE(past->GetSubMenu(1)->GetSubMenu(0), nullptr);
  EXPECT_EQ(past->GetSubMenu(1)->GetSubMenu(0)->GetMenuItemID(1), 1198u);
  EXPECT_GT(CountCommands(menu), 120);
  ASSERT_NE(frame->m_hAccelTable, nullptr);
  EXPECT_EQ(frame->m_hAccelTable->entries.size(), 49u);
  frame->SendMessage(WM_COMMAND, ID_APP_EXIT);  // closes and deletes the frame
  AfxRemoveResourceSet(MainProgramResources());
}

}  // namespace
