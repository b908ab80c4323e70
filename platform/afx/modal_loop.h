// The nested loop of a modal window (dialogs, property sheets, the layer's common dialogs): the
// owner takes no input while it runs, and in test programs the script's next answer acts on the
// shown window inside the loop, as a person would.
#pragma once

#include <functional>
#include <string>

#include "platform/afx/wnd.h"
#include "platform/win/test_hooks.h"

// The window a modal window stands over, and disables while it runs: its parent's top-level
// window; without a parent the active window, else the application's main window (the activation
// may be nobody's for a moment, as after a box just closed), else none.
CWnd* AfxModalOwner(CWnd* parent);

class QObject;

// Disables owner (when it is enabled) while it lives, as a box or a common dialog disables the
// window it stands over. It is enabled again as the first modal window shown meanwhile hides, as
// Win32 ends a dialog, so that window's going gives the activation back to it; at the latest at
// the end, when it is still there.
class OwnerDisabled {
 public:
  explicit OwnerDisabled(CWnd* owner);
  ~OwnerDisabled();
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;

 private:
  HWND owner_ = 0;
  QObject* watch_ = nullptr;  // enables the owner as the modal window over it hides
};

class ModalLoop {
 public:
  // Forgets an earlier run's end, before the window is made again.
  void Reset();
  // Ends the run with result: the loop returns, or is not entered when it has not started yet.
  // The owner is enabled again at once, as Win32 ends a dialog: the window hidden after this
  // gives the activation back to its owner.
  void End(int result);
  bool Ended() const { return ended_; }
  // True while the loop runs and End has not been called.
  bool Running() const { return loop_ != nullptr && !ended_; }
  int Result() const { return result_; }

  // Shows window (already made, hidden) and runs until End; owner is disabled meanwhile and
  // activated afterwards when the window had the activation (the keys go back to it). In test
  // programs describe() is recorded as shown and the script's next answer taken; act(taken) runs
  // inside the loop (enter its fields, run its callback or press its button). A window still open
  // afterwards fails the test as name and ends with 0; so does a missing answer. Returns the
  // result End was given.
  int Run(CWnd* window, CWnd* owner, const std::function<testhooks::Shown()>& describe,
          const std::function<void(const testhooks::Taken&)>& act, const std::string& name);

 private:
  void EnableOwner();

  bool ended_ = false;
  int result_ = 0;
  HWND disabledOwner_ = 0;  // the owner this run disabled
  void* loop_ = nullptr;  // the running QEventLoop
};
