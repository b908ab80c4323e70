// The real program on an X display, on a profile of its own, driven as a person drives it: keys and
// the mouse go through the X server (tests/support/x_input.h), and the screen is captured to the
// tests' picture folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/vtr_frame.h"
#include "own_program_folder.h"
#include "platform/afx/dialog_units.h"
#include "platform/win/message_queue.h"
#include "protocol/messages.h"
#include "platform/win/profile.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "platform/win/window_records.h"
#include "settings/profile_settings.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/own_x_server.h"
#include "tests/support/picture_folder.h"
#include "tests/support/program_on_x.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/spawned_program.h"
#include "tests/support/x_input.h"
#include "service_account.h"

namespace {

const std::string kTitle = Cp932ToUtf8(kProductTitle);
// The main window's menu bar and a row of the group selector's list, in pixels.
constexpr int kMenuBarHeight = 24;
constexpr int kGroupRowHeight = 20;

class MainWindowXTest : public testing::Test {
 protected:
  void SetUp() override {
    // Keys and the pointer are the display's: these run in the pass on X, never beside another.
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
    if (XDisplayName().empty()) GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
    ASSERT_TRUE(x_.Ready());
    std::filesystem::create_directories(scratch_ + "demo/config");
    GiveAccount();
    EXPECT_TRUE(MakeOwnProgramFolder(scratch_ + "bin/"));
  }
  // The main window's handle once the program has made it, 0 after the deadline.
  HWND WaitForMainHandle() {
    HWND main = 0;
    return x_.WaitUntil([&] { return (main = FindWindow(kMainWindowClass, kProductTitle)) != 0; }) ? main : 0;
  }
  // Closes the main window by its message and waits for the program's end.
  void CloseByMessage(HWND main) {
    EXPECT_TRUE(PostMessage(main, WM_CLOSE, 0, 0));
    EXPECT_EQ(program_.WaitForExit(30000), 0);
  }
  // Closes the main window as its menu does and waits for the program's end.
  void CloseByMenu(XInput& x) { CloseByMenu(x, program_); }
  void CloseByMenu(XInput& x, ProgramOnX& program) {
    x.Key("alt+t");
    x.Key("x");
    EXPECT_EQ(program.WaitForExit(30000), 0);
  }
  void Capture(const std::string& display, const std::string& name) {
    EXPECT_EQ(WaitExit(Spawn(TESVANE_SCREEN_CAPTURE, {pictures_ + name}, program_.Environment(display)), 30000), 0)
        << name;
  }

  // A service account and an enabled ticket, so the start asks nothing and goes for the companion.
  void GiveAccount() {
    const std::string config = scratch_ + "demo/config";
    SetAuthStoreFolder(config.c_str());
    EXPECT_TRUE(StoreServiceAccount("member", "secret"));
    SetAuthStoreFolder("");
    SetRegistryFolder(config);
    ApplicationProfile profile;
    profile.SetRegistryKey("PELTRAX", kProfileAppName);
    EXPECT_TRUE(profile.WriteProfileInt("Receive", "code3", 1));
    SetRegistryFolder("");
  }
  // The opening of most cases: the demo profile made and the program started on it up to its main
  // window; the main window's box, none when any of that failed.
  std::optional<XWindowBox> DemoToMainWindow(const char* firstBoxPicture = nullptr) {
    std::function<void()> atFirstBox;
    if (firstBoxPicture != nullptr) atFirstBox = [=, this] { Capture(XDisplayName(), firstBoxPicture); };
    return program_.DemoToMainWindow(x_, XDisplayName(), atFirstBox);
  }

  // The board (F2) with the issue of code current, through the code look-up ("/"); a picture of
  // the look-up with the code typed when asked.
  void LookUpOnTheBoard(const std::string& code, const char* picture = nullptr) {
    x_.Key("F2");
    const std::string lookUp = Cp932ToUtf8("呼出");
    x_.Key("slash");
    ASSERT_TRUE(x_.WaitForFocus(lookUp));
    for (char digit : code) x_.Key(std::string(1, digit));
    if (picture != nullptr) Capture(XDisplayName(), picture);
    x_.Key("Return");
    ASSERT_TRUE(x_.WaitWindowGone(lookUp));
    ASSERT_TRUE(x_.WaitForFocus(kTitle));
  }
  // True once ﾁｬｰﾄ・情報 → 株価ﾁｬｰﾄを開く has opened the chart titled title (CP932).
  bool ChartFromTheMenu(const char* title) {
    x_.Key("alt+i");
    x_.Key("k");
    return x_.WaitForWindow(Cp932ToUtf8(title), 30000).has_value();
  }

