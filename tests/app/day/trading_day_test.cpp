// A trading day of both real programs on one fast clock: the demo's profile, the market simulator
// writing numbered blocks into the data service's folder, and the main program started as a person
// starts it, which starts the companion. At 11:00 the companion is killed; the main program's
// watchdog starts it again. After 17:00 the main program is closed. What the intraday store kept of
// every issue is then held against the simulator's record of the blocks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/text.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"
#include "realtime/engine/real_tick.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/spawned_program.h"
#include "tests/support/x_input.h"
#include "tools/market-walk/market_walk.h"

namespace {

// The day runs 200 times faster than real time from 08:00 (the programs start meanwhile), and the
// quiet stretches are skipped by setting the clock forward (minutes of the day here): the
// morning before 09:00, most of the morning session, the lunch break, most of the afternoon and the
// evening. A minute of the companion's polls is 0.3 s.
constexpr int kRate = 200;
constexpr int kStart = 8 * 60;
struct Skip {
  int from, to;  // minutes of the day
};
constexpr Skip kSkips[] = {{8 * 60 + 31, 8 * 60 + 58}, {9 * 60 + 32, 10 * 60 + 55}, {11 * 60 + 20, 12 * 60 + 28},
                           {12 * 60 + 35, 14 * 60 + 50}, {15 * 60 + 5, 16 * 60 + 58}};
constexpr int kSimStepSeconds = 5;
const std::string kBin = TESVANE_BIN_DIR;
const std::string kTitle = Cp932ToUtf8(kTesvaneWindowTitle);

int MinuteNow() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return t.wHour * 60 + t.wMinute;
}

// Resident memory of a process in KiB, 0 when it does not run.
long ResidentKiB(pid_t pid) {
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

// One block of the simulator's record: its number, minute of the day and every issue's price.
struct SimBlock {
  int number = 0;
  int minute = 0;
  std::map<int, long> price;
};

std::vector<SimBlock> ReadSimRecord(const std::string& path) {
  std::vector<SimBlock> blocks;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    if (f.size() == 3 && f[0] == "block") {
      blocks.push_back({std::stoi(f[1]), std::stoi(f[2].substr(0, 2)) * 60 + std::stoi(f[2].substr(3, 2)), {}});
    } else if (f.size() == 15 && !blocks.empty()) {
      blocks.back().price[std::stoi(f[0])] = std::stol(f[10]);
    }
  }
  return blocks;
}

// Each issue's intraday records, by code: minute of the day to price, from the store's data file
// and the index the program wrote at its end.
std::map<int, std::map<int, long>> ReadIntradayStore(const std::string& folder) {
  std::map<int, std::map<int, long>> issues;
  std::ifstream index(folder + "/KBREAL.HED", std::ios::binary), data(folder + "/KBREAL.DAT", std::ios::binary);
  const std::string head((std::istreambuf_iterator<char>(index)), {});
  const std::string file((std::istreambuf_iterator<char>(data)), {});
  auto u16 = [](const std::string& s, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
  };
  if (head.size() < 34) return issues;
  for (std::size_t at = 34; at + 8 <= head.size(); at += 8) {
    const std::size_t offset = u16(head, at + 4) | static_cast<std::size_t>(u16(head, at + 6)) << 16;
    if (offset == 0 || offset + sizeof(RealBlock) > file.size()) continue;
    RealBlock block{};
    file.copy(reinterpret_cast<char*>(&block), sizeof block, offset);
    if (block.last == 0) continue;
    std::map<int, long>& records = issues[static_cast<int>(u16(head, at))];
    for (int slot = block.first;; slot = slot % kRealRingSize + 1) {
      // The packed time's minute is bits 0-5, its hour bits 6-10.
      const DWORD time = block.records[slot - 1].time;
      records[static_cast<int>((time >> 6 & 31) * 60 + (time & 63))] = block.records[slot - 1].price;
      if (slot == block.last) break;
    }
  }
  return issues;
}

std::string FindFile(const std::string& root, const std::string& name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().filename() == name) return entry.path().parent_path().string();
  }
  return {};
}

std::string HourMinute(int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
  return text;
}
std::string Clock() { return HourMinute(MinuteNow()); }

// A minute of the trading sessions that the clock does not skip.
bool InSession(int minute) {
  for (const Skip& k : kSkips) {
    if (minute >= k.from && minute < k.to) return false;
  }
  return (minute >= 540 && minute < 690) || (minute >= 750 && minute < 900);
}

