// What a program sends to the X server's screen, as the server's Damage extension reports it:
// each rectangle drawn into a window. A watch started before a window is made sees all of its
// frames, the first included, from the moment the window exists. Each full paint of a window (the
// moment the rectangles drawn into it since it was made, or since its last full paint, cover it
// all) is kept with the moment the watch took its last rectangle from the server
// (MonotonicSeconds), for a road timed to a window's paint.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct xcb_connection_t;

// The monotonic clock's seconds.
double MonotonicSeconds();

struct XDamageTally {
  int rectangles = 0;   // every rectangle drawn into the window
  int wholeWindow = 0;  // those that were the whole window
  double last = 0;      // when the last rectangle came
};

// A full paint: the window and when it was whole.
struct XFullPaint {
  unsigned long window = 0;
  double at = 0;
};

class XDamageWatch {
 public:
  // Watches every top-level window made on the display of TESVANE_X_DISPLAY from now on; Ready()
  // is false without a display or without the extension.
  XDamageWatch();
  explicit XDamageWatch(const std::string& display);
  ~XDamageWatch();
  XDamageWatch(const XDamageWatch&) = delete;
  XDamageWatch& operator=(const XDamageWatch&) = delete;

  bool Ready() const { return connection_ != nullptr; }
  // What was drawn into the X window so far.
  XDamageTally Of(unsigned long window);
  // The first full paint at or after since of a window that which takes (asked once for each
  // window, on the caller's thread), once it comes; nullopt after timeoutMs.
  std::optional<XFullPaint> WaitForFullPaint(double since, const std::function<bool(unsigned long window)>& which,
                                             int timeoutMs);

 private:
  void Run();
  // Counts a rectangle drawn into a drawable of the size given towards its full paint.
  void Cover(std::uint32_t drawable, int x, int y, int width, int height, int drawableWidth, int drawableHeight,
             double now);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  std::uint8_t firstEvent_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::map<std::uint32_t, XDamageTally> tallies_;
  // What each window's rectangles cover since its last full paint: a byte for each pixel, and
  // how many are drawn.
  struct Coverage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> drawn;
    long count = 0;
  };
  std::map<std::uint32_t, Coverage> coverage_;
  std::vector<XFullPaint> fullPaints_;
  std::condition_variable painted_;
  std::thread thread_;
};