  // Keys and the pointer on the display of the pass.
  XInput x_;
  ScratchFolder scratch_;
  // The test and the program find each other's windows in a runtime folder of their own, never
  // the windows of programs that other tests run meanwhile (a companion among them).
  ScopedEnv runtimeEnv_{"TESVANE_RUNTIME_DIR", scratch_ + "run"};
  PictureFolder pictures_;
  ProgramOnX program_{{scratch_ + "bin/tesvane", TESVANE_MAKE_DEMO, scratch_.path()}, kTitle};
};

TEST_F(MainWindowXTest, TheProgramShowsItsMainWindowOnX) {
  program_.MakeDemo(XDisplayName());
  program_.Start(XDisplayName());
  program_.PassStartBoxes(x_);
  const HWND main = WaitForMainHandle();
  ASSERT_NE(main, 0u) << "no main window";
  ASSERT_TRUE(x_.WaitForWindow(kTitle));  // and painted
  Capture(XDisplayName(), "main-window-x.png");
  // Where the main window stands on the screen, the picture shows what it drew (its bars and the
  // board's cells), not a bare face.
  const std::optional<XWindowBox> box = x_.WaitForWindow(kTitle);
  ASSERT_TRUE(box.has_value());
  const SavedPicture screen(pictures_ + "main-window-x.png");
  ASSERT_TRUE(screen.Read());
  const RECT place{box->x, box->y, box->x + box->width, box->y + box->height};
  EXPECT_GT(OffGroundPixels(screen.Pixels(place)), static_cast<std::size_t>(box->width) * box->height / 10);
  CloseByMessage(main);
}

// The first start asks for the data folders; the keyboard alone finishes it. Each question box
// owns its keys: Escape cancels the box and leaves the dialog, Tab moves between its buttons, Enter
// answers it and never presses the dialog's button behind it again.
TEST_F(MainWindowXTest, TheFirstRunIsFinishedByTheKeyboardAlone) {
  program_.Start(XDisplayName());
  const std::string dialog = Cp932ToUtf8("初期設定");
  ASSERT_TRUE(x_.WaitForFocus(dialog, 30000));
  Capture(XDisplayName(), "first-run-x.png");
  x_.Key("Return");  // the folder field has the keys: Enter presses 終了
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  Capture(XDisplayName(), "first-run-question-x.png");
  x_.Key("Escape");
  ASSERT_TRUE(x_.WaitWindowGone(kTitle));
  ASSERT_TRUE(x_.WaitForFocus(dialog)) << "Escape in the box closed the dialog";
  x_.Key("Return");
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  x_.Key("Tab");
  x_.Key("Tab");     // round the two buttons, back to OK
  x_.Key("Return");  // the price folder
  ASSERT_TRUE(x_.WaitForFocus(kTitle)) << "no question for the margin folder";
  x_.Key("Return");  // the margin folder
  ASSERT_TRUE(x_.WaitWindowGone(dialog));
  const std::string data = scratch_ + "home/Documents/Peltrax/KabuDat/";
  EXPECT_TRUE(std::filesystem::is_directory(data + "Audat"));
  EXPECT_TRUE(std::filesystem::is_directory(data + "Yddat"));
  EXPECT_TRUE(std::filesystem::exists(data + "Audat/SysDt/MCode0.dat")) << "no dictionary in the data folder";
  EXPECT_TRUE(std::filesystem::exists(scratch_ + "bin/MCode0.dat")) << "the program folder lost its dictionary";
  // The main window comes up after the dialog, with no box left over from it.
  const HWND main = WaitForMainHandle();
  ASSERT_NE(main, 0u);
  program_.PassStartBoxes(x_);
  CloseByMessage(main);
}

// Without the companion program the start says so in a box that owns the keys: Enter closes it
// (and the log-in's box after it) and never reaches the main window behind, which stays usable.
TEST_F(MainWindowXTest, WithoutTheCompanionTheStartErrorBoxTakesEnter) {
  ASSERT_TRUE(DemoToMainWindow("companion-start-error-x.png"));
  EXPECT_FALSE(program_.TopBox(x_)) << "a box came after the start's boxes";
  EXPECT_EQ(waitpid(program_.Pid(), nullptr, WNOHANG), 0) << "the program ended";
  CloseByMenu(x_);
}

// The About box opens from the menu by keyboard, usable over the disabled main window, and Enter
// and Escape each close it.
TEST_F(MainWindowXTest, TheAboutBoxComesFromTheMenuAndGoesWithEnterOrEscape) {
  ASSERT_TRUE(DemoToMainWindow());
  const std::string about = Cp932ToUtf8("ﾊﾞｰｼﾞｮﾝ情報");
  for (const char* close : {"Return", "Escape"}) {
    x_.Key("alt+h");
    x_.Key("a");
    ASSERT_TRUE(x_.WaitForFocus(about)) << close;
    if (std::string(close) == "Return") Capture(XDisplayName(), "about-box-x.png");
    x_.Key(close);
    EXPECT_TRUE(x_.WaitWindowGone(about)) << close;
    ASSERT_TRUE(x_.WaitForFocus(kTitle));
  }
  CloseByMenu(x_);
}

// On a 1280 x 800 screen whose bottom panel takes 30 pixels, the main window's standard place is
// the work area below the top band: the whole window, status strip and size grip included, is on
// the screen. Dragged by its grip, it narrows down to 400 pixels and no further. The server runs no
// window manager: the grip sizes the window where none does, and the work area is the test's.
TEST_F(MainWindowXTest, TheMainWindowFitsASmallScreenAndItsGripNarrowsItTo400) {
  OwnXServer server(1280, 800);
  ASSERT_FALSE(server.name().empty()) << "no X server of 1280 x 800";
  XInput x(server.name());
  ASSERT_TRUE(x.Ready());
  x.SetWorkArea(0, 0, 1280, 770);
  program_.MakeDemo(server.name());
  program_.Start(server.name());
  program_.PassStartBoxes(x);
  const std::optional<XWindowBox> main = x.WaitForWindow(kTitle);
  ASSERT_TRUE(main);
  EXPECT_EQ(main->x, 0);
  EXPECT_EQ(main->y, 108);
  EXPECT_EQ(main->width, 1280);
  EXPECT_EQ(main->y + main->height, 770);
  Capture(server.name(), "main-window-1280x800-x.png");
  // The grip is the last 26 x 26 pixels of the window's bottom-right corner.
  const int gripX = main->x + main->width - 13;
  const int gripY = main->y + main->height - 13;
  x.Drag(gripX, gripY, gripX - 1100, gripY, 24);
  const std::optional<XWindowBox> narrowed = x.WaitForWindow(kTitle);
  ASSERT_TRUE(narrowed);
  EXPECT_EQ(narrowed->width, 400);
  EXPECT_EQ(narrowed->x, 0);
  Capture(server.name(), "main-window-400-x.png");
  CloseByMenu(x);
}

// The cases about where windows go and what has the keys, under each of the window managers: the
// ones desktops run and a stand-in that never tells a window's frame before it is shown.
struct Manager {
  WindowManagerKind kind;
  bool frames;                      // puts a frame with a title bar round each window
  bool statesTheActiveWindow;       // keeps _NET_ACTIVE_WINDOW
  bool titleDoubleClickMaximises;  // as tried here: fluxbox shades; icewm and xfwm4 left the chart as it was
};

void PrintTo(const Manager& manager, std::ostream* out) { *out << NameOf(manager.kind); }

class MainWindowUnderManagerXTest : public MainWindowXTest, public testing::WithParamInterface<Manager> {
 protected:
  const Manager& manager() const { return GetParam(); }
  std::string Name() const { return NameOf(manager().kind); }
};

// On a 1280 x 800 screen the main window's whole, title bar and frame included, takes the standard
// place below the top band on the first start, and again on the next, which starts from the
// placement the first saved when it was closed through the menu: the window reaches down to the
// screen's bottom edge and no further. On the smallest screen the program takes, a manager may
// give the window a place of its own (xfwm4 maximises a window mapped as large as the work area,
// as the main window is while it is made); the window stays whole on the screen. On both, in
// whatever place, the window lays out and paints its whole client: the status strip is drawn
// along its bottom, not the screen behind nor what another window left there.
TEST_P(MainWindowUnderManagerXTest, EveryStartTakesTheSameWholeWindowPlace) {
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 800}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    OwnXServer server(width, height);
    ASSERT_FALSE(server.name().empty()) << "no X server of " << size;
    OwnWindowManager wm(server.name(), scratch_ + "wm-" + size + "/", manager().kind);
    ASSERT_TRUE(wm.managing()) << "the window manager never managed the screen";
    XInput x(server.name());
    ASSERT_TRUE(x.Ready());
    program_.MakeDemo(server.name());
    for (const char* start : {"first-start", "second-start"}) {
      SCOPED_TRACE(start);
      const std::optional<XWindowBox> main = program_.StartToMainWindow(x, server.name());
      ASSERT_TRUE(main);
      const std::optional<XWindowBox> outer = x.OuterBox(*main);
      ASSERT_TRUE(outer);
      const bool standard = width == 1280;
      if (standard) {
        EXPECT_EQ(outer->x, 0);
        EXPECT_EQ(outer->y, 108);
        EXPECT_EQ(outer->width, width);
        EXPECT_EQ(outer->y + outer->height, height);
      } else {
        EXPECT_GE(outer->x, 0);
        EXPECT_GE(outer->y, 0);
        EXPECT_LE(outer->x + outer->width, width);
        EXPECT_LE(outer->y + outer->height, height);
      }
      if (manager().frames) {
        EXPECT_GT(main->y, outer->y) << "no title bar above the window";
      }
      EXPECT_LE(main->y + main->height, height) << "the status strip is below the screen";
      const std::string picture = "main-window-" + Name() + "-" + size + "-" + start + "-x.png";
      Capture(server.name(), picture);
      const SavedPicture screen(pictures_ + picture);
      ASSERT_TRUE(screen.Read());
      // The status strip: its 26 rows along the client's bottom, right of the left bar, mostly in the
      // face of buttons (its text and lamps aside).
      const RECT strip{main->x + 48, main->y + main->height - 26, main->x + main->width - 26, main->y + main->height};
      const std::size_t stripPixels = screen.Pixels(strip).size();
      EXPECT_GT(screen.CountColour(strip, GetSysColor(COLOR_BTNFACE)), stripPixels / 2)
          << "the client's bottom is no status strip: the window laid out less than its client";
      CloseByMenu(x);
      if (!standard) continue;
      SetRegistryFolder(scratch_ + "demo/config");
      ApplicationProfile profile;
      profile.SetRegistryKey("PELTRAX", kProfileAppName);
      const std::string saved = "0,108," + std::to_string(width) + "," + std::to_string(height) + ",";
      EXPECT_EQ(profile.GetProfileString("Common", "FrmRect", "").rfind(saved, 0), 0u)
          << profile.GetProfileString("Common", "FrmRect", "");
      SetRegistryFolder("");
    }
  }
}

