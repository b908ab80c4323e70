// How the common dialogs run (inside platform/afx): the test script's answer in test programs, the
// Qt dialog otherwise. Either way a stand-in layer window exists while the dialog runs, so that
// the dialog's callbacks have a window to send their messages to (and test callbacks a window
// that holds the request).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/win/types.h"

class QWidget;

using ScriptedFields = std::map<int, std::string>;

enum class CommonDialogKind { File, Folder, Color, Font };

struct CommonDialogRun {
  CommonDialogKind kind;
  std::string caption;  // CP932
  std::string text;     // recorded as the shown text: the folder dialog's instruction
  HWND owner = 0;
  const void* request = nullptr;
  // Messages sent to the stand-in window (the folder dialog's BFFM_ messages); unset: none.
  std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> messages;
  // The stand-in exists and the dialog is shown (its initialisation notice); unset: nothing.
  std::function<void(HWND)> started;
  // Test programs: the script's fields entered (before its callback), and its OK (false refuses:
  // the dialog stays open, and as the script has nothing more to do it counts as Cancel).
  std::function<void(HWND, const ScriptedFields&)> enter;
  std::function<bool()> accept;
  // Other programs: shows the Qt dialog over the owner's widget; true when the user chose.
  std::function<bool(HWND window, QWidget* owner)> runQt;
};

// Runs one common dialog; true for a choice. The thread's extended error is reset first.
bool AfxRunCommonDialog(const CommonDialogRun& run);
// The request of a common dialog's stand-in window of that kind while it runs, nullptr for any
// other window.
const void* AfxCommonDialogRequest(HWND window, CommonDialogKind kind);
// Sets CommDlgExtendedError's code for this thread.
void AfxSetCommDlgError(DWORD code);
