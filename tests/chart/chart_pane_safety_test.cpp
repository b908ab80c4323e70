// Degenerate and damaged series through every item of the price, volume and special panes: each
// draws without a fault (the sanitizers watch), with its scale mended.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "chart/chart_price.h"
#include "chart/special_pane.h"
#include "chart/chart_volume.h"
#include "tests/chart/chart_pane_fixture.h"

namespace {

// Runs odd or broken bar series through the fixture's indicator calculation, the layout and the
// drawing of three panes on a memory DC. A case first alters the shared series, then
// DrawEverything lays out, draws and checks the scale fields the price and volume panes are left
// with. The series has to be damaged before that call, because Lay computes the indicators and
// takes the bar count from it.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

class ChartPaneSafetyTest : public ChartPaneTest {
 protected:
  // Lays out area, draws the three panes with every item and checks the mended scales.
  void DrawEverything(const char* what, RECT area = RECT{0, 0, 900, 600}) {
    settings.ChartDispPrice = 0xFF07F3;
    settings.ChartDispVolume = 0x1F1;
    settings.ChartDispEtc = 0x13;
    layout.m_specialShown = 1;
    layout.m_futureBars = periods.BalPrece;
    // Lay comes after the layout switches above, since it runs layout.Compute, and before SetData
    // and Draw, since it creates the DC they draw on.
    Lay(area);
    CKChartPrice price;
    CKChartVolume volume;
    CKChartSpecial special;
    price.SetData(&layout, &settings, series.get(), block.get(), 0xFFFF);
    volume.SetData(&layout, &settings, series.get(), block.get(), 0xFFFF);
    special.SetData(&layout, &settings, series.get(), block.get());
    special.m_RevWatch = periods.RevWatch;
    special.m_Weight = periods.Weight;
    price.SetMode(7);
    volume.SetMode(7);
    price.Draw(dc.get());
    volume.Draw(dc.get());
    special.Draw(dc.get());
    EXPECT_GE(price.m_visibleRange, 1) << what;
    EXPECT_GE(price.m_low, 0) << what;
    // Strict, so a series with one single price must still end up with a scale of some height.
    EXPECT_LT(price.m_low, price.m_high) << what;
    EXPECT_GE(volume.m_gridStep, 0) << what;
    EXPECT_TRUE(std::isfinite(volume.m_pixelsPerShare)) << what;
    EXPECT_TRUE(std::isfinite(volume.m_averagePixelsPerShare)) << what;
  }
};

TEST_F(ChartPaneSafetyTest, DegenerateAndDamagedSeriesDrawSafely) {
  struct Case {
    const char* what;
    std::function<void(ChartPaneSafetyTest&)> make;
  };
  const Case cases[] = {
      {"no bars", [](ChartPaneSafetyTest& t) { t.SetBars({}); }},
      {"one bar", [](ChartPaneSafetyTest& t) { t.SetBars({{20240104, 100, 100, 100, 100, 0}}); }},
      {"flat", [](ChartPaneSafetyTest& t) {
         t.SetBars({});
         for (int i = 0; i < 80; ++i) t.Append(TestBar{static_cast<std::uint32_t>(20240104 + i), 0, 0, 0, 0, 0});
       }},
      {"volume not a number", [](ChartPaneSafetyTest& t) {
         t.SetWave(80, 500);
         // Bars 10, 13 and so on to 79, with good volumes left between them.
         for (int i = 10; i < 80; i += 3) t.series->volume[i] = kNoValue;
       }},
      {"infinite volume", [](ChartPaneSafetyTest& t) {
         t.SetWave(80, 500);
         t.series->volume[40] = std::numeric_limits<float>::infinity();
       }},
      {"split factor 0", [](ChartPaneSafetyTest& t) {
         t.SetWave(80, 500);
         t.series->splitFactor[30] = 0.0f;
       }},
      {"split factor not a number", [](ChartPaneSafetyTest& t) {
         t.SetWave(80, 500);
         t.series->splitFactor[50] = kNoValue;
       }},
      {"prices at the 32-bit end", [](ChartPaneSafetyTest& t) {
         t.SetWave(80, 500);
         // The extremes sit on neighbouring bars, so highest minus lowest is 4294967295, too much
         // for a signed 32-bit int.
         t.series->high[60] = std::numeric_limits<std::int32_t>::max();
         t.series->low[61] = std::numeric_limits<std::int32_t>::min();
         t.series->close[62] = std::numeric_limits<std::int32_t>::max();
       }},
      {"a count beyond the places", [](ChartPaneSafetyTest& t) {
         t.SetWave(80, 500);
         // Only 80 bars were appended; Lay copies this count to layout.m_barCount as it stands.
         t.series->count = 300;
       }},
      {"a monthly volume beyond 32 bits", [](ChartPaneSafetyTest& t) {
         t.SetWave(80, 500);
         t.series->volume[79] = 6.0e12f;
       }},
  };
  // All cases share one fixture, so the block, scroll position and cursor are reset here, while
  // make replaces the series.
  for (const Case& c : cases) {
    *block = CKChartIndicators{};
    layout.m_firstVisible = 0;
    layout.m_cursorBar = -1;
    c.make(*this);
    DrawEverything(c.what);
  }
}

TEST_F(ChartPaneSafetyTest, ATinyViewDrawsSafely) {
  SetWave(80, 500);
  // Each area gets its own layout and bitmap, and even 2 by 2 pixels must give a visible range of
  // at least 1.
  for (const RECT area : {RECT{0, 0, 30, 20}, RECT{0, 0, 2, 2}}) DrawEverything("tiny", area);
}

}  // namespace
