#include "app/info_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/resources.h"
#include "platform/afx/screen.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "realtime/reception_state.h"
#include "resources/bar_resources.h"
#include "resources/panel_pictures.h"
#include "settings/sys_env.h"
#include "tests/app/bmp_fixture.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

constexpr int kShippedWidth = 66;
const UINT kFileButtonIds[] = {IDC_SUPPORT_PRODUCT, IDC_SUPPORT_SERVICE, IDC_QUERY1, IDC_QUERY2, IDC_QUERY3};

// The main window stand-in: records the commands the panel posts.
class Frame : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnQuery(UINT id) { commands.push_back(id); }
};

BEGIN_MESSAGE_MAP(Frame, CWnd)
  ON_COMMAND_RANGE(1081, 1083, OnQuery)
END_MESSAGE_MAP()

class InfoPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    std::snprintf(theIssueTable.ProgramFolder, sizeof theIssueTable.ProgramFolder, "%s/", folder.path().c_str());
    CopyToZeroField(theIssueTable.OwnFolder, theIssueTable.ProgramFolder);
    // The pictures that ship with the program, written as the build writes them.
    for (const PanelPictureFile& file : PanelPictureFiles()) {
      CBitmap bitmap;
      const Pictogram& p = file.picture;
      ASSERT_TRUE(bitmap.CreateBitmap(p.width(), p.height(), 1, 32, p.Pixels().data()));
      ASSERT_TRUE(bitmap.SaveBmpFile((folder + file.name).c_str()));
    }
    SysEnv::HomeTrade::HomeTradeFlg = 1;
    SysEnv::HomeTrade::BmpPath[0] = '\0';
    ASSERT_TRUE(frame.Create(kAfxWndClass, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 600}, nullptr, 0));
  }
  void TearDown() override {
    panel.reset();
    frame.DestroyWindow();
    EXPECT_EQ(testhooks::PendingAnswers(), 0u);
    testhooks::Reset();
  }
  void MakePanel(int width = 74) {
    panel = std::make_unique<CVtr_InfoPanel>(&frame);
    ASSERT_NE(panel->m_hWnd, 0u);
    panel->MoveWindow(0, 0, width, 560);
    panel->UpdateWindow();
  }
  RECT ButtonRect(UINT id) const {
    CRect r;
    panel->Button(id)->GetWindowRect(&r);
    panel->ScreenToClient(&r);
    return r;
  }
  void SetBmpPath(const std::string& path) {
    std::snprintf(SysEnv::HomeTrade::BmpPath, sizeof SysEnv::HomeTrade::BmpPath, "%s", path.c_str());
  }
  static int BitmapWidth(CButton* button) {
    BITMAP info{};
    return button != nullptr && button->GetBitmap() != nullptr && button->GetBitmap()->GetBitmap(&info)
               ? info.bmWidth
               : 0;
  }

  ScratchFolder folder;
  Frame frame;
  std::unique_ptr<CVtr_InfoPanel> panel;
};