// Every start with the companion leaves the keys with the main window: the companion, started
// minimised without activation, is only an icon, and the first F2 reaches the main window.
TEST_P(MainWindowUnderManagerXTest, WithTheCompanionEveryStartLeavesTheKeysWithTheMainWindow) {
  OwnXServer server(800, 600);
  ASSERT_FALSE(server.name().empty()) << "no X server of 800 x 600";
  OwnWindowManager wm(server.name(), scratch_ + "wm/", manager().kind);
  ASSERT_TRUE(wm.managing()) << "the window manager never managed the screen";
  XInput x(server.name());
  ASSERT_TRUE(x.Ready());
  ProgramOnX program({TESVANE_PROGRAM, TESVANE_MAKE_DEMO, scratch_.path()}, kTitle);
  program.MakeDemo(server.name());
  const std::string companion = Cp932ToUtf8(kNorrowWindowTitle);
  for (const char* start : {"first start", "second start"}) {
    SCOPED_TRACE(start);
    program.Start(server.name());
    const std::optional<XWindowBox> main = program.WaitForMainWindow(x);
    ASSERT_TRUE(main);
    unsigned long icon = 0;
    ASSERT_TRUE(x.WaitUntil([&] { return (icon = x.ManagedWindow(companion)) != 0; })) << "no companion window";
    // All the companion asked of the window manager at its start is done.
    ASSERT_TRUE(x.WaitIdle(icon));
    ASSERT_TRUE(x.WaitWindowManager());
    if (manager().statesTheActiveWindow) {
      EXPECT_EQ(x.ActiveWindow(), main->id) << "the active window is " << x.ActiveWindow();
    }
    EXPECT_EQ(x.FocusWindow(), main->id) << "the keys are at \"" << x.FocusTitle() << "\"";
    EXPECT_TRUE(x.Iconic(icon)) << "the companion is not an icon";
    EXPECT_FALSE(x.ShownWindow(companion)) << "the companion's window is on the screen";
    if (std::string(start) == "first start") Capture(server.name(), "companion-start-" + Name() + "-x.png");
    CloseByMenu(x, program);
  }
}

// On the smallest screen the program takes and on larger ones, every window the program places
// ends wholly on the screen, frame included: the chart opened from the menu (its close box, newest
// bars, size grip and bottom read-out in sight), the issue information and the alarm log, each
// again when it is closed and opened again. The issue information, of a fixed size, keeps its
// size on every showing.
TEST_P(MainWindowUnderManagerXTest, EveryWindowItPlacesEndsOnTheScreenFromTheSmallestOneUp) {
  const std::string chart = Cp932ToUtf8("東1 7261 東雲自動車");
  const std::string info = Cp932ToUtf8("銘柄情報");
  // The issue information's client: its template in the dialog font of the tests' fonts.
  constexpr int kInfoWidth = 509, kInfoHeight = 318;
  const struct {
    const char* menu;
    const char* item;
    std::string title;
  } windows[] = {{"alt+i", "k", chart}, {"alt+i", "i", info}, {"alt+w", "l", Cp932ToUtf8("監視アラームログ")}};
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 800}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    OwnXServer server(width, height);
    ASSERT_FALSE(server.name().empty()) << "no X server of " << size;
    OwnWindowManager wm(server.name(), scratch_ + "wm-" + size + "/", manager().kind);
    ASSERT_TRUE(wm.managing()) << "the window manager never managed the screen";
    XInput x(server.name());
    ASSERT_TRUE(x.Ready());
    program_.MakeDemo(server.name());
    ASSERT_TRUE(program_.StartToMainWindow(x, server.name()));
    // The issue whose chart opens: looked up on the board.
    x.Key("F2");
    x.Key("slash");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("呼出")));
    for (const char* digit : {"7", "2", "6", "1"}) x.Key(digit);
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(kTitle));
    for (const auto& w : windows) {
      SCOPED_TRACE(w.title);
      // Closed and opened again, each one comes back whole, where the window manager let it go.
      int shows = 0;
      for (const char* opening : {"first opening", "opened again", "opened a third time"}) {
        SCOPED_TRACE(opening);
        ++shows;
        x.Key(w.menu);
        x.Key(w.item);
        const std::optional<XWindowBox> shown = x.WaitForWindow(w.title);
        ASSERT_TRUE(shown);
        // The window manager's frame comes round it, and the program may place it once more then.
        std::optional<XWindowBox> outer;
        EXPECT_TRUE(x.WaitUntil([&] {
          const std::optional<XWindowBox> now = x.ShownWindow(w.title);
          outer = now ? x.OuterBox(*now) : std::nullopt;
          return outer && (outer->id != now->id || !manager().frames) && outer->x >= 0 && outer->y >= 0 &&
                 outer->x + outer->width <= width && outer->y + outer->height <= height &&
                 (w.title != info || (now->width == kInfoWidth && now->height == kInfoHeight));
        }));
        ASSERT_TRUE(outer);
        const std::optional<XWindowBox> client = x.ShownWindow(w.title);
        ASSERT_TRUE(client);
        EXPECT_GE(outer->x, 0);
        EXPECT_GE(outer->y, 0) << "caption above the screen, client at " << client->x << "," << client->y;
        EXPECT_LE(outer->x + outer->width, width) << "right edge at " << outer->x + outer->width;
        EXPECT_LE(outer->y + outer->height, height) << "bottom edge at " << outer->y + outer->height;
        if (w.title == info) {
          EXPECT_EQ(client->width, kInfoWidth);
          EXPECT_EQ(client->height, kInfoHeight);
        }
        if (w.title == chart && shows == 1) {
          Capture(server.name(), "placed-chart-" + Name() + "-" + size + "-x.png");
          if (manager().titleDoubleClickMaximises) {
            // A double click on the title bar maximises the chart.
            x.DoubleClick(outer->x + outer->width / 2, (outer->y + client->y) / 2);
            ASSERT_TRUE(x.WaitUntil([&] {
              const std::optional<XWindowBox> now = x.ShownWindow(w.title);
              const std::optional<XWindowBox> whole = now ? x.OuterBox(*now) : std::nullopt;
              return whole && whole->width == width;
            }));
            ASSERT_TRUE(x.WaitForWindow(w.title));
            Capture(server.name(), "maximised-chart-" + Name() + "-" + size + "-x.png");
          }
        }
        if (w.title == info) {
          Capture(server.name(), "issue-info-" + Name() + "-" + size + "-" + std::to_string(shows) + "-x.png");
        }
        x.RequestClose(*client);
        ASSERT_TRUE(x.WaitWindowGone(w.title));
        ASSERT_TRUE(x.WaitForFocus(kTitle));
      }
    }
    CloseByMenu(x);
  }
}