class TradingDay : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
    if (XDisplayName().empty()) GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
    std::filesystem::create_directories(root_ + "config");
    std::filesystem::create_directories(root_ + "home");
    // The runtime folder is the user's alone, or the programs refuse it.
    std::filesystem::create_directories(root_ + "run");
    std::filesystem::permissions(root_ + "run", std::filesystem::perms::owner_all);
    ASSERT_EQ(WaitExit(Spawn(kBin + "/make-demo", {root_ + ""}, Environment()), 60000), 0);
    // The fast clock starts now at 08:00 of the latest trading day; this process reads it too.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const long long origin = static_cast<long long>(std::time(nullptr));
    const long long shift = SecondsToTradingMorning(now) - (9 * 60 - kStart) * 60;
    std::string skips;
    for (const Skip& k : kSkips) {
      skips += (skips.empty() ? "" : ",") + std::to_string((k.from - kStart) * 60) + ":" + std::to_string((k.to - kStart) * 60);
    }
    clock_.emplace_back("TESVANE_CLOCK_ORIGIN", std::to_string(origin));
    clock_.emplace_back("TESVANE_CLOCK_RATE", std::to_string(kRate));
    clock_.emplace_back("TESVANE_CLOCK_SHIFT", std::to_string(shift));
    clock_.emplace_back("TESVANE_CLOCK_SKIPS", skips);
  }
  void TearDown() override {
    // The programs the main program started (the news viewer) stay in its group after its end and
    // would hold the test's output open.
    for (pid_t group : {group_, simulator_}) {
      if (group > 0) {
        kill(-group, SIGKILL);
        waitpid(group, nullptr, 0);
      }
    }
    for (pid_t pid : companions_) kill(pid, SIGKILL);
  }

  Env Environment() const {
    Env env{{"TESVANE_CONFIG_DIR", root_ + "config"},
            {"TESVANE_RUNTIME_DIR", root_ + "run"},
            {"HOME", root_ + "home"},
            {"XDG_CONFIG_HOME", root_ + "home/.config"},
            {"DISPLAY", XDisplayName()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"ASAN_OPTIONS", "detect_leaks=0:strict_string_checks=0"}};
    env.insert(env.end(), clock_.begin(), clock_.end());
    return env;
  }

  // A box of the program on top (narrower than the main window) is answered with Enter, after a
  // click on it when the companion's window has the keys (the test display has no window manager).
  static void AnswerBox(XInput& x, std::vector<std::string>& answered) {
    const std::optional<XWindowBox> top = x.WaitForWindow(kTitle, 0);
    if (!top || top->width >= 700) return;
    if (x.FocusWindow() != top->id) x.Activate(*top);
    if (!x.WaitForFocusOn(top->id, 2000)) return;
    x.Key("Return");
    answered.push_back("box answered " + Clock());
    x.Settle(20);
  }

  ScratchFolder scratch_;
  const std::string root_ = scratch_.path() + "/";
  Env clock_;
  pid_t program_ = -1, group_ = -1, simulator_ = -1;
  std::vector<pid_t> companions_;
};

