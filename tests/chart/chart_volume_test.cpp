#include "chart/chart_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/chart/chart_pane_fixture.h"

namespace {

class ChartVolumeTest : public ChartPaneTest {
 protected:
  void Attach() { volume.SetData(&layout, &settings, series.get(), block.get(), 0xFFFF); }
  int X(int bar) const { return layout.VisibleBarX(bar - layout.m_firstVisible); }
  int Usable() const { return (layout.m_volumePane.bottom - layout.m_volumePane.top) * 95 / 100; }
  // The top row of a bar of volume v.
  int BarTop(double v) const {
    return layout.m_volumePane.bottom - static_cast<int>(std::trunc(v * volume.m_pixelsPerShare)) - 1;
  }

  CKChartVolume volume;
};

TEST_F(ChartVolumeTest, TheGridStepIsARoundShareOfHalfTheLargestVolume) {
  struct Case {
    float maxVolume;
    std::int64_t step;
  };
  const Case cases[] = {
      {0.0f, 0},                // no volume: no grid row
      {15.0f, 7},               // half below 10 is the step itself
      {3000.0f, 1500},          // 1500 is 15 hundreds
      {250000.0f, 100000},      // 125000 is 12 ten-thousands: the step of 10
      {4.0e10f, 20000000000},   // beyond 32 bits, the unit keeps growing: 20 of 10^9
      {1.9e9f, 800000000},      // 950,000,000 is 95 of 10^7: the step of 80
  };
  Lay();
  for (const Case& c : cases) {
    CKChartVolume v;
    v.SetData(&layout, &settings, series.get(), block.get(), 0xFFFF);
    v.m_maxVolume = c.maxVolume;
    v.CalcScale();
    EXPECT_EQ(v.m_gridStep, c.step) << c.maxVolume;
  }
}

TEST_F(ChartVolumeTest, BarsStandOnThePaneBottomAndMarkedOnesAreSolidBlocks) {
  periods.VolumeDev = 1;
  SetBars({{20240104, 100, 100, 100, 100, 100.0f},
           {20240105, 100, 100, 100, 100, 0.0f},
           {20240108, 100, 100, 100, 100, 50.0f},
           {20240109, 100, 100, 100, 100, std::numeric_limits<float>::quiet_NaN()},
           {20240110, 100, 100, 100, 100, 60.0f},
           {20240111, 100, 100, 100, 100, 400.0f}});
  Lay();
  for (std::uint8_t& m : block->volumeChange.mark) m = 0;
  block->volumeChange.mark[5] = 1;
  Attach();
  volume.SetMode(7);
  // The bar that is not a number is no bar and no extreme.
  EXPECT_EQ(volume.m_maxVolume, 400.0f);
  EXPECT_EQ(volume.m_minVolume, 0.0f);
  EXPECT_DOUBLE_EQ(volume.m_pixelsPerShare, Usable() / 400.0);
  settings.ChartDispVolume = 0x101;
  volume.Draw(dc.get());
  const COLORREF base = Color(kCcBase);
  const COLORREF bar = Color(kCcVolume);
  const int bottom = layout.m_volumePane.bottom;
  EXPECT_EQ(At(X(0), BarTop(100)), bar);
  EXPECT_EQ(At(X(0), BarTop(100) - 1), base);
  EXPECT_EQ(At(X(0), bottom - 1), bar);
  EXPECT_EQ(At(X(1), bottom - 1), base);  // zero volume
  EXPECT_EQ(At(X(3), bottom - 1), base);  // not a number
  // The marked bar: the mark colour to its edges, no outline.
  const int left5 = X(5) - (layout.m_barWidth - 1) / 2;
  EXPECT_EQ(At(X(5), bottom - 2), Color(kCcVMark));
  EXPECT_EQ(At(left5, BarTop(400)), Color(kCcVMark));
  EXPECT_EQ(At(left5 + layout.m_barWidth - 1, bottom - 1), base);
  EXPECT_TRUE(OnlyInside(layout.m_volumePane));

  // Without the mark switch the same bar is an ordinary one.
  settings.ChartDispVolume = 0x1;
  volume.Draw(dc.get());
  EXPECT_EQ(At(left5, BarTop(400)), bar);
}

TEST_F(ChartVolumeTest, AveragesFillThePaneByTheirOwnLargestValue) {
  periods.Dekidaka1 = 5;
  periods.Dekidaka2 = periods.Dekidaka3 = 10;
  SetBars({});
  for (int i = 0; i < 20; ++i) {
    Append(TestBar{static_cast<std::uint32_t>(20240104 + i), 100, 100, 100, 100, i == 19 ? 5000.0f : 1000.0f});
  }
  Lay();
  Attach();
  volume.SetMode(7);
  // The largest average is that of the last five bars: (4 × 1000 + 5000) ÷ 5.
  EXPECT_FLOAT_EQ(volume.m_maxAverage, 1800.0f);
  EXPECT_FLOAT_EQ(volume.m_averagePixelsPerShare, Usable() / 1800.0f);
  settings.ChartDispVolume = 0x30;
  settings.colors[kCcVHeikin1] = 0x00AA00;
  volume.Draw(dc.get());
  const int row = layout.m_volumePane.bottom -
                  static_cast<int>(std::trunc(1000.0f * volume.m_averagePixelsPerShare));
  EXPECT_EQ(At(X(10), row), 0x00AA00u);
  // It starts at bar period - 1.
  EXPECT_FALSE(Shows(RECT{X(3), layout.m_volumePane.top, X(4) - 1, layout.m_volumePane.bottom}, 0x00AA00));
}

TEST_F(ChartVolumeTest, TheVolumeAtARow) {
  SetWave(10, 500);
  Lay();
  Attach();
  std::int16_t row = static_cast<std::int16_t>(layout.m_volumePane.bottom - 20);
  EXPECT_EQ(volume.ValueAtY(row, 1), 0);  // no scale yet
  volume.m_pixelsPerShare = 0.01;
  EXPECT_EQ(volume.ValueAtY(row, 0), 2000);
  EXPECT_EQ(volume.ValueAtY(row, 1), 2000);
  EXPECT_EQ(row, layout.m_volumePane.bottom - 21);  // the top row of a bar of 2000
  row = static_cast<std::int16_t>(layout.m_volumePane.bottom + 5);
  EXPECT_EQ(volume.ValueAtY(row, 0), 0);  // below the pane: not below 0
}

}  // namespace
