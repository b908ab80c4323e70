#include "tests/support/day/trading_day.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "issuedata/engine/issue_entry.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/profile.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"
#include "tools/market-walk/market_walk.h"
#include "tests/support/day/clock_pacer.h"
#include "tools/shipped-files/shipped_issues.h"

namespace {

const std::string kTitle = Cp932ToUtf8(kTesvaneWindowTitle);

constexpr int kRate = 30;
constexpr int kStart = 8 * 60 + 26;  // minutes of the day
constexpr int kImport = 15 * 60 + 1;
constexpr int kSimStepSeconds = 10;
// The clock runs in steps of this many seconds, each after the programs have gone quiet; a hold
// that meets the limit (real ms) lets it go on all the same.
constexpr int kPaceStepSeconds = 5;
constexpr int kHoldLimitMs = 5000;
struct Stretch {
  int from, to;  // minutes of the day
};
constexpr Stretch kSkips[] = {{8 * 60 + 31, 8 * 60 + 59},  {9 * 60 + 6, 9 * 60 + 29},   {9 * 60 + 32, 10 * 60 + 58},
                              {11 * 60 + 8, 11 * 60 + 29}, {11 * 60 + 31, 12 * 60 + 29}, {12 * 60 + 32, 14 * 60 + 58},
                              {15 * 60 + 3, 16 * 60 + 59}};

// Resident memory of a process in KiB, 0 when it does not run.
long ResidentKiB(pid_t pid) {
  if (pid <= 0) return 0;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

pid_t CompanionPid() {
  const HWND companion = FindWindow(kNorrowWindowClass, kNorrowWindowTitle);
  pid_t pid = 0;
  return companion != 0 && FindWindowOwner(companion, &pid) ? pid : 0;
}

LONG Today() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return (t.wYear * 100 + t.wMonth) * 100 + t.wDay;
}

}  // namespace

TradingDay::TradingDay(std::string binFolder, std::string root) : bin_(std::move(binFolder)), root_(std::move(root)) {}

TradingDay::~TradingDay() {
  // The programs the main program started (the news viewer) stay in its group after its end and
  // would hold the caller's output open.
  for (pid_t group : {program_, simulator_}) {
    if (group > 0) {
      kill(-group, SIGKILL);
      waitpid(group, nullptr, 0);
    }
  }
  for (pid_t pid : companions_) kill(pid, SIGKILL);
}

int TradingDay::MinuteNow() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return t.wHour * 60 + t.wMinute;
}

std::string TradingDay::HourMinute(int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
  return text;
}

bool TradingDay::Skipped(int minute) const {
  for (const Stretch& k : kSkips) {
    if (minute >= k.from && minute < k.to) return true;
  }
  return false;
}

bool TradingDay::InSession(int minute) const {
  return !Skipped(minute) && ((minute >= 540 && minute < 690) || (minute >= 750 && minute < 900));
}

Env TradingDay::Environment() const {
  Env env{{"TESVANE_CONFIG_DIR", root_ + "config"},
          {"TESVANE_RUNTIME_DIR", root_ + "run"},
          {"HOME", root_ + "home"},
          {"XDG_CONFIG_HOME", root_ + "home/.config"},
          {"DISPLAY", XDisplayName()},
          {"QT_QPA_PLATFORM", "xcb"}};
  env.insert(env.end(), clock_.begin(), clock_.end());
  return env;
}

bool TradingDay::Prepare(std::string& why) {
  std::filesystem::create_directories(root_ + "config");
  std::filesystem::create_directories(root_ + "home");
  // The runtime folder is the user's alone, or the programs refuse it.
  std::filesystem::create_directories(root_ + "run");
  std::filesystem::permissions(root_ + "run", std::filesystem::perms::owner_all);
  if (WaitExit(Spawn(bin_ + "/make-demo", {root_}, Environment()), 60000) != 0) {
    why = "make-demo failed";
    return false;
  }
  // The import starts by itself on weekdays at the time given, without the converter beside the
  // program; the analysis follows it.
  SetRegistryFolder(root_ + "config");
  ApplicationProfile profile;
  // The program keeps its settings under its title.
  profile.SetRegistryKey("PELTRAX", kTesvaneWindowTitle);
  const bool written = profile.WriteProfileInt("Receive", "AutoReceive", 1) &&
                       profile.WriteProfileInt("Receive", "AutoReceiveMode", 0) &&
                       profile.WriteProfileInt("Receive", "AutoTime", kImport / 60 << 8 | kImport % 60) &&
                       profile.WriteProfileInt("Receive", "AutoDConv", 0);
  SetRegistryFolder("");
  if (!written) {
    why = "the import's settings could not be written";
    return false;
  }
  // The fast clock starts now at the start minute of the latest trading day.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const long long origin = static_cast<long long>(std::time(nullptr));
  const long long shift = SecondsToTradingMorning(now) - (9 * 60 - kStart) * 60;
  if (!CreateClockHolds((root_ + "clock-holds").c_str())) {
    why = "the clock's holds could not be made";
    return false;
  }
  std::string skips;
  for (const Stretch& k : kSkips) {
    skips += (skips.empty() ? "" : ",") + std::to_string((k.from - kStart) * 60) + ":" + std::to_string((k.to - kStart) * 60);
  }
  clock_ = {{"TESVANE_CLOCK_ORIGIN", std::to_string(origin)},
            {"TESVANE_CLOCK_RATE", std::to_string(kRate)},
            {"TESVANE_CLOCK_SHIFT", std::to_string(shift)},
            {"TESVANE_CLOCK_SKIPS", skips},
            {"TESVANE_CLOCK_HOLDS", root_ + "clock-holds"}};
  // This process finds the programs' windows in their runtime folder.
  for (const auto& [name, value] : Environment()) {
    if (name.rfind("TESVANE_", 0) == 0) own_.emplace_back(name.c_str(), value);
  }
  return true;
}

