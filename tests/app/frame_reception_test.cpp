// The main frame's side of reception against a scripted companion window: the start-up timers,
// the start and stop of reception and the log-in reports.
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "frame_reception_fixture.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "tests/support/cp932_printer.h"

namespace {

// Timer messages are sent by hand, so the chain runs without waiting: timer 4 logs in, the answer
// arms timer 5, and timer 5 starts reception and arms 6 and 8.
TEST_F(FrameReceptionTest, TheLogInTimerLogsInAndTheNextStartsReceptionWithTheCompanion) {
  CVtr_Frame* f = Open();
  ScriptedCompanion companion;
  f->SendMessage(WM_TIMER, 4, 0);
  ServeLoginAnswer();
  EXPECT_EQ(g_pNorrowLink->IsLoggedIn(), 1u);
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("ログインしました。"));
  EXPECT_EQ(g_bLoggedInOnce, 1u);
  // KillTimer succeeds only for a timer that is set, so it proves the arming and also keeps timer
  // 5 from firing by itself before the message sent below.
  EXPECT_TRUE(f->KillTimer(5)) << "the log-in timer arms the start of reception";
  f->SendMessage(WM_TIMER, 5, 0);
  EXPECT_EQ(g_bReceiving, 1u);
  EXPECT_TRUE(f->KillTimer(6));
  EXPECT_TRUE(f->KillTimer(8));
  const Step table{WM_COPYDATA, COPYKIND_ISSUE_TABLE, sizeof(IssueRequestBlock)};
  // The whole list is compared, so an extra, missing or reordered message fails: the log-in block
  // precedes its command, and polling starts only after the table and the index request.
  EXPECT_EQ(StepsOf(companion.Received()),
            (Steps{{WM_COPYDATA, COPYKIND_LOGIN, sizeof(IssueRequestBlock)},
                   {WM_NORROW_COMMAND, kNorrowLogIn, 0},
                   table,
                   {WM_NORROW_GET_INDEX, 1, 0},
                   {WM_NORROW_START_POLLING, 0, 0}}));
  EXPECT_TRUE(ShownTexts().empty());
}

// Each case stops the log-in at a different check: no account, an account with log-in error 1, and
// an account without error but no companion window. None may arm timer 5.
TEST_F(FrameReceptionTest, TheLogInTimerSaysWhyItCouldNotLogIn) {
  struct Case {
    DWORD account;
    DWORD loginError;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {0, 0, {"株価データを受信するにはﾙﾒｸｽﾁｹｯﾄ情報が必要です。\n今すぐ設定しますか。",
              "ﾙﾒｸｽﾁｹｯﾄ情報が未設定です。\n株価データは受信できません(T2)"}},
      {1, 1, {"ログインエラー状態です。\n株価データは受信できません(T2)"}},
      {1, 0, {"Zuduzudeが起動していません。　　\nTesvaneを再起動してください(T2)"}},
  };
  CVtr_Frame* f = Open();
  for (const Case& c : cases) {
    testhooks::Reset();
    g_bReceptionEnabled = c.account;
    g_pNorrowLink->SetLoginError(c.loginError);
    // The boxes open inside SendMessage, so their answers must be queued first. Every box but the
    // last gets No: two texts give IDNO then IDOK, one text gives IDOK alone.
    for (std::size_t i = 0; i < c.texts.size(); ++i) testhooks::QueueButton(i + 1 < c.texts.size() ? IDNO : IDOK);
    f->SendMessage(WM_TIMER, 4, 0);
    EXPECT_EQ(ShownTexts(), c.texts);
    EXPECT_FALSE(f->KillTimer(5));
  }
}

// A companion stopped before it takes the log-in holds the log-in but not the window: what is
// posted to the frame meanwhile is served, and a log-in never answered is said, on either road.
TEST_F(FrameReceptionTest, AStoppedCompanionLeavesTheWindowServingAndItsSilenceIsSaid) {
  struct Case {
    UINT message;
    WPARAM wParam;
    const char* box;
  } cases[] = {
      {WM_TIMER, kLoginTimer, "Zuduzudeが起動していません。　　\nTesvaneを再起動してください(T2)"},
      {WM_COMMAND, 1111, "受信を開始できませんでした"},
  };
  // The answer limit is passed by advancing this clock below, so the test needn't wait it out in
  // real time.
  VirtualClock clock;
  CVtr_Frame* f = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScriptedCompanion companion(ScriptedCompanion::OnLogIn::Silent);
    // The hold must be in place before the frame acts, because the log-in's first message is
    // already a WM_COPYDATA.
    companion.HoldCopyData();
    testhooks::Reset();
    f->SendMessage(c.message, c.wParam, 0);
    ASSERT_TRUE(companion.WaitUntilHeld()) << "the window waited for the stopped companion";
    // This report stands for any message arriving during the held log-in; the status text it sets
    // shows that the frame still handles its queue, and no box may be up yet.
    f->PostMessage(WM_NORROW_PROGRESS, kProgressSession, kLoggedOut);
    HandleQueuedReports();
    EXPECT_EQ(Cp932Text(Status()), Cp932Text("ログアウトしました。"));
    EXPECT_TRUE(ShownTexts().empty());
    // The box appears while the clock advances, so its button has to be waiting beforehand.
    testhooks::QueueButton(IDOK);
    clock.Advance(kLoginAnswerLimitMs);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(g_bReceiving, 0u);
    EXPECT_EQ(g_pNorrowLink->IsLoggedIn(), 0u);
    EXPECT_FALSE(f->KillTimer(kStartReceptionTimer));
    EXPECT_FALSE(companion.WaitedOut());
    // Released only after the checks, so all of them hold while the log-in is still stuck.
    companion.Release();
  }
}

