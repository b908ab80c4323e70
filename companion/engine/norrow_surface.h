// What the requests need of the form and of the main program's window: the reports, the status
// bar, the busy animation and the message loop. The form implements it; tests record it.
#pragma once

#include <string>

#include "platform/win/types.h"

class NorrowSurface {
 public:
  virtual ~NorrowSurface() = default;
  // Looks for the main program's window now and posts to it; false when there is none.
  virtual bool PostToMain(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Looks for the main program's window now and sends it a block from the form; false when there
  // is none.
  virtual bool SendToMain(ULONG_PTR kind, const void* data, DWORD size) = 0;
  // An OK message box with the companion's caption.
  virtual void ShowMessage(const std::string& text) = 0;
  // Panel 0 (the activity) or 1 (the log-in state) of the status bar, repainted at once.
  virtual void SetPanelText(int panel, const std::string& text) = 0;
  // Runs the busy animation; a non-zero interval replaces the one it had.
  virtual void StartAnimation(UINT intervalMs) = 0;
  // Stops the animation's timer where it is.
  virtual void PauseAnimation() = 0;
  // Stops the animation's timer and shows its first picture.
  virtual void ResetAnimation() = 0;
  // Empties the (hidden) block-number label.
  virtual void ClearBlockNumber() = 0;
  // Handles what is waiting in the message loop, then returns.
  virtual void LetLoopRun() = 0;
};