TEST_F(InfoPanelTest, ButtonsStandInAColumnCentredOnThePanel) {
  struct Place {
    UINT id;
    int top;
  };
  const Place places[] = {{IDC_HOMETRADE, 194}, {IDC_SUPPORT_PRODUCT, 239}, {IDC_SUPPORT_SERVICE, 284},
                          {IDC_QUERY1, 364},    {IDC_QUERY2, 409},          {IDC_QUERY3, 454}};
  MakePanel(74);
  for (int width : {74, 101}) {
    panel->MoveWindow(0, 0, width, 560);
    panel->UpdateWindow();
    const int left = width / 2 - 35;
    EXPECT_EQ(panel->CenterX(), width / 2);
    for (const Place& p : places) {
      const RECT r = ButtonRect(p.id);
      EXPECT_EQ(r.left, left) << p.id;
      EXPECT_EQ(r.top, p.top) << p.id;
      EXPECT_EQ(r.right - r.left, 70) << p.id;
      EXPECT_EQ(r.bottom - r.top, 45) << p.id;
    }
  }
  for (UINT id : kFileButtonIds) EXPECT_EQ(BitmapWidth(panel->Button(id)), kShippedWidth) << id;
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST_F(InfoPanelTest, HomeTradeButtonFollowsItsSettingsAtTheNextPaint) {
  MakePanel();
  BITMAP builtIn{};
  ASSERT_TRUE(panel->Button(IDC_HOMETRADE)->GetBitmap()->GetBitmap(&builtIn));
  // A picture file of the user's replaces the built-in one.
  folder.Put("mine.bmp", MakeBmp({64, 40, 24}));
  SetBmpPath(folder + "mine.bmp");
  panel->Invalidate();
  panel->UpdateWindow();
  EXPECT_EQ(BitmapWidth(panel->Button(IDC_HOMETRADE)), 64);
  // A damaged one falls back to the built-in picture without a word.
  std::string damaged = MakeBmp({64, 40, 24});
  damaged.resize(damaged.size() / 2);
  folder.Put("damaged.bmp", damaged);
  SetBmpPath(folder + "damaged.bmp");
  panel->Invalidate();
  panel->UpdateWindow();
  PumpPendingMessages();
  EXPECT_EQ(BitmapWidth(panel->Button(IDC_HOMETRADE)), builtIn.bmWidth);
  // Switched off, the button goes; the others stay as they are.
  SysEnv::HomeTrade::HomeTradeFlg = 0;
  panel->Invalidate();
  panel->UpdateWindow();
  EXPECT_EQ(panel->Button(IDC_HOMETRADE), nullptr);
  for (UINT id : kFileButtonIds) EXPECT_EQ(BitmapWidth(panel->Button(id)), kShippedWidth) << id;
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST_F(InfoPanelTest, PicturesThatFailToLoadAreReportedButNeverFromInsideAPaint) {
  // Two files missing and one damaged: one box each while the panel is made.
  std::filesystem::remove(folder + "lumex-spt2.bmp");
  std::filesystem::remove(folder + "query2.bmp");
  folder.Put("query3.bmp", "BM not a picture");
  for (int i = 0; i < 3; ++i) testhooks::QueueButton(IDOK);
  MakePanel();
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(Cp932Text(shown[0].text), Cp932Text("ﾋﾞｯﾄﾏｯﾌﾟのﾛｰﾄﾞに失敗しました。"));
  EXPECT_EQ(shown[0].buttons, static_cast<UINT>(MB_OK));
  EXPECT_NE(panel->Button(IDC_SUPPORT_SERVICE), nullptr);  // the button stays, without a picture
  EXPECT_EQ(panel->Button(IDC_SUPPORT_SERVICE)->GetBitmap(), nullptr);

  // Without the built-in picture a home-trade button made during a paint reports after it.
  testhooks::Reset();
  AfxRemoveResourceSet(ToolBarResources());
  SetBmpPath(folder + "missing.bmp");
  panel->Invalidate();
  panel->UpdateWindow();
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  testhooks::QueueButton(IDOK);
  PumpPendingMessages();
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar()[0].text), Cp932Text("ﾎｰﾑﾄﾚｰﾄﾞﾋﾞｯﾄﾏｯﾌﾟのﾛｰﾄﾞに失敗しました。"));
  AfxAddResourceSet(ToolBarResources());
}

TEST_F(InfoPanelTest, StatusBoxCountsTheCodedIssues) {
  char lines[11][16];
  CVtr_InfoPanel::StatusLines(lines);
  const char* const empty[11] = {"受信状況", "登録銘柄", "     0", "進行状況", "     0", "受信完了",
                                 "     0",   "未受信",   "     0", "ｱﾗｰﾑ設定", "     0"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Cp932Text(lines[i]), Cp932Text(empty[i])) << i;

  // Three coded issues (two received, one with its alarm on) and one without a code.
  for (SHORT i = 0; i < 4; ++i) ASSERT_EQ(AllocIssueSlot(i), 1u);
  IssueEntryTable[0]->status = 0x0001;
  IssueEntryTable[1]->status = 0x0201;
  IssueEntryTable[2]->alarmFlags = 0x01;
  IssueEntryTable[3]->status = 0x0001;
  theIssueTable.IssueCount = 4;
  theIssueTable.CodedIssueCount = 3;
  g_nUpdatedIssueTotal = 12;
  CVtr_InfoPanel::StatusLines(lines);
  const char* const counts[5] = {"     3", "    12", "     2", "     1", "     1"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Cp932Text(lines[2 + 2 * i]), Cp932Text(counts[i])) << i;

  // Each of the eleven lines is drawn in the (black) window-text colour inside the framed box;
  // smoothed glyph edges are dark grey.
  auto dark = [](COLORREF c) { return GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80; };
  MakePanel();
  CClientDC dc(panel.get());
  const int cx = panel->CenterX();
  for (int line = 0; line < 11; ++line) {
    bool ink = false;
    for (int y = 14 + 15 * line; y < 29 + 15 * line && !ink; ++y) {
      for (int x = cx - 30; x < cx + 30 && !ink; ++x) ink = dark(dc.GetPixel(x, y));
    }
    EXPECT_TRUE(ink) << "line " << line;
  }
  EXPECT_EQ(dc.GetPixel(10, 188), GetSysColor(COLOR_BTNFACE));  // between the box and the buttons

  EXPECT_EQ(UnshownInSavedPicture(panel.get(), PictureFolder() + "info-panel.png"), "");

  for (SHORT i = 0; i < 4; ++i) FreeIssueSlot(i);
  theIssueTable.IssueCount = theIssueTable.CodedIssueCount = 0;
  g_nUpdatedIssueTotal = 0;
}

