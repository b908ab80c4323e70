// Test hooks: one queue of scripted answers for everything modal (message boxes now, dialogs and
// common dialogs, property sheets), and the record of what was shown. No test waits for a person: a
// box with no answer queued fails the test with its text and closes as a failed box.
//
// Usable from any thread. Answers are taken in the order they were queued.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace testhooks {

// What is being shown. New kinds go at the end.
enum class Kind { MessageBox, Dialog, CommonDialog, PropertySheet };

// One thing shown, as tests read it back. Texts are CP932, as the system holds them.
struct Shown {
  Kind kind = Kind::MessageBox;
  std::string caption;
  std::string text;       // a box's message
  UINT icon = 0;          // a box's MB_ICON* bits
  UINT buttons = 0;       // a box's button set, MB_OK to MB_RETRYCANCEL
  int defaultButton = 0;  // the id that Enter would press
  int dialogId = 0;       // a dialog's template id
  HWND window = 0;        // the shown window, when it is one (for a callback to drive)
  int answer = 0;         // the id it was closed with; 0 while open or when unanswered
  int page = -1;                   // a property sheet's active page (its index) when shown
  std::vector<std::string> pages;  // a property sheet's tab captions, in order
};

// One scripted answer. The expectations that are set must match what is shown; a mismatch fails
// the test (a box came that the script did not expect).
struct Answer {
  std::optional<Kind> kind;
  std::optional<std::string> caption;     // expected caption (CP932), exactly
  int button = 0;                         // the id to close with: IDOK, IDYES, ...
  std::map<int, std::string> fields;      // a dialog's control id -> text to enter first
  // Runs inside the modal loop instead of pressing button (it may step the virtual clock, look at
  // state, fill fields, show further boxes); returns the id to close with.
  std::function<int(const Shown&)> callback;
  // A property sheet's page index -> control id -> text, entered page by page (each page is
  // shown for it, as a person would click its tab) after the fields of the page shown first.
  std::map<int, std::map<int, std::string>> pageFields;
};

// Queues an answer.
void QueueAnswer(Answer answer);
// Queues a fixed button for whatever is shown next.
void QueueButton(int button);
// Queues a callback for whatever is shown next.
void QueueCallback(std::function<int(const Shown&)> callback);
// The answers not yet taken.
std::size_t PendingAnswers();
// Everything shown so far, oldest first.
std::vector<Shown> ShownSoFar();
// Drops the queued answers and the record.
void Reset();

// Where failures go: tests report them to the test framework (UTF-8 text). Until one is set a
// failure is printed and ends the program, so an unanswered box is never silently passed over.
void SetFailureReporter(std::function<void(const std::string&)> reporter);
// True once a test program has set a reporter: windows layers then answer from the script and
// never show a real modal loop to wait in.
bool Active();

// For the layers that show boxes and dialogs. Records shown and takes the next answer for it.
// Returns nullopt, after reporting the failure, when none is queued or the next one expects
// another kind or caption. record is the index of shown in ShownSoFar.
struct Taken {
  Answer answer;
  Shown shown;
  std::size_t record;
};
std::optional<Taken> TakeAnswer(const Shown& shown);
// Runs a taken answer (its callback, else its button), checks the id with accepts (a box accepts
// only its own buttons) and records it. Returns the id, or 0 after reporting a refused one.
int RunAnswer(const Taken& taken, const std::function<bool(int)>& accepts);
// Records id as the answer of the record-th thing shown: what a box ended by the program returned.
void RecordAnswer(std::size_t record, int id);
// Reports a failure through the reporter.
void ReportFailure(const std::string& utf8Message);

// The buttons of the message box on the screen now, by id, in screen coordinates (boxes shown for
// real, outside the script, too); empty while none is shown. For tests that click a box's buttons
// from the input thread; the box layer sets and clears them.
std::map<int, RECT> ShownBoxButtons();
void SetShownBoxButtons(std::map<int, RECT> buttons);

}  // namespace testhooks
