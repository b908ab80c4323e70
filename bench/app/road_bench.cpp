// What a user waits for, through the program's own road, on a demo that make-demo's own function
// makes (17 issues, the shipped ones, and 4,000): the start to the board drawn and to the journal's
// view drawn with its trades, a chart from its command to drawn, a query run from its dialog's OK
// to the list drawn, the calculation command (F6) from its dialog's OK to its closing box, and the
// after-close import of a day every issue was quoted from the user's Yes to the box that ends it,
// and the resident memory that import leaves behind.
// Beside the query, the same run's passes without the job dialog, in the same process on the same
// files: the aim is the query's road within 1.5 times the passes plus 0.15 s, which holds the job
// dialog's first tick: shown, it starts its worker 100 ms later. The start and the chart of the
// real program on an X server, to the window's paint: on_x/x_road_bench.cpp.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "analysis/engine/bda_mgr.h"
#include "bench/app/frame_layer.h"
#include "chart/chart_window_list.h"
#include "bench/support/bench_folder.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/past_data_progress_dlg.h"
#include "journal/asset_wnd.h"
#include "platform/win/clock.h"
#include "realtime/maint_info_wnd.h"
#include "libs/authstore/authstore.h"
#include "platform/afx/message_pump.h"
#include "platform/win/message_queue.h"
#include "platform/win/registry_store.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "resources/data_file_resources.h"
#include "resources/frame_commands.h"
#include "tests/app/frame_profile.h"
#include "tools/shipped-files/demo_runs.h"

namespace {

int g_unexpectedBoxes = 0;

// The main frame started on a demo's profile as the program starts it, and every message that
// start left (the board's paint too) handled.
struct DemoFrame {
  explicit DemoFrame(const std::string& demo) {
    profile.Prepare();
    SetRegistryFolder(demo + "config");
    SetAuthStoreFolder((demo + "config").c_str());
    opened = profile.CreateFrame(new CVtr_Frame) && g_pBDAMgr != nullptr;
    testhooks::Reset();
  }
  ~DemoFrame() { profile.Release(); }
  void Command(UINT id) {
    profile.frame_->SendMessage(WM_COMMAND, id, 0);
    PumpPendingMessages();
  }
  FrameProfile profile;
  bool opened = false;
};

void StartOnce() {
  static bool started = [] {
    StartFrameLayer();
    testhooks::SetFailureReporter([](const std::string& message) {
      ++g_unexpectedBoxes;
      std::fprintf(stderr, "%s\n", message.c_str());
    });
    return true;
  }();
  benchmark::DoNotOptimize(started);
}

// One frame at a time: the program's tables are its own.
std::unique_ptr<DemoFrame> g_keptFrame;

// A demo of about issues issues that make-demo's own function made on the disk; made once for
// each count.
const std::string* DemoFolder(int issues) {
  static std::map<int, std::unique_ptr<BenchFolder>> demos;
  std::unique_ptr<BenchFolder>& demo = demos[issues];
  if (!demo) {
    // The frame kept open closes first: its close writes its settings to the settings folder of
    // the moment, which making the demo moves.
    g_keptFrame.reset();
    demo = std::make_unique<BenchFolder>(BenchPlace::Disk);
    // make-demo's settings go to the demo's own settings folder, as the tool puts them.
    const std::string config = demo->path() + "config";
    std::filesystem::create_directories(config);
    SetRegistryFolder(config);
    SetAuthStoreFolder(config.c_str());
    DemoRun run;
    run.issues = static_cast<std::size_t>(issues);
    if (!PrepareDemo(demo->path(), demo->path(), run)) return nullptr;
  }
  return &demo->path();
}

// The frame kept open on the demo of the benchmark's count, on the view asked for.
DemoFrame* Demo(benchmark::State& state, UINT view = ID_VIEW_ANALYSIS) {
  StartOnce();
  std::unique_ptr<DemoFrame>& frame = g_keptFrame;
  static const std::string* shown = nullptr;
  const std::string* demo = DemoFolder(static_cast<int>(state.range(0)));
  if (demo == nullptr) {
    state.SkipWithError("make-demo's function failed");
    return nullptr;
  }
  if (!frame || shown != demo) {
    frame.reset();
    frame = std::make_unique<DemoFrame>(*demo);
    shown = demo;
  }
  if (!frame->opened) {
    state.SkipWithError("the frame did not open on the demo");
    return nullptr;
  }
  frame->Command(view);
  return frame.get();
}

// The answer for the job dialog: its own loop, on the real clock, until it ends by itself.
void QueueJobDialogLoop() {
  testhooks::QueueCallback([](const testhooks::Shown& shown) {
    if (shown.kind != testhooks::Kind::Dialog) {
      ++g_unexpectedBoxes;
      std::fprintf(stderr, "a box came instead of the job dialog: %s\n", Cp932ToUtf8(shown.text).c_str());
      return IDOK;
    }
    CWnd* dialog = CWnd::FromHandle(shown.window);
    while (dialog->IsWindowVisible()) {
      WaitForQueue(10);
      PumpPendingMessages();
    }
    return 0;
  });
}

void Report(benchmark::State& state) {
  state.counters["issues"] = theIssueTable.CodedIssueCount;
  if (g_unexpectedBoxes > 0) state.SkipWithError("a box came that the run did not answer");
}

// The query run dialog's OK with every step (calculation, search, high and low, ranking), through
// the job dialog, to the list drawn.
void BM_QueryOkToList(benchmark::State& state) {
  DemoFrame* demo = Demo(state);
  if (demo == nullptr) return;
  for (auto _ : state) {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK, .fields = {{2201, "1"}, {2202, "1"}}});
    QueueJobDialogLoop();
    demo->Command(ID_QUERY_RUN);
    testhooks::Reset();  // the box of a search that kept nothing, when there is one
  }
  Report(state);
}

