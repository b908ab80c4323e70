// What a user waits for, timed on the screen: the real program (and its companion, which it
// starts) in a process of its own on an X server and under a window manager that the benchmark
// starts, on a demo that make-demo makes (17 issues, the shipped ones, and 4,000). The end of each
// road is a window's first full paint, as the X server's Damage extension reports what is drawn:
// the moment the rectangles drawn into it cover it all. The start runs from the program's exec to
// the main window's (the stock board's) first full paint, the chart from the Enter key, sent
// through the server, to the chart window's. Each reports the median of its runs, and beside it
// the median time to the last rectangle drawn before the program came to rest (it answers a probe
// sent behind the paint). Past data of every issue runs from the scope dialog's Enter to the first
// full paint of the box that ends it, in turns with a plain loop over the same histories.
// road_bench.cpp times the same roads as frames made in a running process.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/paired_ratio.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"
#include "protocol/messages.h"
#include "tests/support/own_x_server.h"
#include "tests/support/spawned_program.h"
#include "tests/support/x_damage.h"
#include "tests/support/x_input.h"

// Xlib's macros (None, Bool, True, ...) come last, after every header they would break.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

const std::string kTitle = Cp932ToUtf8(kProductTitle);
constexpr int kDeadlineMs = 60000;

double Milliseconds(double seconds) { return seconds * 1000; }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A property of a window as bytes, empty where it has none.
std::string Property(Display* d, unsigned long window, const char* name, Atom kind) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string value;
  if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1024, False, kind, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    value.assign(reinterpret_cast<const char*>(data), count * (format == 32 ? sizeof(long) : format / 8));
  }
  if (data != nullptr) XFree(data);
  return value;
}

// The program's process id as its window states it (_NET_WM_PID), 0 for none.
unsigned long WindowPid(Display* d, unsigned long window) {
  const std::string pid = Property(d, window, "_NET_WM_PID", XA_CARDINAL);
  return pid.size() == sizeof(long) ? *reinterpret_cast<const unsigned long*>(pid.data()) : 0;
}

// The window's title (UTF-8).
std::string WindowTitle(Display* d, unsigned long window) {
  return Property(d, window, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False));
}

// A demo that make-demo made on the disk, with the home and runtime folders of the programs run on it.
struct Demo {
  explicit Demo(int issues, const std::string& display) {
    std::filesystem::create_directories(folder.path() + "home");
    // The runtime folder is the user's alone, or the programs refuse it.
    std::filesystem::create_directories(folder.path() + "run");
    std::filesystem::permissions(folder.path() + "run", std::filesystem::perms::owner_all);
    env = {{"TESVANE_CONFIG_DIR", folder.path() + "demo/config"},
           {"TESVANE_RUNTIME_DIR", folder.path() + "run"},
           {"HOME", folder.path() + "home"},
           {"XDG_CONFIG_HOME", folder.path() + "home/.config"},
           {"DISPLAY", display},
           {"QT_QPA_PLATFORM", "xcb"}};
    made = WaitExit(Spawn(TESVANE_BIN_DIR "/make-demo", {folder.path() + "demo", "--issues", std::to_string(issues)},
                          env),
                    600000) == 0;
  }
  BenchFolder folder{BenchPlace::Disk};
  Env env;
  bool made = false;
};

// The real program running on a demo: started at construction, closed through its menu at the end.
class RunningProgram {
 public:
  RunningProgram(const Demo& demo, XInput& x) : x_(x), started_(MonotonicSeconds()) {
    pid_ = Spawn(TESVANE_BIN_DIR "/tesvane", {}, demo.env);
  }
  ~RunningProgram() {
    if (pid_ <= 0) return;
    if (x_.WaitForFocus(kTitle)) {
      x_.Key("alt+t");
      x_.Key("x");
    }
    WaitExit(pid_, 30000);
    kill(-pid_, SIGKILL);  // the companion, which the program started in its group
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t pid() const { return pid_; }
  double started() const { return started_; }

 private:
  XInput& x_;
  double started_;
  pid_t pid_ = -1;
};

// The benchmark's X server of 1280 x 1024 with a window manager on it, as a desktop runs one; the
// demo of each count, made once; the program kept running for the chart's road.
struct Desk {
  Desk() {
    if (manager.managing() && x.Ready()) keys = XOpenDisplay(server.name().c_str());
  }
  ~Desk() {
    kept.reset();
    demos.clear();
    if (keys != nullptr) XCloseDisplay(keys);
  }
  const Demo* DemoOf(int issues) {
    std::unique_ptr<Demo>& demo = demos[issues];
    if (!demo) demo = std::make_unique<Demo>(issues, server.name());
    return demo->made ? demo.get() : nullptr;
  }
  // Presses and releases a key at once, through the server's XTest extension.
  void Key(const char* name) {
    const KeyCode code = XKeysymToKeycode(keys, XStringToKeysym(name));
    XTestFakeKeyEvent(keys, code, True, CurrentTime);
    XTestFakeKeyEvent(keys, code, False, CurrentTime);
    XFlush(keys);
  }
  bool OfProgram(unsigned long window, pid_t pid) { return WindowPid(keys, window) == static_cast<unsigned long>(pid); }
  // The program's main window: its title, and wider than its boxes, which carry the title too.
  bool MainWindowOf(unsigned long window, pid_t pid) {
    XWindowAttributes attributes;
    return OfProgram(window, pid) && WindowTitle(keys, window) == kTitle &&
           XGetWindowAttributes(keys, window, &attributes) != 0 && attributes.width >= 700;
  }

