// Reception control on the main frame against a scripted companion, on a virtual clock: the
// companion's failure reports, the watchdog across the periodic restarts, the 08:30 start, the
// automatic import's time, the end of reception after hours and the toggle.
#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>


#include "frame_reception_fixture.h"
#include "issuedata/engine/start_mode.h"
#include "platform/afx/screenshot.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/shown_boxes.h"
#include "platform/win/text.h"
#include "realtime/rcv_save_frame.h"
#include "settings/issue_table_settings.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/loop_host.h"
#include "tests/support/picture_folder.h"
#include "tests/support/x_input.h"

namespace {

// 2026-12-14 is a Monday, 2026-12-19 a Saturday.
constexpr int kMonday = 14;
constexpr int kSaturday = 19;

class FrameReceptionControlTest : public FrameReceptionTest {
 protected:
  // The frame receiving through a logged-in link.
  CVtr_Frame* OpenReceiving() {
    CVtr_Frame* f = Open();
    g_pNorrowLink->SetLoggedIn(1);
    g_bReceiving = 1;
    return f;
  }
  static int Count(const Steps& steps, const Step& step) { return static_cast<int>(std::count(steps.begin(), steps.end(), step)); }
  static constexpr Step kTable{WM_COPYDATA, COPYKIND_ISSUE_TABLE, sizeof(IssueRequestBlock)};
  static constexpr Step kStopPolling{WM_NORROW_STOP_POLLING, 0, 0};

