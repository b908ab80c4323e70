// The stand-ins' window, drawn in this process: the newest lines listed in the form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/vcl/application.h"
#include "siblings/received_log_form.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(ReceivedLogForm, ListsTheNewestLinesAndDrawsThem) {
  int argc = 1;
  char name[] = "test_siblings";
  char* argv[] = {name, nullptr};
  ASSERT_TRUE(Application->Initialize(argc, argv));
  auto* form = new ReceivedLogForm("TSolvik", "サポート情報");
  form->AddLine("アドレス: https://support.invalid/");
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(form->AddLine(DescribeMessage(0x1710, 2, i)), i + 1);
  ASSERT_EQ(form->Lines().size(), ReceivedLogForm::kShownLines);
  EXPECT_EQ(form->Lines().front(), "0x1710 (2, 2)");
  EXPECT_EQ(form->Lines().back(), "0x1710 (2, 13)");
  EXPECT_EQ(DescribeMessage(0x1700, 1, -1), "0x1700 (1, -1)");
  form->Show();
  ScratchFolder folder;
  const char* keep = std::getenv("TESVANE_KEEP_PNG");
  const std::string png = keep ? std::string(keep) : folder + "sibling.png";
  CWnd* window = CWnd::FromHandle(form->Handle());
  EXPECT_EQ(UnshownInSavedPicture(window, png), "");
  // The rows the lines' text stands on, from the first to the last.
  const auto textRows = [](const SavedPicture& picture) {
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < picture.Height(); ++y) {
      if (OffGroundPixels(picture.Pixels(RECT{0, y, picture.Width(), y + 1})) == 0) continue;
      if (rows.first < 0) rows.first = y;
      rows.second = y;
    }
    return rows;
  };
  const SavedPicture full(png);
  // One line more scrolls the oldest away: the text changes and takes the same rows.
  form->AddLine(DescribeMessage(0x1710, 2, 14));
  EXPECT_EQ(UnshownInSavedPicture(window, png), "");
  const SavedPicture scrolled(png);
  EXPECT_GE(textRows(full).first, 0);
  EXPECT_EQ(textRows(scrolled), textRows(full));
  EXPECT_NE(scrolled.Pixels(scrolled.Whole()), full.Pixels(full.Whole()));
  delete form;
}

}  // namespace
