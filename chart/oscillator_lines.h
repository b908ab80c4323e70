// The indicator lines of each oscillator pane kind, shared by the panes and the read-out.
#pragma once

#include <cstdint>

#include "chart/engine/chart_indicators.h"

// The pane kinds: their ChartDispAnalys bits.
constexpr std::uint32_t kOscPsycho = 0x1;
constexpr std::uint32_t kOscKairi = 0x10;
constexpr std::uint32_t kOscVRatio = 0x100;
constexpr std::uint32_t kOscRsi = 0x1000;
constexpr std::uint32_t kOscRci = 0x10000;
constexpr std::uint32_t kOscStochastics = 0x100000;
constexpr std::uint32_t kOscVolumeDev = 0x1000000;
constexpr std::uint32_t kOscMargin = 0x10000000;

// One line of a pane: its values by bar, its colour (a ChartColorIndex) and the first bar drawn.
struct OscLineSource {
  const float* values;
  int color;
  int firstBar;
};

// The lines of a kind in the order of the pane's line bits 0x10, 0x20, 0x40; returns how many
// (0 for a kind that is not a pane).
int OscillatorLines(std::uint32_t kind, const CKChartIndicators& block, OscLineSource lines[3]);

// The index 0..7 of a pane kind (one of the eight bits), -1 for anything else.
int OscKindIndex(std::uint32_t kind);