INSTANTIATE_TEST_SUITE_P(Managers, MainWindowUnderManagerXTest,
                         testing::Values(Manager{WindowManagerKind::Openbox, true, true, true},
                                         Manager{WindowManagerKind::Icewm, true, true, false},
                                         Manager{WindowManagerKind::Fluxbox, true, true, false},
                                         Manager{WindowManagerKind::Xfwm4, true, true, false},
                                         Manager{WindowManagerKind::Silent, false, false, false}),
                         [](const testing::TestParamInfo<Manager>& info) { return NameOf(info.param.kind); });

// Without an account the start asks for one; Enter answers Yes and opens 各種設定 at
// ﾙﾒｸｽﾁｹｯﾄ情報, where the typed id and password and Enter for OK give the account that the
// start goes on with (on to the companion's start) and that the exit stores.
TEST_F(MainWindowXTest, TheMissingAccountQuestionOpensTheSheetWhereTheTypedAccountIsTaken) {
  program_.MakeDemo(XDisplayName());
  const std::string config = scratch_ + "demo/config";
  SetAuthStoreFolder(config.c_str());
  ASSERT_TRUE(StoreServiceAccount("", ""));
  program_.Start(XDisplayName());
  const std::optional<XWindowBox> question = program_.WaitForBox(x_, 0);
  ASSERT_TRUE(question);
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  x_.Key("Return");
  const std::string sheet = Cp932ToUtf8("各種設定");
  ASSERT_TRUE(x_.WaitForFocus(sheet));
  for (const char* key : {"Tab", "u", "s", "e", "r", "Tab", "p", "w", "9"}) x_.Key(key);
  Capture(XDisplayName(), "sys-env-account-x.png");
  x_.Key("Return");
  ASSERT_TRUE(x_.WaitWindowGone(sheet));
  program_.PassStartBoxes(x_);
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  CloseByMenu(x_);
  _tag_AuthInfo account{};
  CopyToZeroField(account.keyPath, kServiceAccountKey);
  CopyToZeroField(account.firstName, "code1");
  CopyToZeroField(account.secondName, "code2");
  GetAuthMemberInfo(&account, sizeof account);
  SetAuthStoreFolder("");
  EXPECT_STREQ(account.firstValue, "user");
  EXPECT_STREQ(account.secondValue, "pw9");
}


// Reads a number of the program's saved profile (it saves at its end).
DWORD SavedNumber(const std::string& config, const char* section, const char* name, DWORD fallback) {
  SetRegistryFolder(config);
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  const DWORD value = static_cast<DWORD>(profile.GetProfileInt(section, name, static_cast<int>(fallback)));
  SetRegistryFolder("");
  return value;
}

// Ctrl+Shift+K asks before the board's names change width; Enter answers the box and goes no
// further: the frame's Enter (a chart of the current issue) does not run as well.
TEST_F(MainWindowXTest, TheNameWidthQuestionTakesEnterAndNothingElseDoes) {
  program_.MakeDemo(XDisplayName());
  const std::string config = scratch_ + "demo/config";
  const DWORD before = SavedNumber(config, "DEduvi", "FullNameFlg", 0);
  ASSERT_TRUE(program_.StartToMainWindow(x_, XDisplayName()));
  x_.Key("F2");
  x_.Key("ctrl+shift+k");
  const std::optional<XWindowBox> box = program_.WaitForBox(x_, 0);
  ASSERT_TRUE(box) << "no question";
  Capture(XDisplayName(), "name-width-question-x.png");
  x_.Key("Return");
  ASSERT_TRUE(program_.WaitBoxGone(x_, box->id));
  // A box the Enter had also caused would be shown by now.
  ASSERT_TRUE(x_.WaitIdle());
  ASSERT_TRUE(x_.WaitWindowManager());
  EXPECT_FALSE(program_.TopBox(x_)) << "a box came after the answer";
  EXPECT_EQ(x_.FocusTitle(), kTitle) << "another window took the keys";
  CloseByMenu(x_);
  EXPECT_EQ(SavedNumber(config, "DEduvi", "FullNameFlg", 0), before == 1 ? 0u : 1u);
}

// The group selector's list, opened and picked from with the mouse, makes that group current,
// and it stays through the layouts that follow (a view switch lays the window out again).
TEST_F(MainWindowXTest, AGroupPickedWithTheMouseStays) {
  std::optional<XWindowBox> main = DemoToMainWindow();
  ASSERT_TRUE(main);
  // The selector lies on the top bar, right of the 48-pixel left bar, below the menu bar.
  const int comboX = main->x + 48 + 70;
  const int comboY = main->y + kMenuBarHeight + 15;
  x_.Click(comboX, comboY);
  Capture(XDisplayName(), "group-list-x.png");
  // The second group of the list, one row below the first.
  x_.Click(comboX, comboY + kGroupRowHeight);
  x_.Key("F1");
  x_.Key("F2");
  Capture(XDisplayName(), "group-picked-x.png");
  CloseByMenu(x_);
  SetRegistryFolder(scratch_ + "demo/config");
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  EXPECT_EQ(Cp932ToUtf8(profile.GetProfileString("Common", "ActiveGroup", "")), Cp932ToUtf8("東証１部 (１)"));
  SetRegistryFolder("");
}

