/*
 * Draws a strip along the bottom of the form, divided into sunken text panels. Panels are made
 * through TStatusPanels::Add and hold a pointer back to the bar, so a new width or text
 * invalidates it and the next paint lays the panels out from left to right. Panel positions are
 * worked out in Paint alone and stored nowhere.
 */
#include "platform/vcl/status_bar.h"

#include <algorithm>

#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/vcl/form.h"
#include "platform/vcl/windows.h"

void TStatusPanel::SetWidth(int width) {
  width_ = width;
  bar_->Invalidate();
}

void TStatusPanel::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  bar_->Invalidate();
}

TStatusPanel* TStatusPanels::Add() {
  panels_.push_back(std::make_unique<TStatusPanel>(bar_));
  bar_->Invalidate();
  return panels_.back().get();
}

TStatusPanel* TStatusPanels::Items(int index) const {
  return index >= 0 && index < Count() ? panels_[static_cast<std::size_t>(index)].get() : nullptr;
}

TStatusBar::TStatusBar(TForm* form) : TControl(form), panels_(this) {
  FormResized(form->ClientWidth(), form->ClientHeight());
}

void TStatusBar::FormResized(int clientWidth, int clientHeight) {
  // A client area of 320 by 240 puts the bar's top at 221.
  SetBounds(0, clientHeight - kHeight, clientWidth, kHeight);
}

void TStatusBar::Paint(CDC& dc) {
  const int width = Width();
  const int height = Height();
  dc.FillSolidRect(0, 0, width, height, GetSysColor(COLOR_BTNFACE));
  CFont* old = dc.SelectObject(&Form()->impl()->font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  int x = 0;
  // With a bar width of 320 and panels of 50, 100 and 50, right becomes 50, 150 and 320, and the
  // boxes end at 48, 148 and 318.
  for (int i = 0; i < panels_.Count() && x < width; ++i) {
    const TStatusPanel* panel = panels_[i];
    // The last panel reaches the bar's right end.
    const int right = i + 1 == panels_.Count() ? width : std::min(width, x + panel->Width());
    // Each panel is a sunken box two pixels below the bar's top edge.
    const RECT box{x, 2, right - 2, height};
    // Shadow on the top and left edges with light on the bottom and right makes the box look
    // sunken.
    dc.FillSolidRect(box.left, box.top, box.right - box.left, 1, shadow);
    dc.FillSolidRect(box.left, box.top, 1, box.bottom - box.top, shadow);
    dc.FillSolidRect(box.left, box.bottom - 1, box.right - box.left, 1, light);
    dc.FillSolidRect(box.right - 1, box.top, 1, box.bottom - box.top, light);
    RECT text{box.left + 2, box.top + 1, box.right - 2, box.bottom - 1};
    dc.DrawText(panel->Text().c_str(), static_cast<int>(panel->Text().size()), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    x = right;
  }
  dc.SelectObject(old);
}