  VirtualClock clock_;
};

TEST_F(FrameReceptionControlTest, FailureReportsShowTheirTextStopRestartAndBoxAsThePhaseSays) {
  struct Case {
    WPARAM phase;
    LPARAM code;
    WORD state;          // g_nReceiveState before the report
    const char* status;  // the status line afterwards
    bool stopped;
    bool restarted;
    const char* box;  // "" for none
    int answer;
  } cases[] = {
      {21, 12002, 1, "インターネット接続タイムアウトです。[2]", false, false, "", 0},
      {21, 12007, 1, "インターネットに接続が出来ません。(7)", true, false,
       "インターネットに接続が出来ません。[7]\n時間をおいて再度受信の開始をお願いします。", IDOK},
      {21, 31100, 1, "Ｓキーコードエラーです。", true, false,
       "キーコードが違います。\n再度受信開始ボタンをクリックしてください", IDOK},
      {21, 31101, 1, "受信を停止しました", true, true, "", 0},
      {21, 31001, 1, "受信を停止しました", true, false,
       "ﾙﾒｸｽﾁｹｯﾄ情報が無効でログインできません。\n株価データは受信できません。\nﾙﾒｸｽﾁｹｯﾄ情報を今直ぐ設定しますか。", IDNO},
      {21, 12345, 1, "ログイン処理に関するその他エラーです。(12345)", true, false,
       "ログイン処理においてエラーが発生しました。[12345]\n時間をおいて再度受信の開始をお願いします。", IDOK},
      {23, 40001, 1, "時間待ちしています", false, false, "", 0},
      {23, 31201, 1, "該当するデータがありません。", false, false, "", 0},
      {23, 31999, 1, "受信を停止しました", true, false,
       "現在サーバーの障害により受信できません。\n時間をおいて再度受信の開始をお願いします。", IDOK},
      {23, 12345, 1, "受信を停止しました", true, false, "受信時におけるその他エラーです。(345)", IDOK},
      // A code wider than the companion's 32 bits is held at their range, never wrapped.
      {23, std::numeric_limits<LPARAM>::min(), 1, "受信を停止しました", true, false,
       "受信時におけるその他エラーです。(-2147495648)", IDOK},
      {30, std::numeric_limits<LPARAM>::max(), 1, "過去データ取得エラー,銘柄コード=214748", false, false, "", 0},
      {24, 7, 1, "受信を停止しました", true, false, "", 0},
      {30, 13010001, 1, "過去データ取得エラー,銘柄コード=1301", false, false, "", 0},
      {31, 20261214, 1, "日々データ取得エラー,銘柄コード=20261214", false, false, "", 0},
      {46, 0, 1, "広告画面表示", true, false, "", 0},
      {0, 50013, 1, "受信を停止しました", true, false, "", 0},
      {0, 50007, 1, "インターネット接続タイムアウトです。", false, false, "", 0},
      {0, 77, 1, "その他のエラー:(77)", false, false, "", 0},
      {50001, 12029, 1, "受信を再開します。", true, true, "", 0},
      {50001, 404, 2, "その他エラー(HTTPステータスコード:404)", true, false, "", 0},
      {22, 5, 1, "", false, false, "", 0},  // a phase the frame leaves to others
  };
  CVtr_Frame* f = Open();
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.phase) + "/" + std::to_string(c.code);
    ScriptedCompanion companion;
    testhooks::Reset();
    g_pImportManager->SetStatusText("", FALSE);
    g_pNorrowLink->SetLoginError(0);
    g_pNorrowLink->SetLoggedIn(1);
    g_bReceiving = 1;
    g_nReceiveState = c.state;
    if (c.answer != 0) testhooks::QueueButton(c.answer);
    EXPECT_EQ(f->SendMessage(WM_NORROW_FAILED, c.phase, c.code), 1) << what;
    EXPECT_EQ(Cp932Text(Status()), Cp932Text(c.status)) << what;
    if (c.restarted) ServeLoginAnswer();  // the start again asks for quotes once logged in
    const Steps steps = StepsOf(companion.Received());
    const auto stop = std::find(steps.begin(), steps.end(), kStopPolling);
    EXPECT_EQ(stop != steps.end(), c.stopped) << what;
    EXPECT_EQ(std::find(stop, steps.end(), kTable) != steps.end(), c.restarted) << what;
    EXPECT_EQ(g_bReceiving, c.stopped && !c.restarted ? 0u : 1u) << what;
    const auto shown = ShownTexts();
    EXPECT_EQ(Cp932Text(shown.empty() ? "" : shown.back()), Cp932Text(c.box)) << what;
    HandleQueuedReports();
  }
  // A refused account (31000 as 31001) holds the log-in back until the account is set again.
  ScriptedCompanion companion;
  g_pNorrowLink->SetLoggedIn(1);
  testhooks::QueueButton(IDNO);
  f->SendMessage(WM_NORROW_FAILED, 21, 31000);
  EXPECT_EQ(g_pNorrowLink->GetLoginError(), 1u);
  EXPECT_EQ(g_pNorrowLink->IsLoggedIn(), 0u);
  EXPECT_EQ(g_pNorrowLink->Login(FALSE), 2);
}

// The companion retries a refused log-in while its question is up: one question, then one sheet.
TEST_F(FrameReceptionControlTest, ARefusedAccountAsksOnceHoweverOftenTheCompanionReportsIt) {
  CVtr_Frame* f = Open();
  ScriptedCompanion companion;
  testhooks::Reset();
  g_pNorrowLink->SetLoggedIn(1);
  testhooks::QueueCallback([f](const testhooks::Shown&) {
    for (int i = 0; i < 3; ++i) f->SendMessage(WM_NORROW_FAILED, 21, 31001);
    return IDYES;
  });
  testhooks::QueueCallback([f](const testhooks::Shown& shown) {
    EXPECT_EQ(shown.kind, testhooks::Kind::PropertySheet);
    f->SendMessage(WM_NORROW_FAILED, 21, 31001);
    return IDCANCEL;
  });
  f->SendMessage(WM_NORROW_FAILED, 21, 31001);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, testhooks::Kind::MessageBox);
  EXPECT_EQ(shown[1].kind, testhooks::Kind::PropertySheet);
  EXPECT_EQ(g_pNorrowLink->GetLoginError(), 1u);
  // Once the question is answered, the next refusal asks again.
  testhooks::QueueButton(IDNO);
  f->SendMessage(WM_NORROW_FAILED, 21, 31001);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 3u);
  testhooks::Reset();
}

