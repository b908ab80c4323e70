/*
 * Rebuilds the oscillator pane table from the display bits in one pass over a fixed list of kinds,
 * so the panes' order follows that list and shown panes are packed at the front.
 */
#include "chart/osc_pane_table.h"

#include "chart/oscillator_lines.h"

void FillOscPaneTable(CKChartLayout& layout, DWORD disp, int barKind) {
  struct Kind {
    std::uint32_t kind;
    DWORD lines[3];
  };
  static constexpr Kind kKinds[] = {{kOscPsycho, {0x2, 0x4, 0}},
                                    {kOscKairi, {0x20, 0x40, 0x80}},
                                    {kOscVRatio, {0x200, 0x400, 0x800}},
                                    {kOscRsi, {0, 0, 0}},
                                    {kOscRci, {0x20000, 0x40000, 0x80000}},
                                    {kOscStochastics, {0x200000, 0x400000, 0x800000}},
                                    {kOscVolumeDev, {0x2000000, 0x4000000, 0x8000000}},
                                    {kOscMargin, {0x20000000, 0x40000000, 0}}};
  int next = 0;
  for (const Kind& k : kKinds) {
    // A skipped kind takes no entry, so the next shown one moves up.
    if ((disp & k.kind) == 0 || (k.kind == kOscMargin && barKind != 1)) continue;
    ChartOscPane& pane = layout.m_oscPanes[next++];
    auto flags = static_cast<std::uint16_t>(pane.flags & kOscMaximised);
    if (k.kind == kOscRsi) flags |= kOscLine1;
    // With disp 0x500 the volume ratio pane matches its second mask, 0x400, and gets kOscLine1
    // shifted by one; a zero mask matches nothing.
    for (int i = 0; i < 3; ++i)
      if ((disp & k.lines[i]) != 0) flags |= static_cast<std::uint16_t>(kOscLine1 << i);
    pane.kind = k.kind;
    pane.flags = flags;
  }
  for (; next < kOscPaneCount; ++next) layout.m_oscPanes[next] = ChartOscPane{};
}
