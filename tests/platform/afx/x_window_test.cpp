// One real window on an X server: the sample tool draws and captures its window there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "platform/afx/sys_colors.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(XWindowTest, ASampleWindowIsDrawnAndCapturedOnX) {
  const char* display = std::getenv("TESVANE_X_DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
  ScratchFolder scratch;
  std::string out = scratch + "window.png";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("DISPLAY", display, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("TESVANE_RUNTIME_DIR", scratch.path().c_str(), 1);
    // Qt's X event reader reads event strings past their end, which the strict string checks of
    // the sanitizer report; the checks stay on for the system's own code in every other test.
    setenv("ASAN_OPTIONS", "detect_leaks=0:strict_string_checks=0", 1);
    execl(TESVANE_SCREENSHOT_TOOL, "screenshot", out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  QImage image(QString::fromStdString(out));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(380, 180));
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(image.pixel(5, 170) & 0xFFFFFF,
            static_cast<QRgb>(GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face)));
  EXPECT_EQ(image.pixel(320, 30) & 0xFFFFFF, 0xFF0000u);  // the lit lamp
}

}  // namespace
