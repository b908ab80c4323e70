// The journal's filter bar: its fields, the pointer's frame and capture, the file field's command,
// the filter menus' choices by the mask table (an unchanged choice does nothing) and the year
// menus that follow the clock.
#include <gtest/gtest.h>

#include <vector>

#include "journal/deal_filter_bar.h"
#include "journal/engine/deal_book.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/popup_menu.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

constexpr int kRowHeight = 18;

// The asset window's place: it rebuilds the rows on 5100 and, as the frame, opens a file on 5202.
class BarHost : public CWnd {
 public:
  int rebuilds = 0;
  int opens = 0;

 protected:
  void OnRebuild() { ++rebuilds; }
  void OnOpenFile() { ++opens; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarHost, CWnd)
  ON_COMMAND(5100, OnRebuild)
  ON_COMMAND(5202, OnOpenFile)
END_MESSAGE_MAP()

class DealFilterBarTest : public testing::Test {
 protected:
  void SetUp() override {
    g_dealBook.filterMask = 0;
    g_dealBook.filterBuyYear = g_dealBook.filterSettleYear = 0;
    g_dealBook.listMode = 0;
    std::snprintf(g_dealBook.filePath, sizeof g_dealBook.filePath, "/home/u/Dealing/Data/売買2026.ddt");
    ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 900, 60}, nullptr, 0));
    font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    bar.SetListFont(&font, kRowHeight);
    ASSERT_TRUE(bar.Create(&host));
    bar.MoveWindow(0, 0, 900, kRowHeight + 6, TRUE);
    bar.UpdateWindow();
  }
  void TearDown() override {
    AfxSetPopupMenuChooser(nullptr);
    bar.DestroyWindow();
    host.DestroyWindow();
  }
  void Mouse(UINT message, CPoint at) { bar.SendMessage(message, 0, MAKELPARAM(at.x, at.y)); }
  CPoint Inside(int field) const { return CRect(bar.FieldRect(field)).CenterPoint(); }
  // Hovers over the field and clicks it, as the pointer does.
  void ClickField(int field) {
    Mouse(WM_MOUSEMOVE, Inside(field));
    Mouse(WM_LBUTTONDOWN, Inside(field));
    Mouse(WM_LBUTTONUP, Inside(field));
  }
  // Opens the field's menu and chooses the item with that text (none when it is missing); the
  // items shown are kept.
  void Choose(int field, const std::string& text) {
    AfxSetPopupMenuChooser([&](const CMenu& menu) -> UINT {
      shownItems.clear();
      UINT chosen = 0;
      for (const CMenu::Item& item : menu.items()) {
        shownItems.push_back(item.text.GetString());
        if (text == item.text.GetString()) chosen = item.id;
      }
      return chosen;
    });
    ClickField(field);
    PumpPendingMessages();  // the choice comes back as a posted command
  }
  std::string Value(int field) const {
    const char* caption = nullptr;
    return CDealFilterBar::GetFieldText(field, &caption);
  }
  // A pixel of the bar painted over, to see whether the bar paints again.
  void Mark() {
    CClientDC dc(&bar);
    dc.SetPixel(1, 1, 0x123456);
  }
  bool Marked() {
    CClientDC dc(&bar);
    return dc.GetPixel(1, 1) == 0x123456;
  }

  BarHost host;
  CFont font;
  CDealFilterBar bar;
  std::vector<std::string> shownItems;
};

TEST_F(DealFilterBarTest, MenuChoicesChangeTheMaskByItsTableAndAnUnchangedOneDoesNothing) {
  struct Case {
    DWORD mask;
    UINT id;
    DWORD expected;
  } cases[] = {
      {0x104, 1056, 0x004},          {0x204, 1057, 0x104},          {0x100, 1058, 0x200},
      {0x000, 1059, 0x400},          {0x4000104, 1072, 0x4000100},  {0x004, 1073, 0x002},
      {0x002, 1074, 0x004},          {0x100000, 1088, 0},           {0x200400, 1089, 0x100400},
      {0x000, 1090, 0x200000},       {0x3000000, 1104, 0x2000000},  {0x3000000, 1120, 0x1000000},
      {0x4000002, 1073, 0x4000002},  {0x200000, 1090, 0x200000},    {0x100, 1057, 0x100},
      {0x000, 1056, 0x000},          {0x000, 1115, 0x000},          {0x000, 1135, 0x000},
  };
  for (const Case& c : cases) {
    g_dealBook.filterMask = c.mask;
    host.rebuilds = 0;
    Mark();
    bar.SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(g_dealBook.filterMask, c.expected) << std::hex << c.mask << " " << std::dec << c.id;
    const bool changed = c.expected != c.mask;
    EXPECT_EQ(host.rebuilds, changed ? 1 : 0) << c.id;
    EXPECT_EQ(Marked(), !changed) << c.id << ": painted again only after a change";
  }
}

TEST_F(DealFilterBarTest, FieldsShowTheFileAndTheFilters) {
  const char* caption = nullptr;
  EXPECT_EQ(CDealFilterBar::GetFieldText(0, &caption), "売買2026.ddt");
  EXPECT_STREQ(caption, "ﾌｧｲﾙ名");
  for (int field = 1; field < CDealFilterBar::kFields; ++field) EXPECT_EQ(Value(field), "全て") << field;
  g_dealBook.filterMask = 0x3200402;
  g_dealBook.filterBuyYear = 2025;
  g_dealBook.filterSettleYear = 987;
  EXPECT_EQ(Value(1), "2025年");
  EXPECT_EQ(Value(2), " 987年");
  EXPECT_EQ(Value(3), "信用売り");
  EXPECT_EQ(Value(4), "決済");
  EXPECT_EQ(Value(5), "申告");
  g_dealBook.filterMask = 0x300106;  // no single choice in a group shows as all
  EXPECT_EQ(Value(3), "現物");
  EXPECT_EQ(Value(4), "全て");
  EXPECT_EQ(Value(5), "全て");
}

