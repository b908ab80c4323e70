/*
 * Ties a control's stored bounds, visibility and enabled state to a child window of its form. The
 * setters always store the new value but touch the window only once it exists, and CreateHandle
 * makes the window from what was stored. Painting comes back the other way: the window receives
 * WM_PAINT and has the control draw itself.
 */
#include "platform/vcl/control.h"

#include "platform/afx/dc.h"
#include "platform/vcl/form.h"
#include "platform/vcl/windows.h"

TControl::TControl(TForm* form) : TComponent(form), form_(form) {
  form_->AddControl(this);
  // On a form without a window yet, TForm::Handle calls CreateHandle later.
  if (form_->HandleAllocated()) CreateHandle();
}

TControl::~TControl() {
  // The window points back at this control, so it goes while the control's fields still exist.
  window_.reset();
  form_->RemoveControl(this);
}

void TControl::CreateHandle() {
  // A second call does nothing, so HandleCreated runs once for each window made.
  if (window_ != nullptr && window_->m_hWnd != 0) return;
  window_ = std::make_unique<ControlWindow>(this);
  const RECT rect{left_, top_, left_ + width_, top_ + height_};
  const DWORD style = WS_CHILD | (visible_ ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED);
  if (!window_->Create(nullptr, "", style, rect, &form_->impl()->window, 0)) {
    // With the failed window dropped, Handle reports 0 and a later call can try again.
    window_.reset();
    return;
  }
  HandleCreated();
}

HWND TControl::Handle() const { return window_ != nullptr ? window_->m_hWnd : 0; }

void TControl::SetBounds(int left, int top, int width, int height) {
  // Unchanged bounds cause no move and no repaint.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (Handle() != 0) {
    window_->MoveWindow(left, top, width, height);
    window_->Invalidate(FALSE);
  }
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (Handle() != 0) window_->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (Handle() != 0) {
    window_->EnableWindow(enabled ? TRUE : FALSE);
    window_->Invalidate(FALSE);
  }
}

void TControl::Invalidate() {
  if (Handle() != 0) window_->Invalidate(FALSE);
}

void TControl::Repaint() {
  if (Handle() == 0) return;
  // UpdateWindow paints nothing while no part is invalid, so the whole control is marked first.
  window_->Invalidate(FALSE);
  window_->UpdateWindow();
}

LRESULT ControlWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      control_->Paint(dc);
      return 0;
    }
    case WM_ERASEBKGND:
      return TRUE;  // the control paints every pixel
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}