  BenchFolder folder;
  OwnXServer server{1280, 1024};
  OwnWindowManager manager{server.name(), folder.path() + "wm/"};
  XInput x{server.name()};
  Display* keys = nullptr;  // the key presses' connection
  std::map<int, std::unique_ptr<Demo>> demos;
  std::unique_ptr<RunningProgram> kept;
  int keptIssues = 0;
};

Desk* TheDesk(benchmark::State& state) {
  static Desk desk;
  if (desk.keys == nullptr) {
    state.SkipWithError("no X server with a window manager and XTest");
    return nullptr;
  }
  return &desk;
}

// The time to window's last rectangle once its program is at rest.
double ToRest(Desk& desk, XDamageWatch& watch, unsigned long window, double from) {
  if (!desk.x.WaitIdle(window)) return -1;
  return Milliseconds(watch.Of(window).last - from);
}

void Report(benchmark::State& state, const std::vector<double>& paint, const std::vector<double>& rest) {
  state.counters["median_ms"] = Median(paint);
  state.counters["rest_median_ms"] = Median(rest);
}

// One start to the main window's first full paint, with the time to it and to the program at rest;
// false when the window was never painted whole.
bool StartOnce(Desk& desk, const Demo& demo, double& toPaint, double& toRest) {
  XDamageWatch watch(desk.server.name());
  RunningProgram program(demo, desk.x);
  const std::optional<XFullPaint> painted = watch.WaitForFullPaint(
      program.started(), [&](unsigned long window) { return desk.MainWindowOf(window, program.pid()); }, kDeadlineMs);
  if (!painted) return false;
  toPaint = Milliseconds(painted->at - program.started());
  toRest = ToRest(desk, watch, painted->window, program.started());
  return true;
}

// From the program's exec to its main window's first full paint; a start before the timed ones
// places the window and fills the caches as any start after the first finds them.
void BM_XStartToBoard(benchmark::State& state) {
  Desk* desk = TheDesk(state);
  if (desk == nullptr) return;
  desk->kept.reset();
  const Demo* demo = desk->DemoOf(static_cast<int>(state.range(0)));
  if (demo == nullptr) return state.SkipWithError("make-demo failed");
  const char* unpainted = "the main window was never painted whole";
  double toPaint = 0, toRest = 0;
  if (!StartOnce(*desk, *demo, toPaint, toRest)) return state.SkipWithError(unpainted);
  std::vector<double> paint, rest;
  for (auto _ : state) {
    if (!StartOnce(*desk, *demo, toPaint, toRest)) return state.SkipWithError(unpainted);
    paint.push_back(toPaint);
    rest.push_back(toRest);
    state.SetIterationTime(toPaint / 1000);
  }
  Report(state, paint, rest);
}

// From the Enter key on the board to the chart window's first full paint; the chart is closed
// again outside the time.
void BM_XEnterToChart(benchmark::State& state) {
  Desk* desk = TheDesk(state);
  if (desk == nullptr) return;
  const int issues = static_cast<int>(state.range(0));
  const Demo* demo = desk->DemoOf(issues);
  if (demo == nullptr) return state.SkipWithError("make-demo failed");
  XDamageWatch watch(desk->server.name());
  if (!desk->kept || desk->keptIssues != issues) {
    desk->kept.reset();
    desk->kept = std::make_unique<RunningProgram>(*demo, desk->x);
    desk->keptIssues = issues;
  }
  const RunningProgram& program = *desk->kept;
  const std::optional<XWindowBox> main = desk->x.WaitForWindow(kTitle, kDeadlineMs);
  if (!main) return state.SkipWithError("no main window");
  std::vector<double> paint, rest;
  for (auto _ : state) {
    if (!desk->x.WaitForFocusOn(main->id) || !desk->x.WaitIdle(main->id)) {
      return state.SkipWithError("the main window does not take the keys");
    }
    const double pressed = MonotonicSeconds();
    desk->Key("Return");
    const std::optional<XFullPaint> chart = watch.WaitForFullPaint(
        pressed, [&](unsigned long window) { return window != main->id && desk->OfProgram(window, program.pid()); },
        kDeadlineMs);
    if (!chart) return state.SkipWithError("no chart window was painted whole");
    paint.push_back(Milliseconds(chart->at - pressed));
    rest.push_back(ToRest(*desk, watch, chart->window, pressed));
    state.SetIterationTime(paint.back() / 1000);
    state.SetLabel(WindowTitle(desk->keys, chart->window));
    desk->x.RequestClose({.id = chart->window});
  }
  Report(state, paint, rest);
}

// A folder's files, sorted by name.
std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The yardstick of the past-data job: a plain loop that reads every issue's history and margin
// balances from the demo's data service and writes two files of the sizes of its price and margin
// file, each safely (a temporary, flushed, renamed) as the job does.
class PlainPastData {
 public:
  explicit PlainPastData(const Demo& demo)
      : history_(FilesOf(demo.folder.path() + "demo/service/history")),
        margin_(demo.folder.path() + "demo/service/margin/") {}

