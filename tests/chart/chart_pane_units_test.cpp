// The units under the price and volume labels follow the chart issue's code and unit flags: the
// label strips of issues whose units agree are the same picture, those whose units differ are not.
#include <gtest/gtest.h>

#include <vector>

#include "chart/chart_price.h"
#include "chart/chart_volume.h"
#include "issuedata/engine/issue_table.h"
#include "tests/chart/chart_pane_fixture.h"

namespace {

class ChartPaneUnitsTest : public ChartPaneTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(AllocIssueSlot(0), 1u);
    SetWave(40, 500);
    Lay();
  }
  void TearDown() override { FreeIssueSlot(0); }

  // The label strip beside a pane, drawn for an issue of that code and flags.
  std::vector<COLORREF> Strip(bool pricePane, WORD code, BYTE flags) {
    IssueEntryTable[0]->code = code;
    IssueEntryTable[0]->flags = flags;
    const RECT& pane = pricePane ? layout.m_pricePane : layout.m_volumePane;
    if (pricePane) {
      CKChartPrice price;
      price.SetData(&layout, &settings, series.get(), block.get(), 0);
      price.SetMode(7);
      price.Draw(dc.get());
    } else {
      CKChartVolume volume;
      volume.SetData(&layout, &settings, series.get(), block.get(), 0);
      volume.SetMode(7);
      volume.Draw(dc.get());
    }
    std::vector<COLORREF> pixels;
    for (LONG y = pane.top; y < pane.bottom; ++y)
      for (LONG x = pane.left; x < layout.m_plot.left - 1; ++x) pixels.push_back(At(x, y));
    return pixels;
  }
};

TEST_F(ChartPaneUnitsTest, PriceUnitsByCodeAndHundredYenFlag) {
  const auto plain = Strip(true, 7203, 0);
  EXPECT_NE(Strip(true, 7203, 0x20), plain);  // " ×百円"
  EXPECT_NE(Strip(true, 1002, 0), plain);     // no unit
  EXPECT_EQ(Strip(true, 1001, 0), plain);     // "     円"
}

TEST_F(ChartPaneUnitsTest, VolumeUnitsByCodeAndVolumeFlag) {
  const auto thousands = Strip(false, 7203, 0);   // " ×千株"
  const auto millions = Strip(false, 1001, 0);    // " 百万株"
  EXPECT_NE(millions, thousands);
  EXPECT_EQ(Strip(false, 1002, 0x10), millions);  // codes below 1003 whatever their flags
  const auto shares = Strip(false, 7203, 0x10);   // "     株"
  EXPECT_NE(shares, thousands);
  EXPECT_NE(shares, millions);
}

}  // namespace
