/*
 * Shows a picture on a form, repainting whenever the picture reports a change.
 */
#include "platform/vcl/image.h"

#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"

TImage::TImage(TForm* form) : TControl(form) {
  picture_.OnChange = [this] { Invalidate(); };
}

void TImage::Paint(CDC& dc) {
  dc.FillSolidRect(0, 0, Width(), Height(), GetSysColor(COLOR_BTNFACE));
  CBitmap* bitmap = picture_.Bitmap();
  if (bitmap == nullptr) return;
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(bitmap);
  dc.BitBlt(0, 0, picture_.Width(), picture_.Height(), &memory, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before that DC is destroyed.
  memory.SelectObject(old);
}