TEST_F(InfoPanelTest, AQuoteBlockRedrawsOnlyTheStatusLinesThatChanged) {
  MakePanel();
  CClientDC dc(panel.get());
  const int cx = panel->CenterX();
  // A mark on the face of a line's place, beside its text: on the registered count's line and on
  // the progress count's, which the block moves on.
  auto mark = [&](int line) { return POINT{cx + 27, 17 + 15 * line}; };
  const COLORREF red = RGB(255, 0, 0), face = GetSysColor(COLOR_BTNFACE);
  for (int line : {2, 4}) {
    ASSERT_EQ(dc.GetPixel(mark(line).x, mark(line).y), face) << line;
    dc.SetPixel(mark(line).x, mark(line).y, red);
  }
  g_nUpdatedIssueTotal = 4000;
  panel->RepaintNow();  // what each block's hand-out asks of the panel
  EXPECT_EQ(dc.GetPixel(mark(4).x, mark(4).y), face);
  EXPECT_EQ(dc.GetPixel(mark(2).x, mark(2).y), red);
  // The new count is drawn over the old one's place, not beside it.
  char lines[11][16];
  CVtr_InfoPanel::StatusLines(lines);
  EXPECT_EQ(Cp932Text(lines[4]), Cp932Text("  4000"));
  bool ink = false;
  for (int y = 14 + 15 * 4; y < 29 + 15 * 4 && !ink; ++y) {
    for (int x = cx - 30; x < cx + 30 && !ink; ++x) ink = GetRValue(dc.GetPixel(x, y)) < 0x80;
  }
  EXPECT_TRUE(ink);

  // Nothing changed: nothing drawn.
  dc.SetPixel(mark(4).x, mark(4).y, red);
  panel->RepaintNow();
  EXPECT_EQ(dc.GetPixel(mark(4).x, mark(4).y), red);
  g_nUpdatedIssueTotal = 0;
}

TEST_F(InfoPanelTest, QueryButtonsAskTheMainWindowForTheBuiltInQueries) {
  MakePanel();
  for (UINT id : {IDC_QUERY1, IDC_QUERY2, IDC_QUERY3}) panel->Button(id)->Click();
  PumpPendingMessages();
  EXPECT_EQ(frame.commands, (std::vector<UINT>{1081, 1082, 1083}));
}

TEST_F(InfoPanelTest, ViewerGetsTheAddressAsOneArgumentAndAFailedStartIsReported) {
  MakePanel();
  testhooks::QueueButton(IDOK);
  panel->OpenUrlInSolvik(kProductSupportUrl);  // no viewer in the program folder
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  const testhooks::Shown box = testhooks::ShownSoFar()[0];
  EXPECT_EQ(Cp932Text(box.text), Cp932Text("サポートページの起動に失敗しました"));
  EXPECT_EQ(Cp932Text(box.caption), Cp932Text("「Tesvane」Brenlowバージョン"));
  EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONEXCLAMATION));

  // A stand-in viewer that writes down its arguments and its window's placement, and ends. It is
  // started from the program's own folder, not from the stored "ModulePath".
  CopyToZeroField(theIssueTable.ProgramFolder, "/opt/elsewhere/");
  const std::string args = folder + "args.txt";
  folder.Put("Solvik", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" \"$TESVANE_START_PLACEMENT\" > '" + args + "'\n");
  std::filesystem::permissions(folder + "Solvik", std::filesystem::perms::owner_all);
  panel->OpenUrlInSolvik("https://example.test/a b;c");
  for (int i = 0; i < 200 && !std::filesystem::exists(args); ++i) Sleep(10);
  std::string written;
  for (int i = 0; i < 200 && written.empty(); ++i) {
    std::getline(std::ifstream(args), written);
    if (written.empty()) Sleep(10);
  }
  const RECT work = AfxWorkArea();
  EXPECT_EQ(written, "1|https://example.test/a b;c|20,120,780," + std::to_string(work.bottom - work.top - 130) + "|");
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);
}

}  // namespace
