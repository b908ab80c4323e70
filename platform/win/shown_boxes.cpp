#include "platform/win/shown_boxes.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win/user.h"

namespace {

struct Boxes {
  std::mutex mutex;
  std::vector<ShownBox*> up;  // oldest first
};

Boxes& TheBoxes() {
  static Boxes boxes;
  return boxes;
}

}  // namespace

ShownBox::ShownBox(HWND owner, LPCSTR text, UINT type, std::function<void()> end)
    : owner_(owner), text_(text != nullptr ? text : ""), defaultButton_(MessageBoxDefaultButton(type)),
      end_(std::move(end)) {
  Boxes& b = TheBoxes();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.up.push_back(this);
}

ShownBox::~ShownBox() {
  Boxes& b = TheBoxes();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.up.erase(std::remove(b.up.begin(), b.up.end(), this), b.up.end());
}

bool IsMessageBoxUp(HWND owner, LPCSTR text) {
  Boxes& b = TheBoxes();
  std::lock_guard<std::mutex> lock(b.mutex);
  return std::any_of(b.up.begin(), b.up.end(), [&](const ShownBox* box) {
    return box->owner_ == owner && box->text_ == text && box->endedWith_.load() == 0;
  });
}

int EndMessageBoxes(HWND owner, LPCSTR text) {
  std::vector<std::function<void()>> ends;
  {
    Boxes& b = TheBoxes();
    std::lock_guard<std::mutex> lock(b.mutex);
    for (ShownBox* box : b.up) {
      if (box->owner_ != owner || box->text_ != text || box->endedWith_.load() != 0) continue;
      box->endedWith_ = box->defaultButton_;
      ends.push_back(box->end_);
    }
  }
  // Not under the lock: ending a box's loop may run code that shows or ends boxes. A box of this
  // thread stays up until its loop gets control back, after this returns; a scripted box of
  // another thread, which may be gone by now, has nothing to run.
  for (const auto& end : ends) {
    if (end) end();
  }
  return static_cast<int>(ends.size());
}
