// The main frame's two button bars and the group selector, kept in step with the shown view.
#include <set>

#include "analysis/engine/bda_mgr.h"
#include "frame_fixture.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/reception_state.h"
#include "settings/sys_env.h"
#include "widgets/bitmap_button_bar.h"

namespace {

using FrameBarsTest = FrameFixture;

// Gives slot numbers, not command numbers. Empty slots and items with BBI_HIDDEN are left out.
std::set<int> ShownSlots(const CBitmapButtonBar* bar) {
  std::set<int> shown;
  for (int i = 0; i < CBitmapButtonBar::kMaxItems; ++i) {
    const ButtonBarItem* item = bar->Item(i);
    if (item != nullptr && !(item->flags & BBI_HIDDEN)) shown.insert(i);
  }
  return shown;
}

// Hidden items count too, so the result does not depend on the view shown.
int ItemCount(const CBitmapButtonBar* bar) {
  int count = 0;
  for (int i = 0; i < CBitmapButtonBar::kMaxItems; ++i) count += bar->Item(i) != nullptr ? 1 : 0;
  return count;
}

// Both ends belong to the range: Range(42, 44) is 42, 43 and 44.
std::set<int> Range(int first, int last) {
  std::set<int> slots;
  for (int i = first; i <= last; ++i) slots.insert(i);
  return slots;
}

// The command must be on the bar, because the slot found is used directly.
bool IsChecked(const CBitmapButtonBar* bar, UINT command) {
  return (bar->Item(bar->FindById(command))->flags & BBI_CHECKED) != 0;
}

// Replaces the view bits and keeps the other flags. The bars change in UpdateViewButtons, so
// setting the flags alone would show nothing.
void ShowView(CVtr_Frame* f, DWORD view) {
  f->m_viewFlags = (f->m_viewFlags & ~kViewBits) | view;
  f->UpdateViewButtons();
}

TEST_F(FrameBarsTest, BarsHoldTheirItemsAndTheSelectorSitsInATallEnoughBar) {
  CVtr_Frame* f = OpenFrame();
  ASSERT_NE(f->m_pMainBar, nullptr);
  ASSERT_NE(f->m_pViewBar, nullptr);
  EXPECT_EQ(ItemCount(f->m_pMainBar), 13);
  EXPECT_EQ(ItemCount(f->m_pViewBar), 47);
  EXPECT_EQ(f->m_pMainBar->m_thickness, 48);
  EXPECT_GE(f->m_pViewBar->m_thickness, 30);
  EXPECT_EQ(f->m_pViewBar->Item(41)->commandId, 1226u);
  EXPECT_EQ(f->m_pViewBar->Item(41)->bitmapId, 4011u);

  // The selector lists every group and lies inside the bar, whose height it keeps.
  ASSERT_NE(f->m_groupCombo.GetSafeHwnd(), 0u);
  EXPECT_EQ(f->m_groupCombo.GetDlgCtrlID(), 1080);
  EXPECT_EQ(f->m_groupCombo.GetCount(), g_issueGroupList.GetCount());
  CRect combo;
  f->m_groupCombo.GetWindowRect(&combo);
  // The selector's rectangle comes in screen coordinates and has to be relative to the bar before
  // it can be compared with the bar's thickness.
  f->m_pViewBar->ScreenToClient(&combo);
  EXPECT_EQ(combo.left, 4);
  EXPECT_EQ(combo.Width(), 146);
  EXPECT_GE(combo.top, 0);
  EXPECT_LE(combo.bottom, f->m_pViewBar->m_thickness);
  EXPECT_TRUE(f->m_groupCombo.IsWindowVisible());
}

TEST_F(FrameBarsTest, EachViewShowsItsOwnItemsOfTheTopBar) {
  CVtr_Frame* f = OpenFrame();
  ShowView(f, kViewAsset);
  // Slot 29 is missing on purpose: the asset view shows 12 to 28 and 30, while the board shows 29
  // as well.
  std::set<int> asset = Range(12, 28);
  asset.insert({30, 45, 46});
  EXPECT_EQ(ShownSlots(f->m_pViewBar), asset);
  EXPECT_FALSE(f->m_groupCombo.IsWindowVisible());
  EXPECT_TRUE(IsChecked(f->m_pMainBar, 1123));
  EXPECT_FALSE(IsChecked(f->m_pMainBar, 1121));

  ShowView(f, kViewMarket);
  EXPECT_EQ(ShownSlots(f->m_pViewBar), Range(42, 44));

  ShowView(f, kViewBoard);
  std::set<int> board = Range(0, 11);
  for (int slot : {25, 26, 27, 28, 29, 30, 35, 36, 37, 38, 39, 40, 41}) board.insert(slot);
  EXPECT_EQ(ShownSlots(f->m_pViewBar), board);
  EXPECT_TRUE(f->m_groupCombo.IsWindowVisible());
  EXPECT_TRUE(IsChecked(f->m_pMainBar, 1121));
  // Without journal records the tidy-up and delete buttons stay disabled.
  ShowView(f, kViewAsset);
  EXPECT_TRUE(f->m_pViewBar->Item(15)->flags & BBI_DISABLED);
  EXPECT_TRUE(f->m_pViewBar->Item(22)->flags & BBI_DISABLED);
}

TEST_F(FrameBarsTest, CheckMarksFollowTheBarKindAndTheReceptionState) {
  CVtr_Frame* f = OpenFrame();
  const struct {
    SHORT kind;
    bool day, week, month;
  } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}, {3, false, false, false}};
  // Kinds 0, 1 and 2 tick day, week and month. Kind 3 has no button here, so all three must be
  // cleared, including the month mark left by the case before.
  for (const auto& c : cases) {
    SysEnv::Common::ActiveDat = c.kind;
    f->UpdateBarKindButtons();
    EXPECT_EQ(IsChecked(f->m_pViewBar, 1126), c.day) << c.kind;
    EXPECT_EQ(IsChecked(f->m_pViewBar, 1127), c.week) << c.kind;
    EXPECT_EQ(IsChecked(f->m_pViewBar, 1128), c.month) << c.kind;
  }
  SysEnv::Common::ActiveDat = 0;

  // The same item is read after every update, so the button has to be changed in place.
  const ButtonBarItem* receive = f->m_pMainBar->Item(0);
  g_bReceiving = 1;
  f->UpdateReceiveButton();
  EXPECT_TRUE(receive->flags & BBI_CHECKED);
  EXPECT_EQ(receive->bitmapId, 1501u);
  g_bReceiving = 0;
  f->UpdateReceiveButton();
  EXPECT_FALSE(receive->flags & BBI_CHECKED);
  EXPECT_EQ(receive->bitmapId, 1500u);

  // Without the status panel the switch cannot be used.
  g_pImportManager->DestroyWindow();
  // The pointer is cleared after the delete because UpdateReceiveButton tells by it that the panel
  // is gone.
  delete g_pImportManager;
  g_pImportManager = nullptr;
  f->UpdateReceiveButton();
  EXPECT_TRUE(receive->flags & BBI_DISABLED);
  EXPECT_EQ(receive->bitmapId, 1500u);
}

