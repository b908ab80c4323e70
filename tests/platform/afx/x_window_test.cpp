// One real window on an X server: the sample tool draws and captures its window there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/afx/sys_colors.h"
#include "tests/support/scratch_folder.h"

namespace {

// Runs a sample tool in a process of its own on the platform ("xcb" with the X display, or
// "offscreen") and returns its exit status.
int RunTool(const char* tool, const std::string& out, const char* platform, const ScratchFolder& scratch) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (std::strcmp(platform, "xcb") == 0) setenv("DISPLAY", std::getenv("TESVANE_X_DISPLAY"), 1);
    setenv("QT_QPA_PLATFORM", platform, 1);
    setenv("TESVANE_RUNTIME_DIR", scratch.path().c_str(), 1);
    execl(tool, tool, out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The windows go on the shared display only in the pass on X, which holds the display's lock.
bool HasXDisplay() {
  const char* display = std::getenv("TESVANE_X_DISPLAY");
  return std::getenv("TESVANE_TEST_ON_X") != nullptr && display != nullptr && *display != '\0';
}

TEST(XWindowTest, ASampleWindowIsDrawnAndCapturedOnX) {
  if (!HasXDisplay()) GTEST_SKIP() << "runs in the pass on X, with a display";
  ScratchFolder scratch;
  std::string out = scratch + "window.png";
  ASSERT_EQ(RunTool(TESVANE_SCREENSHOT_TOOL, out, "xcb", scratch), 0);
  QImage image(QString::fromStdString(out));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(380, 180));
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(image.pixel(5, 170) & 0xFFFFFF,
            static_cast<QRgb>(GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face)));
  EXPECT_EQ(image.pixel(320, 30) & 0xFFFFFF, 0xFF0000u);  // the lit lamp
}

// A dialog with every kind of control comes up on X as it does offscreen, in its face colour.
TEST(XWindowTest, ADialogWithEveryControlKindRunsOnX) {
  if (!HasXDisplay()) GTEST_SKIP() << "runs in the pass on X, with a display";
  ScratchFolder scratch;
  const std::string onX = scratch + "x.png";
  const std::string offscreen = scratch + "offscreen.png";
  ASSERT_EQ(RunTool(TESVANE_CONTROL_SAMPLE, onX, "xcb", scratch), 0);
  ASSERT_EQ(RunTool(TESVANE_CONTROL_SAMPLE, offscreen, "offscreen", scratch), 0);
  QImage x(QString::fromStdString(onX));
  QImage off(QString::fromStdString(offscreen));
  ASSERT_FALSE(x.isNull());
  EXPECT_EQ(x.size(), off.size());
  EXPECT_GT(x.width(), 400);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  const QRgb faceRgb = static_cast<QRgb>(GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face));
  EXPECT_EQ(x.pixel(2, x.height() - 2) & 0xFFFFFF, faceRgb);
  // The controls drew themselves: far from every pixel is the face colour.
  int other = 0;
  for (int py = 0; py < x.height(); py += 4) {
    for (int px = 0; px < x.width(); px += 4) other += (x.pixel(px, py) & 0xFFFFFF) != faceRgb ? 1 : 0;
  }
  EXPECT_GT(other, x.width() * x.height() / 16 / 4);
}

}  // namespace