// The calculation command's OK on the newest day, through the job dialog, to its closing box.
void BM_CalculationOkToDone(benchmark::State& state) {
  DemoFrame* demo = Demo(state);
  if (demo == nullptr) return;
  for (auto _ : state) {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK});
    QueueJobDialogLoop();
    testhooks::QueueButton(IDOK);  // "計算が終了しました。"
    demo->Command(ID_ANALYSIS_CALCULATE);
  }
  Report(state);
}

// The same run's passes without the job dialog: the calculation, then the search, high and low and
// ranking with the list set up and drawn.
void BM_QueryPasses(benchmark::State& state) {
  DemoFrame* demo = Demo(state);
  if (demo == nullptr) return;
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

// Today's quotes, as the day's reception leaves them: every issue quoted, a flat day at its price.
void ReceiveTodaysQuotes() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  theIssueTable.QuoteDay = now.wDay;
  for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) {
    IssueEntry& e = *IssueEntryTable[i];
    const LONG price = e.current > 0 ? e.current : 1000;
    e.open = e.high = e.low = e.current = price;
    e.volume = 1000;
    e.quoteDay = now.wDay;
    e.status |= ISSUE_HAS_QUOTE;
  }
}

// Answers the after-close import's question, its job dialogs and its closing box, as the user
// would; the last week's margin data, which the companion would fetch, comes at once. ended is
// set at the closing box. signGone, where given, is when the last dialog or the question went, and
// longestWithoutSign the longest stretch from then to the next dialog or box (the user without a
// sign).
void AnswerTheImport(bool& ended, ULONGLONG* signGone = nullptr, ULONGLONG* longestWithoutSign = nullptr) {
  const auto signShown = [=] {
    if (signGone != nullptr) *longestWithoutSign = std::max(*longestWithoutSign, RealTickCount64() - *signGone);
  };
  const auto signWent = [=] {
    if (signGone != nullptr) *signGone = RealTickCount64();
  };
  for (int i = 0; i < 40; ++i) {
    testhooks::QueueCallback([&ended, signShown, signWent](const testhooks::Shown& shown) {
      signShown();
      if (shown.kind == testhooks::Kind::MessageBox) {
        if (shown.buttons == MB_YESNO) {  // the question of command 1716
          signWent();
          return IDYES;
        }
        ended = true;
        if (shown.text != "受信データの保存が終了しました。") {
          ++g_unexpectedBoxes;
          std::fprintf(stderr, "the import ended with: %s\n", Cp932ToUtf8(shown.text).c_str());
        }
        return IDOK;
      }
      // The companion's download is not the program's.
      if (shown.dialogId == static_cast<int>(IDD_PAST_DATA_PROGRESS)) {
        PastDataProgressDlg().Finish();
        signWent();
        return 0;
      }
      CWnd* dialog = CWnd::FromHandle(shown.window);
      while (dialog->IsWindowVisible()) {
        WaitForQueue(10);
        PumpPendingMessages();
      }
      signWent();
      return 0;
    });
  }
}

// Runs the import from command 1716 (the save window open) until its closing box; false when it
// does not end within 120 s.
bool RunTheImport(DemoFrame& demo, bool& ended) {
  demo.Command(ID_END_RECEIVED_SAVE);
  const ULONGLONG deadline = RealTickCount64() + 120000;
  while (!ended && RealTickCount64() < deadline) {
    WaitForQueue(10);
    PumpPendingMessages();
  }
  testhooks::Reset();
  return ended;
}

