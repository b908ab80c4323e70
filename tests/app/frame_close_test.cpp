// The main frame's close sequence: the import question, the folder questions, the placement and
// the settings written on the way out, and the globals it leaves.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/afx/screen.h"
#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "journal/asset_wnd.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/verar_eduvi_wnd.h"
#include "libs/authstore/authstore.h"
#include "platform/win/message_queue.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "settings/profile_settings.h"
#include "settings/sys_env.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/loop_host.h"
#include "tests/support/picture_folder.h"
#include "tests/support/thread_mount.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/x_input.h"

namespace {

using FrameCloseTest = FrameFixture;

TEST_F(FrameCloseTest, NoToTheImportQuestionKeepsTheProgramRunning) {
  CVtr_Frame* f = OpenFrame();
  struct Case {
    DWORD importState;
    bool marginWeek;
    const char* kind;
  };
  const Case cases[] = {{CMaintInfoWnd::IMPORT_JOB_RUNS, false, "株価データ"},
                        {0, true, "信用残データ"},
                        {CMaintInfoWnd::IMPORT_WAITING, true, "株価データ および 信用残データ"}};
  for (const Case& c : cases) {
    g_pImportManager->m_importState = c.importState;
    g_pImportManager->m_marginImport = c.marginWeek;
    testhooks::QueueButton(IDNO);
    f->SendMessage(WM_CLOSE);
    ASSERT_NE(f->m_hWnd, 0u);
    EXPECT_EQ(g_bClosing, 0);
    auto shown = testhooks::ShownSoFar();
    EXPECT_EQ(Cp932Text(shown.back().text), Cp932Text(std::string(c.kind) + "の取り込み中です。終了しますか？"));
    EXPECT_EQ(shown.back().buttons, MB_YESNO);
  }
  g_pImportManager->m_importState = 0;
  g_pImportManager->m_marginImport = false;
}

TEST_F(FrameCloseTest, CloseSavesPlacementAndSettingsAndReleasesEveryChild) {
  CVtr_Frame* f = OpenFrame();
  f->SendMessage(WM_COMMAND, 1124);
  f->SendMessage(WM_CLOSE);
  frame_ = nullptr;  // the frame deleted itself with its window
  EXPECT_EQ(g_bClosing, 1);
  EXPECT_EQ(g_pImportManager, nullptr);
  EXPECT_EQ(g_pVerarEduviView, nullptr);
  EXPECT_EQ(g_pNorrowLink, nullptr);
  RECT work = AfxWorkArea();
  int v[8] = {};
  ASSERT_EQ(std::sscanf(app_.GetProfileString("Common", "FrmRect", "").GetString(), "%d,%d,%d,%d,%d,%d,%d,%d", &v[0],
                        &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]),
            8);
  EXPECT_EQ(std::vector<int>(v, v + 8), (std::vector<int>{0, 108, v[2], work.bottom - work.top, 0, 108, 0, 108}));
  EXPECT_EQ(app_.GetProfileInt("Common", "FrmShowCmd", -1), static_cast<UINT>(SW_SHOWNORMAL));
  // The shown view (F4, bits 0x800) is stored for the next start.
  EXPECT_EQ(app_.GetProfileInt("Common", "ChildWndFlg", 0) & 0xFF00, 0x800u);
  EXPECT_TRUE(scratch_.Has("data/Sysdt/RealTime.Dat"));
  g_bClosing = 0;
}

// A settings folder that cannot be written fails the journal's settings and then the program's at
// the end: one box tells both, naming the settings file once, and the service-account store.
TEST_F(FrameCloseTest, SettingsThatCannotBeWrittenAtTheEndAreToldInOneBox) {
  CVtr_Frame* f = OpenFrame();
  ASSERT_NE(g_pAssetView, nullptr);
  testhooks::Reset();
  {
    ReadOnlyFolder locked(scratch_.path());
    testhooks::QueueButton(IDOK);
    f->SendMessage(WM_CLOSE);
    frame_ = nullptr;  // the frame deleted itself with its window
  }
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, kProfileAppName);
  const std::string text = shown[0].text;  // the scratch folder's path is ASCII, CP932 alike
  EXPECT_EQ(text.find("設定を保存できませんでした。前回の設定が残っています。"), 0u) << Cp932ToUtf8(text);
  const std::size_t registry = text.find(RegistryFilePath());
  ASSERT_NE(registry, std::string::npos) << Cp932ToUtf8(text);
  EXPECT_EQ(text.find(RegistryFilePath(), registry + 1), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find(AuthStoreFilePath()), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find("EACCES"), std::string::npos) << Cp932ToUtf8(text);
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {  // the program's end, which this test has no use for
  }
  g_bClosing = 0;
}

