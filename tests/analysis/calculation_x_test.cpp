// On X: the calculation command as a person meets it. F6 on the window opens the calculation
// dialog enabled and focused; Tab, the arrow keys and Enter choose in it; Escape during the run and
// Yes to the question stop it, and no completion box follows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/engine/bda_mgr.h"
#include "issuedata/engine/data_job_worker.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/messages.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "settings/calc_period.h"
#include "settings/sys_env.h"
#include "tests/analysis/engine/issue_fixture.h"
#include "tests/analysis/engine/price_ring.h"
#include "tests/support/loop_host.h"
#include "tests/support/picture_folder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"

namespace {

constexpr const char* kHostTitle = "分析ビュー";

// A shown window whose F6 runs the calculation command, as the main frame's key does, in a loop
// that real input reaches until the driver ends it (WM_END_LOOP).
class CalcHost : public LoopHost {
 public:
  CBDAMgr* mgr = nullptr;

  CalcHost() { CreateEx(0, kAfxWndClass, kHostTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 300}, nullptr, 0); }
  ~CalcHost() override { DestroyWindow(); }
  void Run() {
    loop.Run(this, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "calculation host");
  }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_F6) mgr->OnCalculate();
  }
};

BEGIN_MESSAGE_MAP(CalcHost, LoopHost)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(CalculationOnX, F6OpensTheDialogThatTakesKeysAndAConfirmedStopEndsTheRun) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  testhooks::Reset();
  ScratchFolder folder;
  const std::string root = folder.path() + "/";
  // The reference issue with weekly bars, and issues without price files.
  IssueFixture issues({{1001, 0, "日経平均"}}, root.c_str());
  for (int i = 1; i < 9000; ++i) {
    const int index = theIssueTable.AddIssueSlot();
    IssueEntryTable[index]->code = static_cast<WORD>(1300 + i);
    CurrentGroupList[index]->issueIndex = static_cast<WORD>(index);
  }
  theIssueTable.CodedIssueCount = theIssueTable.CurrentGroupCount = theIssueTable.IssueCount;
  mkdir((root + "Sysdt").c_str(), 0755);
  PriceBlock weeks{};
  for (int k = 0; k < 4; ++k) weeks.records[k] = {20261107 + 7 * k, 100, 110, 90, 105, 1000.0f, 1.0f};
  weeks.count = 4;
  WriteRing(root, {1001, 0, 0}, weeks, 191);
  CCalcPeriodSet{}.SetDefaults(&g_calcPeriodWeek, 1);
  SysEnv::Common::ActiveDat = 0;
  CBDAMgr mgr(0, theIssueTable.CodedIssueCount, 0);
  // However fast the machine, the run has not gone past its first issue when the stop is asked for.
  g_analysisJobBody = [body = g_analysisJobBody] {
    for (int waited = 0; !g_pRunningDataJob->CancelRequested() && waited < 30000; waited += 10) Sleep(10);
    return body();
  };
  CalcHost host;
  host.mgr = &mgr;
  mgr.owner = host.GetSafeHwnd();
  host.SetForegroundWindow();

  PictureFolder pictures;
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kHostTitle)));
    x.Key("F6");
    const std::string calculation = Cp932ToUtf8("分析データの計算");
    ASSERT_TRUE(x.WaitForFocus(calculation));
    const unsigned long dialog = x.FocusWindow();
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "analysis-calc-dialog-x.png");
    x.Key("Down");  // 週足: the dates become the weeks
    x.Key("Tab");
    x.Key("Down");  // the second newest week
    x.Key("Tab");
    x.Key("Return");
    // The run's window bears the dialog's title: Escape goes to it once it has the keys.
    ASSERT_TRUE(x.WaitUntil([&] { return x.FocusTitle() == calculation && x.FocusWindow() != dialog; }));
    ASSERT_TRUE(x.WaitIdle());
    x.Key("Escape");  // asks to stop
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("「Tesvane」Brenlowバージョン")));
    x.Key("Return");  // Yes: no issue was computed, so none is named
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.Run();
  driver.Join();

  EXPECT_EQ(mgr.data->barKind, 1);
  EXPECT_EQ(mgr.data->analysisDate, 20261121u);
  // The file holds every entry, written after the stop; the completion box never came.
  std::ifstream in(root + "Sysdt/AnaDataW.dat", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(file.size(), 30u + 9000u * 376u);
  for (const testhooks::Shown& s : testhooks::ShownSoFar()) EXPECT_NE(s.text, "計算が終了しました。");
}

}  // namespace
