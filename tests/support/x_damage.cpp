/*
 * Counts what is drawn into the top-level windows of an X display and notes when a window has been
 * painted all over. The constructor opens a connection of its own, checks for the extension and
 * starts a thread in Run, which asks for reports on new windows and books the rectangles that come
 * back. Run hands the rectangles to Cover, which logs full paints and wakes WaitForFullPaint. Of
 * and WaitForFullPaint read on the caller's thread, so the tallies, the coverage and the log are
 * shared under mutex_.
 */
#include "tests/support/x_damage.h"

#include <poll.h>
#include <sys/uio.h>
#include <time.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tests/support/x_input.h"

namespace {

// The extension's requests and its one event, as its protocol lays them out; no client library of
// it is needed for so little.
xcb_extension_t g_damage = {"DAMAGE", 0};
constexpr std::uint8_t kQueryVersion = 0;
constexpr std::uint8_t kCreate = 1;
constexpr std::uint8_t kReportRawRectangles = 0;
constexpr int kPollMs = 20;

// One layout serves both requests: the version query sends its first 12 bytes, the create request
// all 16. major, minor and length stay 0 here because xcb writes them in as it sends the request.
struct Request {
  std::uint8_t major, minor;
  std::uint16_t length;
  std::uint32_t first, second;
  std::uint8_t level, pad[3];
};

// xcb uses the two iovecs in front of those it is given, so the request sits at index 2 of four. A
// request without an answer is marked void, since xcb would otherwise expect a reply that never
// comes.
unsigned SendRequest(xcb_connection_t* c, std::uint8_t minor, Request* request, std::size_t size, bool answered) {
  iovec parts[4]{};
  parts[2].iov_base = request;
  parts[2].iov_len = size;
  xcb_protocol_request_t header{2, &g_damage, minor, static_cast<std::uint8_t>(answered ? 0 : 1)};
  return xcb_send_request(c, answered ? XCB_REQUEST_CHECKED : 0, parts + 2, &header);
}

}  // namespace

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

XDamageWatch::XDamageWatch() : XDamageWatch(XDisplayName()) {}

XDamageWatch::XDamageWatch(const std::string& display) {
  if (display.empty()) return;
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return;
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &g_damage);
  Request version{0, 0, 0, 1, 1, 0, {}};
  xcb_generic_error_t* error = nullptr;
  void* answer = extension != nullptr && extension->present
                     ? xcb_wait_for_reply(c, SendRequest(c, kQueryVersion, &version, 12, true), &error)
                     : nullptr;
  std::free(error);
  if (answer == nullptr) {
    xcb_disconnect(c);
    return;
  }
  std::free(answer);
  firstEvent_ = extension->first_event;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // in force from here
  // Set only once the checks have passed, so Ready() stays false after an early return, and before
  // the thread starts, since Run uses it at once.
  connection_ = c;
  thread_ = std::thread([this] { Run(); });
}

XDamageWatch::~XDamageWatch() {
  if (connection_ == nullptr) return;
  // An idle Run looks at stop_ again within 20 ms. The connection may go only after the join,
  // because Run still reads from it.
  stop_ = true;
  thread_.join();
  xcb_disconnect(connection_);
}

