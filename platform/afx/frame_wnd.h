// CFrameWnd: a top-level window with a menu bar and an accelerator table, deleted with its window.
#pragma once

#include "platform/afx/menu.h"
#include "platform/afx/resources.h"
#include "platform/afx/wnd.h"

using HACCEL = const AcceleratorResource*;

// The framework's own commands: end the program (the main window closes) and the about box.
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the frame from resource id: the title is the string resource id (up to its first '\n'),
  // the menu and the accelerators are those of the same id when they exist. Style and parent as
  // for Create. FALSE when the window could not be created.
  virtual BOOL LoadFrame(UINT id, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr);
  BOOL LoadAccelTable(UINT id);
  HACCEL m_hAccelTable = nullptr;

  // Accelerator keys become commands (WM_COMMAND with 1 in the high word) before anything else.
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Frames delete themselves when their window is gone.
  void PostNcDestroy() override;

 protected:
  DECLARE_MESSAGE_MAP()
  // Updates each item of a popup that opens from the update handlers; items without any handler
  // are grayed.
  LRESULT OnInitMenuPopup(WPARAM menu, LPARAM index);
  void OnNcDestroy();
  void OnAppExit();

 private:
  CMenu menu_;
};

// Runs the accelerator table on a key message; TRUE when it became a command sent to wnd.
BOOL TranslateAccelerator(CWnd* wnd, HACCEL table, const MSG* msg);