TEST_F(FrameReceptionControlTest, TheWatchdogEndsASilentCompanionOnlyAfter150sWithoutABlock) {
  CVtr_Frame* f = Open();
  ScriptedCompanion companion;
  g_pNorrowLink->SetLoggedIn(1);
  f->OnStartReceive();
  ASSERT_EQ(g_bReceiving, 1u);
  ServeLoginAnswer();  // the link logs in to the companion it meets for the first time
  // A block at 100 s resets the watchdog; the restarts every 60 s do not.
  clock_.Advance(100000);
  auto index = std::make_unique<QuoteBlock>();
  COPYDATASTRUCT block{COPYKIND_INDEX_DATA, sizeof *index, index.get()};
  f->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
  clock_.Advance(149000);
  EXPECT_EQ(Count(StepsOf(companion.Received()), kTable), 5) << "the start and a restart every 60 s";
  EXPECT_NE(Cp932Text(Status()), Cp932Text("60secを超える通信異常が発生しました。"));
  clock_.Advance(1000);
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("60secを超える通信異常が発生しました。"));
  EXPECT_TRUE(f->KillTimer(3)) << "the start-up chain runs again";
}

TEST_F(FrameReceptionControlTest, TimerOneStartsReceptionAt0830OnWeekdaysOnceAndNotOnSaturday) {
  CVtr_Frame* f = Open();
  ScriptedCompanion companion;
  g_pNorrowLink->SetLoggedIn(1);
  for (int day : {kSaturday, kMonday}) {
    ASSERT_TRUE(clock_.SetLocal(2026, 12, day, 8, 29, 40));
    // Timer 1 ticks at 08:30:10 and 08:30:40, both in the minute of the start.
    f->SetTimer(1, 30000);
    clock_.Advance(61000);
    EXPECT_EQ(Count(StepsOf(companion.Received()), kTable), day == kMonday ? 1 : 0) << day;
    EXPECT_EQ(g_bReceiving, day == kMonday ? 1u : 0u) << day;
    EXPECT_EQ(g_nReceiveState, day == kMonday ? 1 : 0) << day;
  }
}

TEST_F(FrameReceptionControlTest, TheAutomaticImportStartsOnceInTheFiveMinutesAfterItsTime) {
  CVtr_Frame* f = Open();
  SysEnv::Receive::AutoReceive = 1;
  SysEnv::Receive::AutoReceiveMode = 0;
  SysEnv::Receive::AutoTime = 0x1200;
  ASSERT_TRUE(clock_.SetLocal(2026, 12, kMonday, 17, 59, 50));
  f->SetTimer(1, 30000);
  std::vector<int> starts;
  for (int tick = 0; tick < 14; ++tick) {
    g_nStartMode = 4;
    clock_.Advance(30000);
    if (g_nStartMode == 0) starts.push_back(tick);
  }
  // 18:00:20 starts it; the import then waits for the day's last block, and no later tick of the
  // five minutes starts another.
  EXPECT_EQ(starts, std::vector<int>{0});
  EXPECT_TRUE(g_pImportManager->ImportWaiting());
  // Once the import is over, the first tick outside the five minutes lets the next day start again.
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 0, 1);
  clock_.Advance(30000);
  EXPECT_EQ(f->m_bAutoImportStarted, 0u);
  SysEnv::Receive::AutoReceive = 0;
}

TEST_F(FrameReceptionControlTest, ABlockEndingOutsideTradingHoursStopsReceptionForTheDay) {
  struct Case {
    int hour, minute;
    bool stops;
  } cases[] = {{8, 29, true}, {8, 30, false}, {16, 59, false}, {17, 0, true}};
  CVtr_Frame* f = OpenReceiving();
  for (const Case& c : cases) {
    ScriptedCompanion companion;
    g_bReceiving = 1;
    g_nReceiveState = 1;
    ASSERT_TRUE(clock_.SetLocal(2026, 12, kMonday, c.hour, c.minute, 5));
    f->SetTimer(9, 10);  // any tick stores the time
    clock_.Advance(10);
    f->KillTimer(9);
    EXPECT_EQ(f->StopReceptionOutsideHours(), c.stops ? TRUE : FALSE) << c.hour << ":" << c.minute;
    EXPECT_EQ(g_bReceiving, c.stops ? 0u : 1u);
    EXPECT_EQ(g_nReceiveState, c.stops ? 2 : 1);
  }
}

