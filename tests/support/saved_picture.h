// A picture a test saved of a window, read back from its file, and what of the window it fails to
// show. Offscreen, a window's own pixels do not hold what its child controls paint; the picture
// holds them all.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/afx/child_windows.h"
#include "platform/afx/gdi.h"
#include "platform/afx/screenshot.h"
#include "platform/win/text.h"
#include "tests/support/window_pixels.h"

class SavedPicture {
 public:
  // Reads the file; Read() tells whether it held a picture.
  explicit SavedPicture(const std::string& path) {
    CBitmap bitmap;
    BITMAP info{};
    if (!AfxLoadImageFile(path.c_str(), &bitmap) || bitmap.GetBitmap(&info) == 0) return;
    width_ = info.bmWidth;
    height_ = info.bmHeight;
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    bitmap.GetBitmapBits(static_cast<DWORD>(pixels_.size() * 4), pixels_.data());
  }
  bool Read() const { return !pixels_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour at a point inside the picture.
  COLORREF At(int x, int y) const {
    const DWORD p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // The pixels of the part of area inside the picture, row after row.
  std::vector<DWORD> Pixels(const RECT& area) const {
    std::vector<DWORD> pixels;
    for (int y = std::max<long>(0, area.top); y < std::min<long>(height_, area.bottom); ++y) {
      for (int x = std::max<long>(0, area.left); x < std::min<long>(width_, area.right); ++x) {
        pixels.push_back(pixels_[static_cast<std::size_t>(y) * width_ + x]);
      }
    }
    return pixels;
  }
  // How many pixels of area (inside the picture) have that colour.
  std::size_t CountColour(const RECT& area, COLORREF colour) const {
    const DWORD word = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::size_t count = 0;
    for (const DWORD p : Pixels(area)) count += (p & 0xFFFFFF) == word ? 1 : 0;
    return count;
  }
  // How many pixels of area (inside the picture) are in colour: neither black, white nor grey.
  std::size_t CountColoured(const RECT& area) const {
    std::size_t count = 0;
    for (const DWORD p : Pixels(area)) count += ((p >> 16) & 0xFF) != (p & 0xFF) || ((p >> 8) & 0xFF) != (p & 0xFF);
    return count;
  }
  RECT Whole() const { return RECT{0, 0, width_, height_}; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<DWORD> pixels_;  // 0x00RRGGBB words
};

// Where a descendant of window (a child control, a page's control) lies in window's saved picture.
inline CRect PlaceInPicture(const SavedPicture& picture, const CWnd* window, const CWnd* descendant) {
  CRect client;
  window->GetClientRect(&client);
  CRect place;
  descendant->GetWindowRect(&place);
  window->ScreenToClient(&place);
  // A menu bar lies above the client area, inside the picture.
  place.OffsetRect(0, picture.Height() - client.Height());
  return place;
}

namespace saved_picture_detail {

inline std::string TextOf(const CWnd* c) {
  CString text;
  c->GetWindowText(text);
  return text.GetString();
}

// Adds a line to faults for each shown control among parent's descendants that carries a text and
// is one colour where it lies in window's picture; clip is what of parent shows there.
inline void NoteBlankControls(const SavedPicture& picture, const CWnd* window, const CWnd* parent, const RECT& clip,
                              std::string* faults) {
  for (CWnd* c : AfxChildWindows(parent)) {
    CRect shown;
    if (!c->IsWindowVisible() || !shown.IntersectRect(PlaceInPicture(picture, window, c), clip)) continue;
    const std::string text = TextOf(c);
    if (text.find_first_not_of(' ') != std::string::npos && OffGroundPixels(picture.Pixels(shown)) < 4) {
      *faults += "control " + std::to_string(c->GetDlgCtrlID()) + " \"" + Cp932ToUtf8(text) + "\" shows nothing\n";
    }
    NoteBlankControls(picture, window, c, shown, faults);
  }
}

}  // namespace saved_picture_detail

// Saves the picture of window at path and reads it back: what it fails to show, one line each.
// The picture is missing, or one colour throughout, or a shown child control that carries a text
// (a label, a button's caption, an edit's contents) is one colour where it lies. Empty when the
// picture shows the window and all such controls.
inline std::string UnshownInSavedPicture(CWnd* window, const std::string& path) {
  if (!AfxSaveWindowImage(window, path.c_str())) return "the picture was not saved\n";
  const SavedPicture picture(path);
  if (!picture.Read()) return "the picture cannot be read back\n";
  if (OffGroundPixels(picture.Pixels(picture.Whole())) == 0) return "the picture is blank\n";
  std::string faults;
  saved_picture_detail::NoteBlankControls(picture, window, window, picture.Whole(), &faults);
  return faults;
}
