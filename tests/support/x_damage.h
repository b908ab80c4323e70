// What a program sends to the X server's screen, as the server's Damage extension reports it:
// each rectangle drawn into a window. A watch started before a window is made sees all of its
// frames, the first included, from the moment the window exists.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

struct xcb_connection_t;

struct XDamageTally {
  int rectangles = 0;   // every rectangle drawn into the window
  int wholeWindow = 0;  // those that were the whole window
};

class XDamageWatch {
 public:
  // Watches every top-level window made on the display of TESVANE_X_DISPLAY from now on; Ready()
  // is false without a display or without the extension.
  XDamageWatch();
  ~XDamageWatch();
  XDamageWatch(const XDamageWatch&) = delete;
  XDamageWatch& operator=(const XDamageWatch&) = delete;

  bool Ready() const { return connection_ != nullptr; }
  // What was drawn into the X window so far.
  XDamageTally Of(unsigned long window);

 private:
  void Run();

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  std::uint8_t firstEvent_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::map<std::uint32_t, XDamageTally> tallies_;
  std::thread thread_;
};