TEST_F(TradingDay, BothProgramsFrom0800ToTheEndWithTheCompanionKilledAt1100) {
  const Env env = Environment();
  std::deque<ScopedEnv> own;  // each restores its variable when it goes: never moved
  for (const auto& [name, value] : env) {
    if (name.rfind("TESVANE_", 0) == 0) own.emplace_back(name.c_str(), value);
  }
  XInput x;
  ASSERT_TRUE(x.Ready());
  simulator_ = Spawn(kBin + "/market-sim", {root_ + "data/price/", root_ + "service", std::to_string(kSimStepSeconds)}, env);
  program_ = group_ = Spawn(kBin + "/tesvane", {}, env);
  ASSERT_GT(program_, 0);

  long programAt0930 = 0, companionAt0930 = 0, programAt1700 = 0, companionAt1700 = 0;
  pid_t killed = 0, restarted = 0;
  int restartMinute = 0;
  std::vector<std::string> events;  // what happened when, printed at the end
  HWND main = 0;
  const ULONGLONG deadline = RealTickCount64() + 120000;
  while (MinuteNow() < 17 * 60 + 2 && RealTickCount64() < deadline) {
    ASSERT_EQ(waitpid(program_, nullptr, WNOHANG), 0) << "the program ended at " << MinuteNow();
    if (main == 0) main = FindWindow(kTesvaneWindowClass, kTesvaneWindowTitle);
    const pid_t companion = CompanionPid();
    if (companion != 0 && (companions_.empty() || companions_.back() != companion)) {
      companions_.push_back(companion);
      events.push_back("companion " + std::to_string(companion) + " " + Clock());
    }
    const int minute = MinuteNow();
    if (minute >= 9 * 60 + 30 && programAt0930 == 0) {
      programAt0930 = ResidentKiB(program_);
      companionAt0930 = ResidentKiB(companion);
    }
    if (minute >= 11 * 60 && killed == 0 && companion != 0) {
      killed = companion;
      kill(killed, SIGKILL);
      events.push_back("companion killed " + Clock());
    }
    if (killed != 0 && restarted == 0 && companion != 0 && companion != killed) {
      restarted = companion;
      restartMinute = minute;
    }
    if (minute >= 17 * 60 && programAt1700 == 0) {
      programAt1700 = ResidentKiB(program_);
      companionAt1700 = ResidentKiB(companion);
    }
    AnswerBox(x, events);
    usleep(5000);
  }
  for (const std::string& e : events) std::printf("%s\n", e.c_str());
  ASSERT_GE(MinuteNow(), 17 * 60 + 2) << "the day ran out of real time";
  ASSERT_NE(main, 0u);
  ASSERT_NE(restarted, 0) << "the watchdog did not start the companion again";
  EXPECT_LE(restartMinute, 11 * 60 + 15);
  EXPECT_TRUE(PostMessage(main, WM_CLOSE, 0, 0));
  int status = -1;
  for (int waited = 0; waited < 30000 && status < 0; waited += 20) {
    int raw = 0;
    if (waitpid(program_, &raw, WNOHANG) == program_) status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
    AnswerBox(x, events);
    usleep(20000);
  }
  EXPECT_EQ(status, 0) << "the program did not end at its close";
  for (int waited = 0; waited < 10000 && CompanionPid() != 0; waited += 50) usleep(50000);
  EXPECT_EQ(CompanionPid(), 0) << "the companion outlived the program";

  std::printf("resident KiB at 09:30 and 17:00: program %ld, %ld; companion %ld, %ld\n", programAt0930, programAt1700,
              companionAt0930, companionAt1700);
  std::printf("companion started again at %s\n", HourMinute(restartMinute).c_str());
  // Every minute at which the store holds an issue's price is one whole block of the simulator
  // (each issue's price that block's), later blocks at later minutes. The two index entries take
  // the index blocks, which the simulator does not number.
  const std::vector<SimBlock> sim = ReadSimRecord(root_ + "service/blocks.txt");
  ASSERT_FALSE(sim.empty());
  const std::string folder = FindFile(root_, "KBREAL.DAT");
  ASSERT_FALSE(folder.empty());
  const std::map<int, std::map<int, long>> store = ReadIntradayStore(folder);
  const std::map<int, long>& codes = sim.front().price;
  std::set<int> minutes;
  for (const auto& [code, records] : store) {
    if (codes.count(code) == 0) continue;
    for (const auto& [minute, price] : records) minutes.insert(minute);
  }
  int previousBlock = 0;
  for (const int minute : minutes) {
    int matched = 0;
    for (const SimBlock& b : sim) {
      bool whole = b.minute == minute;
      for (const auto& [code, price] : b.price) {
        const auto issue = store.find(code);
        const auto record = issue == store.end() ? std::map<int, long>::const_iterator{} : issue->second.find(minute);
        whole = whole && issue != store.end() && record != issue->second.end() && record->second == price;
      }
      if (whole) matched = b.number;
    }
    std::string prices;
    for (const auto& [code, records] : store) {
      const auto record = records.find(minute);
      prices += " " + std::to_string(code) + "=" + (record == records.end() ? "-" : std::to_string(record->second));
    }
    EXPECT_NE(matched, 0) << "the records of " << HourMinute(minute) << " are no whole block:" << prices;
    EXPECT_GT(matched, previousBlock) << HourMinute(minute);
    if (matched != 0) previousBlock = matched;
  }
  std::string missing;
  for (int minute = 9 * 60; minute < 15 * 60; ++minute) {
    if (InSession(minute) && minutes.count(minute) == 0) missing += " " + HourMinute(minute);
  }
  std::printf("%zu minutes of blocks from %zu simulated; session minutes without one:%s\n", minutes.size(), sim.size(),
              missing.c_str());
}

}  // namespace
