// The Win32-level user calls that engines make: message boxes and system metrics. They reach the
// GUI through the provider it installs; without one, message boxes are answered by the test hooks.
// MessageBeep is the sound service's (sound.h).
#pragma once

#include <optional>
#include <vector>

#include "platform/win/types.h"

namespace testhooks {
struct Taken;
}

// Message-box buttons (one of).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons (one of).
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button (one of).
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;
// Modality and placement.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Button ids: what a message box returns and what dialogs use for their standard buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// GetSystemMetrics indexes.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
constexpr int SM_CYSIZEFRAME = SM_CYFRAME;

// What the GUI layer supplies once it runs.
struct UserProvider {
  virtual ~UserProvider() = default;
  // Shows the box modally (running the nested loop) and returns the id of the button pressed.
  virtual int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) = 0;
  // The primary screen's size in pixels, as read when the application started.
  virtual SIZE ScreenSize() = 0;
};

// Installs the GUI's provider (nullptr removes it).
void SetUserProvider(UserProvider* provider);

// Shows a message box (CP932 texts; a null caption is "Error", as Win32) and returns the id of the
// button that closed it. Returns 0 for a button set outside MB_OK..MB_RETRYCANCEL
// (ERROR_INVALID_PARAMETER), and when the test script had no fitting answer (after failing the test).
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// What MessageBox does without a provider: records the box and answers it from the test hooks'
// script; the box is up (shown_boxes.h) while the answer runs. A provider calls it while
// testhooks::Active(), so no test waits in a real box.
int ScriptedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Records a box about to be shown (owner 0 for none) in the test hooks and takes the script's answer
// for it; nullopt after failing the test when none fits.
std::optional<testhooks::Taken> TakeMessageBoxAnswer(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The button ids of a box of this type in the order they stand; empty for an unknown set.
std::vector<int> MessageBoxButtons(UINT type);
// The id that Enter presses: the MB_DEFBUTTONn-th button, the first when there is no such one.
// 0 for an unknown set.
int MessageBoxDefaultButton(UINT type);

// The screen size (from the provider; 1280 x 1024 without one) and the layer's fixed frame, caption
// and scroll-bar sizes; 0 for an index the layer does not know.
int GetSystemMetrics(int index);
