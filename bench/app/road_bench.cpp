// What a user waits for, through the program's own road, on a demo that make-demo's own function
// makes (17 issues, the shipped ones, and 4,000): a query run from its dialog's OK to the list
// drawn, and the calculation command (F6) from its dialog's OK to its closing box. Beside each, the
// same run's passes without the job dialog, in the same process on the same files: the aim is the
// dialog's road within 1.5 times the passes plus 0.1 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "analysis/engine/bda_mgr.h"
#include "bench/app/frame_layer.h"
#include "bench/support/bench_folder.h"
#include "issuedata/engine/issue_table.h"
#include "libs/authstore/authstore.h"
#include "platform/afx/message_pump.h"
#include "platform/win/message_queue.h"
#include "platform/win/registry_store.h"
#include "platform/win/test_hooks.h"
#include "resources/frame_commands.h"
#include "tests/app/frame_profile.h"
#include "tools/shipped-files/demo_folder.h"

namespace {

int g_unexpectedBoxes = 0;

// A demo of about issues issues on the disk, with the main frame open on its profile on the
// analysis view. One frame at a time: the program's tables are its own.
struct DemoFrame {
  explicit DemoFrame(int issues) : issues(issues) {
    profile.Prepare();
    const std::string config = demo.path() + "config";
    std::filesystem::create_directories(config);
    SetRegistryFolder(config);
    SetAuthStoreFolder(config.c_str());
    made = MakeDemoFolder(demo.path(), demo.path(), static_cast<std::size_t>(issues)) &&
           profile.CreateFrame(new CVtr_Frame) && g_pBDAMgr != nullptr;
    testhooks::Reset();
    if (made) profile.frame_->SendMessage(WM_COMMAND, ID_VIEW_ANALYSIS, 0);
    PumpPendingMessages();
  }
  ~DemoFrame() { profile.Release(); }
  int issues;
  BenchFolder demo{BenchPlace::Disk};
  FrameProfile profile;
  bool made = false;
};

DemoFrame* Demo(int issues) {
  static bool started = [] {
    StartFrameLayer();
    testhooks::SetFailureReporter([](const std::string& message) {
      ++g_unexpectedBoxes;
      std::fprintf(stderr, "%s\n", message.c_str());
    });
    return true;
  }();
  benchmark::DoNotOptimize(started);
  static std::unique_ptr<DemoFrame> demo;
  if (!demo || demo->issues != issues) {
    demo.reset();
    demo = std::make_unique<DemoFrame>(issues);
  }
  return demo->made ? demo.get() : nullptr;
}

// The answer for the job dialog: its own loop, on the real clock, until it ends by itself.
void QueueJobDialogLoop() {
  testhooks::QueueCallback([](const testhooks::Shown& shown) {
    CWnd* dialog = CWnd::FromHandle(shown.window);
    while (dialog->IsWindowVisible()) {
      WaitForQueue(10);
      PumpPendingMessages();
    }
    return 0;
  });
}

// A command of the frame through its menu's id, then every message it left, the list's paint too.
void Command(DemoFrame& demo, UINT id) {
  demo.profile.frame_->SendMessage(WM_COMMAND, id, 0);
  PumpPendingMessages();
}

void Report(benchmark::State& state) {
  state.counters["issues"] = theIssueTable.CodedIssueCount;
  if (g_unexpectedBoxes > 0) state.SkipWithError("a box came that the run did not answer");
}

// The query run dialog's OK with every step (calculation, search, high and low, ranking), through
// the job dialog, to the list drawn.
void BM_QueryOkToList(benchmark::State& state) {
  DemoFrame* demo = Demo(static_cast<int>(state.range(0)));
  if (demo == nullptr) return state.SkipWithError("the demo did not open");
  for (auto _ : state) {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK, .fields = {{2201, "1"}, {2202, "1"}}});
    QueueJobDialogLoop();
    Command(*demo, ID_QUERY_RUN);
    testhooks::Reset();  // the box of a search that kept nothing, when there is one
  }
  Report(state);
}

// The calculation command's OK on the newest day, through the job dialog, to its closing box.
void BM_CalculationOkToDone(benchmark::State& state) {
  DemoFrame* demo = Demo(static_cast<int>(state.range(0)));
  if (demo == nullptr) return state.SkipWithError("the demo did not open");
  for (auto _ : state) {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK});
    QueueJobDialogLoop();
    testhooks::QueueButton(IDOK);  // "計算が終了しました。"
    Command(*demo, ID_ANALYSIS_CALCULATE);
  }
  Report(state);
}

// The same run's passes without the job dialog: the calculation, then the search, high and low and
// ranking with the list set up and drawn.
void BM_QueryPasses(benchmark::State& state) {
  DemoFrame* demo = Demo(static_cast<int>(state.range(0)));
  if (demo == nullptr) return state.SkipWithError("the demo did not open");
  CBDAMgr& mgr = *g_pBDAMgr;
  const DWORD date = mgr.data->analysisDate;
  if (date == 0) return state.SkipWithError("no calculation ran before on this demo");
  for (auto _ : state) {
    mgr.mStartBDAnalyze(0, date);
    benchmark::DoNotOptimize(mgr.AnalyzeIssues());
    mgr.RunQuery(2 | 4 | 8, 0, date, 0);
    PumpPendingMessages();
  }
  Report(state);
}

BENCHMARK(BM_QueryOkToList)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalculationOkToDone)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueryPasses)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