// The after-close import (command 1114 opens the save window, outside the time) from the user's
// Yes to command 1716's question, through every job under its dialog and the analysis the
// demo's settings ask for, to the box that tells the save ended. Beside the time, the longest
// stretch of it in which neither a dialog nor a box stood, in the slowest run.
void BM_ImportYesToEndBox(benchmark::State& state) {
  DemoFrame* demo = Demo(state, ID_VIEW_BOARD);
  if (demo == nullptr) return;
  ULONGLONG longestWithoutSign = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ReceiveTodaysQuotes();
    demo->Command(ID_START_IMPORT);
    bool ended = false;
    ULONGLONG signGone = 0;
    AnswerTheImport(ended, &signGone, &longestWithoutSign);
    state.ResumeTiming();
    signGone = RealTickCount64();
    const bool done = RunTheImport(*demo, ended);
    state.PauseTiming();
    if (!done) return state.SkipWithError("the import did not end");
    state.ResumeTiming();
  }
  state.counters["without_sign_ms"] = static_cast<double>(longestWithoutSign);
  Report(state);
}

// The program's resident memory, in megabytes.
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident memory an after-close import leaves behind: measured with the save window open
// before the first import of the run and after each import's closing box (the aim: within 10 MB).
// Run alone (--benchmark_filter=ImportMemory), so that no other case's memory counts.
void BM_ImportMemory(benchmark::State& state) {
  DemoFrame* demo = Demo(state, ID_VIEW_BOARD);
  if (demo == nullptr) return;
  double before = 0, after = 0;
  for (auto _ : state) {
    ReceiveTodaysQuotes();
    demo->Command(ID_START_IMPORT);
    if (before == 0) before = ResidentMegabytes();
    bool ended = false;
    AnswerTheImport(ended);
    if (!RunTheImport(*demo, ended)) return state.SkipWithError("the import did not end");
    after = ResidentMegabytes();
  }
  state.counters["before_MB"] = before;
  state.counters["after_MB"] = after;
  state.counters["kept_MB"] = after - before;
  Report(state);
}

// The program's start on the demo, on the view make-demo sets (the journal's with journalView, as
// its --journal run), to the view drawn.
void TimeStart(benchmark::State& state, bool journalView) {
  StartOnce();
  const std::string* demo = DemoFolder(static_cast<int>(state.range(0)));
  if (demo == nullptr) return state.SkipWithError("make-demo's function failed");
  g_keptFrame.reset();
  SetRegistryFolder(*demo + "config");
  SetAuthStoreFolder((*demo + "config").c_str());
  DemoRun run;
  run.journalView = journalView;
  if (!PrepareDemo(*demo, *demo, run)) return state.SkipWithError("make-demo's function failed");
  for (auto _ : state) {
    {
      DemoFrame frame(*demo);
      if (!frame.opened) return state.SkipWithError("the frame did not open on the demo");
      state.PauseTiming();
      if (journalView && (!(frame.profile.frame_->m_viewFlags & kViewAsset) || g_pAssetView->TradeRecordCount() == 0)) {
        return state.SkipWithError("the journal's view did not show its trades");
      }
    }
    state.ResumeTiming();
  }
  Report(state);
}

// To the stock board drawn.
void BM_StartToBoard(benchmark::State& state) { TimeStart(state, false); }

// To the asset-management view drawn with the demo's trade file: the view is shown only at the
// start, by the saved view (its command only tells that it is not available).
void BM_StartToJournal(benchmark::State& state) { TimeStart(state, true); }

// The current issue's chart from its command to drawn; closed again outside the time.
void BM_ChartOpenToDrawn(benchmark::State& state) {
  DemoFrame* demo = Demo(state, ID_VIEW_BOARD);
  if (demo == nullptr) return;
  for (auto _ : state) {
    demo->Command(ID_STOCK_CHART);
    state.PauseTiming();
    if (g_chartWindowList.CountOpen() != 1) return state.SkipWithError("no chart opened");
    demo->Command(ID_CLOSE_ALL_CHARTS);
    state.ResumeTiming();
  }
  Report(state);
}

BENCHMARK(BM_StartToBoard)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartToJournal)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChartOpenToDrawn)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueryOkToList)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalculationOkToDone)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueryPasses)->Arg(17)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportYesToEndBox)->Arg(17)->Arg(4000)->Arg(8700)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportMemory)->Arg(4000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The kept frame closes before main returns: left to the program's end, it would be destroyed
// after statics it uses (the frame's own dialogs, the text converters), and the run would end
// with a crash after its figures.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_keptFrame.reset();
  benchmark::Shutdown();
  return 0;
}
