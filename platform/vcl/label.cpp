/*
 * Draws a caption in the form's font and, while auto-sizing is on, fits the label's bounds to it.
 * Caption, prefix and font changes measure first and then invalidate, so the repaint uses the new
 * bounds. Measuring and painting share one set of text flags, which keeps the measured size true
 * to what is drawn.
 */
#include "platform/vcl/label.h"

#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/vcl/form.h"
#include "platform/vcl/windows.h"

TLabel::TLabel(TForm* form, const std::string& caption) : TControl(form), caption_(caption) { AdjustSize(); }

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  AdjustSize();
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::SetShowAccelChar(bool show) {
  showAccelChar_ = show;
  AdjustSize();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustSize();
  Invalidate();
}

UINT TLabel::TextFormat() const {
  return DT_LEFT | DT_TOP | DT_EXPANDTABS | (showAccelChar_ ? 0 : DT_NOPREFIX);
}

void TLabel::AdjustSize() {
  // Measuring needs the form's window; HandleCreated calls this again once there is a handle.
  if (!autoSize_ || Handle() == 0) return;
  CClientDC dc(&Form()->impl()->window);
  CFont* old = dc.SelectObject(&Form()->impl()->font);
  // An empty caption still measures one line, as the label keeps its height.
  const std::string text = caption_.empty() ? std::string(" ") : caption_;
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only grows r to fit the text and draws nothing.
  dc.DrawText(text.c_str(), static_cast<int>(text.size()), &r, TextFormat() | DT_CALCRECT);
  dc.SelectObject(old);
  SetBounds(Left(), Top(), caption_.empty() ? 0 : r.right - r.left, r.bottom - r.top);
}

void TLabel::Paint(CDC& dc) {
  RECT r{0, 0, Width(), Height()};
  dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  CFont* old = dc.SelectObject(&Form()->impl()->font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  dc.DrawText(caption_.c_str(), static_cast<int>(caption_.size()), &r, TextFormat());
  dc.SelectObject(old);
}
