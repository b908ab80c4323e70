// The stand-in programs as the main program meets them: started as children, found by class and
// title, messaged, and (the converter) answering the window of its hand-off record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/registry_store.h"
#include "platform/win/window_records.h"
#include "siblings/info_handover.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/runtime_folder_environment.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr UINT kConversionDone = WM_USER + 256;

std::uint64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
}

// This test program's own window, as the main program's: it counts the converter's answers.
struct OwnWindow {
  HWND hwnd = 0;
  int conversionsDone = 0;
  static LRESULT Procedure(void* context, HWND, UINT message, WPARAM, LPARAM) {
    if (message == kConversionDone) ++static_cast<OwnWindow*>(context)->conversionsDone;
    return 0;
  }
};

[[maybe_unused]] testing::Environment* const g_runtime =
    testing::AddGlobalTestEnvironment(new RuntimeFolderEnvironment);

class Siblings : public ::testing::Test {
 protected:
  void SetUp() override {
    own_.hwnd = RegisterWindow(&OwnWindow::Procedure, &own_);
    ASSERT_NE(own_.hwnd, 0u);
    ASSERT_TRUE(PublishWindowRecord(own_.hwnd, "TESVANE_MAINCLASS", "main"));
    SetRegistryFolder(config_.path());
  }
  void TearDown() override {
    if (child_.IsRunning()) child_.Terminate(0);
    UnregisterWindow(own_.hwnd);
    RemoveWindowRecord(own_.hwnd);
    SetRegistryFolder("");
  }

  // Starts a program and returns its window found by class and title; 0 when none came.
  HWND Start(const char* program, const std::vector<std::string>& args, const char* className, const char* title) {
    if (!child_.Start(program, args, "", SW_SHOWNORMAL)) return 0;
    if (WaitForInputIdle(child_.Pid(), 5000) != WAIT_OBJECT_0) return 0;
    return FindWindow(className, title);
  }

  // Serves this program's queue until the child has ended (at most 30 s, a bound for loaded
  // machines); its exit code, -1 when it still runs.
  int WaitForExit() {
    const std::uint64_t deadline = NowMs() + 30000;
    MSG msg;
    while (child_.Wait(0) != WAIT_OBJECT_0 && NowMs() < deadline) {
      while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      usleep(2000);
    }
    MSG last;
    while (PeekMessage(&last, 0, 0, 0, PM_REMOVE)) DispatchMessage(&last);
    DWORD code = 0;
    return child_.Wait(0) == WAIT_OBJECT_0 && child_.GetExitCode(&code) ? static_cast<int>(code) : -1;
  }

  ScratchFolder config_;
  ScopedEnv configEnv_{"TESVANE_CONFIG_DIR", config_.path()};
  OwnWindow own_;
  ChildProcess child_;
};

