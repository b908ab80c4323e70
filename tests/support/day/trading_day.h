// A trading day of both real programs on one fast clock: the demo's profile with the automatic
// after-close import, the market simulator writing numbered blocks into the data service's folder,
// and the main program started as a person starts it, which starts the companion. At 11:00 the
// companion is killed; the main program's watchdog starts it again. After the import of 17:00 the
// main program is closed. The test holds what the programs left against the simulator's record;
// the benchmark reads the memory figures.
#pragma once

#include <sys/types.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/platform/win/scoped_env.h"
#include "tests/support/picture_folder.h"
#include "tests/support/spawned_program.h"
#include "tests/support/x_input.h"

struct TradingDayRecord {
  std::vector<std::string> events;  // what happened when, for the output
  bool mainWindowSeen = false;
  bool ranOutOfTime = false;        // the real-time limit came before the day's end
  std::string endedEarly;           // the main program ended before its close: when, and how
  pid_t killedCompanion = 0, restartedCompanion = 0;
  int restartMinute = 0;
  int importMinute = 0;             // the first minute with every issue's day in its price file
  long programKiB0930 = 0, companionKiB0930 = 0, programKiB1700 = 0, companionKiB1700 = 0;
  int exitStatus = -1;              // of the main program after its close; -1 when it did not end
  bool companionOutlived = false;
};

// The day runs 30 times faster than real time from 08:26 (the programs start meanwhile); the quiet
// stretches are skipped by setting the clock forward without moving the ticks: the early morning
// after the 08:30 start, most of the morning session, the lunch break, most of the afternoon, and
// the evening before 17:00, when the import waiting since 15:01 saves the day. A minute of the
// companion's polls is 2 s of real time; the simulator steps every 10 s of the clock. The clock
// runs in steps of 5 s and stands after each until the programs are quiet (clock_pacer.h): a poll
// the programs serve slowly takes real time, not a minute of the day.
class TradingDay {
 public:
  // The programs of binFolder, the demo under root (ending in '/').
  TradingDay(std::string binFolder, std::string root);
  ~TradingDay();
  TradingDay(const TradingDay&) = delete;
  TradingDay& operator=(const TradingDay&) = delete;

  // The demo with the after-close import; false with why.
  bool Prepare(std::string& why);
  // Runs the day to its end on the display x writes to, answering the program's boxes there.
  TradingDayRecord Run(XInput& x, int realLimitMs);

  const std::string& Root() const { return root_; }
  const std::string PriceFolder() const { return root_ + "data/price/"; }
  // Sessions' minutes that the clock does not skip.
  bool InSession(int minute) const;
  bool Skipped(int minute) const;

  static int MinuteNow();
  static std::string HourMinute(int minute);

 private:
  Env Environment() const;
  void AnswerBox(XInput& x, TradingDayRecord& record);
  bool EveryIssueHasTheDay() const;
  // A picture of the display at a moment of the day (the first box, 09:30, the import's end).
  void Capture(const std::string& moment) const;

  const std::string bin_, root_;
  Env clock_;
  std::deque<ScopedEnv> own_;  // this process reads the same clock; never moved
  pid_t program_ = -1, simulator_ = -1;
  std::vector<pid_t> companions_;
  int boxes_ = 0;
  PictureFolder pictures_;
};