// On a read-only file system each file's reason says so, as a refused permission says EACCES.
TEST_F(FrameCloseTest, SettingsOnAReadOnlyFileSystemAreToldAsSuch) {
  CVtr_Frame* f = OpenFrame();
  testhooks::Reset();
  // The settings files in a folder of their own, which the file system then refuses to change.
  const std::string settings = scratch_.path() + "/settings";
  std::filesystem::create_directory(settings);
  std::filesystem::copy_file(RegistryFilePath(), settings + "/" + std::filesystem::path(RegistryFilePath()).filename().string());
  SetRegistryFolder(settings);
  SetAuthStoreFolder(settings.c_str());
  {
    ThreadMount locked(ThreadMount::kReadOnly, settings);
    if (!locked.ready()) GTEST_SKIP() << "no right to mount here";
    testhooks::QueueButton(IDOK);
    f->SendMessage(WM_CLOSE);
    frame_ = nullptr;
  }
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  const std::string text = shown[0].text;
  const std::string reason = "\n読み出し専用のファイルシステムです。(EROFS, 30)\n";
  for (const std::string& file : {RegistryFilePath(), AuthStoreFilePath()}) {
    EXPECT_NE(text.find(file + reason), std::string::npos) << Cp932ToUtf8(text);
  }
  EXPECT_EQ(text.find("未定義エラー"), std::string::npos) << Cp932ToUtf8(text);
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
  }
  g_bClosing = 0;
  SetRegistryFolder(scratch_.path());
  SetAuthStoreFolder(scratch_.path().c_str());
}

TEST_F(FrameCloseTest, PendingFolderChangesAreAskedAndCancelKeepsTheCurrentFolder) {
  OpenFrame();
  const std::string current = theIssueTable.PriceFolder;
  std::strcpy(g_szPriceFolderNew, "/elsewhere/price/");
  std::strcpy(g_szMarginFolderNew, theIssueTable.MarginFolder);
  testhooks::QueueButton(IDCANCEL);
  frame_->SendMessage(WM_CLOSE);
  frame_ = nullptr;
  auto shown = testhooks::ShownSoFar();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(Cp932Text(shown.back().text),
            Cp932Text("株価データ記録先フォルダの設定が変更されています。\n\n" + current +
                      "　　→　　/elsewhere/price/\n\n記録先を変更しますか？"));
  EXPECT_EQ(shown.back().buttons, MB_OKCANCEL);
  EXPECT_EQ(shown.back().icon, MB_ICONQUESTION);
  EXPECT_STREQ(g_szPriceFolderNew, current.c_str());
  g_bClosing = 0;
}

using FrameCloseOnX = FrameFixture;

// Closing with a settings folder that cannot be written: the one box telling of it comes up and
// takes Enter before the program's end is posted, which would close it unseen.
TEST_F(FrameCloseOnX, AFailedSettingsSaveIsShownBeforeTheProgramEnds) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  CVtr_Frame* f = OpenFrame();
  app_.m_pMainWnd = f;
  f->SetForegroundWindow();
  const std::string title = Cp932ToUtf8(kProfileAppName);
  PictureFolder pictures;
  std::atomic<bool> seen{false};
  std::atomic<bool> journalSeen{false};
  LoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  {
    ReadOnlyFolder locked(scratch_.path());
    WithoutScript real;
    XDriver driver([&](XInput& x) {
      const bool focused = x.WaitForFocus(title);
      const unsigned long frameWindow = x.FocusWindow();
      host.PostMessage(LoopHost::WM_END_LOOP);
      ASSERT_TRUE(focused);
      // One box tells the journal's settings and the program's: no box of the journal's own.
      const std::string journalBox = Cp932ToUtf8("株式資産管理");
      ASSERT_TRUE(x.WaitUntil([&] {
        if (x.FocusWindow() == frameWindow) return false;
        if (x.FocusTitle() == journalBox) {
          journalSeen = true;
          x.Key("Return");
        }
        return (seen = x.FocusWindow() != frameWindow && x.FocusTitle() == title);
      }));
      if (!seen) return;
      ASSERT_TRUE(x.WaitIdle());
      CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "settings-not-saved-x.png");
      x.Key("Return");
      // The program's end comes with no box after it.
      EXPECT_TRUE(x.WaitWindowGone(title));
    });
    // The frame in front with the keys, as a person would close it.
    host.loop.Run(f, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "frame loop");
    f->SendMessage(WM_CLOSE);
    driver.Join();
  }
  host.DestroyWindow();
  frame_ = nullptr;  // the frame deleted itself with its window
  EXPECT_TRUE(seen) << "the failed save was not shown";
  EXPECT_FALSE(journalSeen) << "a second box told the same failed save";
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {  // the program's end, which this test has no use for
  }
}

}  // namespace
