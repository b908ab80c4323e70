#include "platform/win/window_placement_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WindowPlacementText, WrittenTextReadsBack) {
  WINDOWPLACEMENT placement{};
  placement.rcNormalPosition = RECT{-8, 22, 1032, 790};
  placement.ptMinPosition = POINT{-1, -1};
  placement.ptMaxPosition = POINT{0, 22};
  const std::string text = WindowPlacementText(placement);
  EXPECT_EQ(text, "-8,22,1032,790,-1,-1,0,22");
  WINDOWPLACEMENT back{};
  ASSERT_TRUE(ParseWindowPlacementText(text.c_str(), &back));
  EXPECT_EQ(back.rcNormalPosition.left, -8);
  EXPECT_EQ(back.rcNormalPosition.bottom, 790);
  EXPECT_EQ(back.ptMinPosition.y, -1);
  EXPECT_EQ(back.ptMaxPosition.y, 22);
}

// Read as "%d,%d,…" reads it: the rectangle from the first four numbers, whatever follows them.
TEST(WindowPlacementText, TheRectangleIsReadFromTheFirstFourNumbers) {
  const struct {
    const char* text;
    RECT rect;
    POINT maxPosition;
  } accepted[] = {
      {"10,20,830,620,0,0,7,8,5", {10, 20, 830, 620}, {7, 8}},  // more numbers than eight
      {"10,20,830,620,0,0,7,8 ", {10, 20, 830, 620}, {7, 8}},   // something after the numbers
      {" 10, 20,+830,620,0,0,7,8", {10, 20, 830, 620}, {7, 8}}, // blanks before numbers, a sign
      {"10,20,830,620,0,0,7,x", {10, 20, 830, 620}, {7, 0}},    // a position not a number
      {"10,20,830,620", {10, 20, 830, 620}, {0, 0}},            // no positions
  };
  for (const auto& c : accepted) {
    WINDOWPLACEMENT placement{};
    placement.ptMaxPosition = POINT{-5, -5};
    ASSERT_TRUE(ParseWindowPlacementText(c.text, &placement)) << '"' << c.text << '"';
    const RECT& r = placement.rcNormalPosition;
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}))
        << c.text;
    EXPECT_EQ(placement.ptMaxPosition.x, c.maxPosition.x) << c.text;
    EXPECT_EQ(placement.ptMaxPosition.y, c.maxPosition.y) << c.text;
  }
}

// A damaged entry is refused and leaves the placement as it was, so the window takes its default.
TEST(WindowPlacementText, DamagedTextIsRefused) {
  const char* const damaged[] = {
      "",                              // empty
      "10,20,30",                      // too few numbers
      "10,-20,830",                    // three alone, though a bottom of 0 would make a rectangle
      "10,20,830,x,0,0,0,0",           // a rectangle's number not a number
      "10,20,830,,0,0,0,0",            // a rectangle's number missing
      "10 ,20,830,620,0,0,0,0",        // a blank before a comma ends the numbers
      "10;20;830;620;0;0;0;0",         // other separators
      "10,20,99999999999,620,0,0,0,0", // beyond a coordinate
      "100,20,100,620,0,0,0,0",        // zero width
      "10,620,830,20,0,0,0,0",         // negative height
      "-2147483648,0,2147483647,600,0,0,0,0",  // a width beyond a coordinate
  };
  for (const char* text : damaged) {
    WINDOWPLACEMENT placement{};
    placement.rcNormalPosition = RECT{1, 2, 3, 4};
    EXPECT_FALSE(ParseWindowPlacementText(text, &placement)) << '"' << text << '"';
    EXPECT_EQ(placement.rcNormalPosition.right, 3) << text;
  }
  WINDOWPLACEMENT placement{};
  EXPECT_FALSE(ParseWindowPlacementText(nullptr, &placement));
  EXPECT_TRUE(ParseWindowPlacementText("0,0,1,1,0,0,0,0", &placement));
}

}  // namespace