TEST_F(FrameReceptionControlTest, TimerTwoSortsTheShownBoardOnceItsIntervalHasPassed) {
  using namespace SysEnv::RealSort;
  const DWORD autoSort = RSortAuto;
  const SHORT interval = RSortInt;
  CVtr_Frame* f = Open();
  RSortAuto = 1;
  RSortInt = 30;
  f->SwitchView(kViewBoard);
  const long long start = f->m_tLastSort;
  clock_.Advance(25000);
  EXPECT_EQ(f->m_tLastSort, start);
  clock_.Advance(5000);
  EXPECT_EQ(f->m_tLastSort, start + 30) << "sorted at the tick 30 s after the last sort";
  // With another view shown there is no sort.
  f->SwitchView(kViewIssueList);
  clock_.Advance(60000);
  EXPECT_EQ(f->m_tLastSort, start + 30);
  RSortAuto = autoSort;
  RSortInt = interval;
}

TEST_F(FrameReceptionControlTest, TheToggleStopsForTheDayOrStartsAndWantsReception) {
  CVtr_Frame* f = OpenReceiving();
  ScriptedCompanion companion;
  f->SendMessage(WM_COMMAND, 1111, 0);
  EXPECT_EQ(g_bReceiving, 0u);
  EXPECT_EQ(g_nReceiveState, 2);
  f->SendMessage(WM_COMMAND, 1111, 0);
  ServeLoginAnswer();
  EXPECT_EQ(g_bReceiving, 1u);
  EXPECT_EQ(g_nReceiveState, 1);
  EXPECT_EQ(Count(StepsOf(companion.Received()), kTable), 1);
}

// Without the companion reception cannot start. While that box is up, another failed start adds
// no box; a start that succeeds, or quotes that flow, end it with its OK, and the start that showed
// it leaves reception as the later start made it.
TEST_F(FrameReceptionControlTest, TheBoxThatReceptionCouldNotStartIsShownOnceAndGoesOnceItStarts) {
  const std::string failed = "受信を開始できませんでした";
  CVtr_Frame* f = OpenReceiving();
  ASSERT_TRUE(clock_.SetLocal(2026, 12, kMonday, 10, 0, 0));
  f->SetTimer(9, 10);  // a tick stores the time, which the block's end checks against the hours
  clock_.Advance(10);
  f->KillTimer(9);
  auto quotes = std::make_unique<QuoteBlock>();
  COPYDATASTRUCT priceBlock{COPYKIND_PRICE_DATA, sizeof *quotes, quotes.get()};
  struct Case {
    const char* name;
    std::function<void()> starts;
    DWORD receivingAfter;
  } cases[] = {
      {"a start that succeeds",
       [&] {
         ScriptedCompanion companion;
         f->OnStartReceive();
         ServeLoginAnswer();  // the new companion is logged in anew
         EXPECT_EQ(Count(StepsOf(companion.Received()), kTable), 1);
       },
       1},
      // A companion that polls on from an earlier start; this start did fail.
      {"quotes that flow",
       [&] {
         f->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&priceBlock));
         clock_.Advance(10);  // the block's one batch
       },
       0},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    g_bReceiving = 1;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      EXPECT_TRUE(IsMessageBoxUp(f->m_hWnd, failed.c_str()));
      EXPECT_EQ(g_bReceiving, 0u) << "not receiving while it says so";
      f->OnStartReceive();
      EXPECT_EQ(testhooks::ShownSoFar().size(), 1u) << c.name << ": a second identical box";
      c.starts();
      EXPECT_FALSE(IsMessageBoxUp(f->m_hWnd, failed.c_str())) << c.name;
      return shown.defaultButton;
    });
    f->OnStartReceive();
    const auto shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(Cp932Text(shown[0].text), Cp932Text(failed));
    EXPECT_EQ(shown[0].answer, IDOK);
    EXPECT_EQ(testhooks::PendingAnswers(), 0u);
    EXPECT_EQ(g_bReceiving, c.receivingAfter) << c.name;
    EXPECT_FALSE(IsMessageBoxUp(f->m_hWnd, failed.c_str()));
  }
}