// Each view with a menu of the main window open, for the eye: the list, the board, the analysis
// and the market overview with 表示・呼出, and the board with every other menu.
TEST_F(MainWindowXTest, TheMenusOpenOverEachView) {
  ASSERT_TRUE(DemoToMainWindow());
  const struct {
    const char* key;
    const char* name;
  } views[] = {{"F1", "list"}, {"F3", "analysis"}, {"F4", "overview"}, {"F2", "board"}};
  for (const auto& v : views) {
    x_.Key(v.key);
    x_.Key("alt+v");
    Capture(XDisplayName(), std::string("menu-view-") + v.name + "-x.png");
    x_.Key("Escape");
    x_.Key("Escape");
  }
  for (const char* menu : {"t", "g", "z", "w", "s", "i", "a", "d", "k", "h"}) {
    x_.Key(std::string("alt+") + menu);
    Capture(XDisplayName(), std::string("menu-board-") + menu + "-x.png");
    x_.Key("Escape");
    x_.Key("Escape");
  }
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  CloseByMenu(x_);
}

// 各種設定 from the menu by keys: Alt+S and B open the sheet at 株価ﾎﾞｰﾄﾞ, Alt+P picks 当日比 and
// Enter is OK. The profile saved at exit holds it, and after a restart the page shows it again:
// Enter there writes the same mode back.
TEST_F(MainWindowXTest, TheSettingsSheetFromTheMenuTakesKeysAndItsValueIsBackAfterARestart) {
  program_.MakeDemo(XDisplayName());
  const std::string sheet = Cp932ToUtf8("各種設定");
  auto graphMode = [&] {
    SetRegistryFolder(scratch_ + "demo/config");
    ApplicationProfile profile;
    profile.SetRegistryKey("PELTRAX", kProfileAppName);
    const UINT mode = profile.GetProfileInt("DEduvi", "GraphMode", 0);
    SetRegistryFolder("");
    return mode;
  };
  for (const char* picture : {"sys-env-sheet-x.png", "sys-env-sheet-restart-x.png"}) {
    const bool first = picture == std::string("sys-env-sheet-x.png");
    ASSERT_TRUE(program_.StartToMainWindow(x_, XDisplayName()));
    x_.Key("alt+s");
    x_.Key("b");
    ASSERT_TRUE(x_.WaitForFocus(sheet)) << picture;
    if (first) x_.Key("alt+p");
    Capture(XDisplayName(), picture);
    x_.Key("Return");
    ASSERT_TRUE(x_.WaitWindowGone(sheet)) << picture;
    ASSERT_TRUE(x_.WaitForFocus(kTitle));
    CloseByMenu(x_);
    EXPECT_EQ(graphMode(), 0x2102u) << picture;
  }
}

// "/" over the board opens the code look-up; the typed code's single hit is preselected, so Enter
// lands on it, and the chart opened from the menu is that issue's.
TEST_F(MainWindowXTest, TheCodeLookUpByKeysMakesTheTypedIssueCurrent) {
  ASSERT_TRUE(DemoToMainWindow());
  LookUpOnTheBoard("7261", "code-look-up-x.png");
  EXPECT_TRUE(ChartFromTheMenu("東1 7261 東雲自動車")) << "not the looked-up issue's chart";
}

// Tab in the program's dialogs shows where the keys are, as a person expects: the control that
// takes the focus is drawn plainly otherwise than before (a dotted rectangle on a push button, a
// radio button's or check box's text and a list row, or a list's first row's place while it has
// none, a combo box's text highlighted, an edit's frame and caret), and drawn as before once the
// focus has gone on. Each walk starts at the control that has the keys when the dialog opens (or
// when the steps to it are done); each control of it but the first and the last is looked at on
// the screen's pictures before, at and after its Tab, so a walk that goes elsewhere fails. A
// group of radio buttons is one stop, entered at its checked button; a dialog gets back the
// control that had its keys when its own dialog ends. A combo box's rectangle is its closed box.
// Each walk runs under openbox and icewm.
struct FocusStop {
  const char* kind;
  DialogUnitRect place;  // in the dialog's template
  // The push button that has the focus takes the default button's thicker frame, which goes back
  // to the default button only once the focus is on no push button.
  bool pushButton = false;
};
// Keys, and the window (its title, CP932) that has the keys after them.
struct FocusStep {
  std::vector<const char*> keys;
  const char* title;
};
struct FocusWalk {
  const char* name;
  bool journal;                  // the demo with the journal
  std::vector<FocusStep> steps;  // from the main window to the dialog, and in it to the walk's start
  std::vector<FocusStop> stops;  // in the order Tab reaches them
};

