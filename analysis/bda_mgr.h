// The analysis controller with its view (F3). Until the analysis is built its view is a plain
// window and the controller's services do nothing.
#pragma once

#include "platform/afx/wnd.h"

class CBDAMgr {
 public:
  // Creates the controller and its view as a visible child of the frame.
  CBDAMgr(CWnd* frame, int codedIssueCount);

  // Reloads the analysis list for the current group.
  void Refresh();
  // Moves the view (an empty rectangle hides it).
  void MoveWindow(CRect view, BOOL repaint);
  // Asked when the frame closes (a changed query is saved).
  void OnClose();
  // After a dictionary change: the analysis entries follow the new issue count.
  void OnDictionaryChanged();
  // Selects and shows the row of a position of the current group.
  void ScrollToIssue(int position);
  // The window that scrolls the analysis list.
  CWnd* ListWindow() { return &m_view; }

  DWORD m_bSearchResult = 0;  // 1 while the list shows a search result

 private:
  CWnd m_view;
};

extern CBDAMgr* g_pBDAMgr;
