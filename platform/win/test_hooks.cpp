#include "platform/win/test_hooks.h"
#include "platform/win/test_hooks_reset.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/win/text.h"

namespace testhooks {
namespace {

struct State {
  std::mutex mutex;
  std::deque<Answer> answers;
  std::vector<Shown> shown;
  std::function<void(const std::string&)> reporter;
  std::map<int, RECT> boxButtons;
  std::vector<std::function<void()>> forgets;
};

// Built on first use, so a call made during another file's static initialisation still finds a
// constructed state.
State& Hooks() {
  static State state;
  return state;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::MessageBox: return "message box";
    case Kind::Dialog: return "dialog";
    case Kind::CommonDialog: return "common dialog";
    case Kind::PropertySheet: return "property sheet";
  }
  return "window";
}

// Gives, for example, dialog "Print" (template 120): Ready; a template id of 0 and an empty text
// are left out.
std::string Describe(const Shown& s) {
  std::string d = std::string(KindName(s.kind)) + " \"" + Cp932ToUtf8(s.caption) + "\"";
  if (s.dialogId != 0) d += " (template " + std::to_string(s.dialogId) + ")";
  if (!s.text.empty()) d += ": " + Cp932ToUtf8(s.text);
  return d;
}

}  // namespace

void QueueAnswer(Answer answer) {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.answers.push_back(std::move(answer));
}

// Built in place: GCC 12 sees a moved-from empty optional as uninitialised.
void QueueButton(int button) {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.answers.emplace_back().button = button;
}

void QueueCallback(std::function<int(const Shown&)> callback) {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.answers.emplace_back().callback = std::move(callback);
}

std::size_t PendingAnswers() {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  return h.answers.size();
}

std::map<int, RECT> ShownBoxButtons() {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  return h.boxButtons;
}

void SetShownBoxButtons(std::map<int, RECT> buttons) {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.boxButtons = std::move(buttons);
}

std::vector<Shown> ShownSoFar() {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  return h.shown;
}

// The reporter, the box buttons and the registered forget functions survive a reset; only the
// queue and the log are emptied.
void Reset() {
  State& h = Hooks();
  std::vector<std::function<void()>> forgets;
  {
    std::lock_guard<std::mutex> lock(h.mutex);
    h.answers.clear();
    h.shown.clear();
    // Copied, so that a forget function may itself call AtReset without disturbing the loop below.
    forgets = h.forgets;
  }
  for (const auto& forget : forgets) forget();
}

void AtReset(std::function<void()> forget) {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.forgets.push_back(std::move(forget));
}

void SetFailureReporter(std::function<void(const std::string&)> reporter) {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.reporter = std::move(reporter);
}

bool Active() {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  return static_cast<bool>(h.reporter);
}

void ReportFailure(const std::string& utf8Message) {
  std::function<void(const std::string&)> reporter;
  {
    State& h = Hooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    reporter = h.reporter;
  }
  if (reporter) {
    reporter(utf8Message);
    return;
  }
  std::fprintf(stderr, "%s\n", utf8Message.c_str());
  std::abort();
}

std::optional<Taken> TakeAnswer(const Shown& shown) {
  std::string failure;
  std::optional<Taken> taken;
  {
    State& h = Hooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    // The index the new entry is about to get: with two things already logged, record is 2.
    std::size_t record = h.shown.size();
    // Logged before any check, so a thing that is unanswered or mismatched still appears in
    // ShownSoFar.
    h.shown.push_back(shown);
    if (h.answers.empty()) {
      failure = "unanswered " + Describe(shown);
    } else {
      Answer a = std::move(h.answers.front());
      // The answer is used up even when it turns out not to match; the next thing shown gets the
      // one after it.
      h.answers.pop_front();
      if (a.kind && *a.kind != shown.kind) {
        failure = std::string("the script expected a ") + KindName(*a.kind) + ", but shown: " + Describe(shown);
      } else if (a.caption && *a.caption != shown.caption) {
        failure = "the script expected the caption \"" + Cp932ToUtf8(*a.caption) + "\", but shown: " + Describe(shown);
      } else {
        taken = Taken{std::move(a), shown, record};
      }
    }
  }
  // Waits until the lock is released, since ReportFailure takes the same mutex.
  if (!taken) ReportFailure(failure);
  return taken;
}

int RunAnswer(const Taken& taken, const std::function<bool(int)>& accepts) {
  // Not under the lock: the callback may queue answers or show further boxes.
  int id = taken.answer.callback ? taken.answer.callback(taken.shown) : taken.answer.button;
  // An empty accepts lets every id through.
  if (accepts && !accepts(id)) {
    ReportFailure("the script answered " + std::to_string(id) + ", which is no button of " + Describe(taken.shown));
    id = 0;
  }
  // Boxes shown by the callback have logged their own entries by now, so the answer goes in by
  // index, not to the last entry.
  RecordAnswer(taken.record, id);
  return id;
}

void RecordAnswer(std::size_t record, int id) {
  State& h = Hooks();
  std::lock_guard<std::mutex> lock(h.mutex);
  // A Reset inside the callback may have dropped the record.
  if (record < h.shown.size()) h.shown[record].answer = id;
}

}  // namespace testhooks