// The frame, recording the commands and keys that reach it.
class WatchedFrame : public CVtr_Frame {
 public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
    if (code == 0 && handlerInfo == nullptr) commands.push_back(id);
    return CVtr_Frame::OnCmdMsg(id, code, extra, handlerInfo);
  }
  std::vector<UINT> commands;
  std::vector<UINT> keys;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    keys.push_back(ch);
    CVtr_Frame::OnKeyDown(ch, repeat, flags);
  }
};

BEGIN_MESSAGE_MAP(WatchedFrame, CVtr_Frame)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class FrameReceptionOnX : public FrameReceptionTest {
 protected:
  // The main window as the start makes it, placed and known as the main window, with an account
  // whose ticket is enabled; nullptr when its creation failed.
  WatchedFrame* OpenWatched() {
    QueueCreationAnswers();
    auto* f = new WatchedFrame;
    frame_ = f;
    if (!f->LoadFrame(1000, WS_OVERLAPPEDWINDOW)) return nullptr;
    f->KillTimer(3);
    f->ApplyWindowPlacement(1);
    PumpPendingMessages();
    g_hMainWnd = f->m_hWnd;
    g_bReceptionEnabled = 1;
    SysEnv::Receive::code3 = 1;
    return f;
  }
};

// A person closes a reception box with Enter: the key is the box's and the frame gets nothing of
// it; then a click on the status panel, which only shows, changes nothing either.
TEST_F(FrameReceptionOnX, AFailureBoxTakesEnterAndTheFrameAndPanelGetNothing) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  WatchedFrame* f = OpenWatched();
  ASSERT_NE(f, nullptr);
  ScriptedCompanion companion;
  g_pNorrowLink->SetLoggedIn(1);
  g_bReceiving = 1;
  f->SetForegroundWindow();
  CRect panel;
  g_pImportManager->GetWindowRect(&panel);
  const CPoint onStatus(panel.left + 100, panel.top + 13);
  f->commands.clear();
  PictureFolder pictures;
  const std::string title = Cp932ToUtf8(kProductTitle);
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title));
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "reception-box-x.png");
    x.Key("Return");
  });
  // The box's loop returns only once the key has closed it.
  EXPECT_EQ(f->SendMessage(WM_NORROW_FAILED, 23, 31999), 1);
  driver.Join();
  EXPECT_EQ(g_bReceiving, 0u);
  LoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  XDriver clicker([&](XInput& x) {
    x.Click(onStatus.x, onStatus.y);
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "status-panel-x.png");
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.loop.Run(f, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "input loop");
  clicker.Join();
  host.DestroyWindow();
  PumpPendingMessages();
  EXPECT_TRUE(f->commands.empty()) << f->commands.front();
  EXPECT_TRUE(f->keys.empty());
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("受信を停止しました"));
}

// The keys on a window titled title other than other: the frame's boxes share its title.
bool WaitForFocusOffWindow(XInput& x, unsigned long other, const std::string& title) {
  return x.WaitUntil([&] {
    const unsigned long focus = x.FocusWindow();
    return focus != 0 && focus != other && x.FocusTitle() == title;
  });
}

