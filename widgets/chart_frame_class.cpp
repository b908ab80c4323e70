/*
 * Registers a frame's window class and fills its creation data with that class, child clipping and
 * a starting rectangle.
 */
#include "widgets/chart_frame_class.h"

#include "platform/afx/sys_colors.h"

void PrepareChartFrameClass(CREATESTRUCT& cs, const char* className, HICON icon) {
  const WNDCLASS wc{CS_DBLCLKS, className, GetSysColorBrush(COLOR_WINDOW), nullptr, icon};
  AfxRegisterClass(&wc);
  cs.lpszClass = className;
  cs.style |= WS_CLIPCHILDREN;
  cs.x = 0;
  cs.y = 120;
  cs.cx = 700;
  cs.cy = 450;
}