const FocusWalk kFocusWalks[] = {
    {"Calculation", false, {{{"F3", "F6"}, "分析データの計算"}},
     {{"combo box 足の種類", {58, 8, 70, 12}},
      {"combo box 対象日", {58, 26, 70, 12}},
      {"combo box 市場", {58, 44, 70, 12}},
      {"default push button OK", {22, 68, 50, 14}, true},
      {"push button ｷｬﾝｾﾙ", {80, 68, 50, 14}, true},
      {"combo box 足の種類", {58, 8, 70, 12}},
      {"combo box 対象日", {58, 26, 70, 12}}}},
    {"CodeLookUp", false, {{{"F2", "slash"}, "呼出"}, {{"7", "2", "6", "1"}, "呼出"}},
     {{"edit of the code", {7, 18, 120, 12}},
      {"list row of the hit", {7, 46, 160, 110}},
      {"default push button OK", {174, 7, 50, 14}, true},
      {"push button ｷｬﾝｾﾙ", {174, 25, 50, 14}, true},
      {"edit of the code", {7, 18, 120, 12}},
      {"list row of the hit", {7, 46, 160, 110}}}},
    {"CodeLookUpEmpty", false, {{{"F2", "slash"}, "呼出"}},
     {{"edit of the code", {7, 18, 120, 12}},
      {"empty list of the hits", {7, 46, 160, 110}},
      {"default push button OK", {174, 7, 50, 14}, true},
      {"push button ｷｬﾝｾﾙ", {174, 25, 50, 14}, true},
      {"edit of the code", {7, 18, 120, 12}},
      {"empty list of the hits", {7, 46, 160, 110}}}},
    {"Bookkeeping", true, {{{"Return"}, "記帳"}},
     {{"combo box 銘柄", {40, 22, 180, 12}},
      {"push button ｺｰﾄﾞ", {226, 21, 46, 14}, true},
      {"push button 読み", {276, 21, 46, 14}, true},
      {"edit 株数", {40, 38, 70, 12}},
      {"combo box 仕込's form", {62, 65, 92, 12}},
      {"edit 仕込's date", {62, 81, 92, 12}},
      {"edit 仕込's unit price", {62, 95, 92, 12}}}},
    {"BookkeepingRadios", true, {{{"Return"}, "記帳"}, {{"shift+Tab", "shift+Tab"}, "記帳"}},
     {{"push button ｷｬﾝｾﾙ", {330, 221, 60, 14}, true},
      {"checked radio button 現物", {8, 7, 50, 10}},
      {"combo box 銘柄", {40, 22, 180, 12}},
      {"push button ｺｰﾄﾞ", {226, 21, 46, 14}, true}}},
    {"BookkeepingAfterLookUp", true,
     {{{"Return"}, "記帳"}, {{"slash"}, "呼出"}, {{"7", "2", "6", "1", "Return"}, "記帳"}},
     {{"push button ｺｰﾄﾞ", {226, 21, 46, 14}, true},
      {"push button 読み", {276, 21, 46, 14}, true},
      {"edit 株数", {40, 38, 70, 12}},
      {"combo box 仕込's form", {62, 65, 92, 12}}}},
    {"JournalCsv", true, {{{"alt+d", "v"}, "売買ﾃﾞｰﾀCSV変換"}},
     {{"check box 合計ﾘｽﾄも含める", {10, 10, 120, 10}},
      {"checked radio button ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰする", {14, 52, 120, 10}},
      {"default push button OK", {148, 8, 50, 14}, true},
      {"push button ｷｬﾝｾﾙ", {148, 26, 50, 14}, true},
      {"check box 合計ﾘｽﾄも含める", {10, 10, 120, 10}},
      {"checked radio button ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰする", {14, 52, 120, 10}}}},
    {"IssueSelection", false,
     {{{"alt+k", "k", "d"}, "株価ﾃﾞｰﾀ"}, {{"alt+s"}, "銘柄選択"}, {{"shift+Tab"}, "銘柄選択"}},
     {{"the last control", {0, 0, 0, 0}},
      {"list view row of the first issue", {7, 39, 124, 170}},
      {"empty list view of the chosen issues", {203, 39, 124, 170}},
      {"push button 選択解除", {137, 78, 60, 14}, true}}},
};

struct FocusCase {
  FocusWalk walk;
  WindowManagerKind manager;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.walk.name << " under " << NameOf(c.manager); }

std::vector<FocusCase> FocusCases() {
  std::vector<FocusCase> cases;
  for (const WindowManagerKind manager : {WindowManagerKind::Openbox, WindowManagerKind::Icewm}) {
    for (const FocusWalk& walk : kFocusWalks) cases.push_back({walk, manager});
  }
  return cases;
}

// How many of two equal runs of pixels differ in a colour by more than least (of 255).
std::size_t DifferentPixels(const std::vector<DWORD>& a, const std::vector<DWORD>& b, int least = 0) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    bool differs = false;
    for (const int shift : {0, 8, 16}) differs |= std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > least;
    count += differs ? 1 : 0;
  }
  return count;
}
// A change that shows: a quarter of a colour's range. Fusion's own shading of a focused list's
// selected row stays under it.
constexpr int kPlainChange = 64;

class DialogFocusOnX : public MainWindowXTest, public testing::WithParamInterface<FocusCase> {};

TEST_P(DialogFocusOnX, TheControlTabReachesIsDrawnFocusedUntilTabLeavesIt) {
  const FocusWalk& walk = GetParam().walk;
  // Openbox runs on the tests' own display; another manager on a server of the same size.
  std::optional<OwnXServer> server;
  std::optional<OwnWindowManager> wm;
  std::optional<XInput> own;
  std::string display = XDisplayName();
  if (GetParam().manager != WindowManagerKind::Openbox) {
    server.emplace(1280, 1024);
    ASSERT_FALSE(server->name().empty()) << "no X server of 1280 x 1024";
    display = server->name();
    wm.emplace(display, scratch_ + "wm/", GetParam().manager);
    ASSERT_TRUE(wm->managing()) << "the window manager never managed the screen";
    own.emplace(display);
    ASSERT_TRUE(own->Ready());
  }
  XInput& x = own ? *own : x_;
  program_.MakeDemo(display, walk.journal ? std::vector<std::string>{"--journal"} : std::vector<std::string>{});
  ASSERT_TRUE(program_.StartToMainWindow(x, display));
  std::string title;
  for (const FocusStep& step : walk.steps) {
    for (const char* key : step.keys) x.Key(key);
    title = Cp932ToUtf8(step.title);
    ASSERT_TRUE(x.WaitForFocus(title, 15000)) << "the keys are at \"" << x.FocusTitle() << "\"";
  }
  const std::optional<XWindowBox> dialog = x.WaitForWindow(title);
  ASSERT_TRUE(dialog);
  const SIZE units = AfxDialogBaseUnits(nullptr, 0);
  std::vector<SavedPicture> pictures;
  for (std::size_t at = 0; at < walk.stops.size(); ++at) {
    if (at > 0) x.Key("Tab");
    const std::string name =
        std::string("focus-") + walk.name + "-" + NameOf(GetParam().manager) + "-" + std::to_string(at) + "-x.png";
    Capture(display, name);
    pictures.emplace_back(pictures_ + name);
    ASSERT_TRUE(pictures.back().Read()) << name;
  }
  for (std::size_t at = 1; at + 1 < walk.stops.size(); ++at) {
    CRect place = AfxMapDialogRect(walk.stops[at].place, units);
    place.OffsetRect(dialog->x, dialog->y);
    const std::vector<DWORD> before = pictures[at - 1].Pixels(place);
    const std::string kind = Cp932ToUtf8(walk.stops[at].kind);
    EXPECT_GT(DifferentPixels(pictures[at].Pixels(place), before, kPlainChange), 0u)
        << kind << " looks the same with the focus";
    std::size_t gone = at + 1;
    while (gone + 1 < walk.stops.size() && walk.stops[gone].pushButton) ++gone;
    EXPECT_EQ(DifferentPixels(pictures[gone].Pixels(place), before), 0u) << kind << " still looks focused after Tab";
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogFocusOnX, testing::ValuesIn(FocusCases()),
                         [](const testing::TestParamInfo<FocusCase>& info) {
                           return std::string(info.param.walk.name) + "_" + NameOf(info.param.manager);
                         });

// On the board an open menu owns the arrows: LUMEX opened with Alt+T and Right walks to 銘柄ｸﾞﾙｰﾌﾟ,
// whose 銘柄ｸﾞﾙｰﾌﾟ選択 (O, which LUMEX lacks) then answers with its box; the board's current issue
// stays where it was, so the chart opened afterwards is still the looked-up issue's.
TEST_F(MainWindowXTest, AnOpenMenuTakesRightAndTheBoardStays) {
  ASSERT_TRUE(DemoToMainWindow());
  LookUpOnTheBoard("7261");
  x_.Key("alt+t");
  x_.Key("Right");
  Capture(XDisplayName(), "menu-lumex-walked-by-right-x.png");
  x_.Key("o");
  const std::optional<XWindowBox> notice = program_.WaitForBox(x_, 0);
  ASSERT_TRUE(notice) << "Right left the menu on LUMEX";
  x_.Key("Return");
  ASSERT_TRUE(program_.WaitBoxGone(x_, notice->id));
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  EXPECT_TRUE(ChartFromTheMenu("東1 7261 東雲自動車")) << "the board moved under the menu";
}

}  // namespace

