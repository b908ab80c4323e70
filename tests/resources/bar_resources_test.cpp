/*
 * Checks the tool bar bitmaps and the panel picture files against fixed sizes. ExpectPictures
 * looks each id up in ToolBarResources, compares its dimensions, then walks its pixel text against
 * its palette; the two tests supply the ids grouped by size.
 */
#include "resources/bar_resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "resources/panel_pictures.h"

namespace {

struct Size {
  int width;
  int height;
};

// Every picture the tool bars and the info panel name, at the size its bar draws it.
void ExpectPictures(const std::vector<UINT>& ids, Size size) {
  for (UINT id : ids) {
    const BitmapResource* b = nullptr;
    // The search does not stop at a hit, so of two bitmaps with one id the last is checked.
    for (const BitmapResource& r : ToolBarResources()->bitmaps) {
      if (r.id == id) b = &r;
    }
    ASSERT_NE(b, nullptr) << id;
    EXPECT_EQ(b->width, size.width) << id;
    EXPECT_EQ(b->height, size.height) << id;
    // Pixels are one character each with no row breaks, so a 16 by 20 picture needs exactly 320.
    ASSERT_EQ(std::strlen(b->pixels), static_cast<std::size_t>(b->width * b->height)) << id;
    for (const char* p = b->pixels; *p != '\0'; ++p) {
      bool known = false;
      for (const PaletteEntry& e : b->palette) known = known || e.key == *p;
      ASSERT_TRUE(known) << id << " key " << *p;
    }
  }
}

TEST(BarResourcesTest, EveryBarPictureIsThereAtItsBarsSize) {
  ExpectPictures({1500, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509}, {30, 30});
  ExpectPictures({1522, 1523, 1524}, {16, 20});
  ExpectPictures({1520, 1521, 1525, 1526, 1527, 1528, 1529, 1530, 1531, 1532, 1533, 1534, 1535, 1537, 1538,
                  1539, 1540, 1541, 1542, 1543, 1544, 2221, 4011, 5301, 5302, 5303, 5304, 5305, 5306, 5307,
                  5308, 5309, 5310, 5311, 5312},
                 {20, 20});
  ExpectPictures({1560, 1564, 1565, 1568, 1569, 1570, 1571, 1572, 1573, 1574, 1575, 1576, 1577, 1578, 3302,
                  3303, 3304, 3305, 3306, 3307, 4010},
                 {20, 20});
}

TEST(BarResourcesTest, PanelPicturesFitTheirButtons) {
  ExpectPictures({3422}, {70, 18});
  ExpectPictures({3452}, {68, 41});
  // The files have only an upper bound, 70 by 45, not an exact size.
  for (const PanelPictureFile& file : PanelPictureFiles()) {
    EXPECT_LE(file.picture.width(), 70) << file.name;
    EXPECT_LE(file.picture.height(), 45) << file.name;
  }
}

}  // namespace
