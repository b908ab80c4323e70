// The default high-and-low areas of items 3..26, as texts: the low-area threshold (first bound)
// and the high-area threshold (second bound). Items 1 and 2 have none.
#pragma once

struct BDADefaultArea {
  const char* low;
  const char* high;
};

inline constexpr BDADefaultArea kBDADefaultAreas[27] = {
    {}, {}, {},
    {"-20", "20"}, {"-20", "20"}, {"-20", "20"},
    {"-50", "50"}, {"-50", "50"}, {"-50", "50"},
    {"25", "75"}, {"25", "75"},
    {"70", "450"}, {"70", "450"}, {"70", "450"},
    {"20", "80"},
    {"-80", "80"}, {"-80", "80"}, {"-80", "80"},
    {"30", "70"}, {"30", "70"}, {"30", "70"},
    {"-10", "10"},
    {"0", "500"},
    {"-1", "1"}, {"-1", "1"}, {"-1", "1"}, {"-1", "1"},
};
