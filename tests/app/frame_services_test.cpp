// The main frame's numbered messages and services.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/registry.h"
#include "realtime/norrow_link.h"
#include "service_account.h"
#include "settings/profile_settings.h"
#include "settings/sys_env.h"
#include "tests/support/cp932_printer.h"

namespace {

using FrameServicesTest = FrameFixture;

// Messages 214 and 223 open a box and return its button, while 230 and 200 return 0 without one;
// four calls therefore leave two boxes. The caption depends on the number: 214 has its own, 223
// the product title.
TEST_F(FrameServicesTest, NumberedMessagesShowTheirTextAndCaption) {
  CVtr_Frame* f = OpenFrame();
  testhooks::Reset();
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(f->ShowMessage(214), IDOK);
  EXPECT_EQ(f->ShowMessage(223), IDOK);
  EXPECT_EQ(f->ShowMessage(230), 0);
  EXPECT_EQ(f->ShowMessage(200), 0);
  auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Cp932Text(shown[0].text),
            Cp932Text("ザラバデータファイルのオープンに失敗しました。\n\nザラバデータは，記録されません。\nファイルが壊れてしまったか，或いは，ディスクの残り容量が\n不足している可能性があります。確認して下さい。\n"));
  EXPECT_EQ(Cp932Text(shown[0].caption), Cp932Text("ザラバチャート"));
  EXPECT_EQ(shown[0].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(Cp932Text(shown[1].caption), Cp932Text(kProductTitle));
}

TEST_F(FrameServicesTest, LoadingAnAccountResetsTheLogInError) {
  CVtr_Frame* f = OpenFrame();
  // Any nonzero error would do: 3 survives the load that finds no account and becomes 0 with the
  // one that does.
  g_pNorrowLink->SetLoginError(3);
  f->LoadSettings();  // no account stored: the error stays
  EXPECT_EQ(g_pNorrowLink->GetLoginError(), 3u);
  ASSERT_TRUE(StoreServiceAccount("member", "secret"));
  f->LoadSettings();
  EXPECT_EQ(g_bReceptionEnabled, 1u);
  EXPECT_EQ(g_pNorrowLink->GetLoginError(), 0u);
}

// The two reports differ in wParam, so the one left over tells which was removed: the flush takes
// the older, 1, and leaves 2.
TEST_F(FrameServicesTest, FlushRemovesOnePendingFailureReport) {
  CVtr_Frame* f = OpenFrame();
  f->PostMessage(0x1606, 1, 0);
  f->PostMessage(0x1606, 2, 0);
  EXPECT_TRUE(f->FlushNorrowMessage());
  MSG msg;
  // PM_REMOVE empties the queue of these reports, so the last flush has nothing to find and
  // returns false.
  ASSERT_TRUE(PeekMessage(&msg, f->m_hWnd, 0x1601, 0x1607, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  EXPECT_FALSE(f->FlushNorrowMessage());
}

// A news viewer that is slow to show its window (a busy machine) is not started again at every
// check meanwhile; once it has ended, the next check starts it again.
TEST_F(FrameServicesTest, TheNewsViewerIsStartedAgainOnlyOnceTheLastOneHasEnded) {
  CVtr_Frame* f = OpenFrame();
  // The fixture's own viewer window would otherwise count as a running viewer, and nothing would
  // be started.
  newsViewer_.DestroyWindow();
  const std::string own = scratch_ + "own/";
  std::filesystem::create_directories(own);
  // It shows no window and runs until told to stop.
  scratch_.Put("own/Pelgrin2", "#!/bin/sh\necho started >> '" + own + "starts'\nwhile [ ! -e '" + own +
                                   "stop' ]; do sleep 0.05; done\n");
  // The script can only be run as a program once it has execute permission.
  ASSERT_EQ(::chmod((own + "Pelgrin2").c_str(), 0755), 0);
  std::snprintf(theIssueTable.OwnFolder, sizeof theIssueTable.OwnFolder, "%s", own.c_str());
  // The script appends one line per run, so the number of newlines is the number of starts.
  const auto starts = [&] {
    const std::string lines = scratch_.Get("own/starts");
    return std::count(lines.begin(), lines.end(), '\n');
  };
  // Uses real time, because the script is a separate process that runs at its own pace. It looks
  // every 10 ms and gives up after 30 seconds.
  const auto within30s = [](const auto& done) {
    for (const ULONGLONG deadline = RealTickCount64() + 30000; !done(); usleep(10000)) {
      if (RealTickCount64() > deadline) return false;
    }
    return true;
  };
  f->StartPelgrinIfMissing();  // waits a while for the window, in vain
  f->StartPelgrinIfMissing();
  // The script writes its line some time after being launched, so the count is awaited before
  // being checked for exactly one.
  ASSERT_TRUE(within30s([&] { return starts() != 0; }));
  EXPECT_EQ(starts(), 1) << "started again while the first had not shown its window";
  scratch_.Put("own/stop", "");
  // The check is repeated because the script notices the stop file only after its current sleep.
  // The file stays, so the second run ends by itself too.
  EXPECT_TRUE(within30s([&] {
    f->StartPelgrinIfMissing();
    return starts() == 2;
  })) << "not started again once the first had ended";
}

// Register and AppName write and read the same registry record, around the frame's
// RegisterAutoStart. Want changes global settings, so each test ends with Want(false).
class AutoStartRecordTest : public FrameFixture {
 protected:
  void Register(const char* appName, DWORD startFlag) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value includes the terminating zero: "Other" is stored as 6 bytes.
    RegSetValueEx(key, "AppName", 0, REG_SZ, reinterpret_cast<const BYTE*>(appName), std::strlen(appName) + 1);
    RegSetValueEx(key, "StartFlag", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&startFlag), 4);
    RegCloseKey(key);
  }
  std::string AppName() {
    HKEY key = 0;
    char name[260] = {};
    // One byte is held back from the zeroed buffer, so the name stays terminated even if the
    // stored value is not.
    DWORD size = sizeof name - 1;
    DWORD type = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    RegQueryValueEx(key, "AppName", nullptr, &type, reinterpret_cast<BYTE*>(name), &size);
    RegCloseKey(key);
    return name;
  }
  void Want(bool wanted) {
    SysEnv::Receive::AutoReceive = wanted ? 1 : 0;
    SysEnv::Receive::AutoReceiveMode = 1;
  }
  static constexpr const char* kKey = "SoftWare\\KORVAN\\Ambrisk\\Common";
};

// With StartFlag 0 the other program has no claim to defend, so it is replaced without a question,
// yet only if automatic reception is wanted.
TEST_F(AutoStartRecordTest, AnotherProgramWithoutAutoStartIsReplacedOnlyWhenWanted) {
  CVtr_Frame* f = OpenFrame();
  testhooks::Reset();
  Register("Other", 0);
  Want(false);
  f->RegisterAutoStart();
  EXPECT_EQ(AppName(), "Other");
  Want(true);
  f->RegisterAutoStart();
  EXPECT_EQ(Cp932Text(AppName()), Cp932Text(kProductTitle));
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  Want(false);
}

// StartFlag 1 makes the frame ask first: No leaves "Other" in place, and Yes on a second attempt
// replaces it.
TEST_F(AutoStartRecordTest, AnotherProgramThatStartsAutomaticallyIsReplacedAfterTheQuestion) {
  CVtr_Frame* f = OpenFrame();
  testhooks::Reset();
  Register("Other", 1);
  Want(true);
  testhooks::QueueButton(IDNO);
  f->RegisterAutoStart();
  EXPECT_EQ(AppName(), "Other");
  // Read before the second attempt, so exactly one box is expected.
  auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Cp932Text(shown[0].text),
            Cp932Text("現在以下アプリケーションが取り込み自動スタートに設定されています。\n\nOther\n\n変更してよろしいですか？"));
  EXPECT_EQ(shown[0].buttons, MB_YESNO);
  testhooks::QueueButton(IDYES);
  f->RegisterAutoStart();
  EXPECT_EQ(Cp932Text(AppName()), Cp932Text(kProductTitle));
  Want(false);
}

}  // namespace