XDamageTally XDamageWatch::Of(unsigned long window) {
  // What the server reported before this round trip is queued after it, and the watch's thread
  // takes it within one of its polls.
  if (connection_ != nullptr) {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    poll(nullptr, 0, 3 * kPollMs);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  return tallies_[static_cast<std::uint32_t>(window)];
}

std::optional<XFullPaint> XDamageWatch::WaitForFullPaint(double since, const std::function<bool(unsigned long)>& which,
                                                         int timeoutMs) {
  const double deadline = MonotonicSeconds() + timeoutMs / 1000.0;
  std::map<unsigned long, bool> taken;
  std::size_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (connection_ != nullptr) {
    for (; seen < fullPaints_.size(); ++seen) {
      // A copy, since Run may append to the log while the lock is off below and so move its
      // elements.
      const XFullPaint paint = fullPaints_[seen];
      if (paint.at < since) continue;
      // The question goes to the server: the watch's thread goes on meanwhile.
      if (!taken.contains(paint.window)) {
        lock.unlock();
        taken[paint.window] = which(paint.window);
        lock.lock();
      }
      if (taken[paint.window]) return paint;
    }
    const double left = deadline - MonotonicSeconds();
    if (left <= 0 || !painted_.wait_for(lock, std::chrono::microseconds(static_cast<long>(left * 1e6)),
                                        [&] { return fullPaints_.size() > seen; })) {
      break;
    }
  }
  return std::nullopt;
}

void XDamageWatch::Cover(std::uint32_t drawable, int x, int y, int width, int height, int drawableWidth,
                         int drawableHeight, double now) {
  Coverage& c = coverage_[drawable];
  if (c.width != drawableWidth || c.height != drawableHeight) c = {drawableWidth, drawableHeight, {}, 0};
  if (c.drawn.empty()) c.drawn.assign(static_cast<std::size_t>(c.width) * c.height, 0);
  const int left = std::max(x, 0), right = std::min(x + width, c.width), bottom = std::min(y + height, c.height);
  for (int row = std::max(y, 0); left < right && row < bottom; ++row) {
    std::uint8_t* line = c.drawn.data() + static_cast<std::size_t>(row) * c.width;
    // Only pixels still at 0 count, so overlaps count once. In a window of 4 by 2, a rectangle of
    // 3 by 2 at the left adds 6 and one of 2 by 2 at the right adds 2, which makes 8, a full
    // paint.
    c.count += std::count(line + left, line + right, 0);
    std::fill(line + left, line + right, 1);
  }
  if (c.count < static_cast<long>(c.width) * c.height) return;
  fullPaints_.push_back({drawable, now});
  // The next full paint starts from nothing. c refers to an erased entry from here on.
  coverage_.erase(drawable);
  painted_.notify_all();
}

void XDamageWatch::Run() {
  pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
  while (!stop_) {
    xcb_generic_event_t* event = xcb_poll_for_event(connection_);
    if (event == nullptr) {
      // A round trip in Of may read events into xcb's queue, where the descriptor no longer shows
      // them; the 20 ms limit gets them taken all the same.
      poll(&fd, 1, kPollMs);
      continue;
    }
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      // Each window the moment it is made, before anything can draw into it.
      const auto* made = reinterpret_cast<const xcb_create_notify_event_t*>(event);
      if (made->parent == root_ && !made->override_redirect) {
        Request create{0, 0, 0, xcb_generate_id(connection_), made->window, kReportRawRectangles, {}};
        SendRequest(connection_, kCreate, &create, 16, false);
        // Without the flush the request could lie in xcb's buffer while the window already draws.
        xcb_flush(connection_);
      }
    } else if (type == firstEvent_) {
      // DamageNotify: the drawable, the rectangle drawn and the drawable's own size.
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(event);
      std::uint32_t drawable;
      std::int16_t x, y;
      std::uint16_t width, height, drawableWidth, drawableHeight;
      std::memcpy(&drawable, bytes + 4, 4);
      std::memcpy(&x, bytes + 16, 2);
      std::memcpy(&y, bytes + 18, 2);
      std::memcpy(&width, bytes + 20, 2);
      std::memcpy(&height, bytes + 22, 2);
      std::memcpy(&drawableWidth, bytes + 28, 2);
      std::memcpy(&drawableHeight, bytes + 30, 2);
      const double now = MonotonicSeconds();
      std::lock_guard<std::mutex> lock(mutex_);
      XDamageTally& tally = tallies_[drawable];
      ++tally.rectangles;
      tally.last = now;
      if (x == 0 && y == 0 && width == drawableWidth && height == drawableHeight) ++tally.wholeWindow;
      Cover(drawable, x, y, width, height, drawableWidth, drawableHeight, now);
    }
    std::free(event);
  }
}