namespace {

// The market overview (F4) on the demo profile, by the mouse and keys: its popup at a right click
// switches it to pies (saved at exit), a double click on a universe enlarges it and another goes
// back, and 印刷 from the popup prints the page to the PDF file the print dialog offers.
TEST_F(MainWindowXTest, TheMarketOverviewTakesItsPopupADoubleClickAndPrints) {
  const std::optional<XWindowBox> main = DemoToMainWindow();
  ASSERT_TRUE(main);
  x_.Key("F4");
  Capture(XDisplayName(), "market-overview-x.png");
  // A point well inside the view's universe cells, away from the legend at the bottom right.
  const int px = main->x + main->width * 3 / 10;
  const int py = main->y + main->height * 2 / 5;
  x_.Click(px, py, 3);
  Capture(XDisplayName(), "market-overview-popup-x.png");
  for (const char* key : {"Down", "Down", "Down", "Return"}) x_.Key(key);  // the third item: 円ｸﾞﾗﾌ
  Capture(XDisplayName(), "market-overview-pies-x.png");
  x_.DoubleClick(px, py);
  Capture(XDisplayName(), "market-overview-enlarged-x.png");
  x_.DoubleClick(px, py);

  x_.Click(px, py, 3);
  x_.Key("Up");  // the last item: 印刷
  x_.Key("Return");
  const std::string dialog = Cp932ToUtf8("印刷");
  ASSERT_TRUE(x_.WaitForFocus(dialog));
  x_.Key("alt+f");  // the PDF file the dialog offers, whatever printer the machine has
  Capture(XDisplayName(), "market-overview-print-dialog-x.png");
  x_.Key("Return");
  ASSERT_TRUE(x_.WaitWindowGone(dialog));
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  CloseByMenu(x_);

  const std::string pdf = scratch_ + "home/print.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = pdftools::Text(pdf);
  for (const char* part : {"総合市況", "全銘柄 前日比 0銘柄", "9000番台 当日比 0銘柄", "データがありません", "出来ず"})
    EXPECT_NE(text.find(Cp932ToUtf8(part)), std::string::npos) << Cp932ToUtf8(part) << "\n" << text;
  EXPECT_TRUE(pdftools::PageToPng(pdf, pictures_ + "market-overview-print-x.png", 60));
  EXPECT_EQ(SavedNumber(scratch_ + "demo/config", "Market Conditions", "MktViewFlag", 0) & 0x03, 0x03u)
      << "pies in the list view";
}

// The issue list (F1) of the demo's 19 issues, 8 to a row on this screen, driven by keys and the
// mouse: what Enter and a double click open is the chart of the issue the list made current, so
// the chart's title tells which one it is. Each case stays well within the minute after which the
// frame tries the missing companion again (and says so in a box).
TEST_F(MainWindowXTest, TheIssueListTakesArrowsPageDownAndEnter) {
  ASSERT_TRUE(DemoToMainWindow());
  x_.Key("F1");
  Capture(XDisplayName(), "issue-list-x.png");
  // Enter opens the chart of the current issue; the chart is closed again for the next step and
  // the main window gets the keys back.
  auto expectChart = [&](const char* title, const char* step) {
    const std::optional<XWindowBox> chart = x_.WaitForWindow(Cp932ToUtf8(title), 15000);
    EXPECT_TRUE(chart) << step;
    if (!chart) return;
    x_.RequestClose(*chart);
    EXPECT_TRUE(x_.WaitWindowGone(Cp932ToUtf8(title))) << step;
    EXPECT_TRUE(x_.WaitForFocus(kTitle)) << step;
  };

  for (const char* key : {"Right", "Right", "Down", "Return"}) x_.Key(key);
  expectChart("東1 9527 碧川電力", "two right and one down from the first issue");
  x_.Key("Page_Down");
  x_.Key("Return");
  expectChart("ＪＱ 7849 若草工芸", "page down ends on the last issue");

  CloseByMenu(x_);
}

TEST_F(MainWindowXTest, TheIssueListTakesClicksItsPopupADoubleClickAndAPickedGroup) {
  const std::optional<XWindowBox> main = DemoToMainWindow();
  ASSERT_TRUE(main);
  x_.Key("F1");
  // The view lies right of the 48-pixel left bar and below the menu bar (19 pixels drawn on this
  // display) and the 30-pixel top bar, above the 26-pixel status panel; the rows fill it from the
  // bottom, under the count line.
  const int viewLeft = main->x + 48;
  const int viewTop = main->y + 19 + 30;
  const int viewHeight = main->height - 19 - 30 - 26;
  const int listTop = viewHeight - 16 * ((viewHeight - 25) / 16);
  auto cellX = [&](int column) { return viewLeft + 130 * column + 60; };
  auto cellY = [&](int row) { return viewTop + listTop + 16 * row + 8; };
  // Enter opens the chart of the current issue; the chart is closed again for the next step and
  // the main window gets the keys back.
  auto expectChart = [&](const char* title, const char* step) {
    const std::optional<XWindowBox> chart = x_.WaitForWindow(Cp932ToUtf8(title), 15000);
    EXPECT_TRUE(chart) << step;
    if (!chart) return;
    x_.RequestClose(*chart);
    EXPECT_TRUE(x_.WaitWindowGone(Cp932ToUtf8(title))) << step;
    EXPECT_TRUE(x_.WaitForFocus(kTitle)) << step;
  };

  x_.Click(cellX(2), cellY(0));
  x_.ClickWith("ctrl", cellX(4), cellY(0));
  x_.ClickWith("ctrl", cellX(7), cellY(0));
  x_.ClickWith("shift", cellX(1), cellY(1));  // marks back to the marked 6794
  Capture(XDisplayName(), "issue-list-marks-x.png");

  x_.Click(cellX(2), cellY(1), 3);
  Capture(XDisplayName(), "issue-list-popup-x.png");
  x_.Key("Escape");
  x_.DoubleClick(cellX(3), cellY(1));
  expectChart("東2 1898 丘陵建設", "a double click");

  // Another group from the selector: the marks are not saved, which the selector asks about first.
  const int comboX = main->x + 48 + 70;
  const int comboY = main->y + kMenuBarHeight + 15;
  x_.Click(comboX, comboY);
  x_.Click(comboX, comboY + kGroupRowHeight);
  const std::optional<XWindowBox> question = program_.WaitForBox(x_, 0);
  ASSERT_TRUE(question) << "the marks made by the clicks were not asked about";
  x_.Key("Return");
  ASSERT_TRUE(program_.WaitBoxGone(x_, question->id));
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  Capture(XDisplayName(), "issue-list-group-x.png");
  x_.Key("Page_Down");
  x_.Key("Return");
  expectChart("東1 9527 碧川電力", "the picked group's last issue");
  CloseByMenu(x_);
}

// The stock board as a person uses it: arrows and Page Down move the current issue, Ctrl- and
// Shift-clicks mark issues (so that picking another group asks first), the popup's first item and
// a double click each open the issue information.
TEST_F(MainWindowXTest, TheBoardTakesKeysClicksMarksItsPopupAndDoubleClicks) {
  program_.MakeDemo(XDisplayName());
  {
    // A double click opens the issue information (choice 0).
    SetRegistryFolder(scratch_ + "demo/config");
    ApplicationProfile profile;
    profile.SetRegistryKey("PELTRAX", kProfileAppName);
    EXPECT_TRUE(profile.WriteProfileInt("Common", "SelectInfoClick", 0));
    SetRegistryFolder("");
  }
  const std::optional<XWindowBox> main = program_.StartToMainWindow(x_, XDisplayName());
  ASSERT_TRUE(main);
  x_.Key("F2");
  Capture(XDisplayName(), "board-x.png");
  // Cells of size 1 (68 x 140) right of the 48-pixel left bar and the 20-pixel row labels, below
  // the menu and the top bar: a point well inside the header of column c, row r.
  const auto cell = [&](int c, int r) { return std::pair{main->x + 48 + 20 + 68 * c + 30, main->y + 90 + 140 * r}; };
  for (const char* key : {"Right", "Right", "Down", "Page_Down", "Left"}) x_.Key(key);
  Capture(XDisplayName(), "board-keys-x.png");
  x_.Key("Page_Up");
  auto [x1, y1] = cell(1, 0);
  x_.ClickWith("ctrl", x1, y1);
  auto [x4, y4] = cell(4, 0);
  x_.ClickWith("shift", x4, y4);
  Capture(XDisplayName(), "board-marks-x.png");

  const std::string info = Cp932ToUtf8("銘柄情報");
  auto [x2, y2] = cell(2, 1);
  x_.Click(x2, y2, 3);
  Capture(XDisplayName(), "board-popup-x.png");
  x_.Key("Down");
  x_.Key("Return");
  ASSERT_TRUE(x_.WaitForWindow(info)) << "the popup's first item";
  Capture(XDisplayName(), "board-popup-issue-info-x.png");
  x_.Key("Escape");
  ASSERT_TRUE(x_.WaitWindowGone(info));
  auto [x3, y3] = cell(0, 1);
  x_.DoubleClick(x3, y3);
  ASSERT_TRUE(x_.WaitForWindow(info)) << "the double click";
  x_.Key("Escape");
  ASSERT_TRUE(x_.WaitWindowGone(info));

  // The marks are a changed selection: another group is picked only after the question.
  const int comboX = main->x + 48 + 70;
  const int comboY = main->y + kMenuBarHeight + 15;
  x_.Click(comboX, comboY);
  x_.Click(comboX, comboY + kGroupRowHeight);
  const std::optional<XWindowBox> question = program_.WaitForBox(x_, 0);
  ASSERT_TRUE(question) << "no question before the marks are dropped";
  Capture(XDisplayName(), "board-marks-question-x.png");
  x_.Key("Return");
  ASSERT_TRUE(program_.WaitBoxGone(x_, question->id));
  ASSERT_TRUE(x_.WaitIdle(main->id));
  // A click on the board gives the keys back to the main window.
  auto [x0, y0] = cell(0, 0);
  x_.Click(x0, y0);
  Capture(XDisplayName(), "board-group-picked-x.png");
  CloseByMenu(x_);
}

// The journal's save dialog (資産管理 → 売買ﾃﾞｰﾀ保存) opens with the keys over the demo's journal
// folder, its list in Japanese (sizes, types, dates), for the eye; Escape leaves it.
TEST_F(MainWindowXTest, TheJournalsSaveDialogListsItsFolderInJapanese) {
  program_.MakeDemo(XDisplayName(), {"--journal"});
  ASSERT_TRUE(program_.StartToMainWindow(x_, XDisplayName()));
  x_.Key("alt+d");
  x_.Key("h");
  const std::string save = Cp932ToUtf8("資産管理－売買データの保存");
  ASSERT_TRUE(x_.WaitForFocus(save, 15000)) << "the keys are at \"" << x_.FocusTitle() << "\"";
  Capture(XDisplayName(), "journal-save-dialog-x.png");
  x_.Key("Escape");
  ASSERT_TRUE(x_.WaitWindowGone(save));
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  CloseByMenu(x_);
}

// Started on the asset-management view with the demo's trades: the cursor stands on the empty last
// row, Up and Down move it off and back, and Enter there opens 記帳 for a new trade with the keys;
// after a trade is deleted (a change a save would write) the close asks message 50 while the main
// window stands, and keys answer it.
TEST_F(MainWindowXTest, TheJournalViewBooksByEnterOnTheEmptyRowAndAsksAtTheCloseByKeys) {
  program_.MakeDemo(XDisplayName(), {"--journal"});
  ASSERT_TRUE(program_.StartToMainWindow(x_, XDisplayName()));
  Capture(XDisplayName(), "journal-view-x.png");
  for (const char* key : {"Up", "Up", "Down", "Down", "Return"}) x_.Key(key);
  const std::string bookkeeping = Cp932ToUtf8("記帳");
  ASSERT_TRUE(x_.WaitForFocus(bookkeeping, 15000)) << "Enter on the empty row opened no 記帳 with the keys, they are at \""
                                                  << x_.FocusTitle() << "\"";
  Capture(XDisplayName(), "journal-bookkeeping-x.png");
  x_.Key("Escape");
  ASSERT_TRUE(x_.WaitWindowGone(bookkeeping));
  ASSERT_TRUE(x_.WaitForFocus(kTitle));
  x_.Key("Up");  // onto the last trade
  x_.Key("alt+d");
  x_.Key("k");  // ﾚｺｰﾄﾞの削除
  x_.Key("alt+t");
  x_.Key("x");
  const std::string journal = Cp932ToUtf8("株式資産管理");
  ASSERT_TRUE(x_.WaitForFocus(journal, 15000)) << "no save question with the keys at the close";
  EXPECT_TRUE(x_.ShownWindow(kTitle)) << "the main window is gone under the question";
  Capture(XDisplayName(), "journal-close-question-x.png");
  x_.Key("Tab");     // いいえ
  x_.Key("Return");
  EXPECT_EQ(program_.WaitForExit(30000), 0);
}

}  // namespace

