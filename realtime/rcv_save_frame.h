// The received-data save window: while an after-close import waits, this small frame waits for
// the day's quotes to be final (a whole block applied since the start, and 17:00 or later or before
// 08:30) and then asks its owner, the import manager, to save. Its button (and its close box) ask
// whether to save now, cancel the import or go on receiving.
//
// Requests go to the owner as WM_USER+54, posted: wParam 1 save now or 0 stop, lParam 1 when the
// user answered, 0 for the automatic release. The owner deletes the window (delete, not
// DestroyWindow: the window does not delete itself).
#pragma once

#include "platform/afx/controls.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/gdi.h"

class CMaintInfoWnd;

constexpr UINT IDC_RCV_SAVE = 3433;
constexpr UINT_PTR kRcvSaveTimer = 3467;
// The owner's message: a save or a stop request.
constexpr UINT WM_RCV_SAVE_REQUEST = WM_USER + 54;
// Accepted though nothing in the program sends them: the quote day with the owner's status line,
// and the two reception texts.
constexpr UINT WM_RCV_SHOW_DAY = WM_USER + 48;
constexpr UINT WM_RCV_STOPPED = WM_USER + 50;
constexpr UINT WM_RCV_ENDED = WM_USER + 52;

class CRcvSaveFrame : public CFrameWnd {
 public:
  // Creates and shows the window, owned by owner, with pending save requests to send (the first
  // bit means a save is pending), and starts the release timer (1 s).
  CRcvSaveFrame(CMaintInfoWnd* owner, int pending);
  ~CRcvSaveFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The owner deletes the window.
  void PostNcDestroy() override {}

  // Pending := the low byte of the owner's import state; reset also clears the two status words.
  // Repaints the whole window at once.
  void Rearm(BOOL reset);
  // Nothing is pending any more: no release or Yes sends a request after this.
  void ClearPending() { m_pending = 0; }
  int Pending() const { return m_pending; }
  const char* MessageText() const { return m_text; }
  CButton& SaveButton() { return m_button; }

  // The save question (button 3433 and WM_CLOSE).
  void OnSaveButton();

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnClose();
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  LRESULT OnShowDay(WPARAM, LPARAM);
  LRESULT OnStopped(WPARAM, LPARAM);
  LRESULT OnEnded(WPARAM, LPARAM);

 private:
  // Sends the owner a request.
  void Request(WPARAM save, LPARAM answered);
  // Replaces the message text and repaints it alone, as one line.
  void ShowLine(const char* text);
  // The message text in the window's font and colour, in the text rectangle.
  void DrawMessage(CDC* dc, UINT format);

  CMaintInfoWnd* m_owner;
  int m_pending;
  char m_text[288] = {};  // room for the day line and a whole status line
  CRect m_textRect;
  DWORD m_quoteDay = 0;
  DWORD m_statusWords[2] = {};
  CFont m_font;
  CButton m_button;
};
