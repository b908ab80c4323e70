// TPicture: an image held in memory, loaded from a BMP file (decoded by the layer) or copied from
// another picture.
#pragma once

#include <functional>
#include <memory>
#include <string>

class CBitmap;

class TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Loads a BMP file (CP932 path); false when it cannot be read or is no BMP, and the picture is
  // then as it was.
  bool LoadFromFile(const std::string& path);
  // Takes a copy of other's image (an empty one empties this picture).
  void Assign(const TPicture& other);
  void Clear();
  bool Empty() const;
  int Width() const;
  int Height() const;

  // The pixels as a layer bitmap, nullptr when empty.
  CBitmap* Bitmap() const { return bitmap_.get(); }
  // Called after every change (the image that shows the picture repaints).
  std::function<void()> OnChange;

 private:
  void Changed();
  std::shared_ptr<CBitmap> bitmap_;  // shared by pictures that were assigned, never changed in place
};