TEST_F(DealFilterBarTest, YearMenusStartAtThisYearAndAChosenYearOutlivesNewYear) {
  VirtualClock clock;
  ASSERT_TRUE(clock.SetLocal(2026, 12, 31, 23, 59));
  Choose(1, "2024年度");
  ASSERT_EQ(shownItems.size(), 11u);
  EXPECT_EQ(shownItems[0], "全て");
  EXPECT_EQ(shownItems[1], "2026年度");
  EXPECT_EQ(shownItems[10], "2017年度");
  EXPECT_EQ(g_dealBook.filterMask, 0x1000000u);
  EXPECT_EQ(g_dealBook.filterBuyYear, 2024);
  EXPECT_EQ(host.rebuilds, 1);
  EXPECT_EQ(bar.MenuYear(), 2026);

  ASSERT_TRUE(clock.SetLocal(2027, 1, 1, 0, 1));
  EXPECT_EQ(Value(1), "2024年");
  Choose(2, "2027年度");
  EXPECT_EQ(shownItems[1], "2027年度");
  EXPECT_EQ(g_dealBook.filterSettleYear, 2027);
  EXPECT_EQ(g_dealBook.filterMask, 0x3000000u);
  Choose(1, "2024年度");  // now the fourth year of the menu: the same choice
  EXPECT_EQ(g_dealBook.filterBuyYear, 2024);
  EXPECT_EQ(host.rebuilds, 2);
  Choose(1, "全て");
  EXPECT_EQ(g_dealBook.filterMask, 0x2000000u);
  EXPECT_EQ(g_dealBook.filterBuyYear, 2024);  // kept for the next time the filter is on
  EXPECT_EQ(host.rebuilds, 3);
}

TEST_F(DealFilterBarTest, ThePointerFramesTheFieldUnderItHoldsTheCaptureAndTheFileFieldOpensAFile) {
  EXPECT_EQ(bar.HotField(), -1);
  Mouse(WM_MOUSEMOVE, Inside(3));
  EXPECT_EQ(bar.HotField(), 3);
  EXPECT_EQ(CWnd::GetCapture(), &bar);
  Mouse(WM_MOUSEMOVE, Inside(5));
  EXPECT_EQ(bar.HotField(), 5);
  // Past the last field, and then off the bar altogether (seen because of the capture).
  Mouse(WM_MOUSEMOVE, CPoint(bar.FieldRect(5).right + 5, 4));
  EXPECT_EQ(bar.HotField(), -1);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  Mouse(WM_MOUSEMOVE, Inside(4));
  Mouse(WM_MOUSEMOVE, CPoint(-10, 200));
  EXPECT_EQ(bar.HotField(), -1);

  // A release without a press on the field does nothing; a click on the file name opens a file.
  Mouse(WM_MOUSEMOVE, Inside(0));
  Mouse(WM_LBUTTONUP, Inside(0));
  EXPECT_EQ(host.opens, 0);
  Mouse(WM_LBUTTONDOWN, Inside(0));
  Mouse(WM_LBUTTONUP, Inside(0));
  EXPECT_EQ(host.opens, 1);
  // A menu closed without a choice changes nothing.
  Choose(4, "");
  EXPECT_EQ(shownItems, (std::vector<std::string>{"全て", "決済", "保有"}));
  EXPECT_EQ(host.rebuilds, 0);
}

TEST_F(DealFilterBarTest, FieldsFollowOneAnotherAndTheIndividualListAddsTheIssueLine) {
  PictureFolder pictures;
  EXPECT_EQ(UnshownInSavedPicture(&bar, pictures + "journal-filter-bar.png"), "");
  EXPECT_EQ(bar.FieldRect(0).left, 2);
  for (int field = 0; field < CDealFilterBar::kFields; ++field) {
    const RECT& r = bar.FieldRect(field);
    EXPECT_EQ(r.top, 2) << field;
    EXPECT_EQ(r.bottom - r.top, kRowHeight + 2) << field;
    if (field > 0) {
      EXPECT_EQ(r.left, bar.FieldRect(field - 1).right) << field;
    }
  }
  auto lowerHalf = [&] {
    std::vector<COLORREF> pixels;
    CClientDC dc(&bar);
    for (int x = 2; x < 300; ++x) pixels.push_back(dc.GetPixel(x, 2 * kRowHeight));
    return pixels;
  };
  bar.MoveWindow(0, 0, 900, 2 * kRowHeight + 10, TRUE);
  bar.UpdateWindow();
  const auto overall = lowerHalf();
  g_dealBook.listMode = 1;
  g_dealBook.singleMarket = 5;
  g_dealBook.singleCode = 4321;
  std::snprintf(g_dealBook.singleName, sizeof g_dealBook.singleName, "テスト");
  bar.Invalidate();
  bar.UpdateWindow();
  EXPECT_EQ(UnshownInSavedPicture(&bar, pictures + "journal-filter-bar-individual.png"), "");
  EXPECT_NE(lowerHalf(), overall);
  // The issue line takes no clicks.
  Mouse(WM_MOUSEMOVE, CPoint(20, 2 * kRowHeight));
  EXPECT_EQ(bar.HotField(), -1);
  g_dealBook.listMode = 0;
}

}  // namespace