// What waited for the log-in goes on when the companion's answer comes: the log-in timer arms the
// start of reception, and the toggle asks for quotes and wants reception.
TEST_F(FrameReceptionTest, TheLogInsAnswerLetsTheTimerAndTheToggleGoOn) {
  CVtr_Frame* f = Open();
  ScriptedCompanion companion;
  // Command 1111 is the toggle. It returns before the answer is handled, which is why g_bReceiving
  // must still be 0 on the next line.
  f->SendMessage(WM_COMMAND, 1111, 0);
  EXPECT_EQ(g_bReceiving, 0u) << "reception counted as started before the log-in was answered";
  ServeLoginAnswer();
  EXPECT_EQ(g_bReceiving, 1u);
  EXPECT_EQ(g_nReceiveState, 1);
  EXPECT_TRUE(f->KillTimer(8));
  const Steps received = StepsOf(companion.Received());
  // back() on an empty vector is undefined, so the test stops here if nothing arrived.
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.back(), (Step{WM_NORROW_START_POLLING, 0, 0}));
  EXPECT_TRUE(ShownTexts().empty());
}

// With the service id cleared, timer 3 first asks a yes/no question, answered No, and then reports
// the failed start. Neither ends the chain, since timer 4 is armed all the same.
TEST_F(FrameReceptionTest, TheStartTimerWithoutACompanionProgramShowsTheStartErrorAndGoesOnToLogIn) {
  CVtr_Frame* f = Open();
  g_strServiceId.clear();
  testhooks::QueueButton(IDNO);  // not now
  testhooks::QueueButton(IDOK);
  f->SendMessage(WM_TIMER, 3, 0);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].buttons, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(Cp932Text(shown[1].text), Cp932Text("Zuduzude の起動に失敗しました(ErrorCode=2)"));
  EXPECT_EQ(Cp932Text(shown[1].caption), Cp932Text(kProductTitle));
  EXPECT_TRUE(f->KillTimer(4));
}

TEST_F(FrameReceptionTest, StopEndsReceptionLogsOutAndDropsAPendingReport) {
  CVtr_Frame* f = Open();
  ScriptedCompanion companion;
  ASSERT_EQ(g_pNorrowLink->StartReceive(), 0);
  ServeLoginAnswer();
  ASSERT_EQ(g_pNorrowLink->IsLoggedIn(), 1u);
  // StartReceive was called on the link directly, not through the frame's toggle, so the flag is
  // set by hand to give the stop command a running reception.
  g_bReceiving = 1;
  // Posted rather than sent, so that the report is still in the queue when the stop command runs.
  f->PostMessage(WM_NORROW_FAILED, kFailedRequest, 12002);
  f->SendMessage(WM_COMMAND, 1093, 0);
  EXPECT_EQ(g_bReceiving, 0u);
  EXPECT_EQ(g_pNorrowLink->IsLoggedIn(), 0u);
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("受信を停止しました"));
  MSG msg;
  // The filter admits only this message, and PM_NOREMOVE just looks.
  EXPECT_FALSE(PeekMessage(&msg, f->m_hWnd, WM_NORROW_FAILED, WM_NORROW_FAILED, PM_NOREMOVE));
  const Steps received = StepsOf(companion.Received());
  // Guards the index below: size() is unsigned, so size() - 2 would wrap around for fewer than two
  // steps.
  ASSERT_GE(received.size(), 2u);
  // Polling has to stop before the log-out, so the order of the last two steps is checked.
  EXPECT_EQ(received[received.size() - 2], (Step{WM_NORROW_STOP_POLLING, 0, 0}));
  EXPECT_EQ(received.back(), (Step{WM_NORROW_COMMAND, kNorrowLogOut, 0}));
}

// The reports go straight to the frame without a companion. A log-out clears the link's state but
// leaves g_bLoggedInOnce at 1, as it records that a log-in ever succeeded.
TEST_F(FrameReceptionTest, LogInAndLogOutReportsSetTheLinksState) {
  CVtr_Frame* f = Open();
  EXPECT_EQ(f->SendMessage(WM_NORROW_PROGRESS, kProgressSession, kLoggedIn), 1);
  EXPECT_EQ(g_pNorrowLink->IsLoggedIn(), 1u);
  EXPECT_EQ(g_bLoggedInOnce, 1u);
  EXPECT_EQ(f->SendMessage(WM_NORROW_PROGRESS, kProgressSession, kLoggedOut), 1);
  EXPECT_EQ(g_pNorrowLink->IsLoggedIn(), 0u);
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("ログアウトしました。"));
  EXPECT_EQ(g_bLoggedInOnce, 1u);
}

}  // namespace