// Reception could not start, for the companion was not there: the box says so to a person, who
// leaves it; once the companion's quotes flow, the box goes by itself and the keys are the frame's.
TEST_F(FrameReceptionOnX, TheBoxThatReceptionCouldNotStartGoesByItselfOnceQuotesFlow) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  WatchedFrame* f = OpenWatched();
  ASSERT_NE(f, nullptr);
  g_pNorrowLink->SetLoggedIn(1);
  g_bReceiving = 1;
  f->SetForegroundWindow();
  const std::string title = Cp932ToUtf8(kProductTitle);
  const char* failed = "受信を開始できませんでした";
  auto quotes = std::make_unique<QuoteBlock>();
  COPYDATASTRUCT priceBlock{COPYKIND_PRICE_DATA, sizeof *quotes, quotes.get()};
  PictureFolder pictures;
  LoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  WithoutScript real;
  std::atomic<unsigned long> frameWindow{0};
  XDriver driver([&](XInput& x) {
    const bool frameFocused = x.WaitForFocus(title);
    frameWindow = x.FocusWindow();
    host.PostMessage(LoopHost::WM_END_LOOP);
    ASSERT_TRUE(frameFocused);
    const bool boxFocused = WaitForFocusOffWindow(x, frameWindow, title);
    EXPECT_TRUE(boxFocused) << "the box did not come";
    if (boxFocused) CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "reception-not-started-x.png");
    EXPECT_TRUE(IsMessageBoxUp(f->m_hWnd, failed));
    f->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&priceBlock));
    EXPECT_TRUE(x.WaitForFocusOn(frameWindow)) << "the box stayed";
    if (IsMessageBoxUp(f->m_hWnd, failed)) x.Key("Return");
  });
  host.loop.Run(f, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "frame loop");
  // The box's loop returns once the quotes have ended it.
  f->OnStartReceive();
  driver.Join();
  host.DestroyWindow();
  EXPECT_FALSE(IsMessageBoxUp(f->m_hWnd, failed));
  EXPECT_TRUE(f->keys.empty()) << "a key reached the frame";
}

// The companion reports a refused log-in again and again while its question is up: a person sees
// one question, answers Yes with Enter, and the settings sheet comes up in front with the keys.
TEST_F(FrameReceptionOnX, ARepeatedRefusalAsksOnceAndTheSheetComesToTheFront) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  WatchedFrame* f = OpenWatched();
  ASSERT_NE(f, nullptr);
  ScriptedCompanion companion;
  g_pNorrowLink->SetLoggedIn(1);
  f->SetForegroundWindow();
  PictureFolder pictures;
  const std::string title = Cp932ToUtf8(kProductTitle);
  const std::string sheet = Cp932ToUtf8("各種設定");
  WithoutScript real;
  std::atomic<bool> answered{false};
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title));
    for (int i = 0; i < 3; ++i) f->PostMessage(WM_NORROW_FAILED, 21, 31001);
    // A second question the reports made would have the keys by now.
    ASSERT_TRUE(x.WaitIdle());
    ASSERT_TRUE(x.WaitWindowManager());
    EXPECT_EQ(x.FocusTitle(), title) << "the one question keeps the keys";
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(sheet)) << "the sheet takes the keys";
    f->PostMessage(WM_NORROW_FAILED, 21, 31001);
    ASSERT_TRUE(x.WaitIdle());
    ASSERT_TRUE(x.WaitWindowManager());
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "refused-account-sheet-x.png");
    EXPECT_EQ(x.FocusTitle(), sheet);
    x.Key("Escape");
    EXPECT_TRUE(x.WaitWindowGone(sheet));
    // Nothing else is left to answer: the first report's handling has returned.
    ASSERT_TRUE(x.WaitUntil([&] { return answered.load(); }));
    EXPECT_TRUE(answered) << "a second question was left open";
    for (int k = 0; k < 30 && !answered; ++k) x.Key("Escape");  // unwinds stacked boxes
  });
  f->SendMessage(WM_NORROW_FAILED, 21, 31001);
  answered = true;
  driver.Join();
  EXPECT_TRUE(f->KillTimer(4)) << "the sheet's end arms the log-in timer";
  EXPECT_EQ(g_pNorrowLink->GetLoginError(), 1u);
}

}  // namespace
