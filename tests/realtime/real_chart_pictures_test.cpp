// Pictures of the intraday charts, the dump list and the settings dialog, for looking at
// (TESVANE_PICTURE_DIR keeps them).
#include <gtest/gtest.h>

#include <string>

#include "realtime/color_palette.h"
#include "realtime/real_dump_dlg.h"
#include "tests/realtime/real_chart_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

using RealChartPictures = RealChartWindowTest;

// Every size in every scheme as a kagi chart, and as a line chart; three days of ticks.
TEST_F(RealChartPictures, KagiAndLineChartsInEachSizeAndScheme) {
  PictureFolder pictures;
  auto block = DaysOfTicks({12, 15, 16}, 3);
  for (WORD kind = 0; kind < 2; ++kind) {
    for (WORD size = 0; size < 3; ++size) {
      for (WORD scheme = 0; scheme < 3; ++scheme) {
        CRealFrm* f = Open(*block, size, scheme, kind);
        ASSERT_NE(f, nullptr);
        f->SendMessage(WM_COMMAND, ID_REAL_CURSOR_LAST);
        const std::string name = std::string(kind == 0 ? "real-kagi" : "real-line") + "-size" +
                                 std::to_string(size) + "-scheme" + std::to_string(scheme) + ".png";
        EXPECT_EQ(UnshownInSavedPicture(f, pictures + name), "") << name;
        // The chart stands on its scheme's ground; the curve's points, one at every tick, are in
        // the scheme's point colour and the curve between them in its own.
        const SavedPicture picture(pictures + name);
        const RealColorScheme& colours = g_colorPalette.Scheme(scheme);
        const std::size_t area = static_cast<std::size_t>(picture.Width()) * picture.Height();
        EXPECT_GT(picture.CountColour(picture.Whole(), g_colorPalette.Color(colours.background)), area / 2) << name;
        EXPECT_GT(picture.CountColour(picture.Whole(), g_colorPalette.Color(colours.point)), 600u) << name;
        EXPECT_GE(picture.CountColour(picture.Whole(), g_colorPalette.Color(colours.curve)), 10u) << name;
        f->DestroyWindow();
        PumpPendingMessages();
      }
    }
  }
}

TEST_F(RealChartPictures, TheDumpListAndTheSettings) {
  PictureFolder pictures;
  auto block = DaysOfTicks({15}, 7);
  CRealFrm* f = Open(*block);
  ASSERT_NE(f, nullptr);
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_EQ(UnshownInSavedPicture(CWnd::FromHandle(shown.window), pictures + "real-dump-list.png"), "");
    return IDCANCEL;
  });
  f->SendMessage(WM_COMMAND, ID_REAL_DUMP);
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_EQ(UnshownInSavedPicture(CWnd::FromHandle(shown.window), pictures + "real-settings.png"), "");
    return IDCANCEL;
  });
  g_realDataFile.EditSettings();
}

}  // namespace