LRESULT SendHandover(HWND hwnd, const InfoHandover& record, DWORD size) {
  COPYDATASTRUCT block{kInfoHandoverKind, size, const_cast<InfoHandover*>(&record)};
  return SendMessage(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
}

TEST_F(Siblings, NewsViewerListsItsNoticesAndClosesWithTheMainProgram) {
  const HWND hwnd = Start(TESVANE_NEWS_VIEWER, {"https://news.invalid/"}, "TPelgrin2", "Brenlow速報");
  ASSERT_NE(hwnd, 0u);
  // Each notice is listed (after the address line); the answer is the count so far.
  EXPECT_EQ(SendMessage(hwnd, 0x1700, 1, 3), 2);
  EXPECT_EQ(SendMessage(hwnd, 0x1700, 1, 4), 3);
  ASSERT_TRUE(PostMessage(hwnd, 0x1700, 1, 0));
  ASSERT_TRUE(PostMessage(hwnd, WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(FindWindow("TPelgrin2", "Brenlow速報"), 0u);
}

// The pass on X holds the display's lock and gives the viewer its display and platform.
TEST_F(Siblings, NewsViewerRunsOnX) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
  const HWND hwnd = Start(TESVANE_NEWS_VIEWER, {"https://news.invalid/"}, "TPelgrin2", "Brenlow速報");
  ASSERT_NE(hwnd, 0u);
  EXPECT_EQ(SendMessage(hwnd, 0x1700, 1, 3), 2);
  ASSERT_TRUE(PostMessage(hwnd, WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(Siblings, StartsWithoutAWordOnTheTerminalInASessionThatNamesNoRuntimeFolder) {
  // A plain login names no XDG_RUNTIME_DIR; the window system must not complain about it.
  ScopedEnv session{"XDG_RUNTIME_DIR", std::nullopt};
  ScratchFolder out;
  const std::string terminal = out + "stderr";
  const int saved = dup(STDERR_FILENO);
  const int file = open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, STDERR_FILENO);  // the child's terminal
  const HWND hwnd = Start(TESVANE_NEWS_VIEWER, {"https://news.invalid/"}, "TPelgrin2", "Brenlow速報");
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(file);
  ASSERT_NE(hwnd, 0u);
  ASSERT_TRUE(PostMessage(hwnd, WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(out.Get("stderr"), "");
}

TEST_F(Siblings, InfoViewerTakesOnlyTheWholeRecordAndTurnsSupportViewer) {
  const HWND hwnd = Start(TESVANE_INFO_VIEWER, {"https://support.invalid/"}, "TSolvik", "企業情報");
  ASSERT_NE(hwnd, 0u);
  InfoHandover record{};
  record.count = 5;
  std::strcpy(record.text[0], "サポート情報");
  EXPECT_EQ(SendHandover(hwnd, record, sizeof record - 1), FALSE);
  EXPECT_EQ(FindWindow("TSolvik", "企業情報"), hwnd);

  // A count beyond the five texts and texts without terminators are kept inside the record.
  record.count = 99;
  std::memset(record.text[4], 'A', sizeof record.text[4]);
  EXPECT_EQ(SendHandover(hwnd, record, sizeof record), TRUE);
  EXPECT_EQ(FindWindow("TSolvik", "サポート情報"), hwnd);
  EXPECT_EQ(FindWindow("TSolvik", "企業情報"), 0u);
  EXPECT_GT(SendMessage(hwnd, 0x1710, 2, 1), 0);

  // Another page's first text is listed but leaves the title.
  std::strcpy(record.text[0], "ホームトレード");
  EXPECT_EQ(SendHandover(hwnd, record, sizeof record), TRUE);
  EXPECT_EQ(FindWindow("TSolvik", "サポート情報"), hwnd);
  ASSERT_TRUE(PostMessage(hwnd, WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitForExit(), 0);
}

TEST(InfoHandover, ReadsTheRecordWithinItsBounds) {
  InfoHandover record{};
  std::vector<std::string> texts;
  struct Case {
    std::int32_t count;
    std::size_t expected;
  } cases[] = {{5, 5}, {2, 2}, {0, 0}, {-1, 0}, {6, 5}, {0x7FFFFFFF, 5}};
  std::memset(record.text[1], 'B', sizeof record.text[1]);
  for (const Case& c : cases) {
    record.count = c.count;
    ASSERT_TRUE(ReadInfoHandover(kInfoHandoverKind, &record, sizeof record, &texts)) << c.count;
    EXPECT_EQ(texts.size(), c.expected) << c.count;
  }
  record.count = 5;
  ASSERT_TRUE(ReadInfoHandover(kInfoHandoverKind, &record, sizeof record, &texts));
  EXPECT_EQ(texts[1], std::string(260, 'B'));
  EXPECT_FALSE(ReadInfoHandover(2, &record, sizeof record, &texts));
  EXPECT_FALSE(ReadInfoHandover(kInfoHandoverKind, &record, sizeof record + 1, &texts));
}

// Writes the hand-off record as the main program leaves it.
void WriteHandoff(DWORD wndHandle) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SoftWare\\KORVAN\\Rowmill\\Start", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::string folder = "/data/価格/DayDt/";
  RegSetValueEx(key, "DayDtPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                static_cast<DWORD>(folder.size() + 1));
  RegSetValueEx(key, "WndHandle", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&wndHandle), sizeof wndHandle);
  const DWORD flag = 1;
  RegSetValueEx(key, "ConvertFlag", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flag), sizeof flag);
  RegCloseKey(key);
}

TEST_F(Siblings, ConverterAnswersTheWindowOfItsRecord) {
  WriteHandoff(own_.hwnd);
  ASSERT_NE(Start(TESVANE_CONVERTER, {"/conv"}, "TRowmill", nullptr), 0u);
  // It closes itself once it has told the window.
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(own_.conversionsDone, 1);
}

TEST_F(Siblings, ConverterWithoutARecordOrItsWindowTellsNobody) {
  // No record at all, then a record naming a window that is gone.
  for (const bool withRecord : {false, true}) {
    SCOPED_TRACE(withRecord);
    if (withRecord) WriteHandoff(own_.hwnd + 5000);
    ASSERT_NE(Start(TESVANE_CONVERTER, {"/conv"}, "TRowmill", nullptr), 0u);
    EXPECT_EQ(WaitForExit(), 1);
    EXPECT_EQ(own_.conversionsDone, 0);
  }
}

}  // namespace