  bool Run() {
    std::string text;
    for (std::size_t i = 0; i < history_.size(); ++i) {
      const std::string name = history_[i].filename().string();
      if (!ReadAll(history_[i], text)) return false;
      const bool hasMargin = ReadAll(margin_ + name, text);
      const std::string bucket = out_.path() + std::to_string(i % 18) + "/";
      std::filesystem::create_directories(bucket);
      if (!WriteFileSafely(bucket + "p" + name, priceFile_.data(), priceFile_.size(), true)) return false;
      if (hasMargin && !WriteFileSafely(bucket + "m" + name, marginFile_.data(), marginFile_.size(), true)) return false;
    }
    return true;
  }

 private:
  static bool ReadAll(const std::filesystem::path& path, std::string& text) {
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(path.string(), bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
  }
  std::vector<std::filesystem::path> history_;
  std::string margin_;
  BenchFolder out_{BenchPlace::Disk};
  std::string priceFile_ = std::string(15988, 'p');  // a price file of the three rings
  std::string marginFile_ = std::string(3072, 'm');
};

// The program's boxes carry its title and are narrower than its main window.
bool IsBoxOf(Desk& desk, unsigned long window, unsigned long main, pid_t pid) {
  XWindowAttributes attributes;
  return window != main && desk.OfProgram(window, pid) && WindowTitle(desk.keys, window) == kTitle &&
         XGetWindowAttributes(desk.keys, window, &attributes) != 0 && attributes.width < 700;
}

// Opens the past-data command's scope dialog through the menu; a box instead (the program has not
// logged in yet) is answered and the menu tried again, until the dialog is up.
bool OpenPastDataScope(Desk& desk, unsigned long main) {
  const std::string scope = Cp932ToUtf8("株価ﾃﾞｰﾀ");
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (!desk.x.WaitForFocusOn(main) || !desk.x.WaitIdle(main)) return false;
    desk.x.Key("alt+t");
    desk.x.Key("k");
    if (desk.x.WaitForFocus(scope, 3000)) return true;
    if (desk.x.WaitForFocus(kTitle, 3000)) desk.x.Key("Return");
  }
  return false;
}

// Past data of every issue (the menu's 過去の株価データ新規作成, 全銘柄) from the scope dialog's
// Enter to the first full paint of the box that says the job is done, through the companion and
// its data service, beside the plain loop over the same histories; the pairs in turns.
void BM_XPastDataAllOverPlain(benchmark::State& state) {
  Desk* desk = TheDesk(state);
  if (desk == nullptr) return;
  const int issues = static_cast<int>(state.range(0));
  const Demo* demo = desk->DemoOf(issues);
  if (demo == nullptr) return state.SkipWithError("make-demo failed");
  desk->kept.reset();
  desk->kept = std::make_unique<RunningProgram>(*demo, desk->x);
  desk->keptIssues = issues;
  const pid_t pid = desk->kept->pid();
  const std::optional<XWindowBox> main = desk->x.WaitForWindow(kTitle, kDeadlineMs);
  if (!main) return state.SkipWithError("no main window");
  PlainPastData plain(*demo);
  bool failed = false;
  const auto job = [&] {
    if (failed || !OpenPastDataScope(*desk, main->id)) {
      failed = true;
      return;
    }
    XDamageWatch watch(desk->server.name());
    const double pressed = MonotonicSeconds();
    desk->x.Key("Return");
    const std::optional<XFullPaint> box = watch.WaitForFullPaint(
        pressed, [&](unsigned long window) { return IsBoxOf(*desk, window, main->id, pid); }, 600000);
    if (!box) {
      failed = true;
      return;
    }
    desk->x.Key("Return");
  };
  PairedRatio ratio;
  for (auto _ : state) {
    ratio = MeasurePairs(5, job, [&] { failed = failed || !plain.Run(); });
    if (failed) return state.SkipWithError("the job or its yardstick did not end");
    state.SetIterationTime(ratio.measuredSeconds);
  }
  state.counters["ratio_min"] = ratio.min;
  state.counters["ratio_median"] = ratio.median;
  state.counters["measured_ms"] = ratio.measuredSeconds * 1e3;
  state.counters["baseline_ms"] = ratio.baselineSeconds * 1e3;
}

BENCHMARK(BM_XStartToBoard)->Arg(17)->Arg(4000)->Iterations(9)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_XEnterToChart)->Arg(17)->Arg(4000)->Iterations(21)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_XPastDataAllOverPlain)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
