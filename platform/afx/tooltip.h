// CToolTipCtrl: tips for rectangles of windows, shown after the pointer rests on one.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/afx/wnd.h"

struct ToolTipImpl;

class CToolTipCtrl {
 public:
  CToolTipCtrl();
  ~CToolTipCtrl();
  CToolTipCtrl(const CToolTipCtrl&) = delete;
  CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

  BOOL Create(CWnd* parent, DWORD style = 0);
  // While inactive no tip shows (the tools stay).
  void Activate(BOOL active);
  // TTDT_AUTOMATIC sets the wait before a tip shows (ms); the other kinds are kept as given.
  void SetDelayTime(UINT kind, int ms);
  // A tool: a rectangle of wnd's client area (the whole area for nullptr) with its text, or with
  // the string resource textId. Adding a tool id again replaces it.
  BOOL AddTool(CWnd* wnd, const char* text, const RECT* rect = nullptr, UINT toolId = 0);
  BOOL AddTool(CWnd* wnd, UINT textId, const RECT* rect = nullptr, UINT toolId = 0);
  void DelTool(CWnd* wnd, UINT toolId = 0);
  int GetToolCount() const;
  // The tool of wnd under a client point, with its text; FALSE for none.
  BOOL HitTest(CWnd* wnd, POINT point, UINT* toolId, CString* text) const;
  // Gives the control the mouse messages of the tools' windows: a rest over a tool shows its tip,
  // a button or leaving the tool hides it.
  void RelayEvent(MSG* msg);
  void Pop();
  BOOL IsActive() const;

 private:
  std::unique_ptr<ToolTipImpl> impl_;
};