// A box of the program on top (narrower than the main window) is answered with Enter, after a
// click on it when another window has the keys (the test display has no window manager).
void TradingDay::AnswerBox(XInput& x, TradingDayRecord& record) {
  const std::optional<XWindowBox> top = x.ShownWindow(kTitle);
  if (!top || top->width >= 700) return;
  if (x.FocusWindow() != top->id) x.Activate(*top);
  if (!x.WaitForFocusOn(top->id, 2000)) return;
  if (boxes_++ == 0) Capture("first-box");
  x.Key("Return");
  record.events.push_back("box answered " + HourMinute(MinuteNow()));
}

void TradingDay::Capture(const std::string& moment) const {
  CaptureXScreen(bin_ + "/screen-capture", pictures_ + ("trading-day-" + moment + ".png"));
}

// Every shipped issue's price file ends with today.
bool TradingDay::EveryIssueHasTheDay() const {
  const LONG today = Today();
  for (const ShippedIssue& issue : ShippedIssues()) {
    if (issue.code == ISSUE_CODE_TOPIX || issue.code == ISSUE_CODE_AVERAGE) continue;
    PriceBlock days{};
    if (PBS_ReadBrandDataSel(PriceFolder().c_str(), BrandId{issue.code, issue.market, 0}, &days, kDailyRingFirst) != 0)
      continue;
    bool found = false;
    for (int i = 0; i < days.count && i < kPriceBlockCapacity; ++i) found = found || days.records[i].date == today;
    if (!found) return false;
  }
  return true;
}

TradingDayRecord TradingDay::Run(XInput& x, int realLimitMs) {
  TradingDayRecord record;
  const Env env = Environment();
  simulator_ = Spawn(bin_ + "/market-sim", {PriceFolder(), root_ + "service", std::to_string(kSimStepSeconds)}, env);
  program_ = Spawn(bin_ + "/tesvane", {}, env);
  ClockPacer pacer({simulator_, program_}, kPaceStepSeconds * 1000 / kRate, kHoldLimitMs);
  const auto note = [&](const std::string& what) { record.events.push_back(what + " " + HourMinute(MinuteNow())); };
  const ULONGLONG deadline = RealTickCount64() + static_cast<ULONGLONG>(realLimitMs);
  XWindowBox main;  // the main window, told from the program's boxes of the same title by its width
  // The day ends a virtual minute after the import has put the day into every price file.
  while (record.importMinute == 0 || MinuteNow() <= record.importMinute) {
    if (RealTickCount64() > deadline) {
      record.ranOutOfTime = true;
      break;
    }
    int raw = 0;
    if (waitpid(program_, &raw, WNOHANG) != 0) {
      record.endedEarly = HourMinute(MinuteNow()) + (WIFSIGNALED(raw) ? ", killed by signal " + std::to_string(WTERMSIG(raw))
                                                                       : ", exit status " + std::to_string(WEXITSTATUS(raw)));
      program_ = -1;
      break;
    }
    if (main.id == 0) {
      const std::optional<XWindowBox> top = x.ShownWindow(kTitle);
      if (top && top->width >= 700) main = *top;
    }
    const pid_t companion = CompanionPid();
    if (companion != 0 && (companions_.empty() || companions_.back() != companion)) {
      companions_.push_back(companion);
      note("companion " + std::to_string(companion));
    }
    const int minute = MinuteNow();
    if (minute >= 9 * 60 + 30 && record.programKiB0930 == 0) {
      record.programKiB0930 = ResidentKiB(program_);
      record.companionKiB0930 = ResidentKiB(companion);
      Capture("0930");
    }
    if (minute >= 11 * 60 && record.killedCompanion == 0 && companion != 0) {
      record.killedCompanion = companion;
      kill(companion, SIGKILL);
      note("companion killed");
    }
    if (record.killedCompanion != 0 && record.restartedCompanion == 0 && companion != 0 &&
        companion != record.killedCompanion) {
      record.restartedCompanion = companion;
      record.restartMinute = minute;
    }
    if (minute >= 17 * 60 && record.programKiB1700 == 0) {
      record.programKiB1700 = ResidentKiB(program_);
      record.companionKiB1700 = ResidentKiB(companion);
    }
    if (minute >= 17 * 60 && record.importMinute == 0 && EveryIssueHasTheDay()) {
      record.importMinute = minute;
      note("every price file has the day");
      Capture("import");
    }
    AnswerBox(x, record);
    usleep(5000);
  }
  // The close that follows runs on the free clock.
  const ClockPacer::Figures paced = pacer.Stop();
  record.events.push_back("clock held " + std::to_string(paced.holds) + " times, at most " +
                          std::to_string(paced.longestHoldMs) + " ms, " + std::to_string(paced.limitsReached) +
                          " ended by the limit");
  if (program_ <= 0 || record.ranOutOfTime) return record;

  record.mainWindowSeen = main.id != 0;
  if (main.id == 0) return record;
  // The main window's close box, as a person closes it, until the program ends: while a job of the
  // import still runs, its dialog keeps the window disabled and the close box does nothing.
  for (int waited = 0; waited < 60000 && record.exitStatus < 0; waited += 20) {
    if (waited % 2000 == 0) x.RequestClose(main);
    int raw = 0;
    if (waitpid(program_, &raw, WNOHANG) == program_) {
      record.exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
      note("program ended");
    }
    AnswerBox(x, record);
    usleep(20000);
  }
  for (int waited = 0; waited < 10000 && CompanionPid() != 0; waited += 50) usleep(50000);
  record.companionOutlived = CompanionPid() != 0;
  return record;
}
