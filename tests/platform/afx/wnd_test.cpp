/*
 * Exercises CWnd on top of Qt: message map routing, posted and sent messages, nested loops,
 * destruction, geometry, input, timers, icons, window lookup and focus. The window classes are
 * probes that append what reaches them to a vector or to the shared g_log, and the tests compare
 * that record, order included, with an expected list. Synthetic input goes straight to the client
 * widget through Qt. The WndOnX cases share the same fixture but need a real X display, so they
 * wait for a condition while the loop runs instead of checking right after a call.
 */
#include "platform/afx/wnd.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QWheelEvent>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/afx/resources.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"
#include "test_windows.h"
#include "tests/support/own_x_server.h"
#include "tests/support/x_input.h"

namespace {

// Lives outside the windows, so that a window that deletes itself can still log its destructor and
// the test can read it afterwards. The fixture empties it before each test.
std::vector<std::string> g_log;

// The base half of the routing test: MapWnd has no WM_CREATE entry, so this one must be reached
// through it, while the timer entry here must lose to MapWnd's own.
class BaseWnd : public CWnd {
 public:
  int created = 0;
  std::vector<UINT> commands;

 protected:
  int OnCreate(LPCREATESTRUCT cs) {
    ++created;
    return CWnd::OnCreate(cs);
  }
  void OnTimer(UINT_PTR id) { g_log.push_back("base timer"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

class MapWnd : public BaseWnd {
 public:
  // Read by the update handler of command 101. While it is false, a WM_COMMAND for 101 is dropped
  // before OnCmd101 runs.
  bool allow101 = false;
  std::vector<std::string> seen;

 protected:
  // Returns the sum of both parameters, so the sender can tell that each arrived and that the
  // handler's result came back: 2 and 3 give 5.
  LRESULT OnOpenView(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
  void OnCmd100() { commands.push_back(100); }
  void OnCmd101() { commands.push_back(101); }
  void OnRange(UINT id) { commands.push_back(id); }
  void OnUpdate101(CCmdUI* ui) { ui->Enable(allow101); }
  void OnTimer(UINT_PTR id) { g_log.push_back("derived timer " + std::to_string(id)); }
  void OnSize(UINT type, int cx, int cy) {
    seen.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  void OnMove(int x, int y) { seen.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
  void OnMouse(UINT, CPoint) {}
  DECLARE_MESSAGE_MAP()
};

// Naming BaseWnd as the parent chains the search: a message without an entry here goes on to
// BaseWnd's map. With CWnd in its place, created would stay 0.
BEGIN_MESSAGE_MAP(MapWnd, BaseWnd)
ON_MESSAGE(WM_USER + 28, OnOpenView)
ON_COMMAND(100, OnCmd100)
ON_COMMAND(101, OnCmd101)
ON_COMMAND_RANGE(1059, 1065, OnRange)
ON_UPDATE_COMMAND_UI(101, OnUpdate101)
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_MOVE()
END_MESSAGE_MAP()

class WndTest : public testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // The test body's local windows are already gone here. Draining the queue now keeps what they
  // left behind out of the next test.
  void TearDown() override { RunPending(); }
};

TEST_F(WndTest, MessageMapsRouteMessagesCommandsAndRangesDerivedFirst) {
  MapWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, kAfxWndClass, "map", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 100), nullptr, 0));
  EXPECT_EQ(wnd.created, 1);  // the base class's entry
  EXPECT_EQ(wnd.SendMessage(WM_USER + 28, 2, 3), 5);
  wnd.SendMessage(WM_COMMAND, 100);
  wnd.SendMessage(WM_COMMAND, 1062);
  wnd.SendMessage(WM_COMMAND, 1066);  // outside the range: nobody
  wnd.SendMessage(WM_COMMAND, 101);   // its update handler disables it
  wnd.allow101 = true;
  wnd.SendMessage(WM_COMMAND, 101);
  // 1062 came through the range 1059 to 1065. 101 stands here once, from the second send, after
  // allow101 was set.
  EXPECT_EQ(wnd.commands, (std::vector<UINT>{100, 1062, 101}));
  wnd.SendMessage(WM_TIMER, 9);
  EXPECT_EQ(g_log, (std::vector<std::string>{"derived timer 9"}));
}

class CountingWnd : public CWnd {
 public:
  std::vector<UINT> procSaw;
  bool eatPosted = false;
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    // Messages below WM_USER, such as those of creation, are left out, so the list holds only what
    // the test posted.
    if (message >= WM_USER) procSaw.push_back(message);
    return CWnd::WindowProc(message, w, l);
  }
  // A true result consumes the message before it is dispatched. With eatPosted set, WM_USER + 7
  // never gets to WindowProc, while WM_USER + 8 does.
  BOOL PreTranslateMessage(MSG* msg) override { return eatPosted && msg->message == WM_USER + 7; }
};

TEST_F(WndTest, PreTranslateSeesPostedMessagesAndWindowProcSeesTheRest) {
  CountingWnd wnd;
  ASSERT_TRUE(wnd.Create(kAfxWndClass, "w", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
  wnd.eatPosted = true;
  wnd.PostMessage(WM_USER + 7);
  wnd.PostMessage(WM_USER + 8);
  RunPending();
  EXPECT_EQ(wnd.procSaw, (std::vector<UINT>{WM_USER + 8}));
}

class ThreadWnd : public CWnd {
 public:
  // Atomic so that the test may read it whichever thread ran the handler.
  std::atomic<DWORD> handledOn{0};

 protected:
  LRESULT OnWork(WPARAM w, LPARAM) {
    handledOn = GetCurrentThreadId();
    return static_cast<LRESULT>(w * 2);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThreadWnd, CWnd)
ON_MESSAGE(WM_USER + 1, OnWork)
END_MESSAGE_MAP()

TEST_F(WndTest, SendMessageFromAWorkerRunsOnTheWindowsThreadThroughQtsLoop) {
  ThreadWnd wnd;
  ASSERT_TRUE(wnd.Create(kAfxWndClass, "t", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
  std::atomic<LRESULT> result{0};
  std::atomic<bool> done{false};
  HWND hwnd = wnd.m_hWnd;
  // The worker uses only the handle, not the CWnd object. Its send blocks until the window's
  // thread has answered, and result is stored before done, so a true done means that the result is
  // there.
  std::thread worker([&] {
    result = ::SendMessage(hwnd, WM_USER + 1, 21, 0);
    done = true;
  });
  // Only Qt's loop runs here: the worker's send wakes it.
  while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  // Joining before the loop above has finished would deadlock: the worker waits in its send for
  // this very thread to handle the message.
  worker.join();
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(wnd.handledOn.load(), GetCurrentThreadId());
}

class NestingWnd : public CWnd {
 public:
  std::vector<std::string> order;

 protected:
  LRESULT OnStart(WPARAM, LPARAM) {
    order.push_back("start");
    QEventLoop loop;
    loop_ = &loop;
    // Posted before the nested loop starts, so the message is already waiting when exec begins.
    // Its handler is what ends that loop; if the nested loop did not deliver it, exec would not
    // return.
    PostMessage(WM_USER + 3);
    loop.exec();  // like a modal dialog: its loop must deliver what is posted
    loop_ = nullptr;
    order.push_back("end");
    return 0;
  }
  LRESULT OnInside(WPARAM, LPARAM) {
    order.push_back("inside");
    if (loop_) loop_->quit();
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  // Points to a local of OnStart and is valid only while that handler is inside exec; otherwise
  // null, which OnInside checks.
  QEventLoop* loop_ = nullptr;
};

BEGIN_MESSAGE_MAP(NestingWnd, CWnd)
ON_MESSAGE(WM_USER + 2, OnStart)
ON_MESSAGE(WM_USER + 3, OnInside)
END_MESSAGE_MAP()

TEST_F(WndTest, NestedLoopsDrainTheQueue) {
  NestingWnd wnd;
  ASSERT_TRUE(wnd.Create(kAfxWndClass, "n", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
  wnd.PostMessage(WM_USER + 2);
  RunPending();
  EXPECT_EQ(wnd.order, (std::vector<std::string>{"start", "inside", "end"}));
}

class SelfDeletingWnd : public CWnd {
 public:
  ~SelfDeletingWnd() override { g_log.push_back("destructor"); }

 protected:
  void OnClose() {
    g_log.push_back("close");
    CWnd::OnClose();
  }
  void OnDestroy() {
    g_log.push_back("destroy");
    CWnd::OnDestroy();
  }
  // The last call the window makes on its object. Since it deletes the object, instances must come
  // from new, and nothing may touch a member after this returns.
  void PostNcDestroy() override {
    g_log.push_back("post-nc-destroy");
    delete this;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfDeletingWnd, CWnd)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

class ChildLog : public CWnd {
 protected:
  void OnDestroy() { g_log.push_back("child destroy"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChildLog, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(WndTest, CloseDestroysAndDeletesWithinTheCloseMessage) {
  auto* wnd = new SelfDeletingWnd;
  ASSERT_TRUE(
      wnd->Create(kAfxWndClass, "s", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 80, 60), nullptr, 0));
  // The child's window is destroyed along with its parent's, but this object is on the stack and
  // stays, so its cleared handle can be checked at the end.
  ChildLog child;
  ASSERT_TRUE(child.Create(kAfxWndClass, "", WS_CHILD | WS_VISIBLE, Rect(0, 0, 10, 10), wnd, 5));
  // Copied now because wnd dangles once the close message has been handled.
  HWND hwnd = wnd->m_hWnd;
  ::SendMessage(hwnd, WM_CLOSE, 0, 0);
  // The parent hears of its destruction before the child does, as in Win32, and is deleted only
  // after the child has gone. The whole chain runs inside the SendMessage call, with no loop in
  // between.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"close", "destroy", "child destroy", "post-nc-destroy", "destructor"}));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(child.m_hWnd, 0u);
}

TEST_F(WndTest, MovingReportsSizeAndPositionOnce) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(kAfxWndClass, "p", WS_OVERLAPPEDWINDOW, Rect(0, 0, 300, 200), nullptr, 0));
  MapWnd child;
  ASSERT_TRUE(child.Create(kAfxWndClass, "", WS_CHILD | WS_VISIBLE, Rect(1, 2, 11, 22), &parent, 7));
  // Drops the size and move messages that creation itself sent.
  child.seen.clear();
  child.MoveWindow(5, 6, 40, 30);
  child.MoveWindow(5, 6, 40, 30);  // no change, no message
  // Type 0 is SIZE_RESTORED. The size is reported before the position, and the second, identical
  // move adds nothing.
  EXPECT_EQ(child.seen, (std::vector<std::string>{"size 0 40x30", "move 5,6"}));
  CRect client;
  child.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 40, 30));
  EXPECT_EQ(parent.GetDlgItem(7), &child);
  // The child sits at (5, 6) in its parent, so (3, 4) becomes (8, 10). The parent's own place on
  // the screen is added by the first call and taken off by the second.
  CPoint p(3, 4);
  child.ClientToScreen(&p);
  parent.ScreenToClient(&p);
  EXPECT_EQ(p, CPoint(8, 10));
}

TEST_F(WndTest, MinimisedWithoutActivationIsIconicWithAnEmptySize) {
  MapWnd wnd;
  ASSERT_TRUE(wnd.Create(kAfxWndClass, "m", WS_OVERLAPPEDWINDOW, Rect(10, 20, 210, 170), nullptr, 0));
  wnd.ShowWindow(SW_SHOWMINNOACTIVE);
  RunPending();
  EXPECT_TRUE(wnd.IsIconic());
  ASSERT_FALSE(wnd.seen.empty());
  // Searching with rfind at position 0 is a prefix test. Type 1 is SIZE_MINIMIZED, and it has to
  // be the last thing the window was told.
  EXPECT_EQ(wnd.seen.back().rfind("size 1 0x0", 0), 0u) << wnd.seen.back();
  WINDOWPLACEMENT wp{};
  ASSERT_TRUE(wnd.GetWindowPlacement(&wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  // The placement just read is altered and handed back: the new show command restores the window,
  // and the same call gives it a new normal rectangle and minimised position, both read back
  // below.
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition = RECT{0, 108, 400, 408};
  wp.ptMinPosition = POINT{0, 108};
  ASSERT_TRUE(wnd.SetWindowPlacement(&wp));
  RunPending();
  EXPECT_FALSE(wnd.IsIconic());
  WINDOWPLACEMENT back{};
  wnd.GetWindowPlacement(&back);
  EXPECT_EQ(CRect(back.rcNormalPosition), CRect(0, 108, 400, 408));
  EXPECT_EQ(back.ptMinPosition.y, 108);
}

class InputWnd : public CWnd {
 public:
  std::vector<std::string> input;

 protected:
  // Builds entries of the form "down 5 7,9": the name, the MK_ flags as a decimal number, then the
  // client position.
  void Note(const char* name, UINT flags, CPoint p) {
    input.push_back(std::string(name) + " " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
                    std::to_string(p.y));
  }
  void OnLButtonDown(UINT f, CPoint p) { Note("down", f, p); }
  void OnLButtonUp(UINT f, CPoint p) { Note("up", f, p); }
  void OnLButtonDblClk(UINT f, CPoint p) { Note("dblclk", f, p); }
  BOOL OnMouseWheel(UINT f, short delta, CPoint) {
    input.push_back("wheel " + std::to_string(f) + " " + std::to_string(delta));
    return TRUE;
  }
  void OnKeyDown(UINT vk, UINT, UINT) { input.push_back("key " + std::to_string(vk)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(InputWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(WndTest, MouseAndKeysArriveInWin32sOrderWithTheirFlags) {
  // Without CS_DBLCLKS a Win32 window gets a second button down instead of the double click, so
  // the test needs a class of its own.
  WNDCLASS wc{CS_DBLCLKS, "DblClass", nullptr, nullptr, 0};
  AfxRegisterClass(&wc);
  InputWnd wnd;
  ASSERT_TRUE(
      wnd.Create("DblClass", "i", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 100, 100), nullptr, 0));
  QPoint p(7, 9);
  // The flags combine the buttons held with the modifiers: left and Shift give 1 | 4 = 5. At the
  // release no button is held any more, hence "up 0".
  SendMouse(wnd, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  SendMouse(wnd, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
  SendMouse(wnd, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  SendMouse(wnd, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
  QWidget* w = ClientOf(wnd);
  // The pixel delta is empty and the angle delta is -120, one notch towards the user, which must
  // arrive unchanged as the Win32 wheel delta.
  QWheelEvent wheel(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &wheel);
  // Both fives carry the same Qt key and differ only in the keypad modifier. The plain one becomes
  // 53, the character code of '5', the other VK_NUMPAD5.
  QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  QKeyEvent pad5(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, "5");
  QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(w, &five);
  QApplication::sendEvent(w, &pad5);
  QApplication::sendEvent(w, &pageDown);
  std::vector<std::string> expected = {"down " + std::to_string(MK_LBUTTON | MK_SHIFT) + " 7,9",
                                       "up 0 7,9",
                                       "dblclk " + std::to_string(MK_LBUTTON | MK_CONTROL) + " 7,9",
                                       "up 0 7,9",
                                       "wheel " + std::to_string(MK_CONTROL) + " -120",
                                       "key 53",
                                       "key " + std::to_string(VK_NUMPAD5),
                                       "key " + std::to_string(VK_NEXT)};
  EXPECT_EQ(wnd.input, expected);
}

TEST_F(WndTest, PostedMessagesComeBeforeTheInputThatFollowsThem) {
  class OrderWnd : public InputWnd {
   public:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == WM_USER + 9) input.push_back("posted");
      return InputWnd::WindowProc(m, w, l);
    }
  } wnd;
  ASSERT_TRUE(
      wnd.Create(kAfxWndClass, "o", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 50, 50), nullptr, 0));
  wnd.PostMessage(WM_USER + 9);
  // The event is sent straight to the widget and no loop runs after the post, so the posted
  // message can come first only if the layer delivers it on the way into the mouse event.
  SendMouse(wnd, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(wnd.input.size(), 2u);
  EXPECT_EQ(wnd.input[0], "posted");
}

TEST_F(WndTest, WindowTimersFireThroughTheLoopUnderTheVirtualClock) {
  VirtualClock clock;
  MapWnd wnd;
  ASSERT_TRUE(wnd.Create(kAfxWndClass, "t", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
  wnd.SetTimer(3, 100);
  // With a period of 100 the timer is due at 100 and 200 within these 250 ms, so it fires twice;
  // the third time, 300, is not reached.
  clock.Advance(250);
  EXPECT_EQ(g_log, (std::vector<std::string>{"derived timer 3", "derived timer 3"}));
  wnd.KillTimer(3);
  clock.Advance(1000);
  EXPECT_EQ(g_log.size(), 2u);
}

}  // namespace

namespace {

const PaletteEntry kIconPalette[] = {{'.', 0}, {'#', RGB(255, 0, 0)}};
// The four characters are two rows of two, top row first: ".#" then "#.". So pixel (0, 0) is the
// '.' entry and pixel (1, 0) the red one.
const BitmapResource kIcons[] = {{77, 2, 2, kIconPalette, ".##."}};
const ResourceSet kIconSet{{}, {}, {}, {}, kIcons, {}};

TEST_F(WndTest, AClassIconBecomesTheWindowsIcon) {
  AfxAddResourceSet(&kIconSet);
  // 77 is the id of the bitmap in kIcons, which the class names as its icon.
  WNDCLASS wc{0, "IconClass", nullptr, nullptr, 77};
  AfxRegisterClass(&wc);
  CWnd wnd;
  ASSERT_TRUE(wnd.Create("IconClass", "i", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
  QImage icon = wnd.Impl()->outer->windowIcon().pixmap(2, 2).toImage();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);  // the first palette entry is see-through
  // RGB(255, 0, 0) keeps red in the low byte, 0x0000FF, while a QImage pixel has it at 0xFF0000.
  // The check thus fails if the channels are not swapped. The mask removes the alpha byte.
  EXPECT_EQ(icon.pixel(1, 0) & 0xFFFFFF, 0xFF0000u);
  AfxRemoveResourceSet(&kIconSet);
}

// Other processes look up only the windows of published classes: those publish a record under
// their class and current title until they go; the rest keep none.
TEST_F(WndTest, OnlyWindowsOfAPublishedClassAreFoundByOtherProcesses) {
  WNDCLASS published{CS_PUBLISHED, "FoundClass", nullptr, nullptr, 0};
  WNDCLASS own{0, "OwnClass", nullptr, nullptr, 0};
  AfxRegisterClass(&published);
  AfxRegisterClass(&own);
  CWnd found;
  CWnd kept;
  ASSERT_TRUE(found.Create("FoundClass", "first", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
  ASSERT_TRUE(kept.Create("OwnClass", "own", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
  EXPECT_EQ(FindWindow("FoundClass", "first"), found.m_hWnd);
  // A null class or title matches any, so the unpublished window is sought once by class alone and
  // once by title alone.
  EXPECT_EQ(FindWindow("OwnClass", nullptr), 0u);
  EXPECT_EQ(FindWindow(nullptr, "own"), 0u);
  found.SetWindowText("second");
  EXPECT_EQ(FindWindow(nullptr, "second"), found.m_hWnd);
  EXPECT_EQ(FindWindow(nullptr, "first"), 0u);
  // Kept for the failure message, since DestroyWindow clears m_hWnd.
  const HWND gone = found.m_hWnd;
  found.DestroyWindow();
  kept.DestroyWindow();
  EXPECT_EQ(FindWindow("FoundClass", nullptr), 0u) << gone;
}

using WndOnX = WndTest;

// A person's click and keys reach the window under the pointer in client coordinates, the keys
// once the click gave it the focus.
TEST_F(WndOnX, RealClicksAndKeysArriveAsWin32Messages) {
  SKIP_UNLESS_ON_X();
  InputWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, kAfxWndClass, "input", WS_OVERLAPPEDWINDOW, Rect(120, 140, 420, 340), nullptr, 0));
  ASSERT_TRUE(ShowAndActivate(wnd));
  // The X driver clicks at screen positions, so the client point is converted first; the window
  // must report it back as 7,9.
  CPoint at(7, 9);
  wnd.ClientToScreen(&at);
  XDriver driver([&](XInput& x) {
    x.Click(at.x, at.y);
    x.Key("5");
    x.Key("Next");
  });
  // Four entries are expected: down, up and two keys. A timeout needs no check of its own, as the
  // comparison below then fails. RunPending afterwards lets a surplus message show up too.
  RunUntil([&] { return wnd.input.size() >= 4; });
  driver.Join();
  RunPending();
  const std::vector<std::string> expected = {"down " + std::to_string(MK_LBUTTON) + " 7,9", "up 0 7,9", "key 53",
                                             "key " + std::to_string(VK_NEXT)};
  EXPECT_EQ(wnd.input, expected);
  wnd.DestroyWindow();
}

// Where no window manager runs, a minimised window is off the screen all the same, whether
// it is shown minimised from the start (as the companion is) or minimised later, and restoring
// puts it back where it was.
TEST_F(WndOnX, AMinimisedWindowLeavesTheScreenWithoutAWindowManager) {
  SKIP_UNLESS_ON_X();
  // The case needs a display that runs no window manager: under one, it runs on a bare server.
  if (WindowManagerRunsOn()) {
    EXPECT_TRUE(PassesOnABareXServer());
    return;
  }
  XInput x;
  ASSERT_TRUE(x.Ready());
  // Asks the X server by title, so the answer does not depend on what the layer believes about its
  // own window.
  auto shown = [&] { return x.ShownWindow("tray").has_value(); };
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, kAfxWndClass, "tray", WS_OVERLAPPEDWINDOW, Rect(60, 80, 360, 280), nullptr, 0));
  wnd.ShowWindow(SW_SHOWMINNOACTIVE);
  // The condition never holds, so this is a plain wait of 500 ms. Waiting for the window to be
  // absent would succeed at once, before a wrongly shown one had time to appear.
  RunUntil([] { return false; }, 500);
  EXPECT_FALSE(shown()) << "shown minimised";
  EXPECT_TRUE(wnd.IsIconic());
  // Minimised still counts as visible, as in Win32, where the visible style stays set on an iconic
  // window.
  EXPECT_TRUE(wnd.IsWindowVisible());

  wnd.ShowWindow(SW_RESTORE);
  EXPECT_TRUE(RunUntil(shown)) << "restored";
  EXPECT_FALSE(wnd.IsIconic());
  const std::optional<XWindowBox> box = x.ShownWindow("tray");
  ASSERT_TRUE(box);
  // 60 and 80 are the left and top of the rectangle given at creation.
  EXPECT_EQ(box->x, 60);
  EXPECT_EQ(box->y, 80);

  wnd.ShowWindow(SW_MINIMIZE);
  EXPECT_TRUE(RunUntil([&] { return !shown(); })) << "minimised when shown";
  EXPECT_TRUE(wnd.IsIconic());
  wnd.ShowWindow(SW_SHOWNORMAL);
  EXPECT_TRUE(RunUntil(shown)) << "shown normal";
  wnd.DestroyWindow();
}

}  // namespace

// With no window manager the layer itself hands the keyboard on when the active window goes: to
// its owner, or, for a window nobody owns, to the window that was active before it.
TEST_F(WndOnX, TheKeyboardGoesToTheOwnerOrThePreviousWindowWhenTheActiveOneCloses) {
  SKIP_UNLESS_ON_X();
  CWnd first;
  CWnd second;
  ASSERT_TRUE(first.CreateEx(0, kAfxWndClass, "first", WS_OVERLAPPEDWINDOW, Rect(40, 40, 340, 240), nullptr, 0));
  ASSERT_TRUE(second.CreateEx(0, kAfxWndClass, "second", WS_OVERLAPPEDWINDOW, Rect(400, 40, 700, 240), nullptr, 0));
  ASSERT_TRUE(ShowAndActivate(second));
  ASSERT_TRUE(ShowAndActivate(first));
  struct Case {
    const char* step;
    CWnd* owner;
    CWnd* expected;
    bool byWindowManager;  // closed as a title bar's close button does, else by DestroyWindow
  } cases[] = {
      {"owned, destroyed", &second, &second, false},
      {"owned, closed", &first, &first, true},
      {"unowned, destroyed", nullptr, &second, false},
      {"unowned, closed", nullptr, &first, true},
  };
  // Each round activates the window that should get the keyboard back, then opens and activates
  // another over it. When that one goes, the expected window must become active again without any
  // further call.
  for (const Case& c : cases) {
    ASSERT_TRUE(ShowAndActivate(*c.expected)) << c.step;
    CWnd closing;
    ASSERT_TRUE(
        closing.CreateEx(0, kAfxWndClass, "closing", WS_OVERLAPPEDWINDOW, Rect(200, 300, 500, 500), c.owner, 0));
    ASSERT_TRUE(ShowAndActivate(closing)) << c.step;
    if (c.byWindowManager) {
      XDriver driver([](XInput& x) {
        const std::optional<XWindowBox> box = x.WaitForWindow("closing");
        // If the window never turned up, no close is requested and the wait below runs into its
        // limit, which fails the step.
        if (box) x.RequestClose(*box);
      });
      // The close request arrives as an event, so the loop has to run until the handle is cleared.
      // Join waits until after that.
      EXPECT_TRUE(RunUntil([&] { return closing.m_hWnd == 0; })) << c.step;
      driver.Join();
    } else {
      closing.DestroyWindow();
    }
    EXPECT_TRUE(RunUntil([&] { return c.expected->Impl()->outer->isActiveWindow(); })) << c.step;
  }
  ASSERT_TRUE(ShowAndActivate(second));
  second.DestroyWindow();
  EXPECT_TRUE(RunUntil([&] { return first.Impl()->outer->isActiveWindow(); })) << "the last window left";
  first.DestroyWindow();
}

// SetFocus on a shown window that is not active activates it, as in Win32: the keys go to it.
TEST_F(WndOnX, SetFocusGivesTheKeysToAWindowThatWasNotActive) {
  SKIP_UNLESS_ON_X();
  CWnd active;
  CWnd focused;
  ASSERT_TRUE(active.CreateEx(0, kAfxWndClass, "active", WS_OVERLAPPEDWINDOW, Rect(40, 40, 340, 240), nullptr, 0));
  ASSERT_TRUE(focused.CreateEx(0, kAfxWndClass, "focused", WS_OVERLAPPEDWINDOW, Rect(400, 40, 700, 240), nullptr, 0));
  ASSERT_TRUE(ShowAndActivate(focused));
  ASSERT_TRUE(ShowAndActivate(active));
  // This window was activated first and then lost its place to the other one, so it is on the
  // screen but not active at this point.
  focused.SetFocus();
  XInput x;
  // The X server's focus and the layer's own answer must agree. The server's part comes later than
  // the call, hence the wait.
  EXPECT_TRUE(RunUntil([&] { return x.FocusTitle() == "focused" && CWnd::GetFocus() == &focused; }));
  focused.DestroyWindow();
  active.DestroyWindow();
}
