// The stand-ins' window, drawn in this process: the newest lines listed in the form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/vcl/form_image.h"
#include "platform/vcl/application.h"
#include "siblings/received_log_form.h"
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
  EXPECT_TRUE(SaveFormImage(form, png.c_str()));
  delete form;
}

}  // namespace
