// A small form drawn as the companion's looks: a picture from a BMP file, a label, a status bar of
// two panels; written to a PNG and read back.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/afx/sys_colors.h"
#include "platform/vcl/form_image.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/status_bar.h"
#include "tests/support/scratch_folder.h"
#include "vcl_test_support.h"

namespace {

QRgb Rgb(COLORREF c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Whether the rectangle holds a pixel darker than the face colour (text drawn there).
bool HasText(const QImage& image, const QRect& rect) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 80) return true;
    }
  }
  return false;
}

TEST(Render, PictureLabelAndStatusPanelsAsDrawn) {
  FreeFormsAfterTest cleanup;
  ScratchFolder folder;
  // The picture: 48 x 48, red left half, blue right half.
  QImage bmp(48, 48, QImage::Format_RGB32);
  bmp.fill(qRgb(255, 0, 0));
  for (int y = 0; y < 48; ++y) {
    for (int x = 24; x < 48; ++x) bmp.setPixel(x, y, qRgb(0, 0, 255));
  }
  const std::string bmpPath = folder + "web4b.bmp";
  ASSERT_TRUE(bmp.save(QString::fromStdString(bmpPath), "BMP"));

  TTestForm* form = nullptr;
  Application->CreateForm(form);
  form->SetClientSize(242, 149);
  auto* image = new TImage(form);
  image->SetBounds(8, 10, 48, 48);
  EXPECT_FALSE(image->Picture().LoadFromFile(folder + "missing.bmp"));
  EXPECT_FALSE(image->Picture().LoadFromFile(folder + "web4b.bmp.txt"));
  ASSERT_TRUE(image->Picture().LoadFromFile(bmpPath));
  EXPECT_EQ(image->Picture().Width(), 48);
  auto* label = new TLabel(form, Utf8ToCp932("日々データ取得中"));
  label->SetLeft(70);
  label->SetTop(32);
  auto* hidden = new TLabel(form, Utf8ToCp932("転送ブロック番号："));
  hidden->SetBounds(70, 10, 129, 17);
  hidden->Hide();
  auto* status = new TStatusBar(form);
  status->Panels().Add()->SetWidth(120);
  status->Panels().Add()->SetWidth(80);
  status->Panels()[0]->SetText(Utf8ToCp932("株価要求中・・・"));
  status->Panels()[1]->SetText(Utf8ToCp932("ログイン中"));
  form->Show();

  const std::string png = folder + "form.png";
  ASSERT_TRUE(SaveFormImage(form, png.c_str()));
  QImage shot(QString::fromStdString(png));
  ASSERT_EQ(shot.width(), 242);
  ASSERT_EQ(shot.height(), 149);
  EXPECT_EQ(shot.pixel(8 + 5, 10 + 5), qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(8 + 40, 10 + 40), qRgb(0, 0, 255));
  EXPECT_EQ(shot.pixel(4, 4), Rgb(GetSysColor(COLOR_BTNFACE)));
  // The label took the size of its text; the hidden one leaves the face colour.
  EXPECT_GT(label->Width(), 60);
  EXPECT_GE(label->Height(), 12);
  EXPECT_TRUE(HasText(shot, QRect(70, 32, label->Width(), label->Height())));
  EXPECT_FALSE(HasText(shot, QRect(70, 10, 129, 17)));
  // Both panels along the bottom, each with its text.
  EXPECT_EQ(status->Top(), 149 - TStatusBar::kHeight);
  EXPECT_EQ(status->Width(), 242);
  EXPECT_TRUE(HasText(shot, QRect(2, 149 - 16, 110, 14)));
  EXPECT_TRUE(HasText(shot, QRect(122, 149 - 16, 70, 14)));
  EXPECT_EQ(shot.pixel(1, 149 - TStatusBar::kHeight + 2), Rgb(GetSysColor(COLOR_BTNSHADOW)));
  if (const char* keep = std::getenv("TESVANE_KEEP_PNG")) QImage(shot).save(keep);
}

}  // namespace
