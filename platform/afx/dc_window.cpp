/*
 * Ties device contexts to windows for CPaintDC, CClientDC and CWindowDC. Their constructors point
 * the context at the window, and their destructors end painting and show the area that drawing
 * touched. CPaintDC also takes over the window's invalid region as its clip and may have the
 * background erased first.
 */
#include "platform/afx/dc.h"
#include "platform/afx/dc_impl.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"

void BeginWindowDc(CDC* dc, CWnd* wnd) {
  DcImpl& d = *dc->Impl();
  d.target = DcImpl::Target::Window;
  d.wnd = wnd;
  if (wnd->Impl()->font != nullptr) d.s.font = wnd->Impl()->font;
}

void EndWindowDc(CDC* dc) {
  DcImpl& d = *dc->Impl();
  d.EndPainting();
  if (d.wnd != nullptr && d.wnd->m_hWnd != 0 && !d.touched.isEmpty()) d.wnd->Impl()->Show(d.touched);
  d.touched = QRect();
}

CPaintDC::CPaintDC(CWnd* wnd) : wnd_(wnd) {
  BeginWindowDc(this, wnd);
  CWndImpl& w = *wnd->Impl();
  QRegion region = w.invalid;
  bool erase = w.erase;
  // Cleared before WM_ERASEBKGND goes out below, so an area the erase handler marks invalid is not
  // wiped from here.
  w.invalid = QRegion();
  w.erase = false;
  impl_->deviceClip = region;
  QRect bounds = region.boundingRect();
  m_rcPaint =
      RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
  if (erase && !region.isEmpty())
    wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0);
}

CPaintDC::~CPaintDC() {
  // The whole painted region shows, also where only the background was erased.
  if (impl_->deviceClip) impl_->touched |= impl_->deviceClip->boundingRect();
  EndWindowDc(this);
}

CClientDC::CClientDC(CWnd* wnd) : wnd_(wnd) { BeginWindowDc(this, wnd); }

CClientDC::~CClientDC() { EndWindowDc(this); }

CWindowDC::CWindowDC(CWnd* wnd) : wnd_(wnd) { BeginWindowDc(this, wnd); }

CWindowDC::~CWindowDC() { EndWindowDc(this); }
