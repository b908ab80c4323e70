// A window's client area as its pixels show now, for comparing what input left on it with what a
// whole repaint draws.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/wnd.h"

inline std::vector<DWORD> WindowPixels(CWnd* wnd) {
  CRect client;
  wnd->GetClientRect(&client);
  CClientDC dc(wnd);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
  memory.SelectObject(old);
  std::vector<DWORD> pixels(static_cast<std::size_t>(client.Width()) * client.Height());
  bitmap.GetBitmapBits(static_cast<DWORD>(pixels.size() * 4), pixels.data());
  return pixels;
}

// How many of the pixels differ from their commonest colour, their ground: what was drawn on it,
// none where nothing was.
inline std::size_t OffGroundPixels(const std::vector<DWORD>& pixels) {
  std::map<DWORD, std::size_t> counts;
  for (const DWORD p : pixels) ++counts[p & 0xFFFFFF];
  std::size_t ground = 0;
  for (const auto& [colour, count] : counts) ground = std::max(ground, count);
  return pixels.size() - ground;
}

// How many of the window's client pixels were drawn on its ground, none for a window left blank.
inline std::size_t DrawnPixels(CWnd* wnd) { return OffGroundPixels(WindowPixels(wnd)); }