TEST_F(FrameBarsTest, SelectorShowsTheActiveGroupOrTheFirstOrNoneDuringASearchResult) {
  CVtr_Frame* f = OpenFrame();
  // The test selects the group at index 1, so it needs at least two groups.
  ASSERT_GE(g_issueGroupList.GetCount(), 2);
  char second[kGroupNameBytes];
  ASSERT_TRUE(g_issueGroupList.GetName(1, second));
  theIssueTable.CurrentGroupName = second;
  f->FillGroupCombo();
  EXPECT_EQ(f->m_groupCombo.GetCurSel(), 1);

  // A saved group that is gone gives way to the first group.
  theIssueTable.CurrentGroupName = "消えたグループ";
  f->FillGroupCombo();
  EXPECT_EQ(f->m_groupCombo.GetCurSel(), 0);
  // The missing name is also replaced in the table itself, so the selector and the current group
  // agree again.
  EXPECT_EQ(theIssueTable.CurrentGroupName, kBuiltInGroupNames[0]);

  // A search result belongs to no group, so the selector shows none while this is set. The manager
  // is global, hence the reset below.
  g_pBDAMgr->searchApplied = 1;
  f->FillGroupCombo();
  EXPECT_EQ(f->m_groupCombo.GetCurSel(), CB_ERR);
  g_pBDAMgr->searchApplied = 0;
}

}  // namespace
